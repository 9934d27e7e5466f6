// Glossary files: read whole into one buffer, parsed in place, one entry slot
// a line. Grammar (bytes, in the code page of the language served):
//
//   file     := { line LF } [ tail ]          a tail without LF is not entered
//   line     := source TAB translation [ TAB remark ]
//
// Control bytes (other than TAB) before each LF end the line with it; blank
// lines, leading control bytes and lines without a TAB are passed over; while
// no entry line has been seen, a line beginning with '#' is a comment. The byte
// 0x01 stands for a line feed inside a text; with ConvertEscapeSequences the
// sequences \n \r \t \\ \" are converted (a backslash before anything else
// stays). The translation "NULL-NULL" is the empty text.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "glossary/glossary_table.h"
#include "runtime/glossary.h"
#include "runtime/testing/glossary_testing.h"

namespace wqrt::glossary {
namespace {

constexpr char kEndMark = 0x02;

// The file's bytes with room for the end mark and a zero, or null (size untouched).
std::unique_ptr<char[]> xlt_ReadWholeFile(const char* path, std::size_t* size) {
  int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    std::fprintf(stderr, "%s: Cannot stat, errno=%d\n", path, errno);
    ::close(fd);
    return nullptr;
  }
  const std::size_t n = static_cast<std::size_t>(st.st_size);
  auto buffer = std::make_unique<char[]>(n + 2);
  std::size_t got = 0;
  while (got < n) {
    ssize_t r = ::read(fd, buffer.get() + got, n - got);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) {
      std::fprintf(stderr, "%s: Can not read, errno=%d\n", path, r < 0 ? errno : EIO);
      ::close(fd);
      return nullptr;
    }
    got += static_cast<std::size_t>(r);
  }
  ::close(fd);
  *size = n;
  return buffer;
}

void ConvertEscapes(char* text) {
  text = std::strchr(text, '\\');  // nothing before the first backslash changes
  if (text == nullptr) return;
  char* out = text;
  for (const char* in = text; *in != 0; ++in) {
    if (*in == '\\') {
      const char c = in[1];
      const char converted = c == 'n'    ? '\n'
                             : c == 'r'  ? '\r'
                             : c == 't'  ? '\t'
                             : c == '\\' ? '\\'
                             : c == '"'  ? '"'
                                         : 0;
      if (converted != 0) {
        *out++ = converted;
        ++in;
        continue;
      }
    }
    *out++ = *in;
  }
  *out = 0;
}

bool IsSkipped(unsigned char c) { return c < 0x20 && c != static_cast<unsigned char>(kEndMark); }

}  // namespace

void EnterFileLines(std::unique_ptr<char[]> owned, std::size_t size) {
  char* buffer = owned.get();
  buffer[size] = kEndMark;
  buffer[size + 1] = 0;
  // A line ends at its LF, with the control bytes (not TABs) right before it.
  // The walk back stops at the previous line's end: all before it is done.
  std::size_t lines = 0, lineStart = 0;
  for (std::size_t i = 0; i < size; ++i) {
    const void* lf = std::memchr(buffer + i, '\n', size - i);
    if (lf == nullptr) break;
    i = static_cast<std::size_t>(static_cast<const char*>(lf) - buffer);
    ++lines;
    buffer[i] = 0;
    for (std::size_t j = i; j > lineStart && static_cast<unsigned char>(buffer[j - 1]) < 0x20 &&
                            buffer[j - 1] != '\t';)
      buffer[--j] = 0;
    lineStart = i + 1;
  }
  const std::size_t endOfLines = lineStart;  // what follows the last LF is not entered
  for (char* p = buffer;
       (p = static_cast<char*>(std::memchr(p, '\x01', endOfLines - (p - buffer))));)
    *p++ = '\n';

  std::vector<std::pair<const char*, const char*>> found;
  found.reserve(lines);
  bool seenLine = false;
  char* line = buffer;
  for (std::size_t n = 0; n < lines; ++n) {
    if (n > 0) {
      while (IsSkipped(static_cast<unsigned char>(*line))) ++line;
      if (*line == kEndMark || static_cast<std::size_t>(line - buffer) >= endOfLines) break;
    }
    char* next = line + std::strlen(line) + 1;  // found before the TABs become zeros
    if (seenLine || line[0] != '#') {
      seenLine = true;
      if (char* tab = std::strchr(line, '\t'); tab != nullptr) {
        *tab = 0;
        char* translation = tab + 1;
        if (char* remark = std::strchr(translation, '\t'); remark != nullptr) *remark = 0;
        if (ConvertEscapeSequences != 0) {
          ConvertEscapes(line);
          ConvertEscapes(translation);
        }
        if (std::strcmp(translation, "NULL-NULL") == 0) translation[0] = 0;
        found.emplace_back(line, translation);
      }
    }
    line = next;
  }
  auto entries = std::make_unique<GlossaryEntry[]>(lines);
  EnterFile(found, entries.get());
  KeepEntries(std::move(entries));
  KeepBlock(std::move(owned));
}

void AppendGlossaryText(const char* bytes, std::size_t size) {
  if (TrEnglishTrLocal_Enabled == 0) CreateBasicGlossaryStructs();
  auto buffer = std::make_unique<char[]>(size + 2);
  if (size > 0) std::memcpy(buffer.get(), bytes, size);
  EnterFileLines(std::move(buffer), size);
}

}  // namespace wqrt::glossary

extern "C" {

RT_API int AppendGlossary(const char* path) {
  if (TrEnglishTrLocal_Enabled == 0) CreateBasicGlossaryStructs();
  if (path == nullptr) return 0;
  std::size_t size = 0;
  try {
    std::unique_ptr<char[]> buffer = wqrt::glossary::xlt_ReadWholeFile(path, &size);
    if (buffer == nullptr) return 0;
    wqrt::glossary::EnterFileLines(std::move(buffer), size);
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "%s: Can not read, errno=%d\n", path, ENOMEM);
    return 0;
  }
  return 1;
}

RT_API int LoadGlossary(const char* path, int reload) {
  if (reload != 0 && (path == nullptr || path[0] == '\0')) return 0;
  return AppendGlossary(path);
}

RT_API int XLTInit(const char* directory, const char* language) {
  TrEnglishTrLocal_Enabled = 0;
  std::string path = std::string(directory != nullptr ? directory : "") + "/trLocal." +
                     (language != nullptr ? language : "");
  return LoadGlossary(path.c_str(), 0);
}

}  // extern "C"
