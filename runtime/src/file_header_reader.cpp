// Reader of the document header line, and the current-revision check of a file.
//
// Grammar (tokens separated by blanks, tabs and newlines; only the first 80
// characters of the line count):
//   header  := ("*BEGIN" | "*START") type [field [field [field]]] ...
//   field   := key "=" value            keys: VERSION, ENCODING, C; others ignored
//   VERSION := ver ["/" min ["/" third]]   (min and third default to ver)
//   legacy  := <token starting 2278791755874641370> <ignored> ("2"|"5"|"6"|"8")
// A first token starting with "*" that is neither keyword is an unknown header.
// The parsed class name points into this file's buffer until the next parse.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "doc_type_tokens.h"
#include "parse_int.h"
#include "runtime/file_header.h"

namespace wqrt {
namespace {

constexpr char kLegacySignature[] = "2278791755874641370";
constexpr int32_t kLegacyVersion = 210;
constexpr size_t kParsedWidth = 80;
constexpr int kFirstLineMax = 4089;
constexpr const char* kSeparators = " \t\n";

// The parser's own copy of the line; class names point into it.
char gHeaderBuffer[kParsedWidth + 1];

// Splits the buffer in place; returns the number of tokens stored (at most `max`).
int Tokenize(char* buffer, char** tokens, int max) {
  int n = 0;
  char* p = buffer;
  while (n < max) {
    p += std::strspn(p, kSeparators);
    if (*p == '\0') break;
    tokens[n++] = p;
    p += std::strcspn(p, kSeparators);
    if (*p == '\0') break;
    *p++ = '\0';
  }
  return n;
}

int32_t LegacyType(const char* token) {
  if (token == nullptr) return static_cast<int32_t>(DocType::kBinary);
  if (std::strcmp(token, "2") == 0) return static_cast<int32_t>(DocType::kSpreadsheets);
  if (std::strcmp(token, "5") == 0) return static_cast<int32_t>(DocType::kGraphics);
  if (std::strcmp(token, "6") == 0) return static_cast<int32_t>(DocType::kWords);
  if (std::strcmp(token, "8") == 0) return static_cast<int32_t>(DocType::kMacros);
  return static_cast<int32_t>(DocType::kBinary);
}

void ParseVersion(const char* value, AFileInfo& info) {
  info.version = ParseInt(value);
  const char* second = std::strchr(value, '/');
  info.minVersion = second ? ParseInt(second + 1) : info.version;
  const char* third = second ? std::strchr(second + 1, '/') : nullptr;
  info.version3 = third ? ParseInt(third + 1) : info.version;
}

void ParseField(char* field, AFileInfo& info) {
  char* eq = std::strchr(field, '=');
  if (eq == nullptr) return;
  *eq = '\0';
  const char* value = eq + 1;
  if (std::strcmp(field, "C") == 0)
    info.className = value;
  else if (std::strcmp(field, "ENCODING") == 0)
    info.encoding7bit = std::strcmp(value, "7BIT") == 0 ? 1 : 0;
  else if (std::strcmp(field, "VERSION") == 0)
    ParseVersion(value, info);
}

int Parse(const char* line, AFileInfo& info) {
  AGetDefaultFileInfo(&info);
  const int32_t readerVersion = info.version;
  info.encoding7bit = 0;
  if (line == nullptr) return kHeaderMissing;

  std::strncpy(gHeaderBuffer, line, kParsedWidth);
  gHeaderBuffer[kParsedWidth] = '\0';
  char* tokens[5];
  int n = Tokenize(gHeaderBuffer, tokens, 5);
  if (n == 0) return kHeaderMissing;

  const char* first = tokens[0];
  if (std::strncmp(first, kLegacySignature, sizeof kLegacySignature - 1) == 0) {
    info.docType = LegacyType(n > 2 ? tokens[2] : nullptr);
    info.version = info.version3 = info.minVersion = kLegacyVersion;
    return kHeaderOk;
  }
  if (std::strcmp(first, "*START") != 0 && std::strcmp(first, "*BEGIN") != 0)
    return first[0] == '*' ? kHeaderUnknown : kHeaderMissing;

  if (n > 1) info.docType = DocTypeFromToken(tokens[1]);
  for (int i = 2; i < n; ++i) ParseField(tokens[i], info);
  return info.minVersion > readerVersion ? kHeaderNeedsNewerReader : kHeaderOk;
}

}  // namespace
}  // namespace wqrt

extern "C" {

RT_API int AFileInfoFromHeader(const char* line, AFileInfo* info) {
  AFileInfo scratch;
  return wqrt::Parse(line, info != nullptr ? *info : scratch);
}

RT_API int ADocIsCurRev(const char* path) {
  if (path == nullptr) return 0;
  // A path a document names is opened as the document is: without blocking (a FIFO would wait
  // for a writer), and read only when it is a regular file.
  const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return 0;
  struct stat st {};
  char line[wqrt::kFirstLineMax + 1];
  size_t n = 0;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    while (n < sizeof line - 1) {
      const ssize_t got = ::read(fd, line + n, sizeof line - 1 - n);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) break;
      n += static_cast<size_t>(got);
      if (std::memchr(line, '\n', n) != nullptr) break;
    }
  }
  ::close(fd);
  if (n == 0) return 0;
  line[n] = '\0';
  if (char* end = std::strchr(line, '\n')) end[1] = '\0';  // the first line, as fgets reads it
  AFileInfo info;
  if (wqrt::Parse(line, info) != wqrt::kHeaderOk) return 0;
  return info.version == wqrt::kCurrentVersion ? 1 : 0;
}

}  // extern "C"
