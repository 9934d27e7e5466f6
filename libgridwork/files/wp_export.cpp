// The word-processor export (wp_export.h): the document's settings and
// colours, then one table row bead per sheet row with, per position, a text
// bead (visible cells only), a paragraph bead and a cell bead, or one object;
// the whole array goes to the word processor at once.
//
// A left-aligned text that does not fit its column spills over empty
// neighbours: their positions get no beads, the spilling cell grows by their
// widths and takes the right border of the last one it covers.
#include "files/wp_export.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "display/formats/display_text.h"
#include "display/paint/cell_text_measure.h"
#include "files/link_lists.h"
#include "formula/compiler/ref_parse.h"
#include "formula/formula_links.h"
#include "formula/names/named_ranges.h"
#include "host/memory.h"
#include "model/attr_accessors.h"
#include "model/cell_kinds.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/ss_context.h"
#include "model/units.h"
#include "model/view_record.h"
#include "model/window_record.h"
#include "objects/object_lists.h"
#include "objects/object_load.h"
#include "objects/sheet_object.h"
#include "printing/print_range.h"
#include "runtime/paths.h"
#include "siblings/sibling_stubs.h"
#include "state/context_flags.h"
#include "views/named_views.h"
#include "views/row_col_geometry.h"
#include "views/view_spans.h"

namespace gridwork {
namespace {

// Builds the bead array for one export and hands it to the word processor. DumpWP writes the
// document head, resolves the request to an object or a list of views, and sends each row of each
// view through ExportRow, which calls SetOneWPCell and, for long text, SSHandleBleedForWp. Widths
// depend on dumpVp and dumpCharWidth, which DumpWP must set before a column is measured. The
// attribute pool has to exist before the first bead that carries a record and must last until the
// document is written, since beads point into it.
constexpr int kFormattedEmpty = 204;
// The placement bead and the object data bead both use this name, which ties the two together.
constexpr char kObjectLink[] = "object1";

// The view being exported, and the column-width unit of the export.
const SSView* dumpVp = nullptr;
// Mils per unit of column width; ColumnMils gives 0 until DumpWP has set it.
int32_t dumpCharWidth = 0;

// One view to export: temporary views are deleted after the export.
struct SelectionEntry {
  // For a temporary view this is the text PrintRange produced, and DelTempView needs it again to
  // find the view.
  std::string viewName;
  int sheet;
  uint32_t viewId;
  bool temporary;
};

// The separator and comment character of formulas stay fixed for the
// export and come back on every path.
class ExportChars {
 public:
  explicit ExportChars(SSContext* ctx)
      : ctx_(ctx), separator_(ctx->argSeparator), comment_(ctx->commentChar) {
    ctx->argSeparator = ',';
    ctx->commentChar = ';';
  }
  ~ExportChars() {
    ctx_->argSeparator = separator_;
    ctx_->commentChar = comment_;
    dumpVp = nullptr;
  }
  // A copy's destructor would put the old characters back while the export still runs.
  ExportChars(const ExportChars&) = delete;
  ExportChars& operator=(const ExportChars&) = delete;

 private:
  SSContext* ctx_;
  char separator_;
  char comment_;
};

int32_t Margin(SSContext* ctx) { return SSxpixtomil(ctx, 3); }

// A column 10 units wide at 80 mils per unit gives 800 mils, without the margin.
int32_t ColumnMils(SSContext* ctx, int column) {
  return getColWidth(ctx, dumpVp, column) * dumpCharWidth;
}

// A context without a window has never measured the default font's "0";
// the export measures it rather than giving every column no width.
int32_t CharWidth(SSContext* ctx) {
  if (ctx->units.charWidthMils > 0) return ctx->units.charWidthMils;
  return SSImgTextWidth(ctx, SS_GET_DEF_FONT_INFO(ctx), "0", 1);
}

// The rows (columns) of a view in export order: its titles, then each
// visible span up to the last used one.
std::vector<std::pair<int32_t, bool>> Lines(const SSView* view, bool columns, int32_t last) {
  std::vector<std::pair<int32_t, bool>> out;
  // At most 10 titles are taken, whatever the view's count says. The flag in each pair tells a
  // title from an ordinary line.
  const int titles = std::min<int>(columns ? view->titleColCount : view->titleRowCount, 10);
  for (int i = 0; i < titles; ++i)
    out.emplace_back(columns ? view->titleCols[i] : view->titleRows[i], true);
  // One array holds first and last pairs, all row spans before the column spans. With 2 row spans
  // the column pairs begin at element 4.
  const int32_t* spans =
      ViewSpans(const_cast<SSView*>(view)) + (columns ? 2 * view->rowSpanCount : 0);
  // Spans are clipped at both ends: 3 to 20 with a last used line of 7 yields 3 to 7, and a last
  // of -1 yields no lines beyond the titles.
  const int count = columns ? view->colSpanCount : view->rowSpanCount;
  for (int i = 0; i < count; ++i)
    for (int32_t n = std::max(spans[2 * i], 0); n <= spans[2 * i + 1] && n <= last; ++n)
      out.emplace_back(n, false);
  return out;
}

void AddRangeViews(SSContext* ctx, const SSRange& range, std::vector<SelectionEntry>* list) {
  for (int s = range.firstSheet; s <= range.lastSheet; ++s) {
    char name[16] = {};
    // Each sheet of the range gets its own temporary view; a sheet for which PrintRange gives a
    // negative result is left out.
    if (PrintRange(ctx, &range, nullptr, 1, name, 0, s) < 0) continue;
    const uint32_t id = ssViewIdAt(ctx, GetTempView(ctx, name, s), true);
    if (id != 0) list->push_back({name, s, id, true});
  }
}

// The views the name and range ask for; false when nothing was found.
bool Choose(SSContext* ctx, const char* name, int sheet, int rangeFlag, const SSRange* range,
            std::vector<SelectionEntry>* list) {
  if (rangeFlag) {
    if (range) AddRangeViews(ctx, *range, list);
    return !list->empty();
  }
  // "Current" takes its sheet from the window's current cell and ignores the sheet argument.
  if (std::strcmp(name, "Current") == 0) {
    if (!ctx->curWin) return false;
    const auto id = static_cast<uint32_t>(ctx->curWin->view);
    if (!ssViewOf(ctx, id)) return false;
    list->push_back({name, ctx->curWin->currentCell.sheet, id, false});
    return true;
  }
  // Views are tried before named ranges, so a view hides a range of the same name. An empty name
  // also passes through here before the check below ends the search.
  if (const uint32_t id = ssViewIdAt(ctx, GetView(ctx, name, sheet), false); id != 0) {
    list->push_back({name, sheet, id, false});
    return true;
  }
  if (name[0] == '\0') return false;
  const uint32_t nameId = GetNameID(ctx, name);
  SSNameEntry* entry = nameId != 0 ? NameEntry(ctx, nameId) : nullptr;
  if (!entry) return false;
  SSRange r{};
  getRngFromNameP(ctx, entry, &r, ssCurrentCell(ctx));
  AddRangeViews(ctx, r, list);
  return !list->empty();
}

void AppendPlacement(SSContext* ctx, WpBeadArray* beads, const SSObject& o) {
  auto* b = reinterpret_cast<WpPlacementBead*>(SSBeadAlloc(ctx, bead::kObjectPlacement));
  if (!b) return;
  const uint32_t clip = (o.flags & objflag::kClipModeMask) >> objflag::kClipModeShift;
  // Clip mode 2 with the proportional flag gives 2 << 1 = 4 plus 2048, so 2052.
  b->head.first = (clip & 7u) << 1 | ((o.flags & objflag::kProportional) != 0 ? 1u << 11 : 0u);
  b->head.second = WPEXPORT_WpLinkName(WPGLOBAL, kObjectLink);
  b->left = o.extentX;
  b->top = o.extentY;
  b->unsetX = b->unsetY = -1;
  // A source without a size scales by 1 rather than dividing by zero.
  b->xRatio = o.sourceSize[0] > 0 ? static_cast<double>(o.displaySize[0]) / o.sourceSize[0] : 1.0;
  // A display size of 300 on a source size of 200 gives a ratio of 1.5.
  b->yRatio = o.sourceSize[1] > 0 ? static_cast<double>(o.displaySize[1]) / o.sourceSize[1] : 1.0;
  ssAppendBead(ctx, beads, &b->head);
}

// The object's slot in its sheet's list, so a moved record can replace it.
SSObject** SlotOf(SSContext* ctx, const SSObject* object) {
  for (int s = 0; s < ctx->docGlobals->sheetCount; ++s) {
    SSObject** list = ssGetObjList(ctx, s);
    for (int i = 0; list && i < ssGetNumObjs(ctx, s); ++i)
      if (list[i] == object) return &list[i];
  }
  return nullptr;
}

void AppendObjectData(SSContext* ctx, WpBeadArray* beads, SSObject* object) {
  // The slot must be found first: the calls below can put another record in object, and the list
  // could then no longer be searched by the old pointer.
  SSObject** slot = SlotOf(ctx, object);
  if (object->type == objtype::kChart) object = SSGetNewObjBuffer(ctx, object, 0);
  if (object && (object->flags & objflag::kLinked) != 0) ssWriteGraphicFileToBuf(ctx, &object);
  if (!object) return;
  // The sheet's list has to name the record now in use, not the one it replaced.
  if (slot) *slot = object;
  const auto length = static_cast<size_t>(std::max(object->dataLength, 0));
  // A bead is never smaller than its class size; 5,000 data bytes need at least 2,292 + 5,000 =
  // 7,292. SSBeadAlloc takes only a class, so this bead is allocated here and its class word is
  // set by hand.
  const size_t size =
      std::max(SSedSizeFromClass(bead::kObjectData), offsetof(WpObjectBead, data) + length);
  auto* b = static_cast<WpObjectBead*>(TaskCalloc(OwnerTask(ctx), 1, size));
  if (!b) return;
  b->classWord = bead::kObjectData;
  std::snprintf(b->name, sizeof b->name, "%s", kObjectLink);
  b->dataType = 201;
  b->dataForm = 2;
  b->length = static_cast<int32_t>(length);
  if (length) std::memcpy(b->data, ObjData(object), length);
  ssAppendBead(ctx, beads, reinterpret_cast<WpBead*>(b));
}

// The cell bead before a covered position takes that position's right side
// (an empty position's from its format).
void TakeRightBorder(SSContext* ctx, WpBead* previous, uint32_t cellId, int sheet, int32_t row,
                     int column) {
  // The previous bead's record is already pooled and other cells may share it, so the change is
  // made on a copy that is pooled in turn.
  auto* copy = static_cast<WpCellAttrs*>(
      SSCopyWpPooledAttrs(ctx, reinterpret_cast<const void*>(previous->first)));
  if (!copy) return;
  // The conversion writes a colour only when it is not the default, so the old side's colour would
  // otherwise remain.
  copy->right = {};
  const uint8_t* shades = nullptr;
  const uint8_t* sides = nullptr;
  // The result can be ignored: for a position without a format sides stays null and the border
  // flag is cleared below.
  ssWpPositionFormat(ctx, cellId, sheet, row, column, &shades, &sides);
  if (sides && CvtSSToWPCellBorders(ctx, sides + 12, &copy->right))
    copy->flags |= wpattr::kRightBorder;
  else
    copy->flags &= ~wpattr::kRightBorder;
  if (void* pooled = SSAddWpPooledAttrs(ctx, copy))
    previous->first = reinterpret_cast<uintptr_t>(pooled);
}

void ExportRow(SSContext* ctx, WpBeadArray* beads, int sheet, int32_t row, bool title,
               const std::vector<std::pair<int32_t, bool>>& columns) {
  auto* r = reinterpret_cast<WpRowBead*>(SSBeadAlloc(ctx, bead::kTableRow));
  if (!r) return;
  r->head.first = title ? 1 : 0;
  // Only a row that row_touched reports carries a height. The row gap is in pixels, so it is added
  // after the points become pixels and before the sum becomes mils.
  if (row_touched(ctx, row, dumpVp)) {
    r->hasHeight = 2;
    r->height = SSypixtomil(
        ctx, SSypointtopix(ctx, getPrintRowHeight(ctx, dumpVp, row)) + ctx->units.rowGapPx);
  }
  ssAppendBead(ctx, beads, &r->head);
  int32_t lastCovered = -1;
  WpBead* previous = nullptr;
  for (const auto& [column, titleColumn] : columns) {
    (void)titleColumn;
    // If text in column 2 spills up to column 4, column 3 is skipped here, column 4 gives only its
    // right border to the bead of column 2, and column 5 starts a new position.
    if (column < lastCovered) continue;
    const uint32_t id = GetCell(ctx, static_cast<int>(column), row, sheet);
    if (column == lastCovered && previous) {
      TakeRightBorder(ctx, previous, id, sheet, row, static_cast<int>(column));
      continue;
    }
    int32_t width = 0;
    // Text and paragraph beads must come before the cell bead of their position. This call also
    // supplies the width stored in the cell record below and moves lastCovered when the text
    // spills.
    SetOneWPCell(ctx, id, beads, sheet, row, static_cast<int>(column), &width, &lastCovered);
    WpBead* cell = SSBeadAlloc(ctx, bead::kTableCell);
    if (!cell) continue;
    SetCellShades(ctx, id, cell, sheet, row, static_cast<int>(column));
    SetCellVerticalAlignment(ctx, id, cell);
    if (auto* attrs = reinterpret_cast<WpCellAttrs*>(cell->first)) attrs->width = width;
    // Pooling comes last because it may free this record and return an equal shared one, which
    // must not be written to.
    cell->first =
        reinterpret_cast<uintptr_t>(SSAddWpPooledAttrs(ctx, reinterpret_cast<void*>(cell->first)));
    ssAppendBead(ctx, beads, cell);
    previous = cell;
  }
  // The last bead appended closes the row; if no cell followed, that is the row bead itself. The
  // check keeps slot 0, which is empty, from being used.
  if (beads->count > 1)
    static_cast<WpBead*>(beads->slots[beads->count - 1])->second |= bead::kEndOfRow;
}

}  // namespace

void SetOneWPCell(SSContext* ctx, uint32_t cellId, WpBeadArray* beads, int sheet, int32_t row,
                  int column, int32_t* width, int32_t* lastCovered) {
  (void)sheet;
  SSCell* cell = cellId != 0 ? CellPtr(ctx, cellId) : nullptr;
  // A position without a cell, a cell holding only a format and a hidden cell all get a paragraph
  // bead but no text bead.
  const bool visible =
      cell && cell->kind != kFormattedEmpty && SS_GET_CELL_VISIB_CP(ctx, cell) == 0;
  char text[kDspTextSize] = {};
  const WpCharAttrs* textAttrs = nullptr;
  if (visible) {
    NewDspStr(ctx, cellId, cell, -1, text, 0);
    if (cell->kind == 100 || cell->kind == 200) {
      const size_t n = std::strlen(text);
      // Only the final character is changed, so text ending in two spaces keeps the first. The
      // changed text is also what gets measured for spilling.
      if (n > 0 && text[n - 1] == ' ') text[n - 1] = static_cast<char>(160);
    }
    if (WpBead* t = SSBeadAllocText(ctx, text)) {
      auto* attrs = reinterpret_cast<WpCharAttrs*>(t->second);
      if (attrs) {
        SetWPAttr(ctx, attrs, SS_GET_CELL_FONT_INFO_CP(ctx, cell), SS_GET_CELL_COLOR_CP(ctx, cell));
        SetWPCellStyle(ctx, attrs, cellId);
      }
      // Pooling may free attrs and return an equal record, so textAttrs is read back from the bead
      // and attrs is not used again.
      t->second = reinterpret_cast<uintptr_t>(SSAddWpPooledAttrs(ctx, attrs));
      textAttrs = reinterpret_cast<const WpCharAttrs*>(t->second);
      ssAppendBead(ctx, beads, t);
    }
  }
  if (WpBead* p = SSBeadAlloc(ctx, bead::kParagraph)) {
    auto* para = reinterpret_cast<WpParaAttrs*>(p->second);
    if (para) {
      // With the flags cleared, a position without a visible cell states no alignment.
      para->flags = 0;
      if (textAttrs) {
        // The copy below runs from the start of the record up to the mask and overwrites the kind
        // word. The paragraph's own kind is put back because the pool tells records apart by kind
        // and sizes its comparison by it.
        const uint32_t kind = para->chars.kindWord;
        std::memcpy(&para->chars, textAttrs, offsetof(WpCharAttrs, mask));
        para->chars.kindWord = kind;
        para->chars.mask = textAttrs->mask;
      }
      if (visible) SetWPCellAlignment(ctx, para, cellId);
    }
    p->second = reinterpret_cast<uintptr_t>(SSAddWpPooledAttrs(ctx, para));
    ssAppendBead(ctx, beads, p);
  }
  *width = ColumnMils(ctx, column) + Margin(ctx);
  // Only unwrapped text displayed left-aligned may spill; everything else keeps the width of its
  // own column plus one margin.
  if (visible && !TestFlag(ctx, ctxflag::kPlainWpExport) &&
      SS_GET_CELL_WRAP_TEXT_CP(ctx, cell) == 0 && CellIsTextNormal(ctx, cell->kind) &&
      SS_GET_CELL_DISP_HALIGN_CP(ctx, cell) == 1)
    SSHandleBleedForWp(ctx, row, column, text, SS_GET_CELL_FONT_INFO_CP(ctx, cell), lastCovered,
                       width);
}

// Replaces the width the caller set. Text that fits gets the same column plus margin and leaves
// lastCovered alone; otherwise neighbours to the right are added until the text fits or something
// stops it.
void SSHandleBleedForWp(SSContext* ctx, int32_t row, int column, const char* text,
                        const SSFontRec* font, int32_t* lastCovered, int32_t* width) {
  const int32_t margin = Margin(ctx);
  const int32_t textWidth = SSImgTextWidth(ctx, font, text, -1);
  *width = ColumnMils(ctx, column);
  // The test is strict, so text exactly as wide as the column goes on to look for neighbours.
  if (textWidth < *width) {
    *width += margin;
    return;
  }
  *lastCovered = column;
  const int sheet = dumpVp ? dumpVp->sheet : 0;
  for (int c = column + 1; c <= ctx->docGlobals->lastColumn; ++c) {
    // Hidden columns are passed over: they add no width and do not end the spill.
    if (!ColVisible(ctx, c, dumpVp)) continue;
    // A neighbour that holds only a format counts as empty; the first one with content ends the
    // spill.
    if (const uint32_t id = GetCell(ctx, c, row, sheet);
        id != 0 && ssCellRec(ctx, id)->kind != kFormattedEmpty)
      break;
    *width += ColumnMils(ctx, c) + margin;
    *lastCovered = c;
    // With columns of 800 mils, a margin of 30 and text of 1,900, the width grows from 800 to
    // 1,630 and then 2,460, which is enough. The margin added after the loop makes it 2,490, three
    // columns with a margin each.
    if (*width >= textWidth) break;
  }
  *width += margin;
}

int DumpWP(SSContext* ctx, const char* path, const char* name, int sheet, int rangeFlag,
           const SSRange* range) {
  // The mark goes in before the first word-processor call, since each of them receives this block.
  std::memcpy(WPGLOBAL, &kWpGlobalMark, sizeof kWpGlobalMark);
  ExportChars chars(ctx);
  dumpCharWidth = CharWidth(ctx);
  const SSColorTable& colours = ctx->docGlobals->colorTable;
  WpBeadArray beads;
  // This is only the starting room, enough for the colour beads and 20 more; rows make the array
  // grow as they are appended.
  beads.room = colours.count + 20;
  beads.slots = static_cast<void**>(
      TaskCalloc(OwnerTask(ctx), static_cast<size_t>(beads.room), sizeof(void*)));
  if (!beads.slots) beads.room = 0;
  // Must come before the first bead whose record is pooled, the style bead below.
  SSInitWpPooledAttrs(ctx);

  if (WpBead* b = SSBeadAlloc(ctx, bead::kDocStart)) {
    b->first = 500;
    b->second = 1;
    ssAppendBead(ctx, &beads, b);
  }
  ssAppendBead(ctx, &beads, SSBeadAlloc(ctx, bead::kDocBegin));
  if (WpBead* b = SSBeadAlloc(ctx, bead::kDocStyle)) {
    auto* style = reinterpret_cast<WpStyleAttrs*>(b->second);
    if (style) SetGlobalStyleForWP(ctx, style);
    b->second = reinterpret_cast<uintptr_t>(SSAddWpPooledAttrs(ctx, style));
    ssAppendBead(ctx, &beads, b);
  }
  for (int32_t i = 0; i < colours.count; ++i) {
    auto* b = reinterpret_cast<WpColourBead*>(SSBeadAlloc(ctx, bead::kColour));
    if (!b) continue;
    const SSColorEntry& e = colours.entries[i];
    b->head.first = reinterpret_cast<uintptr_t>(e.name);
    // The first colour component sits in the bead's second field and the other three follow in
    // components.
    b->head.second = e.c;
    b->components[0] = e.m;
    b->components[1] = e.y;
    b->components[2] = e.k;
    ssAppendBead(ctx, &beads, &b->head);
  }
  ssAppendBead(ctx, &beads, SSBeadAlloc(ctx, bead::kColoursEnd));
  ssAppendBead(ctx, &beads, SSBeadAlloc(ctx, bead::kTableBegin));

  const char* text = name ? name : "";
  // An object is looked up only without a range flag and with a name, and it wins over a view or
  // range of that name.
  SSObject* object = !rangeFlag && text[0] != '\0' ? GetNamedObj(ctx, text) : nullptr;
  std::vector<SelectionEntry> views;
  bool found = true;
  if (object)
    AppendPlacement(ctx, &beads, *object);
  else
    found = Choose(ctx, text, sheet, rangeFlag, range, &views);

  for (const SelectionEntry& entry : views) {
    dumpVp = ssViewOf(ctx, entry.viewId);
    if (!dumpVp) continue;
    int32_t lastRow = -1, lastColumn = -1;
    CompViewBounds(ctx, dumpVp, &lastRow, &lastColumn);
    // The column list is built once per view and shared by its rows, while the view pointer is
    // fetched again by id for each row.
    const auto columns = Lines(dumpVp, true, lastColumn);
    for (const auto& [row, title] : Lines(dumpVp, false, lastRow)) {
      dumpVp = ssViewOf(ctx, entry.viewId);
      ExportRow(ctx, &beads, entry.sheet, row, title, columns);
    }
  }
  // Cleared before the temporary views go, so it never points to a deleted one.
  dumpVp = nullptr;
  for (const SelectionEntry& entry : views)
    if (entry.temporary) DelTempView(ctx, entry.viewName.c_str(), entry.sheet);

  ssAppendBead(ctx, &beads, SSBeadAlloc(ctx, bead::kTableEnd));
  // The data follows the end of the table, although the object's placement bead stands inside it.
  if (object) AppendObjectData(ctx, &beads, object);
  ssAppendBead(ctx, &beads, SSBeadAlloc(ctx, bead::kDocEnd));

  int result = 0;
  if (beads.slots) result = WPEXPORT_WpWritePassedDoc(WPGLOBAL, beads.slots, beads.count, path);
  // The order matters: the word processor reads beads and records first, then the beads are freed
  // through the slots, then the slots, and the pool last.
  SSFreeBeads(ctx, beads.slots, beads.count);
  TaskFree(OwnerTask(ctx), beads.slots);
  SSFreeWpPooledAttrsArray(ctx);
  // A failed search still goes through writing and freeing; only the returned value differs.
  return found ? result : kExitBadExportRange;
}

}  // namespace gridwork

// The out buffer must hold 1,026 bytes: up to 1,025 characters and the closing zero. Longer text
// is cut, and a null name or path counts as empty.
extern "C" void ssGetObjNameForBeads(void*, char* out, const char* objectName, const char* path) {
  constexpr size_t kMax = 1025;
  std::string copy = path ? path : "";
  // WqParsePath is given a writable copy, so the caller's path is not touched.
  std::vector<char> buffer(copy.begin(), copy.end());
  buffer.push_back('\0');
  std::vector<char> folder(buffer.size() + 2, '\0');
  std::vector<char> file(buffer.size() + 2, '\0');
  WqParsePath(buffer.data(), folder.data(), file.data());
  const std::string text =
      std::string(objectName ? objectName : "") + ":" + file.data() + ":" + folder.data();
  std::snprintf(out, kMax + 1, "%s", text.c_str());
}
