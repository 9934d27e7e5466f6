// Paths of links between documents: a stored link path merged with the
// folder of the document that holds it, and a link path written relative to
// that document; and the absolute form of a path. Both work on the texts alone (no file is looked
// at), with
// "." segments dropped and each ".." taking back the segment before it, so a
// relative path written by AFGetLinkPath merges back to the same file.
#include <unistd.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "host/files.h"
#include "host/memory.h"

namespace {

bool IsUrl(const std::string& path) { return WqIsURL(path.c_str()) != 0; }

std::string Slashes(const char* text) {
  std::string s = text != nullptr ? text : "";
  for (char& c : s)
    if (c == '\\') c = '/';
  return s;
}

// The segments of an absolute path after "." and ".." are resolved; ".."
// at the root stays at the root.
std::vector<std::string> Segments(const std::string& absolute) {
  std::vector<std::string> out;
  size_t at = 0;
  while (at <= absolute.size()) {
    const size_t slash = absolute.find('/', at);
    const std::string part =
        absolute.substr(at, slash == std::string::npos ? std::string::npos : slash - at);
    if (part == "..") {
      if (!out.empty()) out.pop_back();
    } else if (!part.empty() && part != ".") {
      out.push_back(part);
    }
    if (slash == std::string::npos) break;
    at = slash + 1;
  }
  return out;
}

std::string Joined(const std::vector<std::string>& segments) {
  std::string out;
  for (const std::string& s : segments) out += "/" + s;
  return out.empty() ? "/" : out;
}

std::string Absolute(const std::string& path) {
  if (!path.empty() && path[0] == '/') return path;
  char cwd[PATH_MAX];
  if (::getcwd(cwd, sizeof cwd) == nullptr) return "/" + path;
  return std::string(cwd) + "/" + path;
}

std::string Merged(const std::string& folder, const std::string& path) {
  if (path.empty() || path[0] == '/' || IsUrl(path)) return path;
  return Joined(Segments(Absolute(folder.empty() ? "." : folder) + "/" + path));
}

}  // namespace

extern "C" {

HOST_API char* WqMergePaths(const char* folder, const char* path) {
  const std::string merged = Merged(Slashes(folder), Slashes(path));
  auto* out = static_cast<char*>(THIMalloc(merged.size() + 1));
  if (out != nullptr) std::memcpy(out, merged.c_str(), merged.size() + 1);
  return out;
}

HOST_API int MakeAbsolutePathname(char* out, const char* path, int /*flag*/) {
  if (out == nullptr || path == nullptr || path[0] == '\0') return -1;
  const std::string absolute = Joined(Segments(Absolute(Slashes(path))));
  if (absolute.size() > WQ_PATH_MAX) return -1;
  std::memcpy(out, absolute.c_str(), absolute.size() + 1);
  return 0;
}

HOST_API char* AFGetLinkPath(const char* documentPath, const char* linkPath, char* out) {
  const std::string link = Slashes(linkPath);
  std::string result = link;
  const std::string doc = Slashes(documentPath);
  if (!doc.empty() && !link.empty() && link[0] == '/' && !IsUrl(doc)) {
    std::vector<std::string> from = Segments(Absolute(doc));
    if (!from.empty()) from.pop_back();  // the document's own name
    const std::vector<std::string> to = Segments(link);
    size_t common = 0;
    while (common < from.size() && common < to.size() && from[common] == to[common]) ++common;
    result.clear();
    for (size_t i = common; i < from.size(); ++i) result += "../";
    for (size_t i = common; i < to.size(); ++i) {
      if (i > common) result.push_back('/');
      result.append(to[i]);
    }
    if (!result.empty() && result.back() == '/') result.pop_back();
    if (result.empty()) result.push_back('.');
  }
  if (result.size() > WQ_PATH_MAX) result = link.substr(0, WQ_PATH_MAX);
  std::memcpy(out, result.c_str(), result.size() + 1);
  return out;
}

}  // extern "C"
