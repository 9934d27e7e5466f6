// The category table and the registration entries of add-in and user
// functions. Items are appended in registration order; listings sort copies.
#include "formula/compiler/func_categories.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "formula/compiler/builtin_table.h"
#include "formula/compiler/function_table.h"
#include "formula/compiler/vocabulary.h"
#include "formula/formula_links.h"
#include "host/interpreter.h"
#include "host/memory.h"
#include "host/texts.h"
#include "model/print_profile.h"
#include "model/ss_context.h"
#include "runtime/string_compare.h"

namespace gridwork {

// The entries are null until ssInitCatgStrs has run, so code that indexes the array has to call
// that first.
const char* SSCatgStrs[kCategoryNames] = {};
// An array of pointers to records. Growing it moves the pointers but not the records, so a record
// pointer stays good until SSRemoveUserFunc frees that record.
SSFuncCategory** SSUIFtable = nullptr;
// Counts the category records in SSUIFtable, not the functions in them.
int32_t SSNumUIFuncs = 0;
// Becomes 1 once NormalizeFuncTable has rewritten the prototypes; the prototype listings test it
// before they read them.
int32_t FuncTableNormalized = 0;

namespace {

// The code that tells open dialogs the function lists changed.
constexpr int32_t kFunctionListsChanged = 10318;
constexpr int kNoCategory = 11;
constexpr int kHiddenCategory = 12;

// The position in this list is the category number that ssAddBuiltinFunc receives, so moving an
// entry would list builtins under another heading.
const char* const kCategoryEnglish[kCategoryNames] = {
    "",         "Financial", "Math",      "Logical",     "Lookup", "String", "Database",
    "DateTime", "Special",   "Real Time", "Statistical", "",       nullptr};

// A text without a translation comes back in English, so the result is null only for a null
// english.
const char* Translate(const char* context, const char* english) {
  const char* t = ssTranslators().xlt2(context, english);
  return t ? t : english;
}

SSFuncCategory* FindCategory(const char* category) {
  for (int32_t i = 0; i < SSNumUIFuncs; ++i) {
    if (Astrcmp(SSUIFtable[i]->name, category) == 0) return SSUIFtable[i];
  }
  return nullptr;
}

// Sorts the texts from index from onward and leaves those before it in place. Only the pointers
// move, so the category table keeps its order.
MoxData SortedArray(std::vector<const char*>& texts, size_t from) {
  if (texts.size() > from) {
    // qsort hands the comparer the addresses of the elements, hence AStrcmpP, which takes pointers
    // to the text pointers.
    std::qsort(texts.data() + from, texts.size() - from, sizeof(const char*), AStrcmpP);
  }
  MoxData array = WqMakeArray(static_cast<int32_t>(texts.size()));
  for (size_t i = 0; i < texts.size(); ++i) {
    array = WqAddStrToArray(array, static_cast<int32_t>(i), texts[i]);
  }
  return array;
}

// Frees the two texts but not the item, which lies inside its record's items array.
void FreeItem(SSFuncItem& item) {
  TrueFree(item.name);
  TrueFree(item.prototype);
}

}  // namespace

void ssInitCatgStrs() {
  static bool made = false;
  if (made) return;
  for (int i = 0; i < kCategoryNames; ++i) {
    const char* english = kCategoryEnglish[i];
    // The empty names and the null one are taken over as they are, without asking the translator.
    SSCatgStrs[i] = english && *english ? Translate("SS Function Category", english) : english;
  }
  made = true;
}

void ssAddBuiltinFunc(SSContext* ctx, const char* localName, const char* englishName,
                      const char* argHelp, int category) {
  // Both tests must precede the lookup in SSCatgStrs: the first drops category 12, whose name is
  // null, and the second keeps the index inside the array.
  if (category == kNoCategory || category == kHiddenCategory || !argHelp) return;
  if (category < 0 || category >= kCategoryNames) return;
  ssInitCatgStrs();
  // The help text follows the name directly: a local name SUM with the help (x) gives the
  // prototype SUM(x).
  const std::string prototype = std::string(localName) + argHelp;
  // The last two arguments mark the item as builtin, which SSRemoveUserFunc refuses to remove, and
  // set flags bit 0, without which it would not be listed.
  ssAddFuncToFtable(ctx, SSCatgStrs[category], localName, englishName, prototype.c_str(), 1, 1);
}

// Looks through every category, so a function listed under one category is not listed again under
// another.
int ssFuncAlreadyInTable(SSContext* ctx, const char* name) {
  for (int32_t i = 0; i < SSNumUIFuncs; ++i) {
    const SSFuncCategory* c = SSUIFtable[i];
    for (int32_t j = 0; j < c->count; ++j) {
      if (Astrcmp(c->items[j].name, name) == 0) return 1;
    }
  }
  return 0;
}

SSFuncCategory* ssGetFtableEntry(SSContext* ctx, const char* category) {
  if (SSFuncCategory* found = FindCategory(category)) return found;
  // The zeroed record starts with null items and a count of 0, which lets the first TrueRealloc of
  // its items act as a fresh allocation.
  auto* record = static_cast<SSFuncCategory*>(TrueCalloc(1, sizeof(SSFuncCategory)));
  record->name = ssTrueStrdup(category);
  SSUIFtable = static_cast<SSFuncCategory**>(
      TrueRealloc(SSUIFtable, sizeof(SSFuncCategory*) * static_cast<size_t>(SSNumUIFuncs + 1)));
  SSUIFtable[SSNumUIFuncs++] = record;
  return record;
}

int ssAddFuncToFtable(SSContext* ctx, const char* category, const char* name,
                      const char* englishName, const char* prototype, int builtin, int32_t flags) {
  int32_t pair[2] = {0, 0};
  // The function-name table is updated first and whatever the listing decides. A known name gets
  // the new English name and flags but keeps its kind and row, so registering over a builtin does
  // not turn it into a macro function.
  if (SSFuncEntry* entry = getFuncInfo(ctx, name, pair)) {
    if (std::strcmp(entry->englishName, englishName) != 0) {
      TrueFree(entry->englishName);
      entry->englishName = ssTrueStrdup(englishName);
    }
    entry->flags = flags;
  } else {
    insertFuncIntoTable(ctx, name, englishName, kMacroFuncRow, kKindMacro, pair, flags);
  }
  // The name is already registered at this point; a result of 0 speaks only of the listing.
  if (ssFuncAlreadyInTable(ctx, name) || (flags & 1) == 0) return 0;
  SSFuncCategory* record = ssGetFtableEntry(ctx, category);
  record->items = static_cast<SSFuncItem*>(
      TrueRealloc(record->items, sizeof(SSFuncItem) * static_cast<size_t>(record->count + 1)));
  // The reference is taken after the array has grown, since growing may move the items.
  SSFuncItem& item = record->items[record->count++];
  // The table stores its own copies, so the caller keeps ownership of the texts it passed.
  item.name = ssTrueStrdup(name);
  item.prototype = ssTrueStrdup(prototype);
  item.flags = builtin ? 1u : 0u;
  // Builtins are added without a notice; only add-in and user functions make open dialogs refresh.
  if (!builtin) ssTellDialogs(nullptr, kFunctionListsChanged, "");
  return 1;
}

MoxData ssGetCatgStrs(SSContext* ctx) {
  std::vector<const char*> texts;
  texts.push_back(Translate("SS function Category", "All"));
  for (int32_t i = 0; i < SSNumUIFuncs; ++i) texts.push_back(SSUIFtable[i]->name);
  // Sorting from index 1 keeps the All entry at the top.
  return SortedArray(texts, 1);
}

MoxData ssGetFuncStrs(SSContext* ctx, const char* category) {
  // The separators are rewritten in the stored prototypes, so this has to happen before their
  // pointers are collected.
  if (!FuncTableNormalized) NormalizeFuncTable(ctx);
  const SSFuncCategory* record = FindCategory(category);
  if (!record) return 0;
  std::vector<const char*> texts;
  for (int32_t j = 0; j < record->count; ++j) texts.push_back(record->items[j].prototype);
  return SortedArray(texts, 0);
}

MoxData ssGetAllFuncStrs(SSContext* ctx) {
  if (!FuncTableNormalized) NormalizeFuncTable(ctx);
  std::vector<const char*> texts;
  for (int32_t i = 0; i < SSNumUIFuncs; ++i) {
    for (int32_t j = 0; j < SSUIFtable[i]->count; ++j) {
      texts.push_back(SSUIFtable[i]->items[j].prototype);
    }
  }
  return SortedArray(texts, 0);
}

void NormalizeFuncTable(SSContext* ctx) {
  // A context without a locale, or no context, falls back to UTgetsym. If that gives nothing
  // either, the comma form is chosen.
  const UTsymRec* symbols = ctx && ctx->locale ? ctx->locale : UTgetsym();
  const bool dotThousands = symbols && symbols->thousandsChar == '.';
  // With a dot as thousands character F(a,b) becomes F(a;b); otherwise F(a;b) becomes F(a,b). One
  // character replaces another, so the texts are changed in place without a new allocation.
  const char from = dotThousands ? ',' : ';';
  const char to = dotThousands ? ';' : ',';
  for (int32_t i = 0; i < SSNumUIFuncs; ++i) {
    for (int32_t j = 0; j < SSUIFtable[i]->count; ++j) {
      for (char* p = SSUIFtable[i]->items[j].prototype; *p; ++p) {
        if (*p == from) *p = to;
      }
    }
  }
  FuncTableNormalized = 1;
}

void ssInstallAddinFuncs(SSContext* ctx) {
  // Starting from 0 gives WqFreeData a defined value even if the call stores no result.
  MoxData result = 0;
  MoxCallByName("ss_install_addin_functions@", &result, 0);
  WqFreeData(result);
}

void ssLoadRegisteredFunctions(SSContext*) {}
void ssInitFuncs(SSContext*) {}
void SSMoxRegisterFunc(SSContext*) {}
void SSMoxUnRegisterFunc(SSContext*) {}
void ssGetRegisterFile(SSContext*) {}
void ssFixAllFormulas(SSContext*) {}

}  // namespace gridwork

using namespace gridwork;

extern "C" int SSNoteUserFunc(const char* category, char* name, char* englishName,
                              const char* prototype, int32_t flags) {
  if (!name) return 0;
  // -1 means the language has not been determined yet. insertFuncIntoTable fills the English table
  // only when the value is 0, so it must be settled before the name goes in.
  if (SSLangIsEnglish == -1) SSSetLangVar();
  ssCreateFuncTable();
  // func_id turns a typed name into capitals and the table compares exactly, so a name kept in
  // small letters would not be found. The cast matters because toupper is undefined for negative
  // values other than EOF.
  for (char* p = name; *p; ++p)
    *p = static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
  if (englishName) {
    for (char* p = englishName; *p; ++p) {
      *p = static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
    }
  }
  // Missing texts get substitutes: an empty category, the name itself as English name, and an
  // empty prototype.
  return ssAddFuncToFtable(nullptr, category ? category : "", name,
                           englishName ? englishName : name, prototype ? prototype : "", 0, flags);
}

extern "C" int SSRemoveUserFunc(const char* name) {
  if (!name) return 0;
  for (int32_t i = 0; i < SSNumUIFuncs; ++i) {
    SSFuncCategory* c = SSUIFtable[i];
    for (int32_t j = 0; j < c->count; ++j) {
      if (Astrcmp(c->items[j].name, name) != 0) continue;
      if (c->items[j].flags & 1u) return 0;
      FreeItem(c->items[j]);
      // When the last item goes, its category goes too, so no empty heading stays in the dialogs.
      // The items and the name are freed before the record that points to them.
      if (c->count == 1) {
        TrueFree(c->items);
        TrueFree(c->name);
        TrueFree(c);
        for (int32_t k = i + 1; k < SSNumUIFuncs; ++k) SSUIFtable[k - 1] = SSUIFtable[k];
        --SSNumUIFuncs;
      } else {
        // Moving the later items down overwrites the one whose texts were just freed.
        for (int32_t k = j + 1; k < c->count; ++k) c->items[k - 1] = c->items[k];
        --c->count;
        // At least one item is left in this branch, so the new size is not zero.
        c->items = static_cast<SSFuncItem*>(
            TrueRealloc(c->items, sizeof(SSFuncItem) * static_cast<size_t>(c->count)));
      }
      ssTellDialogs(nullptr, kFunctionListsChanged, "");
      // The search must end here, because c may have been freed and the positions have shifted.
      return 1;
    }
  }
  return 0;
}
