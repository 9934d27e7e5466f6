// Command 1253 and the sheet moves (sheet_switch.h). The text of 1253 gets a
// colon when it has none, so that a sheet's name or letters alone read as a
// prefix with the default view after it; a text that is no prefix is a view
// name of sheet 0.
#include "commands/sheet_switch.h"

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "commands/command_table.h"
#include "display/tabs/sheet_tabs.h"
#include "formula/compiler/ref_parse.h"
#include "formula/compiler/ref_text.h"
#include "host/macro_values.h"
#include "host/memory.h"
#include "host/texts.h"
#include "interaction/dialog_pokes.h"
#include "interaction/edit_line/edit_session.h"
#include "interaction/key_bindings.h"
#include "interaction/point_mode.h"
#include "interaction/sheet_show.h"
#include "model/cell_kinds.h"
#include "model/doc_globals.h"
#include "model/messages/macro_errors.h"
#include "model/object_heap.h"
#include "model/plate_record.h"
#include "model/shared_strings.h"
#include "model/ss_context.h"
#include "model/undo/undo_journal.h"
#include "model/used_bounds.h"
#include "model/view_record.h"
#include "model/window_record.h"
#include "model/zarray.h"
#include "objects/sheet_object.h"
#include "restructure/cell_moves.h"
#include "restructure/copy_paste.h"
#include "restructure/insert_delete.h"
#include "restructure/object_transfers.h"
#include "state/edit_state.h"
#include "views/named_views.h"
#include "views/view_names.h"

namespace gridwork {

namespace cmdentry {
MoxData SSMoxSetSheet(SSContext* ctx, int32_t, const SSMoxArgs& args) {
  return gridwork::SSMoxSetSheet(ctx, args[1]);
}
}  // namespace cmdentry

// A sheet moved or copied to another position (commands 1286 and 1295):
// both insert an empty sheet at the target and carry the source's used area
// onto it with reference adjustment; a move then hands
// the source's record, views and format tables to the new sheet and deletes
// the source, a copy pastes the cells and copies views and objects. Neither
// can be undone: each leaves an empty undo step, so that an undo never
// replays an earlier command onto renumbered sheets.
namespace {

constexpr size_t kMaxMoveSheetText = 512;

// A sheet text (its colon added when missing) or a number; -1 when it
// names no sheet of the document.
int SheetOf(SSContext* ctx, MoxData value) {
  const int32_t count = ctx->docGlobals->sheetCount;
  if (WqIsString(value)) {
    const char* given = WqStrPtrFromDataPtr(value);
    if (given == nullptr || std::strlen(given) > kMaxMoveSheetText) return -1;
    std::string text = given;
    if (text.find(':') == std::string::npos) text += ':';
    int length = 0;
    int16_t sheet = 0;
    if (!IsPlatePrefix(ctx, text.c_str(), &length, &sheet)) return -1;
    return sheet >= 0 && sheet < count ? sheet : -1;
  }
  if (WqIsInt(value)) {
    const int32_t n = WqIntFromDataPtr(value);
    return n >= 0 && n < count ? n : -1;
  }
  return -1;
}

void SheetsArgs(SSContext* ctx, MoxData source, MoxData target, int* s, int* t) {
  *s = SheetOf(ctx, source);
  *t = SheetOf(ctx, target);
  if (*s < 0 || *t < 0) SSMoxAbort(ctx, kMsgMacroFailed, nullptr, XLT("Invalid sheets specified"));
}

SSRange WholeSheet(int sheet) {
  const auto s = static_cast<int16_t>(sheet);
  return SSRange{0, kMaxRows - 1, 0, s, static_cast<int16_t>(kMaxColumns - 1), s};
}

// Rows and columns 0 up to the sheet's used bounds.
SSRange UsedArea(SSContext* ctx, int sheet) {
  SSCoord used{}, data{};
  ssComputeBounds(ctx, sheet, sheet, &used, &data);
  const auto s = static_cast<int16_t>(sheet);
  return SSRange{0, used.row, 0, s, used.column, s};
}

// The views of the sheet, by id.
template <typename Visit>
void ForViews(SSContext* ctx, int sheet, Visit visit) {
  const auto list = static_cast<uint32_t>(ctx->docGlobals->handles[handle::kViews]);
  for (int32_t i = 0; list != 0 && i < zSizeArray(ctx, list); ++i) {
    const auto id = static_cast<uint32_t>(zReadArray(ctx, list, nullptr, i, nullptr));
    SSView* v = ssViewOf(ctx, id);
    if (v != nullptr && v->sheet == sheet) visit(id, v);
  }
}

void Finish(SSContext* ctx) {
  UndoStart(ctx, SSUndoKind::kNone);
  UndoEnd(ctx);
  SetDocFlag(ctx, docflag::kRedisplayPending);
  SSPlatesDisplayIsOutOfDate(ctx, -1);
  SetFlag(ctx, ctxflag::kSheetsChanged);
  SetFlag(ctx, ctxflag::kViewNamesChanged);
  SetFlag(ctx, ctxflag::kDisplayWanted);
  ssPokeDialogs(ctx, 10309, "");
}

}  // namespace

void SSMoxMoveSheet(SSContext* ctx, MoxData source, MoxData target) {
  int s = 0, t = 0;
  SheetsArgs(ctx, source, target, &s, &t);
  if (s == t) return;
  SSRange at = WholeSheet(t);
  if (InsertSheets(ctx, &at, 1) == 0) return;
  if (t < s) ++s;
  SSDocGlobals* g = ctx->docGlobals;
  SSRange from = UsedArea(ctx, s);
  SSRange to = from;
  to.firstSheet = to.lastSheet = static_cast<int16_t>(t);
  DoPasteCut(ctx, &from, &to, 0);

  // The new sheet takes the source's record; the format tables go with it
  // (the cell move carries no row or column formats), and the source keeps
  // the new sheet's empty ones for its deletion.
  SSPlateRec& dst = g->sheets[t];
  SSPlateRec& src = g->sheets[s];
  TaskFree(OwnerTask(ctx), dst.name);
  dst.name = src.name;
  std::memcpy(dst.lock, src.lock, sizeof dst.lock);
  dst.objectCount = src.objectCount;
  dst.objects = src.objects;
  dst.cellCount = src.cellCount;
  dst.lastColumn = src.lastColumn;
  dst.lastRow = src.lastRow;
  dst.dataLastColumn = src.dataLastColumn;
  dst.dataLastRow = src.dataLastRow;
  dst.flags = src.flags;
  std::swap(dst.rowFormats, src.rowFormats);
  std::swap(dst.colFormats, src.colFormats);
  void** grid = src.gridMap;
  const uint16_t gridWidth = src.gridMapWidth, gridHeight = src.gridMapHeight;
  SSRowColTable rows = src.rowFormats, columns = src.colFormats;
  std::memset(&src, 0, sizeof src);
  src.gridMap = grid;
  src.gridMapWidth = gridWidth;
  src.gridMapHeight = gridHeight;
  src.rowFormats = rows;
  src.colFormats = columns;
  for (uint32_t i = 0; i < dst.objectCount; ++i)
    if (SSObject* o = dst.objects[i]) {
      o->anchor.firstSheet = static_cast<int16_t>(t);
      o->anchor.lastSheet = static_cast<int16_t>(t);
    }

  ssDelView(ctx, "", t);
  ForViews(ctx, s, [&](uint32_t, SSView* v) {
    v->sheet = t;
    v->topLeft.sheet = static_cast<int16_t>(t);
    v->openCell.sheet = static_cast<int16_t>(t);
  });
  for (int i = 0; i < ctx->winCount; ++i) {
    SSWindowRec& w = ctx->windows[i];
    if (w.currentCell.sheet == s) w.currentCell.sheet = static_cast<int16_t>(t);
    if (w.topLeft.sheet == s) w.topLeft.sheet = static_cast<int16_t>(t);
  }
  SSRange gone = WholeSheet(s);
  DeleteSheets(ctx, &gone);
  Finish(ctx);
}

void SSMoxCopySheet(SSContext* ctx, MoxData source, MoxData target, MoxData allViews) {
  int s = 0, t = 0;
  SheetsArgs(ctx, source, target, &s, &t);
  SSWindowRec* w = ctx->curWin;
  const uint32_t currentView = w != nullptr ? static_cast<uint32_t>(w->view) : 0;
  SSRange at = WholeSheet(t);
  if (InsertSheets(ctx, &at, 1) == 0)
    SSMoxAbort(ctx, kMsgMacroFailed, nullptr, XLT("Failed to create a copy"));
  if (t <= s) ++s;
  SSDocGlobals* g = ctx->docGlobals;
  SSRange from = UsedArea(ctx, s);
  g->clipRange = from;
  SSRange to = from;
  to.firstSheet = to.lastSheet = static_cast<int16_t>(t);
  MultiPaste(ctx, &to, 0, 0);

  // The new sheet's default view gives way to copies of the source's.
  const int oldDefault = GetView(ctx, "", t);
  const uint32_t oldDefaultId = oldDefault >= 0 ? ssViewIdAt(ctx, oldDefault, false) : 0;
  const auto list = static_cast<uint32_t>(g->handles[handle::kViews]);
  uint32_t defaultView = 0;
  const auto listed = [&](uint32_t id) {
    const auto entry = static_cast<int32_t>(id);
    zWriteArray(ctx, list, -1, &entry);
    if (SSView* v = ssViewOf(ctx, id);
        v != nullptr && SharedText(ctx, static_cast<uint32_t>(v->name))[0] == '\0')
      defaultView = id;
  };
  ssDelView(ctx, "", t);
  if (WqIntFromDataPtr(allViews) != 0) {
    std::vector<uint32_t> views;
    ForViews(ctx, s, [&](uint32_t id, SSView*) { views.push_back(id); });
    for (uint32_t id : views)
      if (const uint32_t copy = ssCopyView(ctx, id, t)) listed(copy);
  } else if (const uint32_t copy = ssCopyView(ctx, currentView, t)) {
    SSView* v = ssViewOf(ctx, copy);
    strfree(ctx, static_cast<uint32_t>(v->name));
    v->name = static_cast<int32_t>(strcopy(ctx, mkshared(ctx, "")));
    listed(copy);
  }
  if (defaultView != 0)
    if (SSView* v = ssViewOf(ctx, defaultView)) {
      v->topLeft.sheet = static_cast<int16_t>(t);
      v->openCell.sheet = static_cast<int16_t>(t);
    }
  for (int i = 0; i < ctx->winCount; ++i)
    if (static_cast<uint32_t>(ctx->windows[i].view) == oldDefaultId && defaultView != 0)
      ctx->windows[i].view = static_cast<int32_t>(defaultView);

  // Objects are copied to the same anchor cells, placed in t's default view.
  if (w != nullptr && defaultView != 0 && g->sheets[s].objectCount > 0) {
    const int32_t saved = w->view;
    w->view = static_cast<int32_t>(defaultView);
    std::vector<std::pair<std::string, SSCoord>> objects;
    for (uint32_t i = 0; i < g->sheets[s].objectCount; ++i)
      if (const SSObject* o = g->sheets[s].objects[i])
        objects.emplace_back(
            o->name, SSCoord{o->anchor.firstRow, o->anchor.firstColumn, static_cast<int16_t>(t)});
    for (const auto& [name, cell] : objects) CopyMoveObj(ctx, 1, name.c_str(), w->view, &cell);
    w->view = saved;
  }
  Finish(ctx);
}

namespace cmdentry {
MoxData SSMoxMoveSheet(SSContext* ctx, int32_t, const SSMoxArgs& a) {
  gridwork::SSMoxMoveSheet(ctx, a[1], a[2]);
  return 0;
}
MoxData SSMoxCopySheet(SSContext* ctx, int32_t, const SSMoxArgs& a) {
  gridwork::SSMoxCopySheet(ctx, a[1], a[2], a[3]);
  return 0;
}
}  // namespace cmdentry

}  // namespace gridwork
