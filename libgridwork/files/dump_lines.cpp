// Line wrapping and joining of the native file. A logical line of at least
// the line length becomes a first physical line of exactly that length and
// continuations of one blank and length - 1 characters; the last piece
// always follows a blank, so the reader knows a line ended when a physical
// line is shorter than the length.
#include "files/dump_lines.h"

#include <cstdarg>
#include <cstdio>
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

void DumpOut::Line(std::string_view line) {
  if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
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

bool LineIn::Physical(std::string_view* line) {
  if (pos >= data.size()) return false;
  size_t end = data.find('\n', pos);
  const size_t next = end == std::string_view::npos ? data.size() : end + 1;
  std::string_view l = data.substr(pos, next - pos);
  readCount += l.size();
  pos = next;
  while (!l.empty() && static_cast<unsigned char>(l.back()) < 32) l.remove_suffix(1);
  *line = l;
  return true;
}

bool LineIn::Next(std::string* out) {
  curPos += readCount;
  readCount = 0;
  std::string_view l;
  if (!Physical(&l)) return false;
  out->assign(l);
  const size_t len = lineLength > 1 ? static_cast<size_t>(lineLength) : 2;
  while (l.size() >= len) {
    if (!Physical(&l)) break;
    if (!l.empty()) out->append(l.substr(1));
  }
  return true;
}

}  // namespace gridwork::dump
