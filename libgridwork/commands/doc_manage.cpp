// Renaming, deleting and closing the document, describing documents for
// the link dialogs, and the small file commands (charts in a file, a cell
// from a file name, an object's data file).
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "commands/cell_values.h"
#include "commands/command_table.h"
#include "commands/doc_commands.h"
#include "display/paint/selection_highlight.h"
#include "files/ext_doc_summary.h"
#include "formula/compiler/ref_text.h"
#include "host/files.h"
#include "host/interpreter.h"
#include "host/tasks.h"
#include "host/texts.h"
#include "interaction/dialog_pokes.h"
#include "interaction/host_windows.h"
#include "interaction/key_bindings.h"
#include "interaction/popup_menu.h"
#include "interaction/shell_hooks.h"
#include "model/cell_store.h"
#include "model/current_window.h"
#include "model/doc_names.h"
#include "model/doc_open.h"
#include "model/messages/macro_errors.h"
#include "model/ss_context.h"
#include "model/window_record.h"
#include "objects/object_lists.h"
#include "objects/object_release.h"
#include "objects/sheet_object.h"
#include "restructure/transfers.h"
#include "runtime/error_codes.h"
#include "state/macro_state.h"

namespace gridwork {
namespace {

// Falls back to the path as given when MakeAbsolutePathname reports a failure, so callers have a
// string to compare in either case.
std::string Absolute(const char* path) {
  char out[kMoxPathMax + 2] = {};
  return MakeAbsolutePathname(out, path, 1) == 0 ? std::string(out) : std::string(path);
}

}  // namespace

// The arguments are [path, title mode, group code, others' code, read-only flag]. No file is moved
// or written here: the document is attached to the new path, and a later save writes there. The
// checks and the lock on the new file come before the path and the flags change, so an abort in
// them leaves the document under its old name.
void SSMoxRename(SSContext* ctx, MoxData args) {
  const char* given = WqStrPtrFromArray(args, 0);
  if (given == nullptr || given[0] == '\0' || std::strlen(given) > kMoxPathMax)
    SSMoxAbort(ctx, kMsgNoSuchFile, given, nullptr);
  const std::string path = given;
  const std::string oldPath = ssDocText(ctx, textbuf::kFullPath);
  // Both sides are made absolute first, so a relative and a full spelling of one file count as the
  // same. In that case the old lock is kept and no one is told of a new name.
  const bool different = Absolute(path.c_str()) != Absolute(oldPath.c_str());
  const int titleMode = WqIntFromArray(args, 1);
  const bool readOnlyFlag = WqIntFromArray(args, 4) != 0;
  const TaskId task = OwnerTask(ctx);

  int readOnly = readOnlyFlag ? 1 : 0;
  int exists = 0;
  const int status = AFGetAccessInfo(path.c_str(), &readOnly, nullptr, nullptr, &exists);
  // A failed access check ends the rename only for read-only use, which needs a file to read. For
  // writing, a name with no file yet is accepted.
  if (readOnly != 0 && status != 0) SSMoxAbort(ctx, status, path.c_str(), nullptr);
  ctx->startup.groupAccess = WqIntFromArray(args, 2);
  ctx->startup.othersAccess = WqIntFromArray(args, 3);
  ctx->startup.writable = 1;
  if (exists != 0) {
    // The lock starts from the requested mode in a variable of its own, because the access call
    // above was given a pointer to readOnly and may have changed it.
    int lockReadOnly = readOnlyFlag ? 1 : 0;
    if (const int locked = AFTaskLockFile(path.c_str(), task, &lockReadOnly, 0); locked != 0)
      SSMoxAbort(ctx, locked, path.c_str(), nullptr);
  }
  // With the flag off, SSwriteTheFile treats the target as new: it creates and locks the file at
  // the first save. That is why a name without a file takes no lock here.
  SetFlag(ctx, ctxflag::kHasFile, exists != 0);
  // The old file is let go only once the new one is locked. This must also stay ahead of the next
  // line, since the unlock needs the mode in which the old file was held.
  if (different && !oldPath.empty())
    AFTaskUnlockFile(oldPath.c_str(), task, TestFlag(ctx, ctxflag::kReadOnly) ? 1 : 0);
  SetFlag(ctx, ctxflag::kReadOnly, readOnlyFlag);
  const bool inset = TestFlag(ctx, ctxflag::kEmbedded);
  if (different && !DocFlag(ctx, docflag::kNoNotice) && !inset) FSPokeAll(oldPath.c_str(), 6);
  // The dialogs get the old path, so they are told before ssSetDocumentPath replaces it.
  if (different) {
    ssPokeDialogs(ctx, 10306, oldPath.c_str());
    ssSetDocumentPath(ctx, path.c_str());
    SetDocFlag(ctx, docflag::kNameChanged);
  }
  // A title mode of 2 or more leaves out both the titles and the 10321 poke. With 0 or 1 that poke
  // goes out for a writable document even when the path stays the same.
  if (!inset && titleMode < 2) {
    if (different) RetitleAll(ctx);
    if (!readOnlyFlag) ssPokeDialogs(ctx, 10321, path.c_str());
  }
}

// An embedded document has no file of its own, so the command aborts before anything is touched.
void SSMoxDeleteDoc(SSContext* ctx) {
  if (TestFlag(ctx, ctxflag::kEmbedded))
    SSMoxAbort(ctx, kMsgInsetNoFile, ssDocText(ctx, textbuf::kDocName), nullptr);
  SSExitClipboard(ctx);
  const std::string path = ssDocText(ctx, textbuf::kFullPath);
  ::unlink(path.c_str());
  ssPokeDialogs(nullptr, 10001, path.c_str());
}

namespace {

// The summary as [names as [name, coordinate] pairs, object names, view
// names]; a part not asked for or empty stays absent.
MoxData SummaryValue(const SSExtDocSummary& s, int request) {
  // The three slots are fixed, so a missing part does not shift the others: a request for views
  // alone fills element 2 and leaves 0 and 1 unset.
  MoxData out = WqMakeArray(3);
  if ((request & kSummaryNames) != 0 && s.nameCount > 0) {
    MoxData names = WqMakeArray(0);
    for (int32_t i = 0; i < s.nameCount; ++i) {
      MoxData pair = WqMakeArray(0);
      // A null name or coordinate is written as an empty text, which keeps each pair at two
      // elements.
      pair = WqAddStrToArray(pair, 0, s.names[i].name != nullptr ? s.names[i].name : "");
      pair =
          WqAddStrToArray(pair, 1, s.names[i].coordinate != nullptr ? s.names[i].coordinate : "");
      names = WqWriteArray(names, i, pair);
    }
    out = WqWriteArray(out, 0, names);
  }
  if ((request & kSummaryObjects) != 0 && s.objectCount > 0) {
    MoxData objects = WqMakeArray(0);
    for (int32_t i = 0; i < s.objectCount; ++i)
      objects = WqAddStrToArray(objects, i, s.objects[i].name != nullptr ? s.objects[i].name : "");
    out = WqWriteArray(out, 1, objects);
  }
  if ((request & kSummaryViews) != 0 && s.viewCount > 0) {
    MoxData views = WqMakeArray(0);
    for (int32_t i = 0; i < s.viewCount; ++i) views = WqAddStrToArray(views, i, s.views[i]);
    out = WqWriteArray(out, 2, views);
  }
  return out;
}

}  // namespace

// The request is [path, [names, objects, views]]. With a context the current document is described
// and the path is not read; without one the file at the path is. The result is 0 when the second
// element is no array or the file can't be used.
MoxData SSMoxExtDocInfo(SSContext* ctx, MoxData request) {
  const MoxData wants = WqArrayElement(request, 1);
  if (!WqIsArray(wants)) return 0;
  // Turns the three numbers into request bits: [1, 0, 1] asks for names and views.
  const int asked = (WqIntFromArray(wants, 0) != 0 ? kSummaryNames : 0) |
                    (WqIntFromArray(wants, 1) != 0 ? kSummaryObjects : 0) |
                    (WqIntFromArray(wants, 2) != 0 ? kSummaryViews : 0);
  SSExtDocSummary s{};
  if (ctx != nullptr) {
    ssGetExtDocInfoFromCurrent(ctx, asked, &s);
  } else {
    const char* path = WqStrPtrFromArray(request, 0);
    // The tests run left to right: a null path never reaches RecognizeFile, and a file of another
    // kind is not opened as a sheet.
    if (path == nullptr || RecognizeFile(path) != kSpreadsheetFileKind ||
        !SSGetExtDocInfo(nullptr, path, &s, asked, nullptr, kSpreadsheetFileKind, nullptr, 0)) {
      // The summary was zeroed at the start, so this also runs when a test failed before anything
      // was filled in.
      ssExtDocInfoFree(&s);
      return 0;
    }
  }
  // SummaryValue reads through the pointers in s, so the value has to be built before the summary
  // is freed.
  const MoxData out = SummaryValue(s, asked);
  ssExtDocInfoFree(&s);
  return out;
}

// Scans the file as text and stops at the first line that begins with CHART, giving [1], or [0] at
// the end of the file. It is a prefix test, so longer words starting that way match too.
MoxData SSMoxFileContainsCharts(SSContext* ctx, MoxData args) {
  const char* given = WqStrPtrFromArray(args, 0);
  const std::string path = given != nullptr ? given : "";
  int error = 0;
  std::FILE* in = SSReadOnlyfopen(ctx, path.c_str(), &error);
  if (in == nullptr) SSMoxAbort(ctx, error != 0 ? error : ErrnoErr(), path.c_str(), nullptr);
  bool found = false;
  // A line of 3000 characters arrives in pieces of 2047 and 953. The first has no newline, so
  // lineStart turns false and a CHART at the head of the second piece is not counted.
  bool lineStart = true;
  char line[2048];
  while (!found && std::fgets(line, sizeof line, in) != nullptr) {
    if (lineStart && std::strncmp(line, "CHART", 5) == 0) found = true;
    lineStart = std::strchr(line, '\n') != nullptr;  // a longer line goes on
  }
  SSReadOnlyfclose(ctx, path.c_str(), in);
  MoxData result = WqMakeArray(1);
  return WqAddIntToArray(result, 0, found ? 1 : 0);
}

// The arguments are [reference, text, kind]. An error can show in two ways, as the return value of
// the put or as a number left in pendingError, and both end in an abort.
void SSMoxCellFile(SSContext* ctx, MoxData args) {
  const char* reference = WqStrPtrFromArray(args, 0);
  const char* text = WqStrPtrFromArray(args, 1);
  const int kind = WqIntFromArray(args, 2);
  ctx->display.pendingError.commandRunning = 1;
  // Cleared before the put, so that a number found afterwards comes from this command.
  ssInitMoxErrorVars(ctx);
  const int stored =
      SSMoxDoPutCell(ctx, reference != nullptr ? reference : "", text != nullptr ? text : "", 0, 1);
  if (stored != 0) SSMoxAbort(ctx, stored, reference, nullptr);
  if (ctx->display.pendingError.number != 0) {
    // The text is copied before the reset below, which may drop what the pointer leads to.
    const std::string deferred =
        ctx->display.pendingError.text != nullptr ? ctx->display.pendingError.text : "";
    ssInitMoxErrorVars(ctx);
    SSMoxAbort(ctx, kMsgMacroFailed, nullptr, deferred.c_str());
  }
  // Without a window there is no current cell to set a type on, but the text is already stored by
  // then.
  if (ctx->curWin == nullptr) return;
  const SSCoord at = ctx->curWin->currentCell;
  const uint32_t cell = GetCell(ctx, at.column, at.row, at.sheet);
  // Kinds other than 202 and 203 leave the type as the put made it, and an id of 0 means there is
  // no stored cell.
  if (cell != 0 && (kind == 202 || kind == 203)) SetType(ctx, cell, kind, 1);
  SetFlag(ctx, ctxflag::kRedrawAll);
  SetDocFlag(ctx, docflag::kRedisplayPending);
  SSRepost(ctx, 1);
}

// Gives an embedded graphic or chart a fresh temporary file and returns its path; no data is
// written to it here. The name may come as a text or as [text].
MoxData SSMoxObjLoadFile(SSContext* ctx, MoxData name) {
  const char* text = WqIsString(name)  ? WqStrPtrFromDataPtr(name)
                     : WqIsArray(name) ? WqStrPtrFromArray(name, 0)
                                       : nullptr;
  if (text == nullptr) SSMoxAbort(ctx, kMsgMacroFailed, nullptr, XLT("Unknown Object"));
  SSObject* object = GetNamedObj(ctx, text);
  if (object == nullptr) SSMoxAbort(ctx, kMsgMacroFailed, text, XLT("Unknown Object"));
  // A linked object must keep its path, which the code below would overwrite.
  if ((object->flags & objflag::kLinked) != 0 ||
      (object->type != objtype::kGraphics && object->type != objtype::kChart))
    return 0;
  // The data file of an embedded object is its path. Only a file this sheet
  // made is deleted; a path that came with the document is data.
  ssDropObjTempFile(ctx, object);
  // The name is made in a local buffer, so a failure does not put a half-made path into the
  // object.
  char path[kMoxPathMax + 2] = {};
  if (WqTempFile("pc%%%%%%.mg", path) == nullptr)
    SSMoxAbort(ctx, kMsgMacroFailed, nullptr, XLT("Could not create tempfile"));
  ssCopyCut(object->path, sizeof object->path, path);
  // Marks the file as made by the sheet, which is what allows it to be deleted later.
  object->flags |= objflag::kOwnsTempFile;
  return WqMakeStrData(static_cast<int32_t>(std::strlen(object->path)), object->path);
}

// The macro's status is ignored, and both the argument and whatever result came back are freed
// here.
void SSRemoveDocName(SSContext* ctx) {
  const char* path = ssDocText(ctx, textbuf::kFullPath);
  MoxData arg = WqMakeStrData(static_cast<int32_t>(std::strlen(path)), path);
  MoxData result = 0;
  MoxCallByName("SS_NEW_NAME_DELETE$", &result, 1, arg);
  WqFreeData(arg);
  WqFreeData(result);
}

// Answers with the integer the macro returns, or 0 when the call fails or returns another type.
// The path must not be null, as its length is taken at once.
int SSDocIsOpen(SSContext* /*ctx*/, const char* path) {
  MoxData arg = WqMakeStrData(static_cast<int32_t>(std::strlen(path)), path);
  MoxData result = 0;
  const int32_t status = MoxCallByName("ss_doc_is_open_", &result, 1, arg);
  WqFreeData(arg);
  // The number is read out before the result is freed.
  const int open = status == 0 && WqIsInt(result) ? WqIntFromDataPtr(result) : 0;
  WqFreeData(result);
  return open;
}

namespace cmdentry {
// These entries share their names with the functions above, so the calls need the gridwork::
// prefix to reach those instead of the entry itself. Arguments start at args[1], and commands
// without a value return 0.
MoxData SSMoxRename(SSContext* ctx, int32_t, const SSMoxArgs& args) {
  gridwork::SSMoxRename(ctx, args[1]);
  return 0;
}
MoxData SSMoxDeleteDoc(SSContext* ctx, int32_t, const SSMoxArgs&) {
  gridwork::SSMoxDeleteDoc(ctx);
  return 0;
}
MoxData SSMoxExit(SSContext* ctx, int32_t, const SSMoxArgs&) {
  return WqMakeIntData(ShellExit(ctx));
}
MoxData SSMoxExtDocInfo(SSContext* ctx, int32_t, const SSMoxArgs& args) {
  return gridwork::SSMoxExtDocInfo(ctx, args[1]);
}
MoxData SSMoxFileContainsCharts(SSContext* ctx, int32_t, const SSMoxArgs& args) {
  return gridwork::SSMoxFileContainsCharts(ctx, args[1]);
}
MoxData SSMoxCellFile(SSContext* ctx, int32_t, const SSMoxArgs& args) {
  gridwork::SSMoxCellFile(ctx, args[1]);
  return 0;
}
MoxData SSMoxObjLoadFile(SSContext* ctx, int32_t, const SSMoxArgs& args) {
  return gridwork::SSMoxObjLoadFile(ctx, args[1]);
}
// Reserved: does nothing.
MoxData SSMoxSaveAs311(SSContext*, int32_t, const SSMoxArgs&) { return 0; }
}  // namespace cmdentry

}  // namespace gridwork
