// URLs of link sources: which texts are URLs, and fetching one into a new
// temporary file of the calling task. A file URL is copied; an http or https
// URL is fetched by curl, started with an argument vector (never a shell),
// kept to those two protocols across redirects and bounded in time. The URL
// is its own argument, and it begins with its scheme, so it is never taken
// for an option.
#include <cctype>
#include <cerrno>
#include <cstring>
#include <string>

#include "host/files.h"
#include "host/tasks.h"
#include "runtime/error_codes.h"

namespace {

constexpr const char* kFetcher = "curl";
constexpr const char* kFetchSeconds = "120";

bool HasScheme(const char* text, const char* scheme) {
  const size_t n = std::strlen(scheme);
  return strncasecmp(text, scheme, n) == 0;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The local path of a file URL ("file:///p", "file://localhost/p"), with
// its %XX escapes decoded; empty for another host or a NUL escape.
std::string FileUrlPath(const char* url) {
  std::string rest = url + std::strlen("file://");
  if (HasScheme(rest.c_str(), "localhost/")) rest.erase(0, std::strlen("localhost"));
  if (rest.empty() || rest[0] != '/') return {};
  std::string out;
  for (size_t i = 0; i < rest.size(); ++i) {
    const int hi = rest[i] == '%' && i + 2 < rest.size() ? HexDigit(rest[i + 1]) : -1;
    const int lo = hi >= 0 ? HexDigit(rest[i + 2]) : -1;
    if (lo < 0) {
      out.push_back(rest[i]);
      continue;
    }
    if (hi == 0 && lo == 0) return {};
    out.push_back(static_cast<char>(hi * 16 + lo));
    i += 2;
  }
  return out;
}

int Failed(char* localPath, int err) {
  WqDeleteTempfile(localPath);
  localPath[0] = '\0';
  errno = err;
  return ErrnoErrOf(err);
}

}  // namespace

extern "C" {

HOST_API int WqIsURL(const char* text) {
  if (text == nullptr) return 0;
  const char* colon = std::strstr(text, "://");
  if (colon == nullptr || colon == text) return 0;
  for (const char* p = text; p < colon; ++p)
    if (!std::isalpha(static_cast<unsigned char>(*p))) return 0;
  return 1;
}

HOST_API int WqFetchURL(const char* url, char* localPath, int) {
  if (localPath == nullptr) {
    errno = EINVAL;
    return ErrnoErrOf(EINVAL);
  }
  localPath[0] = '\0';
  const bool file = url != nullptr && HasScheme(url, "file://");
  const bool web = url != nullptr && (HasScheme(url, "http://") || HasScheme(url, "https://"));
  if (!file && !web) {
    errno = EPROTONOSUPPORT;
    return ErrnoErrOf(EPROTONOSUPPORT);
  }
  if (WqTempFile("url%%%%%%", localPath) == nullptr) {
    const int err = errno != 0 ? errno : EIO;
    localPath[0] = '\0';
    return ErrnoErrOf(err);
  }
  if (file) {
    const std::string from = FileUrlPath(url);
    if (from.empty()) return Failed(localPath, ENOENT);
    errno = 0;
    if (WqCopyFile(nullptr, from.c_str(), localPath) != 0)
      return Failed(localPath, errno != 0 ? errno : EIO);
    return 0;
  }
  const char* const argv[] = {kFetcher,      "--silent",   "--show-error", "--fail",
                              "--location",  "--proto",    "=http,https",  "--proto-redir",
                              "=http,https", "--max-time", kFetchSeconds,  "--output",
                              localPath,     url,          nullptr};
  const int status = THIMpexec(kFetcher, argv);
  if (status != 0) return Failed(localPath, status < 0 ? errno : EIO);
  return 0;
}

}  // extern "C"
