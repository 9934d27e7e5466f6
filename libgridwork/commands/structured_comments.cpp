// Structured comments (1288, 1289): named texts kept with the document in
// its comment list, in the order they were added; names compare exactly.
// The native file keeps each entry as one line, so a name or text that
// would break that line (a line break, or a quote in the name) is refused
// instead of being saved into lines of their own.
#include <cstring>
#include <string>

#include "commands/command_table.h"
#include "files/hook_lines.h"
#include "host/macro_values.h"
#include "host/memory.h"
#include "host/texts.h"
#include "model/doc_globals.h"
#include "model/messages/macro_errors.h"
#include "model/messages/message_numbers.h"
#include "model/ss_context.h"

namespace gridwork {
namespace {

int32_t FindComment(const SSTextPairList& list, const char* name) {
  for (int32_t i = 0; i < list.count; ++i)
    if (std::strcmp(list.entries[i].first, name) == 0) return i;
  return -1;
}

bool BreaksLine(const char* text) { return std::strpbrk(text, "\r\n") != nullptr; }

}  // namespace

// 1288: a non-empty text sets or adds the entry; an empty one removes it.
void SSMoxSetStructuredComment(SSContext* ctx, MoxData nameValue, MoxData textValue) {
  const std::string name = WqIsString(nameValue) ? WqStrPtrFromDataPtr(nameValue) : "";
  if (name.empty())
    SSMoxAbort(ctx, kMsgMacroFailed, name.c_str(), XLT("Structured comment requires a name"));
  const std::string text = WqIsString(textValue) ? WqStrPtrFromDataPtr(textValue) : "";
  if (BreaksLine(name.c_str()) || name.find('"') != std::string::npos || BreaksLine(text.c_str()))
    SSMoxAbort(ctx, kMsgMacroFailed, name.c_str(),
               XLT("Structured comment cannot hold a line break"));
  SSTextPairList& list = ctx->docGlobals->fileComments;
  const TaskId task = OwnerTask(ctx);
  const int32_t at = FindComment(list, name.c_str());
  if (at < 0) {
    if (!text.empty()) ssDoAddCommentLine(ctx, &list, name.c_str(), text.c_str());
    return;
  }
  SSTextPair& entry = list.entries[at];
  if (!text.empty()) {
    auto* copy = static_cast<char*>(TaskRealloc(task, entry.second, text.size() + 1));
    if (copy == nullptr) SSMoxAbort(ctx, kMsgMacroFailed, name.c_str(), XLT("Out of memory"));
    std::memcpy(copy, text.c_str(), text.size() + 1);
    entry.second = copy;
    return;
  }
  TaskFree(task, entry.first);
  TaskFree(task, entry.second);
  for (int32_t i = at + 1; i < list.count; ++i) list.entries[i - 1] = list.entries[i];
  if (--list.count == 0) {
    TaskFree(task, list.entries);
    list.entries = nullptr;
  } else if (void* shrunk = TaskRealloc(task, list.entries,
                                        sizeof(SSTextPair) * static_cast<size_t>(list.count))) {
    list.entries = static_cast<SSTextPair*>(shrunk);
  }
}

// 1289: the entry's text, or null.
MoxData SSMoxGetStructuredComment(SSContext* ctx, MoxData nameValue) {
  const SSTextPairList& list = ctx->docGlobals->fileComments;
  const char* name = WqIsString(nameValue) ? WqStrPtrFromDataPtr(nameValue) : "";
  const int32_t at = FindComment(list, name);
  if (at < 0) return 0;
  const char* text = list.entries[at].second;
  return WqMakeStrData(-1, text != nullptr ? text : "");
}

namespace cmdentry {
MoxData SSMoxSetStructuredComment(SSContext* ctx, int32_t, const SSMoxArgs& args) {
  gridwork::SSMoxSetStructuredComment(ctx, args[1], args[2]);
  return 0;
}
MoxData SSMoxGetStructuredComment(SSContext* ctx, int32_t, const SSMoxArgs& args) {
  return gridwork::SSMoxGetStructuredComment(ctx, args[1]);
}
}  // namespace cmdentry

}  // namespace gridwork
