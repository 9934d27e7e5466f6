// Physical and logical lines of the native file. The writer escapes a
// logical line to 7 bits and splits it into physical lines of the line
// length (every continuation starts with one blank); the reader joins them
// back. Both sides own their buffers: DumpOut builds the whole document in
// memory, LineIn streams the input through one block buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/file_header.h"

namespace gridwork::dump {

// The writer's output: the document text, the line length and the header
// record of the document being written.
struct DumpOut {
  std::string text;
  int lineLength = kDefaultLength;
  AFileInfo info{};

  static constexpr int kDefaultLength = 80;

  // Escapes, wraps and appends one logical line (a final newline is ignored).
  void Line(std::string_view line);
  // printf-style; the text is cut at the writer's format limit.
  void Linef(const char* format, ...) __attribute__((format(printf, 2, 3)));
};

// Splits an already escaped line into physical lines of `length`.
void WrapLine(std::string_view escaped, int length, std::string* out);

// The reader's input: the bytes of a file read in blocks into one buffer, or
// of a buffer the caller holds, handed out as logical lines. Memory stays at
// a block (64 KB) plus the longest line, whatever the size of the input.
class LineIn {
 public:
  // Longest physical and logical line kept; the rest of a longer one is read
  // past and the line reported as cut.
  static constexpr size_t kLineMax = size_t{1} << 20;

  // Reads the bytes, which the caller keeps alive.
  explicit LineIn(std::string_view data);
  // Reads the open descriptor (not closed here).
  explicit LineIn(int fd);

  // One logical line (joined, not unescaped), valid until the next call;
  // false at the end of the input or after a read error.
  bool Next(std::string_view* out) {
    // Most lines are whole in the buffer and shorter than the line length:
    // read here, as Joined would read them.
    if (capture == nullptr && !skipping_ && end_ > begin_) {
      const char* at = base_ + begin_;
      const auto* nl = static_cast<const char*>(std::memchr(at, '\n', end_ - begin_));
      const size_t len = lineLength > 1 ? static_cast<size_t>(lineLength) : 2;
      if (nl != nullptr && static_cast<size_t>(nl - at) <= kLineMax) {
        std::string_view l(at, static_cast<size_t>(nl - at));
        while (!l.empty() && static_cast<unsigned char>(l.back()) < 32) l.remove_suffix(1);
        if (l.size() < len) {
          curPos_ += readCount_;
          readCount_ = static_cast<size_t>(nl - at) + 1;
          cut_ = false;
          begin_ += readCount_;
          firstLine_ = ++physical_;
          *out = l;
          return true;
        }
      }
    }
    return Joined(out);
  }

  // One physical line as it is (trailing control characters removed), not
  // joined with its continuations; false at the end of the input.
  bool NextPhysical(std::string_view* out);

  // The line length that joins physical lines (the revision line sets it).
  int lineLength = 80;
  // While set, every byte read (newlines included) is appended here too.
  std::string* capture = nullptr;

  // Physical line number (from 1) where the last logical line starts.
  int LineNumber() const { return firstLine_; }
  // True when the last logical line was longer than kLineMax and cut.
  bool Cut() const { return cut_; }
  // True when the bytes are the caller's: the last logical line handed out
  // stays valid after the end of the input.
  bool Held() const { return fd_ < 0; }
  // False while no byte of the input read so far (of the whole input when it
  // is the caller's) is a NUL, a caret or a carriage return: the lines need
  // not be searched for one.
  bool SeenNul() const { return seen_ & kSeenNul; }
  bool SeenCaret() const { return seen_ & kSeenCaret; }
  bool SeenReturn() const { return seen_ & kSeenReturn; }
  // errno of a failed read, 0 when none.
  int Error() const { return error_; }
  // Offset of the start of the last logical line, and its bytes with its
  // continuations and newlines.
  uint64_t CurPos() const { return curPos_; }
  uint64_t ReadCount() const { return readCount_; }

 private:
  // Next for any line: its continuations joined, a long one cut.
  bool Joined(std::string_view* out);
  bool Physical(std::string_view* line);
  void Fill();
  void See(const char* bytes, size_t count);

  static constexpr unsigned kSeenNul = 1, kSeenCaret = 2, kSeenReturn = 4;
  unsigned seen_ = 0;

  int fd_ = -1;
  std::vector<char> buffer_;  // file input: the block buffer
  const char* base_ = nullptr;
  size_t begin_ = 0, end_ = 0;  // unread bytes at base_
  bool eof_ = false;
  bool skipping_ = false;  // reading past the rest of an over-long line
  bool cut_ = false;
  int error_ = 0;
  int physical_ = 0;  // physical lines read
  int firstLine_ = 0;
  uint64_t curPos_ = 0, readCount_ = 0;
  std::string joined_;
};

}  // namespace gridwork::dump
