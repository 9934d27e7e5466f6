// The kind of a file as the suite knows it: the document type of its header
// line, or 0 for a file of any other content.
#include <cstdio>
#include <cstring>

#include "host/files.h"
#include "runtime/file_header.h"

extern "C" HOST_API int RecognizeFile(const char* path) {
  if (path == nullptr || path[0] == '\0') return 0;
  std::FILE* f = AFTaskfopen(0, path, "r");
  if (f == nullptr) return 0;
  // A header line is short; a longer first line is no header anyway.
  char line[256] = {};
  const bool read = std::fgets(line, sizeof line, f) != nullptr;
  AFfclose(f, 1, path);
  if (!read) return 0;
  line[std::strcspn(line, "\r\n")] = '\0';
  AFileInfo info{};
  const int rc = AFileInfoFromHeader(line, &info);
  if (rc != wqrt::kHeaderOk && rc != wqrt::kHeaderNeedsNewerReader) return 0;
  return info.docType;
}
