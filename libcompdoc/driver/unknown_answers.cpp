// Questions to the user about what a filter cannot convert (fonts, objects,
// formulas, links, fast-saved documents) and the per-run caches of the
// answers. A name is asked about again until the user ticks apply-to-all for
// it once; the last matching cache entry decides. Objects and fast-save
// answers are never cached. delete_caches empties everything at a run's end.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "driver/java_context.h"
#include "driver/ole_services.h"

namespace compdoc::driver {
namespace {

struct unknown_cache_t {
  std::string name;
  std::string replacement;
  bool has_replacement = false;
  int mode = 0;
  int apply_to_all = 0;
};

enum Kind { kFont = 1, kFormula = 3, kLink = 4 };

std::vector<unknown_cache_t> UFontCache, UFormulaCache, ULinkCache;

std::vector<unknown_cache_t>& Cache(Kind kind) {
  return kind == kFont ? UFontCache : kind == kFormula ? UFormulaCache : ULinkCache;
}

int need_to_ask_user(const char* name, Kind kind) {
  int ask = 1;
  for (const unknown_cache_t& e : Cache(kind))
    if (e.name == name) ask = !e.apply_to_all;
  return ask;
}

void get_unknown_from_cache(const char* name, int* mode, char** replacement, Kind kind) {
  for (const unknown_cache_t& e : Cache(kind)) {
    if (e.name != name) continue;
    *mode = e.mode;
    if (e.has_replacement) {
      std::free(*replacement);
      *replacement = strdup(e.replacement.c_str());
    }
  }
}

int get_apply_to_all() {
  int value = 0;
  get_number_from_java("apply_to_all", &value);
  return value != 0 ? 1 : 0;
}

void add_to_cache(Kind kind, const char* name, const char* replacement, int mode) {
  unknown_cache_t e;
  e.name = name;
  e.has_replacement = replacement != nullptr;
  if (replacement != nullptr) e.replacement = replacement;
  e.mode = mode;
  e.apply_to_all = get_apply_to_all();
  Cache(kind).push_back(std::move(e));
}

// Formulas and links: policy field, the value that means ask (3), the answer
// field and the replacement read when the answer is 2.
void AskTextQuestion(Kind kind, const char* text, int* mode, char** replacement, const char* policy,
                     const char* answer, const char* answer_text) {
  *mode = 0;
  *replacement = nullptr;
  if (text == nullptr) return;
  if (!need_to_ask_user(text, kind)) {
    get_unknown_from_cache(text, mode, replacement, kind);
    return;
  }
  if (java.unknown_mid == nullptr) return;
  if (!get_number_from_java(policy, mode) || *mode != 3) return;
  CallFilterBehavior(kind, text);
  if (!get_number_from_java(answer, mode)) return;
  if (*mode == 2) get_string_from_java(answer_text, replacement);
  add_to_cache(kind, text, *replacement, *mode);
}

}  // namespace

void OleGetUnknownFont(const char* name, int* mode, char** replacement, int charSet) {
  *mode = 0;
  *replacement = nullptr;
  if (name == nullptr) return;
  if (!need_to_ask_user(name, kFont)) {
    get_unknown_from_cache(name, mode, replacement, kFont);
    return;
  }
  if (java.unknown_mid == nullptr) return;
  if (!get_number_from_java("font_mode", mode) || *mode != 1) return;
  std::string question;
  if (charSet == 128) {
    OleSetCodePage(932);
    std::vector<char> utf(3 * std::strlen(name) + 3);
    MBsjis2utf(name, utf.data());
    question = utf.data();
  } else {
    OleSetCodePage(1252);
    question = name;
  }
  CallFilterBehavior(kFont, question.c_str());
  if (!get_number_from_java("user_font", mode)) return;
  if (*mode == 1) get_string_from_java("user_font_str", replacement);
  add_to_cache(kFont, name, *replacement, *mode);
}

void OleGetUnknownFormula(const char* formula, int* mode, char** replacement) {
  AskTextQuestion(kFormula, formula, mode, replacement, "formula_mode", "user_formula",
                  "user_formula_str");
}

void OleGetUnknownLink(const char* link, int* mode, char** replacement) {
  AskTextQuestion(kLink, link, mode, replacement, "link_mode", "user_link", "user_link_str");
}

void OleGetUnknownObject(int* mode) {
  *mode = 0;
  if (java.unknown_mid == nullptr) return;
  get_number_from_java("placeholder_mode", mode);
  if (*mode != 3) return;
  CallFilterBehavior(2, nullptr);
  get_number_from_java("user_placeholder", mode);
}

void OleGetFSBehavior(int* mode) {
  *mode = 0;
  if (java.unknown_mid == nullptr) return;
  CallFilterBehavior(5, nullptr);
  get_number_from_java("user_fs_mode", mode);
}

void delete_caches() {
  UFontCache.clear();
  UFormulaCache.clear();
  ULinkCache.clear();
}

}  // namespace compdoc::driver
