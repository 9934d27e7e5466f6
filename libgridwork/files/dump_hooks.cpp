// Hooks, callbacks and file comments of the native file.
//
//   hook     := "*HOOK " hook-name " " macro        (older form: "moxHook:" macro)
//   callback := ("SELECT_CALLBACK: " | "LOAD_CELL_CALLBACK: " | "DOUBLE_CLICK_CALLBACK: "
//               | "CR_CALLBACK: ") macro
//   comment  := "** \"" key "\" " text
// A callback is written while it is enabled and kept with the document; a
// load keeps every callback it reads, and the start-up after it enables
// and keeps them. Macro names longer than 1,025 characters are refused
// with a note.
#include <cstring>
#include <string>

#include "files/dump_sections.h"
#include "files/hook_lines.h"
#include "host/memory.h"
#include "model/doc_globals.h"
#include "model/ss_context.h"
#include "state/macro_state.h"

namespace gridwork {
namespace {

constexpr size_t kMacroMax = 1025;

char* Copy(SSContext* ctx, std::string_view text) {
  auto* p = static_cast<char*>(TaskAlloc(OwnerTask(ctx), text.size() + 1));
  if (p == nullptr) return nullptr;
  if (!text.empty()) std::memcpy(p, text.data(), text.size());  // an empty view may hold no data
  p[text.size()] = '\0';
  return p;
}

int AddPair(SSContext* ctx, SSTextPairList* list, std::string_view first, std::string_view second) {
  const TaskId task = OwnerTask(ctx);
  auto* entries = static_cast<SSTextPair*>(
      TaskRealloc(task, list->entries, sizeof(SSTextPair) * static_cast<size_t>(list->count + 1)));
  if (entries == nullptr) return list->count;
  list->entries = entries;
  char* a = Copy(ctx, first);
  char* b = Copy(ctx, second);
  if (a == nullptr || b == nullptr) {
    TaskFree(task, a);
    TaskFree(task, b);
    return list->count;
  }
  list->entries[list->count] = SSTextPair{a, b};
  return ++list->count;
}

std::string_view SkipBlanks(std::string_view s) {
  const size_t b = s.find_first_not_of(' ');
  return b == std::string_view::npos ? std::string_view() : s.substr(b);
}

// The callbacks by their line, in the order they are written.
struct CallbackLineKey {
  const char* text;
  int index;
};
constexpr CallbackLineKey kCallbackLines[] = {
    {"SELECT_CALLBACK: ", callback::kSelect},
    {"LOAD_CELL_CALLBACK: ", callback::kLoadCell},
    {"DOUBLE_CLICK_CALLBACK: ", callback::kDoubleClick},
    {"CR_CALLBACK: ", callback::kReturn},
};

}  // namespace

int SSAddHook(SSContext* ctx, SSTextPairList* hooks, const char* hook, const char* macro) {
  return AddPair(ctx, hooks, hook != nullptr ? hook : "", macro != nullptr ? macro : "");
}

int SSAddHookLine(SSContext* ctx, SSTextPairList* hooks, std::string_view line) {
  const size_t blank = line.find(' ');
  if (blank == std::string_view::npos) return 0;
  std::string_view rest = SkipBlanks(line.substr(blank));
  const size_t end = rest.find(' ');
  const std::string_view hook = rest.substr(0, std::min(end, kMacroMax));
  const std::string_view macro = end == std::string_view::npos
                                     ? std::string_view()
                                     : SkipBlanks(rest.substr(end)).substr(0, kMacroMax);
  if (hook.empty() || macro.empty()) return 0;
  AddPair(ctx, hooks, hook, macro);
  return 1;
}

void SSAddCommentLine(SSContext* ctx, SSTextPairList* comments, std::string_view line) {
  if (line.size() < 4 || line[3] != '"') return;
  const size_t close = line.find('"', 4);
  if (close == std::string_view::npos) return;
  const std::string_view key = line.substr(4, close - 4);
  const std::string_view text =
      close + 2 <= line.size() ? line.substr(close + 2) : std::string_view();
  AddPair(ctx, comments, key, text);
}

int ssDoAddCommentLine(SSContext* ctx, SSTextPairList* comments, const char* key,
                       const char* text) {
  return AddPair(ctx, comments, key != nullptr ? key : "", text != nullptr ? text : "");
}

namespace dump {

void OldHookLine(Loader& ld, const std::string& l) {
  const std::string macro = FirstWord(After(l, "moxHook:"));
  if (macro.empty() || !WithinLimit(ld, l, macro, kMacroMax)) return;
  SSAddHook(ld.ctx, &ld.ctx->docGlobals->hooks, "DEFAULT", macro.c_str());
}

void CallbackLine(Loader& ld, const std::string& l) {
  for (const CallbackLineKey& k : kCallbackLines) {
    if (!StartsWith(l, k.text)) continue;
    const std::string macro = FirstWord(After(l, k.text));
    if (macro.empty() || !WithinLimit(ld, l, macro, kMacroMax)) return;
    char*& stored = ld.ctx->docGlobals->callbackMacros[k.index];
    char* copy = Copy(ld.ctx, macro);
    if (copy == nullptr) return;
    TaskFree(OwnerTask(ld.ctx), stored);
    stored = copy;
    // A name the file gives runs only as the document-macro setting allows.
    ld.ctx->macro.callbackFlags[k.index] |= callback::kFromFile;
    return;
  }
}

void DumpHooks(SSContext* ctx, DumpOut* out) {
  const SSTextPairList& hooks = ctx->docGlobals->hooks;
  for (int32_t i = 0; i < hooks.count; ++i)
    out->Linef("%s %s %s", "*HOOK", hooks.entries[i].first, hooks.entries[i].second);
}

void DumpCallbacks(SSContext* ctx, DumpOut* out) {
  for (const CallbackLineKey& k : kCallbackLines) {
    const uint32_t flags = ctx->macro.callbackFlags[k.index];
    const char* macro = ctx->docGlobals->callbackMacros[k.index];
    if ((flags & callback::kEnabled) != 0 && (flags & callback::kKept) != 0 && macro != nullptr)
      out->Linef("%s%s", k.text, macro);
  }
}

void DumpFileComments(SSContext* ctx, DumpOut* out) {
  const SSTextPairList& comments = ctx->docGlobals->fileComments;
  for (int32_t i = 0; i < comments.count; ++i)
    out->Linef("%c%c \"%s\" %s", '*', '*', comments.entries[i].first,
               comments.entries[i].second != nullptr ? comments.entries[i].second : "");
}

}  // namespace dump
}  // namespace gridwork
