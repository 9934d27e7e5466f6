// The display language (WQLANG, else the profile key wqDisplayLanguage, else 1;
// anything outside 1..20 is 1), the language directory made from it, and the
// language suffix of a path.
//
// DirSlash is the separator of the last directory given ("\" when it holds a
// backslash). WqLangDir is the last language directory built. Callers keep the
// answer without owning it, so every directory built stays valid for the
// process; building the same directory again gives the same string.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <list>
#include <string>

#include "parse_int.h"
#include "runtime/profile.h"

// The host's preference lookup, where there is one; getlangdir works without it.
extern "C" __attribute__((weak, visibility("default"))) char* UPbyName(const char* name);

extern "C" {
const char* const wqlangs[21] = {"",    "eng", "grm", "frn", "spn", "itl", "brt",
                                 "swd", "dan", "nrw", "dut", "prt", "brz", "cfr",
                                 "sgr", "nyn", "fin", "jpn", "kor", "prc", "twn"};
RT_API const char* DirSlash = "/";
RT_API char* WqLangDir = nullptr;
}

namespace wqrt {
namespace {

constexpr int kLanguages = 20;
constexpr int kDefaultLanguage = 1;
constexpr size_t kMaxLangDir = 1024;
constexpr const char* kLanguageKey = "wqDisplayLanguage";

// The directories built so far; list elements never move.
std::list<std::string>& Built() {
  static std::list<std::string> built;
  return built;
}

int LanguageNumber(const char* profileValue) {
  const char* v = std::getenv("WQLANG");
  if (v == nullptr && profileValue != nullptr && profileValue[0] != '\0') v = profileValue;
  const int n = v != nullptr ? ParseInt(v) : kDefaultLanguage;
  return n >= 1 && n <= kLanguages ? n : kDefaultLanguage;
}

const char* LangDir(const char* directory, char* code, const char* profileValue) {
  if (directory == nullptr) return nullptr;
  getslashchar(directory);
  const char* lang = wqlangs[LanguageNumber(profileValue)];
  if (code != nullptr) std::sprintf(code, "%s", lang);
  std::string dir = std::string(directory) + DirSlash + lang;
  if (dir.size() > kMaxLangDir) dir.resize(kMaxLangDir);
  auto& built = Built();
  auto it = std::find(built.begin(), built.end(), dir);
  if (it == built.end()) it = built.insert(built.end(), std::move(dir));
  WqLangDir = it->data();
  return WqLangDir;
}

}  // namespace
}  // namespace wqrt

extern "C" {

RT_API const char* getslashchar(const char* path) {
  if (path == nullptr) return nullptr;
  DirSlash = std::strchr(path, '\\') != nullptr ? "\\" : "/";
  return DirSlash;
}

RT_API const char* standalonegetlangdir(const char* directory, char* code) {
  try {
    return wqrt::LangDir(directory, code, standaloneUPbyName(wqrt::kLanguageKey));
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

RT_API const char* getlangdir(const char* directory, char* code) {
  const char* value = UPbyName != nullptr ? UPbyName(wqrt::kLanguageKey) : nullptr;
  try {
    return wqrt::LangDir(directory, code, value);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

RT_API int getLangSuffixFromPath(const char* path, char* out) {
  const char* suffix = wqlangs[wqrt::kDefaultLanguage];
  const char* slash = path != nullptr ? std::strrchr(path, '/') : nullptr;
  if (slash != nullptr)
    for (int i = 1; i <= wqrt::kLanguages; ++i)
      if (std::strcmp(slash + 1, wqlangs[i]) == 0) suffix = wqlangs[i];
  return out != nullptr ? std::sprintf(out, "%s", suffix) : 0;
}

}  // extern "C"
