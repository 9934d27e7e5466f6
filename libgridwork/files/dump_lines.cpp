// Line wrapping and joining of the native file. A logical line of at least
// the line length becomes a first physical line of exactly that length and
// continuations of one blank and length - 1 characters; the last piece
// always follows a blank, so the reader knows a line ended when a physical
// line is shorter than the length.
#include "files/dump_lines.h"

#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "files/dump_format.h"
#include "runtime/text_escape.h"

namespace gridwork::dump {

void WrapLine(std::string_view s, int length, std::string* out) {
  const size_t len = length > 1 ? static_cast<size_t>(length) : 2;
  size_t at = 0;
  bool wrote = false;
  if (s.size() >= len) {
    out->append(s.substr(0, len));
    out->push_back('\n');
    at = len;
    wrote = true;
    while (s.size() - at >= len - 1) {
      out->push_back(' ');
      out->append(s.substr(at, len - 1));
      out->push_back('\n');
      at += len - 1;
    }
  }
  if (wrote) out->push_back(' ');
  out->append(s.substr(at));
  out->push_back('\n');
}

namespace {

// True when a byte of the word is below n (n at most 128).
constexpr uint64_t kOnes = ~uint64_t{0} / 255;
constexpr uint64_t kHigh = kOnes * 128;
bool HasByteBelow(uint64_t w, uint64_t n) { return ((w - kOnes * n) & ~w & kHigh) != 0; }
bool HasByte(uint64_t w, uint64_t b) { return HasByteBelow(w ^ (kOnes * b), 1); }

// A line of printable 7-bit characters without a caret escapes to itself;
// eight bytes are looked at a time.
bool Plain(std::string_view line) {
  size_t at = 0;
  for (; at + 8 <= line.size(); at += 8) {
    uint64_t w;
    std::memcpy(&w, line.data() + at, sizeof w);
    if ((w & kHigh) != 0 || HasByteBelow(w, 32) || HasByte(w, 127) || HasByte(w, '^')) return false;
  }
  for (; at < line.size(); ++at) {
    const char c = line[at];
    if (c < 32 || c > 126 || c == '^') return false;
  }
  return true;
}

}  // namespace

void DumpOut::Line(std::string_view line) {
  if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
  if (Plain(line)) {
    WrapLine(line, lineLength, &text);
    return;
  }
  // Escapes take at most three bytes per byte.
  std::string in(line);
  std::vector<char> buf(in.size() * 3 + 4);
  const int count = static_cast<int>(buf.size()) - 1;
  FileNormalizeOut(in.c_str(), buf.data(), count, &info, 1);
  std::string_view escaped(buf.data());
  if (!escaped.empty() && escaped.back() == '\n') escaped.remove_suffix(1);
  WrapLine(escaped, lineLength, &text);
}

void DumpOut::Linef(const char* format, ...) {
  char buf[kFormatLineMax + 1];
  va_list ap;
  va_start(ap, format);
  vsnprintf(buf, sizeof buf, format, ap);
  va_end(ap);
  Line(buf);
}

namespace {
constexpr size_t kBlock = size_t{1} << 16;
}  // namespace

LineIn::LineIn(std::string_view data) : base_(data.data()), end_(data.size()), eof_(true) {
  See(data.data(), data.size());
}

void LineIn::See(const char* bytes, size_t count) {
  if (count == 0) return;
  if (std::memchr(bytes, '\0', count) != nullptr) seen_ |= kSeenNul;
  if (std::memchr(bytes, '^', count) != nullptr) seen_ |= kSeenCaret;
  if (std::memchr(bytes, '\r', count) != nullptr) seen_ |= kSeenReturn;
}

LineIn::LineIn(int fd) : fd_(fd), buffer_(kBlock) { base_ = buffer_.data(); }

// Moves the unread bytes to the front and reads the next block behind them;
// the buffer grows only while one line does not fit.
void LineIn::Fill() {
  if (begin_ > 0) {
    std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
  }
  if (end_ == buffer_.size()) buffer_.resize(buffer_.size() * 2);
  base_ = buffer_.data();
  for (;;) {
    const ssize_t n = ::read(fd_, buffer_.data() + end_, buffer_.size() - end_);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) error_ = errno;
    if (n <= 0) {
      eof_ = true;
      return;
    }
    See(buffer_.data() + end_, static_cast<size_t>(n));
    end_ += static_cast<size_t>(n);
    return;
  }
}

bool LineIn::Physical(std::string_view* line) {
  for (;;) {
    const char* at = base_ + begin_;
    const size_t left = end_ - begin_;
    const auto* nl = left > 0 ? static_cast<const char*>(std::memchr(at, '\n', left)) : nullptr;
    if (skipping_) {
      // The rest of an over-long line: dropped up to its newline.
      if (capture != nullptr)
        capture->append(at, nl != nullptr ? static_cast<size_t>(nl - at) + 1 : left);
      readCount_ += nl != nullptr ? static_cast<size_t>(nl - at) + 1 : left;
      begin_ = nl != nullptr ? begin_ + static_cast<size_t>(nl - at) + 1 : end_;
      if (nl != nullptr) skipping_ = false;
      if (nl == nullptr && eof_) return false;
      if (nl == nullptr) Fill();
      continue;
    }
    size_t length = 0, used = 0;
    if (nl != nullptr) {
      length = static_cast<size_t>(nl - at);
      used = length + 1;
    } else if (left >= kLineMax) {
      length = used = kLineMax;
      skipping_ = cut_ = true;
    } else if (eof_) {
      if (left == 0) return false;
      length = used = left;
    } else {
      Fill();
      continue;
    }
    if (length > kLineMax) {
      length = kLineMax;
      cut_ = true;
    }
    std::string_view l(at, length);
    if (capture != nullptr) capture->append(at, used);
    readCount_ += used;
    begin_ += used;
    ++physical_;
    while (!l.empty() && static_cast<unsigned char>(l.back()) < 32) l.remove_suffix(1);
    *line = l;
    return true;
  }
}

bool LineIn::NextPhysical(std::string_view* out) {
  curPos_ += readCount_;
  readCount_ = 0;
  cut_ = false;
  if (!Physical(out)) return false;
  firstLine_ = physical_;
  return true;
}

bool LineIn::Joined(std::string_view* out) {
  curPos_ += readCount_;
  readCount_ = 0;
  cut_ = false;
  std::string_view l;
  if (!Physical(&l)) return false;
  firstLine_ = physical_;
  const size_t len = lineLength > 1 ? static_cast<size_t>(lineLength) : 2;
  // A cut line has lost its end, so nothing after it continues it.
  if (l.size() < len || cut_) {
    *out = l;
    return true;
  }
  // Joined: each piece is copied before the next read may move the buffer.
  joined_.assign(l);
  while (l.size() >= len && !cut_) {
    if (!Physical(&l)) break;
    if (l.empty()) continue;
    if (joined_.size() + l.size() - 1 > kLineMax) {
      cut_ = true;
      continue;
    }
    joined_.append(l.substr(1));
  }
  *out = joined_;
  return true;
}

}  // namespace gridwork::dump
