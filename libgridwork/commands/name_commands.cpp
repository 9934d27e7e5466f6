// The named-range commands of the macro layer: list and describe names,
// define, redefine, rename and delete them, turn a link into a plain name,
// make a fresh unique name, and the built-in function names of the function
// dialogs.
//
// A is the command's first argument, an array (1041 takes a text); an
// absent element counts as empty. Undefined entries stay in the name list
// and are passed over by every command here. A command that moves the
// current cell to an origin cell puts it back on every way out, its errors
// included.
#include <strings.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "commands/command_table.h"
#include "commands/name_commands.h"
#include "display/formats/range_attrs.h"
#include "display/paint/cell_cursor.h"
#include "formula/compiler/func_categories.h"
#include "formula/compiler/ref_parse.h"
#include "formula/compiler/ref_text.h"
#include "formula/formula_links.h"
#include "formula/names/named_ranges.h"
#include "formula/names/range_names.h"
#include "host/macro_values.h"
#include "host/memory.h"
#include "host/texts.h"
#include "interaction/command_status.h"
#include "interaction/dialog_pokes.h"
#include "interaction/key_bindings.h"
#include "model/current_window.h"
#include "model/doc_globals.h"
#include "model/doc_names.h"
#include "model/java_client/java_notes.h"
#include "model/messages/macro_errors.h"
#include "model/messages/message_numbers.h"
#include "model/ss_context.h"
#include "model/undo/undo_journal.h"
#include "model/undo/undo_records.h"
#include "model/window_record.h"
#include "model/zarray.h"
#include "runtime/string_compare.h"

namespace gridwork {

namespace {

// Each command is entered through its adapter in cmdentry at the end, which hands over the
// argument array and returns the result, or null for a command that only changes the document.
// Create, change and delete finish checking their arguments before UndoStart, so an argument they
// refuse raises through SSMoxAbort with no journal opened. They then note the old state, change
// the name entry through its id or name, and refresh dialogs and display. Origin cells work
// through the current cell: takeOrigin moves it, anchor reads it, and the SSOriginCell destructor
// puts it back.
constexpr size_t kArgTextMax = 1025;

void poke(SSContext* ctx) { ssPokeDialogs(ctx, 10306, ssDocText(ctx, textbuf::kFullPath)); }

}  // namespace

// 1011.
MoxData SSMoxListNames(SSContext* ctx, MoxData a) {
  // An absent or non-numeric kind counts as 0 and lists both sorts; 1 lists plain names only and 2
  // links only.
  const int32_t kind = ssMoxIntArg(a, 0, 0);
  if (kind < 0 || kind > 2) return 0;
  const auto list = static_cast<uint32_t>(ctx->docGlobals->handles[handle::kNames]);
  if (list == 0) return 0;
  // Sorted as AStrcmpP sorts them (bytes compared unsigned after Latin-1
  // upper-casing), each name folded once rather than at every comparison.
  std::vector<std::pair<std::string, const char*>> names;
  for (int32_t i = 0, n = zSizeArray(ctx, list); i < n; ++i) {
    const auto id = static_cast<uint32_t>(zReadArray(ctx, list, nullptr, i, nullptr));
    const SSNameEntry* e = NameEntry(ctx, id);
    if (e == nullptr || e->name == nullptr || (e->flags & nameflag::kUndefined)) continue;
    // A source path is what makes an entry a link; the other commands here use the same test.
    const bool link = e->sourcePath != nullptr;
    if ((kind == 1 && link) || (kind == 2 && !link)) continue;
    std::string folded(e->name);
    // The cast matters where char is signed: the Latin-1 byte 0xE9 would otherwise reach Atoupper
    // as -23 instead of 233.
    for (char& c : folded) c = static_cast<char>(Atoupper(static_cast<unsigned char>(c)));
    // The second member points at the stored spelling and is not a copy, so no entry may be
    // renamed or deleted before the result array is filled.
    names.emplace_back(std::move(folded), e->name);
  }
  if (names.empty()) return 0;
  // Only the folded text decides the order: "rate" comes before "Zone" because RATE is less than
  // ZONE, though the raw bytes would put the capital Z first. Names that fold alike come in no
  // fixed order.
  std::sort(names.begin(), names.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  MoxData out = WqMakeArray(static_cast<int32_t>(names.size()));
  for (size_t i = 0; i < names.size(); ++i)
    out = WqAddStrToArray(out, static_cast<int32_t>(i), names[i].second);
  return out;
}

// 1012: element 0 is the caller's text (30 characters), not the stored one.
MoxData SSMoxNameInfo(SSContext* ctx, MoxData a) {
  const std::string text = ssMoxTextArg(a, 0, kNameMax);
  const uint32_t id = NameGen(ctx, text.c_str(), 0);
  const SSNameEntry* e = NameEntry(ctx, id);
  // A deleted name can still have an entry, so finding one is not enough. The code below
  // dereferences e and relies on SSMoxAbort not returning.
  if (e == nullptr || (e->flags & nameflag::kUndefined))
    SSMoxAbort(ctx, kMsgNameNotDefined, nullptr, nullptr);
  const SSCoord origin = ssCurrentCell(ctx);
  // The array size tells the caller what it got: two elements for a plain name, five for a link.
  if (e->sourcePath == nullptr) {
    MoxData out = WqMakeArray(2);
    out = WqAddStrToArray(out, 0, text.c_str());
    return WqAddStrToArray(out, 1, getRfullrngstr(ctx, e->range, origin).c_str());
  }
  SSRange target{};
  // A link's range is resolved to cells from the current cell before it is written as text.
  getRngFromNameP(ctx, e, &target, origin);
  char range[128];
  getfullrngstr(ctx, range, sizeof range, target);
  MoxData out = WqMakeArray(5);
  out = WqAddStrToArray(out, 0, text.c_str());
  out = WqAddStrToArray(out, 1, range);
  out = WqAddStrToArray(out, 2, e->sourcePath);
  out = WqAddStrToArray(out, 3, e->sourceText != nullptr ? e->sourceText : "");
  return WqAddIntToArray(out, 4, (e->flags & nameflag::kUseExtAttrs) != 0 ? 1 : 0);
}

namespace {

// The optional origin cell of A[i]: the current cell moves there.
void takeOrigin(SSContext* ctx, MoxData a, int i, SSOriginCell& origin) {
  // Without an origin the current cell stays put, and the SSOriginCell then has nothing to
  // restore.
  if (!ssMoxArgPresent(a, i)) return;
  const std::string text = ssMoxTextArg(a, i, kArgTextMax);
  SSRange cell{};
  if (PrsCell(ctx, text.c_str(), &cell) == 0)
    SSMoxAbort(ctx, kMsgBadReference, text.c_str(), nullptr);
  origin.MoveTo(SSCoord{cell.firstRow, cell.firstColumn, cell.firstSheet});
}

SSRelRange relativeRange(SSContext* ctx, MoxData a, int i) {
  const std::string text = ssMoxTextArg(a, i, kArgTextMax);
  SSRelRange range{};
  if (PrsRArea(ctx, text.c_str(), &range) == 0)
    SSMoxAbort(ctx, kMsgBadRange, text.c_str(), nullptr);
  return range;
}

// Relative parts are taken from the current cell, so takeOrigin must have run and its SSOriginCell
// must still be alive. An absolute range passes unchanged.
void anchor(SSContext* ctx, SSRelRange* range) {
  if (rngIsRelative(ctx, *range)) makeRngRelative(ctx, range, ssCurrentCell(ctx));
}

}  // namespace

// 1160.
void SSMoxCreateName(SSContext* ctx, MoxData a) {
  const std::string name = ssMoxTrimmedName(a, 0);
  if (!VfyRName(ctx, name.c_str())) SSMoxAbort(ctx, kMsgBadDbName, name.c_str(), nullptr);
  // Declared before the first step that can move the cell, so a bad range or an existing name
  // still restores it while the error unwinds.
  SSOriginCell origin(ctx);
  takeOrigin(ctx, a, 2, origin);
  SSRelRange range = relativeRange(ctx, a, 1);
  if (GetNameID(ctx, name.c_str()) != 0) SSMoxAbort(ctx, kMsgNameExists, name.c_str(), nullptr);
  // Read before NameLookup and RedefName, so that the Java client is told below only when the
  // document goes from no names to its first.
  const int hadNames = ssHasNames(ctx, 1);
  const uint32_t id = NameLookup(ctx, name.c_str());
  UndoStart(ctx, SSUndoKind::kNameCreate);
  // Noted before RedefName, so the record is taken before the entry gets its new range.
  ssMoxNoteName(ctx, int(SSUndoRecord::kNameMade), id);
  poke(ctx);
  anchor(ctx, &range);
  RedefName(ctx, id, &range);
  SetModifiedState(ctx, 1);
  UndoEnd(ctx);
  if (!hadNames && ssInJavaMode(ctx)) SSJVSetVariable(ctx, 13, 1);
  SSRepost(ctx, 1);
}

// 1159: the same old and new text only redefines the range.
void SSMoxChangeName(SSContext* ctx, MoxData a) {
  const uint32_t id = ssMoxDefinedName(ctx, a, 0, true);
  const std::string name = ssMoxTrimmedName(a, 1);
  if (!VfyRName(ctx, name.c_str())) SSMoxAbort(ctx, kMsgBadDbName, name.c_str(), nullptr);
  SSOriginCell origin(ctx);
  takeOrigin(ctx, a, 3, origin);
  SSRelRange range = relativeRange(ctx, a, 2);
  UndoStart(ctx, SSUndoKind::kNameChange);
  // A copy, because CngName below changes the entry's name while the old text is still needed for
  // the journal and the comparison.
  const std::string old = NameEntry(ctx, id)->name;
  ssMoxNoteText(ctx, name.c_str());
  ssMoxNoteText(ctx, old.c_str());
  ssMoxNoteName(ctx, int(SSUndoRecord::kNameChanged), id);
  // The comparison is exact, so changing "Rate" to "RATE" counts as a rename.
  if (old != name) CngName(ctx, id, name.c_str());
  anchor(ctx, &range);
  RedefName(ctx, id, &range);
  UndoEnd(ctx);
  poke(ctx);
  SSRepost(ctx, 1);
  SetModifiedState(ctx, 1);
}

// 1162: a link's target cells lose their protection.
void SSMoxDeleteName(SSContext* ctx, MoxData a) {
  const uint32_t id = ssMoxDefinedName(ctx, a, 0, true);
  SSNameEntry* e = NameEntry(ctx, id);
  // Copied while the entry is intact; the journal note and DelName both work from this text.
  const std::string name = e->name;
  if (e->sourcePath != nullptr) {
    UndoStart(ctx, SSUndoKind::kLinkDelete);
    const std::string source = e->sourceText != nullptr ? e->sourceText : "";
    const std::string path = e->sourcePath;
    ssMoxNoteText(ctx, source.c_str());
    ssMoxNoteText(ctx, path.c_str());
    ssMoxNoteText(ctx, name.c_str());
    ssMoxNoteName(ctx, int(SSUndoRecord::kNameDeleted), id);
    SSRange target{};
    // The link's cells must be found while the entry still exists, hence before DelName.
    getRngFromNameP(ctx, NameEntry(ctx, id), &target, ssCurrentCell(ctx));
    Protect(ctx, &target, 0);
    SSRepost(ctx, 1);
    // The test keeps the count of links from falling below zero.
    if (ctx->docGlobals->extLinkCount > 0) --ctx->docGlobals->extLinkCount;
  } else {
    UndoStart(ctx, SSUndoKind::kNameDelete);
    ssMoxNoteText(ctx, name.c_str());
    ssMoxNoteName(ctx, int(SSUndoRecord::kNameDeleted), id);
  }
  DelName(ctx, name.c_str());
  // SSUpdateStatusLine takes no window, so each one is made current in turn and the active one is
  // selected again afterwards.
  const int active = ctx->curWinNum;
  for (int i = 0; i < ctx->winCount; ++i) {
    SSSetCurWin(ctx, i);
    const SSCoord cell = ctx->windows[i].currentCell;
    SSUpdateStatusLine(ctx, &cell);
  }
  if (ctx->winCount > 0) SSSetCurWin(ctx, active);
  SSJVUpdateNameFlags(ctx);
  poke(ctx);
  SetModifiedState(ctx, 1);
  UndoEnd(ctx);
  SSRepost(ctx, 1);
}

// 1265: no journal is opened; the closing UndoEnd is harmless.
MoxData SSMoxLocaliseNameRanges(SSContext* ctx, MoxData a) {
  const uint32_t id = ssMoxDefinedName(ctx, a, 0, true);
  // Drops the link's source, serial and option but keeps the name and its range; a name that is
  // already plain is left as it is.
  ssMoxLocaliseLink(ctx, id);
  poke(ctx);
  SetModifiedState(ctx, 1);
  UndoEnd(ctx);
  SSRepost(ctx, 1);
  return 0;
}

// 1189.
MoxData SSMoxGenNewName(SSContext* ctx, MoxData a) {
  std::string base = ssMoxTextArg(a, 0, kArgTextMax);
  std::vector<char> buffer(base.begin(), base.end());
  // Gives a writable, zero-terminated buffer with room for at least kNameMax characters: with a
  // limit of 30, a base of 5 characters gets 31 bytes and one of 40 gets 41.
  buffer.resize(std::max<size_t>(buffer.size(), kNameMax) + 1, '\0');
  char out[kNameMax + 8] = "";
  // When no name can be generated the caller gets null, not an empty array.
  if (SSGenNewName(ctx, buffer.data(), out) == 0) return 0;
  return WqAddStrToArray(WqMakeArray(1), 0, out);
}

// 1041: A is a text.
MoxData SSMoxBuiltinNames(SSContext* ctx, MoxData a) {
  if (!WqIsString(a)) return 0;
  const char* text = WqStrPtrFromDataPtr(a);
  // "Categories" is a fixed keyword matched in any case, while "All" is compared exactly with its
  // translated text. Any other text is passed on as a category name.
  if (strcasecmp(text, "Categories") == 0) return ssGetCatgStrs(ctx);
  if (std::strcmp(text, XLT2("SS function Category", "All")) == 0) return ssGetAllFuncStrs(ctx);
  return ssGetFuncStrs(ctx, text);
}

namespace cmdentry {
MoxData SSMoxListNames(SSContext* ctx, int32_t, const SSMoxArgs& args) {
  // The qualifier selects the two-argument command rather than this adapter of the same name.
  return gridwork::SSMoxListNames(ctx, args[1]);
}
MoxData SSMoxNameInfo(SSContext* ctx, int32_t, const SSMoxArgs& args) {
  return gridwork::SSMoxNameInfo(ctx, args[1]);
}
MoxData SSMoxCreateName(SSContext* ctx, int32_t, const SSMoxArgs& args) {
  gridwork::SSMoxCreateName(ctx, args[1]);
  // Null tells the dispatcher that there is no result to free or return; failures leave as
  // exceptions instead.
  return 0;
}
MoxData SSMoxChangeName(SSContext* ctx, int32_t, const SSMoxArgs& args) {
  gridwork::SSMoxChangeName(ctx, args[1]);
  return 0;
}
MoxData SSMoxDeleteName(SSContext* ctx, int32_t, const SSMoxArgs& args) {
  gridwork::SSMoxDeleteName(ctx, args[1]);
  return 0;
}
MoxData SSMoxLocaliseNameRanges(SSContext* ctx, int32_t, const SSMoxArgs& args) {
  return gridwork::SSMoxLocaliseNameRanges(ctx, args[1]);
}
MoxData SSMoxGenNewName(SSContext* ctx, int32_t, const SSMoxArgs& args) {
  return gridwork::SSMoxGenNewName(ctx, args[1]);
}
MoxData SSMoxBuiltinNames(SSContext* ctx, int32_t, const SSMoxArgs& args) {
  return gridwork::SSMoxBuiltinNames(ctx, args[1]);
}
}  // namespace cmdentry

}  // namespace gridwork
