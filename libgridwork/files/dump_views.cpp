// The views of the native file: every view's block and the first sheet's
// default view in the older form that files below revision 4.0 read.
//
//   view  := "View Start, Name: ~" sheet ":" name "~" NL
//            ["View Locked" NL ["View Password: ~" password "~" NL] | "View Unlocked" NL]
//            "View Top Left: " cell NL  "View Open Cell: " cell NL
//            "View Default Column Width " n NL  "View Default Row Height: " n NL
//            "View Propagate widths: " b NL  ... breaks ... heights
//            ("View Column Widths: " (column ":" width " "){1,8} NL)*
//            ("View Row Heights: " (row ":" height " "){1,5} NL)*   height | 0x8000 when set by
//            hand
//            ("View Title Column: " column NL)* ("View Title Row: " row NL)*
//            ("View Page Breaks: " (n " "){1,10} NL)*
//            ("View Rows Visible: " rows NL)* ("View Columns Visible: " columns NL)*
//            "View End, Name: ~" sheet ":" name "~"
//   older := "View, Name: ~" name "~" ... the same lines without "View " ...
//            "End View, Name: ~" name "~"
// A view read without span lines shows every row and column. A file of
// revision 4.0 or above passes over the older block named "Current".
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "files/dump_format.h"
#include "files/dump_sections.h"
#include "formula/compiler/range_text.h"
#include "formula/compiler/ref_parse.h"
#include "formula/compiler/ref_text.h"
#include "model/cell_kinds.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/object_heap.h"
#include "model/row_table.h"
#include "model/shared_strings.h"
#include "model/sheet_cells.h"
#include "model/ss_context.h"
#include "model/view_record.h"
#include "model/zarray.h"
#include "views/named_views.h"

namespace gridwork::dump {
namespace {

constexpr size_t kViewNameMax = 30;
constexpr int kMaxTitles = 10;
constexpr int kPairsPerWidthLine = 8;
constexpr int kBreaksPerLine = 10;
constexpr int32_t kRev3RowLimit = 9998;
constexpr const char* kNoteNotColumn = "Not a column specification";
constexpr const char* kNoteNotRow = "Not a row specification";

SSView* View(SSContext* ctx, uint32_t id) {
  return id != 0 && IsValidObj(ctx, id) ? static_cast<SSView*>(ObjPtr(ctx, id)) : nullptr;
}

uint32_t ViewList(SSContext* ctx) {
  return static_cast<uint32_t>(ctx->docGlobals->handles[handle::kViews]);
}

uint32_t ViewIdAt(SSContext* ctx, int index) {
  const uint32_t list = ViewList(ctx);
  return list != 0 && index >= 0
             ? static_cast<uint32_t>(zReadArray(ctx, list, nullptr, index, nullptr))
             : 0;
}

}  // namespace

uint32_t ssViewFromText(SSContext* ctx, const std::string& text) {
  std::string name;
  int16_t sheet = 0;
  if (!PrsViewPlate(ctx, text.c_str(), &name, &sheet) || sheet < 0 || sheet >= kMaxSheets) return 0;
  if (name.empty() && RowTableOf(ctx->docGlobals, sheet) == 0) mkplate(ctx, sheet);
  const uint32_t found = ViewIdAt(ctx, GetView(ctx, name.c_str(), sheet));
  if (found != 0) return found;
  const uint32_t id = ssfmkview(ctx, name.c_str(), sheet);
  if (id != 0) ssInitView(ctx, id, sheet);
  return id;
}

namespace {

void StartReading(Loader& ld, uint32_t id) {
  ld.sec.view = id;
  SSView* v = View(ld.ctx, id);
  if (v == nullptr) return;
  v->rowSpanCount = 0;
  v->colSpanCount = 0;
  const int16_t size = ld.ctx->docGlobals->defPointSize;
  v->defRowHeight = size != 0 ? size : 14;
}

// The view a line of a view block applies to, null outside a block.
SSView* Current(Loader& ld) { return View(ld.ctx, ld.sec.view); }

// The key of a view line without its "View " (the older block has none).
std::string_view Key(const std::string& line) {
  std::string_view s(line);
  if (StartsWith(s, "View ")) s.remove_prefix(5);
  return s;
}

// Appends a span {first, last} after the row spans (kind 0) or the column
// spans (kind 1); the record grows by one span.
void AddSpan(SSContext* ctx, uint32_t id, int kind, int32_t first, int32_t last) {
  SSView* v = View(ctx, id);
  if (v == nullptr || objResize(ctx, id, getViewSize(v) + 8) != 0) return;
  v = View(ctx, id);
  int32_t* spans = ViewSpans(v);
  const int at = kind == 0 ? v->rowSpanCount : v->rowSpanCount + v->colSpanCount;
  const int total = v->rowSpanCount + v->colSpanCount;
  std::memmove(spans + 2 * (at + 1), spans + 2 * at,
               sizeof(int32_t) * 2 * static_cast<size_t>(total - at));
  spans[2 * at] = first;
  spans[2 * at + 1] = last;
  ++(kind == 0 ? v->rowSpanCount : v->colSpanCount);
}

void FinishSpans(SSContext* ctx, uint32_t id) {
  const SSView* v = View(ctx, id);
  if (v == nullptr) return;
  if (v->rowSpanCount == 0) AddSpan(ctx, id, 0, 0, kMaxRows - 1);
  if (View(ctx, id)->colSpanCount == 0) AddSpan(ctx, id, 1, 0, kMaxColumns - 1);
}

// The pairs "key:value" of a pair line, at most ten, each key at most
// keyMax characters.
std::vector<std::pair<std::string, int>> Pairs(std::string_view rest, size_t keyMax) {
  std::vector<std::pair<std::string, int>> out;
  while (out.size() < 10) {
    const size_t b = rest.find_first_not_of(' ');
    if (b == std::string_view::npos) break;
    rest.remove_prefix(b);
    const size_t colon = rest.find(':');
    if (colon == std::string_view::npos || colon == 0 || colon > keyMax) break;
    const std::string number(rest.substr(colon + 1, 16));
    char* end = nullptr;
    const long value = std::strtol(number.c_str(), &end, 10);
    if (end == number.c_str()) break;
    out.emplace_back(std::string(rest.substr(0, colon)), static_cast<int>(value));
    rest.remove_prefix(colon + 1 + static_cast<size_t>(end - number.c_str()));
  }
  return out;
}

void AddTitle(uint16_t* titles, uint16_t* count, uint16_t value) {
  if (*count >= kMaxTitles) return;
  int i = (*count)++;
  titles[i] = value;
  while (i > 0 && titles[i - 1] >= titles[i]) {
    std::swap(titles[i - 1], titles[i]);
    --i;
  }
}

}  // namespace

void ViewStartLine(Loader& ld, const std::string& l) {
  std::string text;
  if (!TildeField(After(l, "View Start, Name: "), kViewNameMax, &text)) return;
  const uint32_t id = ssViewFromText(ld.ctx, text);
  if (id != 0) StartReading(ld, id);
}

void OldViewStartLine(Loader& ld, const std::string& l) {
  std::string name;
  if (!TildeField(After(l, "View, Name: "), kViewNameMax, &name)) return;
  ld.sec.view = 0;
  if (name == "Current") {
    if (ld.docRev >= kRev40) return;
    StartReading(ld, ViewIdAt(ld.ctx, 0));
  } else {
    const uint32_t id = ssfmkview(ld.ctx, name.c_str(), 0);
    if (id != 0) ssInitView(ld.ctx, id, 0);
    StartReading(ld, id);
  }
  ld.sec.badView = false;
}

void ViewEndLine(Loader& ld, const std::string& l) {
  const bool older = StartsWith(l, "End View, Name: ");
  if (ld.sec.view == 0) return;
  FinishSpans(ld.ctx, ld.sec.view);
  // The older block's view stays current until the next view line.
  if (!older) ld.sec.view = 0;
}

void ViewLockLine(Loader& ld, const std::string& l) {
  const SSView* v = Current(ld);
  SSDocGlobals* g = ld.ctx->docGlobals;
  if (v == nullptr || v->sheet < 0 || v->sheet >= g->sheetCount) return;
  SSPlateRec& sheet = g->sheets[v->sheet];
  sheet.flags = l == "View Locked" ? sheet.flags | kPlateLocked : sheet.flags & ~kPlateLocked;
}

void ViewPasswordLine(Loader& ld, const std::string& l) {
  const SSView* v = Current(ld);
  SSDocGlobals* g = ld.ctx->docGlobals;
  std::string password;
  if (v == nullptr || v->sheet < 0 || v->sheet >= g->sheetCount ||
      !TildeField(After(l, "View Password: "), kViewNameMax, &password))
    return;
  SSPlateRec& sheet = g->sheets[v->sheet];
  if ((sheet.flags & kPlateLocked) == 0) return;
  std::memset(sheet.lock, 0, sizeof sheet.lock);
  std::memcpy(sheet.lock, password.data(), std::min<size_t>(password.size(), 10));
}

void ViewCellLine(Loader& ld, const std::string& l) {
  SSView* v = Current(ld);
  if (v == nullptr) return;
  const bool open = StartsWith(l, "View Open Cell: ");
  const std::string word =
      FirstWord(After(l, open ? "View Open Cell: " : "View Top Left: ")).substr(0, 50);
  SSRange r{};
  if (!ssPrsCell(ld.ctx, word.c_str(), &r, 0)) return;
  (open ? v->openCell : v->topLeft) = SSCoord{r.firstRow, r.firstColumn, r.firstSheet};
}

void ViewDefaultSizeLine(Loader& ld, const std::string& l) {
  SSView* v = Current(ld);
  if (v == nullptr) return;
  const std::string_view key = Key(l);
  const bool height = StartsWith(key, "Default Row Height: ");
  const std::string number(key.substr(height ? 20 : 21, 16));
  char* end = nullptr;
  const long n = std::strtol(number.c_str(), &end, 10);
  if (end == number.c_str()) return;
  if (height)
    v->defRowHeight = static_cast<int16_t>(std::clamp<long>(n, 6, 200));
  else
    v->defColWidth = static_cast<uint8_t>(std::clamp<long>(n, 4, 254));
}

void ViewPropagateLine(Loader& ld, const std::string& l) {
  SSView* v = Current(ld);
  if (v == nullptr) return;
  std::string_view key = Key(l);
  key.remove_prefix(10);  // "Propagate " or "Propigate "
  struct Flag {
    const char* word;
    uint32_t bit;
  };
  for (const Flag f : {Flag{"widths: ", kPropagateWidths}, Flag{"breaks: ", kPropagateBreaks},
                       Flag{"heights: ", kPropagateHeights}}) {
    if (!StartsWith(key, f.word)) continue;
    const int n = std::atoi(std::string(key.substr(std::strlen(f.word), 16)).c_str());
    v->viewFlags = (n & 1) != 0 ? v->viewFlags | f.bit : v->viewFlags & ~f.bit;
  }
}

void ViewColumnWidthsLine(Loader& ld, const std::string& l) {
  SSView* v = Current(ld);
  if (v == nullptr) return;
  for (const auto& [letters, value] : Pairs(Key(l).substr(15), 3)) {
    const int width = std::clamp(value, 1, 254);
    SSRange r{};
    if (!ssPrsCols(ld.ctx, letters.c_str(), &r, 0) || r.firstColumn < 0 ||
        r.firstColumn >= kMaxColumns)
      continue;
    v->colWidths[r.firstColumn] = static_cast<uint8_t>(width);
    if (width != v->defColWidth && r.firstColumn > v->lastWidthColumn)
      v->lastWidthColumn = r.firstColumn;
  }
}

void ViewRowHeightsLine(Loader& ld, const std::string& l) {
  SSView* v = Current(ld);
  if (v == nullptr) return;
  const bool older = !StartsWith(l, "View ");
  for (const auto& [row, value] : Pairs(Key(l).substr(13), older ? 4 : 5)) {
    SSRange r{};
    if (!ssPrsRows(ld.ctx, row.c_str(), &r, 0) || r.firstRow < 0 || r.firstRow >= kMaxRows)
      continue;
    int height = value & 0x7FFF;
    if (height > 200) height = v->defRowHeight;
    SSSetRowHeight(ld.ctx, v, static_cast<uint16_t>(r.firstRow), static_cast<uint16_t>(height),
                   static_cast<int16_t>((value & 0x8000) != 0 ? 1 : 0));
    v = Current(ld);
  }
}

void ViewTitleLine(Loader& ld, const std::string& l) {
  SSView* v = Current(ld);
  if (v == nullptr) return;
  const std::string_view key = Key(l);
  const bool column = StartsWith(key, "Title Column: ");
  const std::string text = FirstWord(key.substr(column ? 14 : 11));
  SSRange r{};
  if (column) {
    if (!ssPrsCols(ld.ctx, text.c_str(), &r, 0) || r.firstColumn < 0 ||
        r.firstColumn >= kMaxColumns) {
      ld.Note(kNoteNotColumn, l);
      return;
    }
    AddTitle(v->titleCols, &v->titleColCount, static_cast<uint16_t>(r.firstColumn));
  } else {
    if (!ssPrsRows(ld.ctx, text.c_str(), &r, 0) || r.firstRow < 0 || r.firstRow >= kMaxRows) {
      ld.Note(kNoteNotRow, l);
      return;
    }
    AddTitle(v->titleRows, &v->titleRowCount, static_cast<uint16_t>(r.firstRow));
  }
}

void ViewPageBreaksLine(Loader& ld, const std::string& l) {
  const SSView* v = Current(ld);
  if (v == nullptr) return;
  const auto list = static_cast<uint32_t>(v->pageBreaks);
  std::string_view rest = Key(l).substr(13);
  for (int n = 0; n < kBreaksPerLine && list != 0; ++n) {
    const std::string number(rest.substr(0, 16));
    char* end = nullptr;
    const long value = std::strtol(number.c_str(), &end, 10);
    if (end == number.c_str()) break;
    const auto entry = static_cast<int32_t>(value);
    zWriteArray(ld.ctx, list, zSizeArray(ld.ctx, list), &entry);
    rest.remove_prefix(static_cast<size_t>(end - number.c_str()));
  }
}

void ViewSpanLine(Loader& ld, const std::string& l) {
  if (Current(ld) == nullptr) return;
  const std::string_view key = Key(l);
  const bool rows = StartsWith(key, "Rows Visible: ");
  const std::string text(key.substr(rows ? 14 : 17));
  SSRange r{};
  if (rows) {
    if (!ssPrsRows(ld.ctx, text.c_str(), &r, 0)) {
      ld.Note(kNoteNotRow, l);
      return;
    }
    AddSpan(ld.ctx, ld.sec.view, 0, std::clamp(r.firstRow, 0, kMaxRows - 1),
            std::clamp(r.lastRow, 0, kMaxRows - 1));
  } else {
    if (!ssPrsCols(ld.ctx, text.c_str(), &r, 0)) {
      ld.Note(kNoteNotColumn, l);
      return;
    }
    AddSpan(ld.ctx, ld.sec.view, 1, std::clamp<int32_t>(r.firstColumn, 0, kMaxColumns - 1),
            std::clamp<int32_t>(r.lastColumn, 0, kMaxColumns - 1));
  }
}

namespace {

// A pair list: the key, then the items, a new line with the key again after
// every perLine items; every line ends with the blank of its last item.
class PairLines {
 public:
  PairLines(DumpOut* out, std::string key, int perLine)
      : out_(out), key_(std::move(key)), perLine_(perLine) {}
  ~PairLines() { Flush(); }
  void Add(const std::string& item) {
    if (n_ == 0) line_ = key_;
    line_ += item + " ";
    if (++n_ == perLine_) Flush();
  }

 private:
  void Flush() {
    if (n_ > 0) out_->Line(line_);
    n_ = 0;
  }
  DumpOut* out_;
  std::string key_, line_;
  int perLine_;
  int n_ = 0;
};

std::vector<SSRowHeight> RowHeights(SSContext* ctx, const SSView* v) {
  std::vector<SSRowHeight> out;
  const auto list = static_cast<uint32_t>(v->rowHeights);
  for (int32_t i = 0; list != 0 && i < zSizeArray(ctx, list); ++i) {
    SSRowHeight e{};
    zReadArray(ctx, list, nullptr, i, &e);
    // A height set by hand is kept even where it equals the default.
    if (e.height != v->defRowHeight || e.mark != 0) out.push_back(e);
  }
  return out;
}

std::vector<int32_t> PageBreaks(SSContext* ctx, const SSView* v) {
  std::vector<int32_t> out;
  const auto list = static_cast<uint32_t>(v->pageBreaks);
  for (int32_t i = 0; list != 0 && i < zSizeArray(ctx, list); ++i)
    out.push_back(zReadArray(ctx, list, nullptr, i, nullptr));
  return out;
}

std::string HeightText(const SSRowHeight& e) {
  return std::to_string(e.row + 1) + ":" + std::to_string(e.height | (e.mark != 0 ? 0x8000 : 0));
}

void DumpView(SSContext* ctx, DumpOut* out, uint32_t id) {
  SSView* v = View(ctx, id);
  if (v == nullptr || (v->viewFlags & kViewNotWritten) != 0) return;
  const std::string text = xgetviewstr(ctx, v, true, true);
  out->Linef("View Start, Name: ~%s~", text.c_str());
  const SSDocGlobals* g = ctx->docGlobals;
  if (SharedText(ctx, static_cast<uint32_t>(v->name))[0] == '\0' && v->sheet >= 0 &&
      v->sheet < g->sheetCount) {
    const SSPlateRec& sheet = g->sheets[v->sheet];
    const bool locked = (sheet.flags & kPlateLocked) != 0;
    out->Line(locked ? "View Locked" : "View Unlocked");
    char password[11] = {};
    std::memcpy(password, sheet.lock, 10);
    // The format keeps the password; it goes into the file and nowhere else.
    if (locked && password[0] != '\0') out->Linef("View Password: ~%s~", password);
  }
  out->Linef("View Top Left: %s", getstrcord(ctx, v->topLeft).c_str());
  out->Linef("View Open Cell: %s", getstrcord(ctx, v->openCell).c_str());
  out->Linef("View Default Column Width %d", v->defColWidth);
  out->Linef("View Default Row Height: %d", v->defRowHeight);
  out->Linef("View Propagate widths: %d", (v->viewFlags & kPropagateWidths) != 0 ? 1 : 0);
  out->Linef("View Propagate breaks: %d", (v->viewFlags & kPropagateBreaks) != 0 ? 1 : 0);
  out->Linef("View Propagate heights: %d", (v->viewFlags & kPropagateHeights) != 0 ? 1 : 0);
  {
    PairLines widths(out, "View Column Widths: ", kPairsPerWidthLine);
    for (int c = 0; c < kMaxColumns; ++c)
      if (v->colWidths[c] != 255)
        widths.Add(getcolstr(ctx, static_cast<int16_t>(c)) + ":" + std::to_string(v->colWidths[c]));
  }
  {
    PairLines heights(out, "View Row Heights: ", (out->lineLength - 18) / 12);
    for (const SSRowHeight& e : RowHeights(ctx, v)) heights.Add(HeightText(e));
  }
  v = View(ctx, id);
  for (int i = 0; i < v->titleColCount; ++i)
    out->Linef("View Title Column: %s",
               getcolstr(ctx, static_cast<int16_t>(v->titleCols[i])).c_str());
  for (int i = 0; i < v->titleRowCount; ++i) out->Linef("View Title Row: %d", v->titleRows[i] + 1);
  {
    PairLines breaks(out, "View Page Breaks: ", kBreaksPerLine);
    for (const int32_t b : PageBreaks(ctx, v)) breaks.Add(std::to_string(b));
  }
  v = View(ctx, id);
  const int32_t* spans = ViewSpans(v);
  char buf[512];
  for (int i = 0; i < v->rowSpanCount + v->colSpanCount; ++i) {
    const bool row = i < v->rowSpanCount;
    const auto sheet = static_cast<int16_t>(v->sheet);
    SSRange r = row ? SSRange{spans[2 * i], spans[2 * i + 1], -1, sheet, -1, sheet}
                    : SSRange{-1,
                              -1,
                              static_cast<int16_t>(spans[2 * i]),
                              sheet,
                              static_cast<int16_t>(spans[2 * i + 1]),
                              sheet};
    if (DspOneRange(ctx, &r, buf, sizeof buf))
      out->Linef(row ? "View Rows Visible: %s" : "View Columns Visible: %s", buf);
  }
  out->Linef("View End, Name: ~%s~", text.c_str());
}

// The first sheet's default view in the older form.
void DumpCurrentViewForRev3(SSContext* ctx, DumpOut* out, const char* name) {
  SSView* v = View(ctx, ViewIdAt(ctx, GetView(ctx, "", 0)));
  if (v == nullptr || (v->viewFlags & kViewNotWritten) != 0) return;
  out->Linef("View, Name: ~%s~", name);
  out->Linef("Default Column Width %d", v->defColWidth);
  out->Linef("Propagate widths: %d", (v->viewFlags & kPropagateWidths) != 0 ? 1 : 0);
  out->Linef("Propagate breaks: %d", (v->viewFlags & kPropagateBreaks) != 0 ? 1 : 0);
  out->Linef("Propagate heights: %d", (v->viewFlags & kPropagateHeights) != 0 ? 1 : 0);
  {
    PairLines widths(out, "Column Widths: ", kPairsPerWidthLine);
    for (int c = 0; c < kMaxColumns; ++c)
      if (v->colWidths[c] != 255)
        widths.Add(getcolstr(ctx, static_cast<int16_t>(c)) + ":" + std::to_string(v->colWidths[c]));
  }
  {
    PairLines heights(out, "Row Heights: ", (out->lineLength - 13) / 12);
    for (const SSRowHeight& e : RowHeights(ctx, v))
      if (e.row <= kRev3RowLimit) heights.Add(HeightText(e));
  }
  v = View(ctx, ViewIdAt(ctx, GetView(ctx, "", 0)));
  for (int i = 0; i < v->titleColCount; ++i)
    out->Linef("Title Column: %s", getcolstr(ctx, static_cast<int16_t>(v->titleCols[i])).c_str());
  for (int i = 0; i < v->titleRowCount; ++i)
    if (v->titleRows[i] <= kRev3RowLimit) out->Linef("Title Row: %d", v->titleRows[i] + 1);
  {
    PairLines breaks(out, "Page Breaks: ", kBreaksPerLine);
    for (const int32_t b : PageBreaks(ctx, v))
      if (b <= kRev3RowLimit) breaks.Add(std::to_string(b));
  }
  v = View(ctx, ViewIdAt(ctx, GetView(ctx, "", 0)));
  const int32_t* spans = ViewSpans(v);
  char buf[512];
  for (int i = 0; i < v->rowSpanCount + v->colSpanCount; ++i) {
    const bool row = i < v->rowSpanCount;
    const int32_t last = row ? std::min(spans[2 * i + 1], kRev3RowLimit) : spans[2 * i + 1];
    SSRange r =
        row ? SSRange{std::min(spans[2 * i], kRev3RowLimit), last, -1, 0, -1, 0}
            : SSRange{-1, -1, static_cast<int16_t>(spans[2 * i]), 0, static_cast<int16_t>(last), 0};
    if (xDspOneRange(ctx, &r, buf, sizeof buf, 0))
      out->Linef(row ? "Rows Visible: %s" : "Columns Visible: %s", buf);
  }
  out->Linef("End View, Name: ~%s~", name);
}

}  // namespace

void DumpViews(SSContext* ctx, double, DumpOut* out) {
  DumpCurrentViewForRev3(ctx, out, "Current");
  const uint32_t list = ViewList(ctx);
  std::vector<std::pair<int32_t, uint32_t>> views;
  for (int32_t i = 0; list != 0 && i < zSizeArray(ctx, list); ++i) {
    const uint32_t id = ViewIdAt(ctx, i);
    if (const SSView* v = View(ctx, id)) views.emplace_back(v->sheet, id);
  }
  // By sheet; views of one sheet keep the list's order, so a file saved
  // twice comes out the same.
  std::stable_sort(views.begin(), views.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [sheet, id] : views) DumpView(ctx, out, id);
}

}  // namespace gridwork::dump
