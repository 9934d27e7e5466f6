// The external-link commands of the macro layer: make a link (1161) and
// change one or turn it into a plain name (1163), and update every link of
// the document (1204). A link's source path is
// merged with the document's folder; a URL is fetched to a temporary file
// for the checks (the link's load fetches it again), and that file is
// deleted on every way out.
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "commands/command_table.h"
#include "commands/name_commands.h"
#include "commands/range_commands.h"
#include "display/formats/range_attrs.h"
#include "display/sheet_locks.h"
#include "files/dump_sections.h"
#include "files/ext_doc_summary.h"
#include "formula/command_prompt.h"
#include "formula/compiler/ref_parse.h"
#include "formula/formula_links.h"
#include "formula/names/named_ranges.h"
#include "formula/names/range_names.h"
#include "host/files.h"
#include "host/memory.h"
#include "host/tasks.h"
#include "interaction/key_bindings.h"
#include "model/java_client/java_notes.h"
#include "model/messages/macro_errors.h"
#include "model/messages/message_numbers.h"
#include "model/preferences.h"
#include "model/ss_context.h"
#include "model/undo/undo_journal.h"
#include "model/undo/undo_records.h"
#include "model/window_flags.h"
#include "model/window_record.h"
#include "objects/object_services.h"
#include "restructure/external_links.h"
#include "runtime/error_codes.h"
#include "state/context_flags.h"

namespace gridwork {

namespace {

constexpr size_t kArgTextMax = 1025;
constexpr int32_t kSheetObjectType = 32;

// The source file of a link: the merged path, and for a URL the fetched
// temporary copy, deleted when the object goes.
class LinkSource {
 public:
  LinkSource(SSContext* ctx, const std::string& path) {
    char* merged = WqMergePaths(dump::ssDocFolder(ctx).c_str(), path.c_str());
    merged_ = merged != nullptr ? merged : path;
    TaskFree(DezoMyPid(), merged);
  }
  ~LinkSource() {
    if (!fetched_.empty()) WqDeleteTempfile(fetched_.c_str());
  }
  LinkSource(const LinkSource&) = delete;
  LinkSource& operator=(const LinkSource&) = delete;

  // Fetches a URL; the fetch's code (0 when fetched or not a URL).
  int Fetch() {
    if (!WqIsURL(merged_.c_str())) return 0;
    std::vector<char> local(WQ_PATH_MAX + 1, '\0');
    const int code = WqFetchURL(merged_.c_str(), local.data(), 0);
    if (code == 0) fetched_ = local.data();
    return code;
  }
  const std::string& merged() const { return merged_; }
  const std::string& local() const { return fetched_.empty() ? merged_ : fetched_; }
  const std::string& fetched() const { return fetched_; }

 private:
  std::string merged_;
  std::string fetched_;
};

// The first cell of a target that must be one cell or range, or the check's
// message with the text.
SSCoord targetCell(SSContext* ctx, MoxData a, int i) {
  const std::string text = ssMoxTextArg(a, i, kArgTextMax);
  const int kind = static_cast<int>(SSPromptKind::kCellOrRange);
  if (const int32_t msg = VfyPrompt(ctx, kind, text.c_str(), 1); msg != 0)
    SSMoxAbort(ctx, msg, text.c_str(), nullptr);
  SSRange r{};
  Read1(ctx, kind, text.c_str(), &r);
  return SSCoord{r.firstRow, r.firstColumn, r.firstSheet};
}

int optionOf(const SSNameEntry* e) { return (e->flags & nameflag::kUseExtAttrs) != 0 ? 1 : 0; }

// The loaded target cells are drawn by the next display pass.
void linkChanged(SSContext* ctx) {
  SSRepost(ctx, 1);
  if (ctx->curWin != nullptr) SetWinFlag(ctx->curWin, SSWinFlag::kValuesChanged);
  SetFlag(ctx, ctxflag::kDisplayWanted);
}

}  // namespace

// 1161.
void SSMoxCreateISR(SSContext* ctx, MoxData a) {
  const int16_t sheet = ssCurrentCell(ctx).sheet;
  if (isSheetLocked(ctx, sheet)) {
    ssThrowSheetLockError(ctx, sheet);
    return;
  }
  const std::string path = ssMoxTextArg(a, 0, kArgTextMax);
  LinkSource file(ctx, path);
  if (const int code = file.Fetch(); code != 0)
    SSMoxAbort(ctx, code, file.merged().c_str(), nullptr);
  if (access(file.local().c_str(), R_OK) != 0)
    SSMoxAbort(ctx, ErrnoErr(), file.merged().c_str(), nullptr);
  const int docType = RecognizeFile(file.local().c_str());
  std::string given = ssMoxTextArg(a, 1, kArgTextMax);
  std::vector<char> raw(given.begin(), given.end());
  raw.resize(kArgTextMax + 1, '\0');
  std::vector<char> source(raw);
  source.resize(kArgTextMax + 8, '\0');
  // The adjustment makes a name of the linked document valid; a range
  // reference is no name, and would be turned into one.
  SSRange asRange{};
  if (PrsRange(ctx, raw.data(), &asRange) == 0)
    AdjustRangeNameForForeignSS(ctx, raw.data(), source.data(), static_cast<int32_t>(kArgTextMax),
                                docType);
  std::string name = ssMoxTrimmedName(a, 2);
  if (!VfyRName(ctx, name.c_str())) SSMoxAbort(ctx, kMsgBadDbName, name.c_str(), nullptr);
  const SSCoord first = targetCell(ctx, a, 3);
  const int option = ssMoxIntArg(a, 4, 0);
  std::vector<char> fixed(name.begin(), name.end());
  fixed.push_back('\0');
  ssFixName(ctx, fixed.data());
  name = fixed.data();
  UndoStart(ctx, SSUndoKind::kLinkCreate);
  const SSPrefetchedSource once(file.merged(), file.fetched());
  const int loaded =
      CrtISR(ctx, source.data(), file.merged().c_str(), name.c_str(), 0, &first, option);
  if (loaded != 0) {
    ssMoxNoteName(ctx, int(SSUndoRecord::kNameMade), NameLookup(ctx, name.c_str()));
    UndoEnd(ctx);
    SSJVUpdateNameFlags(ctx);
    SetModifiedState(ctx, 1);
    linkChanged(ctx);
  } else {
    if (ctx->display.pendingError.number != kMsgLinkNameExists) DelName(ctx, name.c_str());
    UndoEnd(ctx);
  }
  ssSetLinkPoll(ctx, nullptr);
}

// 1163.
void SSMoxChangeISR(SSContext* ctx, MoxData a) {
  const uint32_t id = ssMoxDefinedName(ctx, a, 0, true);
  if (!IsISR(ctx, id)) return;
  const std::string name = ssMoxTrimmedName(a, 1);
  if (!VfyRName(ctx, name.c_str())) SSMoxAbort(ctx, kMsgBadDbName, name.c_str(), nullptr);
  const std::string source = ssMoxTextArg(a, 2, kArgTextMax);
  const std::string path = ssMoxTextArg(a, 3, kArgTextMax);
  const SSCoord first = targetCell(ctx, a, 4);
  const int option = ssMoxIntArg(a, 5, 0);
  if (ssMoxIntArg(a, 6, 0) != 0) {
    // The plain name is a change of the document like any other: without
    // the mark a close would drop it without asking.
    ssMoxLocaliseLink(ctx, id);
    SetModifiedState(ctx, 1);
    return;
  }
  LinkSource file(ctx, path);
  const SSNameEntry* e = NameEntry(ctx, id);
  SSRange target{};
  getRngFromNameP(ctx, e, &target, ssCurrentCell(ctx));
  if (std::strcmp(e->name, name.c_str()) == 0 &&
      source == (e->sourceText != nullptr ? e->sourceText : "") && option == optionOf(e) &&
      first.row == target.firstRow && first.column == target.firstColumn &&
      first.sheet == target.firstSheet && e->sourcePath != nullptr &&
      file.merged() == e->sourcePath)
    return;
  if (const int code = file.Fetch(); code != 0) SSMoxAbort(ctx, code, path.c_str(), nullptr);
  if (access(file.local().c_str(), R_OK) != 0)
    SSMoxAbort(ctx, kMsgLinkedFileUnreadable, path.c_str(), nullptr);
  // A source that reads as a range is a range of the document, not a name
  // it must define.
  SSRange asRange{};
  if (ssObjTypeFromDocType(RecognizeFile(file.local().c_str())) == kSheetObjectType &&
      PrsRange(ctx, source.c_str(), &asRange) == 0 &&
      !extNameExists(ctx, file.local().c_str(), source.c_str()))
    SSMoxAbort(ctx, kMsgLinkSourceNameMissing, source.c_str(), nullptr);
  Protect(ctx, &target, 0);
  UndoStart(ctx, SSUndoKind::kLinkChange);
  e = NameEntry(ctx, id);
  const std::string oldName = e->name;
  ssMoxNoteText(ctx, e->sourceText != nullptr ? e->sourceText : "");
  ssMoxNoteText(ctx, e->sourcePath != nullptr ? e->sourcePath : "");
  ssMoxNoteText(ctx, name.c_str());
  ssMoxNoteText(ctx, oldName.c_str());
  ssMoxNoteName(ctx, int(SSUndoRecord::kNameChanged), id);
  DelName(ctx, oldName.c_str());
  const SSPrefetchedSource once(file.merged(), file.fetched());
  if (CrtISR(ctx, source.c_str(), file.merged().c_str(), name.c_str(), 1, &first, option) != 0)
    linkChanged(ctx);
  UndoEnd(ctx);
}

// 1204: every link loaded again, URL sources fetched.
void SSMoxUpdateRefs(SSContext* ctx) {
  UpdtISRs(ctx, 1, 0);
  SetFlag(ctx, ctxflag::kDisplayWanted);
}

namespace cmdentry {
MoxData SSMoxUpdateRefs(SSContext* ctx, int32_t, const SSMoxArgs&) {
  gridwork::SSMoxUpdateRefs(ctx);
  return 0;
}
MoxData SSMoxCreateISR(SSContext* ctx, int32_t, const SSMoxArgs& args) {
  gridwork::SSMoxCreateISR(ctx, args[1]);
  return 0;
}
MoxData SSMoxChangeISR(SSContext* ctx, int32_t, const SSMoxArgs& args) {
  gridwork::SSMoxChangeISR(ctx, args[1]);
  return 0;
}
}  // namespace cmdentry

}  // namespace gridwork
