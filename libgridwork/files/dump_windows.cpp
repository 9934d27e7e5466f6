// The window records and the sheets table of the native file, and what a
// load does with the window placements afterwards.
//
//   window := "Window Start: " n NL  "Window Open Cell: " cell NL  "Window Top Left: " cell NL
//             "Window View: ~" sheet ":" view "~" NL
//             "Window No Grid Adrress: " b NL  "Window No Sheets: " b NL
//             "Window Width mills: " w NL ... "Window Y Pos mills: " y NL
//             "Window Display Edit Line:" b NL  "Window Edit In Cell:" b NL  "Window End: " n
//   sheets := "SHEETS TABLE" NL ("Sheet " letters ": ~" name "~" NL)* "END SHEETS TABLE"
// A document holds up to four window placements (n from 1 to 4; a record
// with another number is passed over). Placements read but not yet opened
// as windows are written again by the next save.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "files/dump_sections.h"
#include "files/window_info.h"
#include "formula/compiler/ref_parse.h"
#include "formula/compiler/ref_text.h"
#include "host/memory.h"
#include "model/doc_globals.h"
#include "model/object_heap.h"
#include "model/ss_context.h"
#include "model/view_record.h"
#include "model/window_record.h"
#include "model/zarray.h"
#include "state/line_editor.h"
#include "views/named_views.h"

namespace gridwork {

namespace {

// WindowStartLine turns away any higher number, so the slot index kept in ld.sec.placement runs
// from 0 to 3.
constexpr int kMaxPlacements = 4;
// In bytes, without the closing zero that SheetsTableLine adds.
constexpr size_t kSheetNameMax = 32;

// Turns a stored id into a view, or null when the id is 0, is not a valid object or belongs to an
// object of another type. The callers use that null to choose a fallback instead of following a
// stale id.
const SSView* View(SSContext* ctx, int32_t id) {
  const auto v = static_cast<uint32_t>(id);
  return v != 0 && IsValidObj(ctx, v) &&
                 (ObjTypeWord(ctx, v) & kOMTypeMask) == uint16_t(OMType::kView)
             ? static_cast<const SSView*>(ObjPtr(ctx, v))
             : nullptr;
}

// A sheet outside the range becomes the first sheet, not the nearest one; row and column stay.
// With 3 sheets, sheet 2 is kept and sheet 3 becomes 0.
void ClampToSheets(SSCoord* cell, int sheets) {
  if (cell->sheet < 0 || cell->sheet >= sheets) cell->sheet = 0;
}

}  // namespace

// Changes the placements and the view records in place, so that neither names a sheet the document
// lacks. It needs the final sheetCount.
void ssFixWinViewPlates(SSContext* ctx) {
  const SSDocGlobals* g = ctx->docGlobals;
  // At least 1, so that sheet 0 counts as in range even while the count is 0.
  const int sheets = std::max(g->sheetCount, 1);
  for (int i = 0; i < g->windowCount && i < ctx->winInfoCount; ++i) {
    ClampToSheets(&ctx->winInfo[i].currentCell, sheets);
    ClampToSheets(&ctx->winInfo[i].topLeft, sheets);
  }
  const auto list = static_cast<uint32_t>(g->handles[handle::kViews]);
  for (int32_t i = 0; list != 0 && i < zSizeArray(ctx, list); ++i) {
    const auto id = static_cast<uint32_t>(zReadArray(ctx, list, nullptr, i, nullptr));
    if (id == 0 || !IsValidObj(ctx, id)) continue;
    auto* v = static_cast<SSView*>(ObjPtr(ctx, id));
    ClampToSheets(&v->openCell, sheets);
    ClampToSheets(&v->topLeft, sheets);
  }
}

// Copies one placement onto the window with the same index. Nothing happens unless both the window
// and the placement exist.
void ssSetWinInfo(SSContext* ctx, int index) {
  if (index < 0 || index >= ctx->winCount || index >= ctx->winInfoCount) return;
  const SSWinInfo& p = ctx->winInfo[index];
  SSWindowRec& w = ctx->windows[index];
  // A placement without a live view leaves the window on the view it already has.
  if (View(ctx, p.view) != nullptr) w.view = p.view;
  w.currentCell = p.currentCell;
  w.topLeft = p.topLeft;
  SetWinFlag(&w, SSWinFlag::kHeadersHidden, (p.flags & kWinInfoHeadersHidden) != 0);
  SetWinFlag(&w, SSWinFlag::kTabsHidden, (p.flags & kWinInfoTabsHidden) != 0);
  w.desc.x = static_cast<int16_t>(p.x);
  w.desc.y = static_cast<int16_t>(p.y);
  w.desc.width = static_cast<int16_t>(p.width);
  w.desc.height = static_cast<int16_t>(p.height);
  auto shown = [](SSEditLineRec& e, int32_t on) {
    // Only the lowest bit decides: 1 and 3 show the editor, 0 and 2 hide it. The other editor
    // flags are kept.
    e.flags = (on & 1) != 0 ? e.flags | kEditorShown : e.flags & ~kEditorShown;
  };
  shown(w.lineEditor, p.editLineShown);
  shown(w.inCellEditor, p.inCellShown);
}

namespace dump {

void WindowStartLine(Loader& ld, const std::string& l) {
  int n = 0;
  // Cleared before the line is parsed, so that after a refused start line the lines that follow
  // are skipped instead of landing in the previous placement.
  ld.sec.placement = -1;
  if (std::sscanf(l.c_str(), "Window Start: %d", &n) != 1 || n < 1 || n > kMaxPlacements) return;
  SSContext* ctx = ld.ctx;
  if (!ssGrowWinInfo(ctx, n)) return;
  SSDocGlobals* g = ctx->docGlobals;
  // Record 1 starts the count afresh and each later accepted record adds one: records 1, 2, 3
  // leave 3.
  g->windowCount = static_cast<int16_t>(n == 1 ? 1 : g->windowCount + 1);
  ld.sec.placement = n - 1;
  // The slot is reset before its lines are read, so a line absent from the record leaves the
  // initial value, not one from an earlier load.
  ssInitWinInfo(ctx, &ctx->winInfo[n - 1]);
}

// The number on the end line is not compared with the one on the start line.
void WindowEndLine(Loader& ld, const std::string&) { ld.sec.placement = -1; }

// Handles one line inside a record, recognised by its prefix. A line with an unknown prefix or an
// unreadable value changes nothing, and the record stays open for the next line.
void WindowPlacementLine(Loader& ld, const std::string& l) {
  if (ld.sec.placement < 0) return;
  SSContext* ctx = ld.ctx;
  SSWinInfo& p = ctx->winInfo[ld.sec.placement];
  const bool open = StartsWith(l, "Window Open Cell: ");
  if (open || StartsWith(l, "Window Top Left: ")) {
    const std::string word =
        FirstWord(After(l, open ? "Window Open Cell: " : "Window Top Left: ")).substr(0, 30);
    SSRange r{};
    // Only the first corner of the parsed area is used. Text that does not parse leaves the cell
    // as it was.
    if (!ssPrsArea(ctx, word.c_str(), &r, 0)) return;
    (open ? p.currentCell : p.topLeft) = SSCoord{r.firstRow, r.firstColumn, r.firstSheet};
    return;
  }
  if (StartsWith(l, "Window View: ")) {
    std::string text;
    if (TildeField(After(l, "Window View: "), 30, &text))
      if (const uint32_t id = ssViewFromText(ctx, text)) p.view = static_cast<int32_t>(id);
    return;
  }
  // A row with a field stores the number as read; a row with a null field sets or clears its flag
  // bit, any nonzero number setting it.
  struct Number {
    const char* text;
    int32_t* field;
    uint32_t flag;  // 0: the value itself
  };
  // These prefixes must match what DumpWindows writes character for character, including the
  // spelling "Adrress" and the last two without a blank after the colon. A change on one side
  // alone makes the reader skip the line.
  const Number numbers[] = {
      {"Window No Grid Adrress: ", nullptr, kWinInfoHeadersHidden},
      {"Window No Sheets: ", nullptr, kWinInfoTabsHidden},
      {"Window Width mills: ", &p.width, 0},
      {"Window Height mills: ", &p.height, 0},
      {"Window X Pos mills: ", &p.x, 0},
      {"Window Y Pos mills: ", &p.y, 0},
      {"Window Display Edit Line:", &p.editLineShown, 0},
      {"Window Edit In Cell:", &p.inCellShown, 0},
  };
  for (const Number& n : numbers) {
    if (!StartsWith(l, n.text)) continue;
    int v = 0;
    if (std::sscanf(l.c_str() + std::strlen(n.text), "%d", &v) != 1) return;
    if (n.field != nullptr)
      *n.field = v;
    else
      p.flags = v != 0 ? p.flags | n.flag : p.flags & ~n.flag;
    return;
  }
}

void SheetsTableLine(Loader& ld, const std::string&) {
  SSContext* ctx = ld.ctx;
  ld.Block("END SHEETS TABLE", [&](const std::string& l) {
    char letters[64] = "";
    char name[65] = "";
    // The letters are read up to the blank, so they still carry their colon. An empty name, as in
    // "~~", matches nothing, gives a result of 1 and leaves the sheet's name alone.
    if (std::sscanf(l.c_str(), "Sheet %63s ~%64[^~]~", letters, name) != 2) return;
    int length = 0;
    int16_t sheet = 0;
    SSDocGlobals* g = ctx->docGlobals;
    // The sheet must already be counted in sheetCount; this table names sheets but does not create
    // them.
    if (!IsPlatePrefix(ctx, letters, &length, &sheet) || sheet < 0 || sheet >= g->sheetCount)
      return;
    // A name of 40 bytes is stored as its first 32.
    const size_t n = std::min(std::strlen(name), kSheetNameMax);
    auto* copy = static_cast<char*>(TaskAlloc(OwnerTask(ctx), n + 1));
    if (copy == nullptr) return;
    std::memcpy(copy, name, n);
    copy[n] = '\0';
    // The old name is freed only once the copy exists, so a failed allocation keeps it. The sheet
    // record owns the new string, and a second line for the same sheet replaces the first.
    TaskFree(OwnerTask(ctx), g->sheets[sheet].name);
    g->sheets[sheet].name = copy;
  });
}

void DumpWindows(SSContext* ctx, DumpOut* out) {
  // Goes by winInfoCount, not by the number of open windows, so placements without a window are
  // written too. Slot 0 is written as number 1, which WindowStartLine maps back to slot 0.
  for (int i = 0; i < ctx->winInfoCount; ++i) {
    const SSWinInfo& p = ctx->winInfo[i];
    const int n = i + 1;
    out->Linef("Window Start: %d", n);
    out->Linef("Window Open Cell: %s", getstrcord(ctx, p.currentCell).c_str());
    out->Linef("Window Top Left: %s", getstrcord(ctx, p.topLeft).c_str());
    const SSView* v = View(ctx, p.view);
    // Without a live view, the text between the tildes is just the sheet of the current cell.
    const std::string view = v != nullptr ? xgetviewstr(ctx, v, true, true)
                                          : getplatestr(ctx, p.currentCell.sheet, true);
    out->Linef("Window View: ~%s~", view.c_str());
    out->Linef("Window No Grid Adrress: %d", (p.flags & kWinInfoHeadersHidden) != 0 ? 1 : 0);
    out->Linef("Window No Sheets: %d", (p.flags & kWinInfoTabsHidden) != 0 ? 1 : 0);
    out->Linef("Window Width mills: %d", p.width);
    out->Linef("Window Height mills: %d", p.height);
    out->Linef("Window X Pos mills: %d", p.x);
    out->Linef("Window Y Pos mills: %d", p.y);
    // Written as the whole stored number, unlike the two flags above, which are reduced to 0 or 1.
    out->Linef("Window Display Edit Line:%d", p.editLineShown);
    out->Linef("Window Edit In Cell:%d", p.inCellShown);
    out->Linef("Window End: %d", n);
  }
}

// Unnamed sheets get no line. Each line carries its sheet's letters, so gaps do no harm: with
// names on sheets 0 and 2 only, two lines are written and each finds its own sheet on reading. The
// two marker lines are written even when no sheet has a name.
void DumpPlatesTable(SSContext* ctx, DumpOut* out) {
  const SSDocGlobals* g = ctx->docGlobals;
  out->Line("SHEETS TABLE");
  for (int16_t i = 0; i < g->sheetCount; ++i)
    if (g->sheets[i].name != nullptr)
      out->Linef("Sheet %s ~%s~", getplatestr(ctx, i, true).c_str(), g->sheets[i].name);
  out->Line("END SHEETS TABLE");
}

}  // namespace dump
}  // namespace gridwork
