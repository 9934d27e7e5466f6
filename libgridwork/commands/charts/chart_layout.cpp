// How a selection becomes a chart: which rows or columns are series, which
// cells name them and which label the categories, guessed from the cells or
// following the layout flags the dialog passes back.
//
// Layout flags: [order (0 series in rows, 1 in columns), names from the
// first row, names from the first column, labels from the first row, labels
// from the first column]. The pieces of the selection form one range
// (shape 1), pieces side by side (2), stacked (3) or not lined up (4).
#include <algorithm>
#include <string>
#include <vector>

#include "commands/charts/chart_commands.h"
#include "formula/eval/value_access.h"
#include "formula/range_lists.h"
#include "model/messages/macro_errors.h"
#include "model/messages/message_numbers.h"
#include "model/ss_context.h"
#include "objects/chart_record.h"
#include "objects/chart_series.h"

namespace gridwork {
namespace {

// Splits a selection of cells into series, series names and category labels. ssChartRangeToSeries
// has classify parse the text into a Selection, takes the layout from the caller's flags or from
// guess, and passes both to cutSingle (shapes 1 and 4) or cutPieces (2 and 3), which fill a Parts
// that becomes macro arrays. Strips are peeled off by takeRows and takeCols, which shrink the
// range they are given, so the order of the cuts decides what is left as data. Ranges include both
// ends.
constexpr size_t kRangeTextMax = 64;

using Ranges = std::vector<SSRange>;

int32_t rowsOf(const SSRange& r) { return r.lastRow - r.firstRow + 1; }
int32_t colsOf(const SSRange& r) { return r.lastColumn - r.firstColumn + 1; }
// True for a range whose cells have all been taken: rows 3 to 3 after takeRows of 1 run from 4 to
// 3.
bool isEmpty(const SSRange& r) { return r.firstRow > r.lastRow || r.firstColumn > r.lastColumn; }
bool sameRows(const SSRange& a, const SSRange& b) {
  return a.firstRow == b.firstRow && a.lastRow == b.lastRow;
}
bool sameCols(const SSRange& a, const SSRange& b) {
  return a.firstColumn == b.firstColumn && a.lastColumn == b.lastColumn;
}
bool sameSheets(const SSRange& a, const SSRange& b) {
  return a.firstSheet == b.firstSheet && a.lastSheet == b.lastSheet;
}

std::string rangeText(SSContext* ctx, const SSRange& r) {
  char text[kRangeTextMax];
  ssChartGetRngStr(ctx, text, sizeof text, r);
  return text;
}

std::string joined(SSContext* ctx, const Ranges& list) {
  std::string out;
  for (const SSRange& r : list) {
    if (!out.empty()) out += ',';
    out += rangeText(ctx, r);
  }
  return out;
}

// The first n rows (columns) of r, and r without them.
SSRange takeRows(SSRange* r, int32_t n) {
  // The copy must be made before r moves on. With rows 2 to 6 and n = 1, w gets row 2 and r keeps
  // 3 to 6.
  SSRange w = *r;
  w.lastRow = r->firstRow + n - 1;
  r->firstRow += n;
  return w;
}
SSRange takeCols(SSRange* r, int32_t n) {
  SSRange w = *r;
  w.lastColumn = static_cast<int16_t>(r->firstColumn + n - 1);
  r->firstColumn = static_cast<int16_t>(r->firstColumn + n);
  return w;
}

SSRange rowOf(const SSRange& r, int32_t k) {
  SSRange out = r;
  out.firstRow = out.lastRow = r.firstRow + k;
  return out;
}
SSRange colOf(const SSRange& r, int32_t k) {
  SSRange out = r;
  out.firstColumn = out.lastColumn = static_cast<int16_t>(r.firstColumn + k);
  return out;
}

// One text per row (order 0) or per column (order 1) of the range.
std::vector<std::string> subSeries(SSContext* ctx, const SSRange& r, int order) {
  std::vector<std::string> out;
  // A1:C3 gives A1:C1, A2:C2, A3:C3 for order 0 and A1:A3, B1:B3, C1:C3 for order 1. Callers test
  // isEmpty first, since a range with rows but no columns left would still yield texts for order
  // 0.
  const int32_t n = order == 0 ? rowsOf(r) : colsOf(r);
  for (int32_t k = 0; k < n; ++k)
    out.push_back(rangeText(ctx, order == 0 ? rowOf(r, k) : colOf(r, k)));
  return out;
}

enum class Cell { kEmpty, kText, kOther };

Cell cellClass(SSContext* ctx, int column, int32_t row, int sheet) {
  SSCellValue v{};
  ssGetCellValue(ctx, 0, static_cast<int16_t>(column), row, static_cast<int16_t>(sheet), &v, 1);
  if (v.cell == 0 || (v.flags & kValueEmpty)) return Cell::kEmpty;
  return (v.flags & kValueText) ? Cell::kText : Cell::kOther;
}

// Looks at the first sheet only. One empty or non-text cell is enough to fail the strip.
bool allText(SSContext* ctx, const SSRange& strip) {
  for (int32_t row = strip.firstRow; row <= strip.lastRow; ++row)
    for (int column = strip.firstColumn; column <= strip.lastColumn; ++column)
      if (cellClass(ctx, column, row, strip.firstSheet) != Cell::kText) return false;
  return true;
}

// rows() and cols() read pieces[0], so they may be called only when shape is not 0.
struct Selection {
  int shape = 0;
  Ranges pieces;  // sorted; one series each in shape 4
  // Only stacked pieces add their rows; side by side they share them. A1:A3 with A5:A6 counts 5
  // rows and 1 column.
  int32_t rows() const {
    int32_t n = rowsOf(pieces[0]);
    if (shape == 3)
      for (size_t i = 1; i < pieces.size(); ++i) n += rowsOf(pieces[i]);
    return n;
  }
  int32_t cols() const {
    int32_t n = colsOf(pieces[0]);
    if (shape == 2)
      for (size_t i = 1; i < pieces.size(); ++i) n += colsOf(pieces[i]);
    return n;
  }
};

Selection classify(SSContext* ctx, const char* text) {
  Selection s;
  SSRangeList* list = ssConRngStr(ctx, text);
  for (int32_t i = 0; list != nullptr && i < list->count; ++i) s.pieces.push_back(list->ranges[i]);
  if (list != nullptr) ssFreeRngList(ctx, list);
  if (s.pieces.empty()) return s;
  // After sorting, pieces[0] is the first in sheet, row and column order. guess reads the corner
  // there, and the cutting functions take shared labels from it.
  std::stable_sort(s.pieces.begin(), s.pieces.end(), [](const SSRange& a, const SSRange& b) {
    if (a.firstSheet != b.firstSheet) return a.firstSheet < b.firstSheet;
    if (a.firstRow != b.firstRow) return a.firstRow < b.firstRow;
    return a.firstColumn < b.firstColumn;
  });
  bool rows = true, cols = true, sheets = true;
  for (const SSRange& r : s.pieces) {
    rows = rows && sameRows(r, s.pieces[0]);
    cols = cols && sameCols(r, s.pieces[0]);
    sheets = sheets && sameSheets(r, s.pieces[0]);
  }
  // Pieces belong together when they lie on the same sheets and share their rows or their columns.
  // A1:A5 with C1:C5 shares rows and gets shape 2; A1:B2 with D4:E5 shares neither and gets shape
  // 4.
  const bool apart = !sheets || int(rows) + int(cols) + int(sheets) < 2;
  if (apart && s.pieces.size() > 1)
    s.shape = 4;
  else
    s.shape = s.pieces.size() == 1 ? 1 : !rows ? 3 : 2;
  return s;
}

// The label guess: H for the first row, V for the first column.
void guess(SSContext* ctx, const Selection& s, int* h, int* v) {
  const SSRange& p = s.pieces[0];
  // An empty corner votes for both label strips at once. Otherwise a strip must be text
  // throughout, across all pieces side by side for the row and down all stacked pieces for the
  // column. A strip that is the only row or column stays data.
  const bool corner = cellClass(ctx, p.firstColumn, p.firstRow, p.firstSheet) == Cell::kEmpty;
  bool rowText = true, colText = true;
  for (size_t i = 0; i < (s.shape == 2 ? s.pieces.size() : 1); ++i)
    rowText = rowText && allText(ctx, rowOf(s.pieces[i], 0));
  for (size_t i = 0; i < (s.shape == 3 ? s.pieces.size() : 1); ++i)
    colText = colText && allText(ctx, colOf(s.pieces[i], 0));
  *h = (corner || rowText) && s.rows() > 1 ? 1 : 0;
  *v = (corner || colText) && s.cols() > 1 ? 1 : 0;
}

struct Parts {
  bool hasLabels = false;
  std::string labels;
  bool hasNames = false;
  std::vector<std::string> names;
  std::vector<std::string> series;
};

// h and v are passed by value because they change after the first piece. Example with A1:C4, order
// 1, f = {1,1,0,0,1}, h = v = 1: the names are B1 and C1, the labels A2:A4, the series B2:B4 and
// C2:C4.
void cutSingle(SSContext* ctx, const Selection& s, const int f[5], int order, int h, int v,
               Parts* out) {
  bool first = true;
  for (SSRange p : s.pieces) {
    const size_t namesBefore = out->names.size();
    if (f[1] && h) {
      SSRange w = takeRows(&p, h);
      // The corner cell belongs to neither strip, so the names start one column further in.
      if (v != 0) ++w.firstColumn;
      for (int32_t k = 0; k < colsOf(w); ++k) out->names.push_back(rangeText(ctx, colOf(w, k)));
      out->hasNames = true;
    } else if (f[2] && v) {
      SSRange w = takeCols(&p, v);
      if (h != 0) ++w.firstRow;
      for (int32_t k = 0; k < rowsOf(w); ++k) out->names.push_back(rangeText(ctx, rowOf(w, k)));
      out->hasNames = true;
    } else {
      // A piece that yields no names also drops those gathered from earlier pieces.
      out->names.clear();
      out->hasNames = false;
    }
    std::string labels;
    bool gotLabels = false;
    // Labels are cut from what the names have left, so this must stay after the name cut.
    if (f[3] && h) {
      labels = rangeText(ctx, takeRows(&p, h));
      gotLabels = true;
    } else if (f[4] && v) {
      labels = rangeText(ctx, takeCols(&p, v));
      gotLabels = true;
    }
    if (first && gotLabels) {
      out->labels = labels;
      out->hasLabels = true;
    }
    if (isEmpty(p)) {
      // The cuts used up the whole piece, so its names have no series and go. The minimum keeps
      // resize from growing a list that was cleared above.
      out->names.resize(std::min(out->names.size(), namesBefore));
    } else {
      for (std::string& t : subSeries(ctx, p, order)) out->series.push_back(std::move(t));
    }
    // The categories come from the first piece alone; with the count at 0, later pieces keep their
    // first row or column as data.
    if (first) {
      if (f[3])
        h = 0;
      else if (f[4])
        v = 0;
    }
    first = false;
  }
}

void cutPieces(SSContext* ctx, const Selection& s, const int f[5], int order, int h, int v,
               Parts* out) {
  Ranges pieces = s.pieces, rowStrip, colStrip;
  const bool stacked = s.shape == 3;
  // Stacked pieces share their columns, so the top strip exists only in the first piece, while the
  // left strip continues through all of them. Side by side it is the other way round.
  if (stacked && h > 0) {
    SSRange w = takeRows(&pieces[0], h);
    if (v > 0) w.firstColumn = static_cast<int16_t>(w.firstColumn + v);
    rowStrip.push_back(w);
  }
  if (!stacked && v > 0) {
    SSRange w = takeCols(&pieces[0], v);
    if (h > 0) w.firstRow += h;
    colStrip.push_back(w);
  }
  for (SSRange& p : pieces) {
    if (stacked && v > 0 && !isEmpty(p)) colStrip.push_back(takeCols(&p, v));
    if (!stacked && h > 0 && !isEmpty(p)) rowStrip.push_back(takeRows(&p, h));
  }
  // Here a series runs on through all pieces and its ranges are joined by commas. Stacked A1:C3
  // and A5:C6 with h = v = 1 and order 1 give two series: B2:B3,B5:B6 and C2:C3,C5:C6.
  const bool crossing = (stacked && order == 1) || (!stacked && order == 0);
  if (crossing) {
    const int32_t n =
        stacked ? colsOf(s.pieces[0]) - (v != 0 ? 1 : 0) : rowsOf(s.pieces[0]) - (h != 0 ? 1 : 0);
    std::vector<std::string> texts(static_cast<size_t>(std::max<int32_t>(n, 0)));
    for (const SSRange& p : pieces) {
      if (isEmpty(p)) continue;
      for (int32_t k = 0; k < n && k < (stacked ? colsOf(p) : rowsOf(p)); ++k) {
        std::string& t = texts[static_cast<size_t>(k)];
        if (!t.empty()) t += ',';
        t += rangeText(ctx, stacked ? colOf(p, k) : rowOf(p, k));
      }
    }
    out->series = std::move(texts);
  } else {
    for (const SSRange& p : pieces)
      if (!isEmpty(p))
        for (std::string& t : subSeries(ctx, p, order)) out->series.push_back(std::move(t));
  }
  if (f[3] && !rowStrip.empty()) {
    out->labels = joined(ctx, rowStrip);
    out->hasLabels = true;
  } else if (f[4] && !colStrip.empty()) {
    out->labels = joined(ctx, colStrip);
    out->hasLabels = true;
  }
  const Ranges* names = f[1] && !rowStrip.empty()   ? &rowStrip
                        : f[2] && !colStrip.empty() ? &colStrip
                                                    : nullptr;
  if (names == nullptr) return;
  out->hasNames = true;
  // The first strip sets the direction for all: one column wide means one name per row.
  const bool byRows = colsOf((*names)[0]) == 1;
  for (const SSRange& r : *names) {
    const int32_t n = byRows ? rowsOf(r) : colsOf(r);
    for (int32_t k = 0; k < n; ++k)
      out->names.push_back(rangeText(ctx, byRows ? rowOf(r, k) : colOf(r, k)));
  }
}

MoxData textArray(const std::vector<std::string>& texts) {
  MoxData out = WqMakeArray(0);
  for (size_t i = 0; i < texts.size(); ++i)
    out = WqAddStrToArray(out, static_cast<int32_t>(i), texts[i].c_str());
  return out;
}

}  // namespace

// Returns [flags, [labels, names, series]]. The series array is always written; labels and names
// only when there are some.
MoxData ssChartRangeToSeries(SSContext* ctx, MoxData text, MoxData flags) {
  const char* source = text != 0 && WqIsString(text) ? WqStrPtrFromDataPtr(text) : "";
  const Selection s = classify(ctx, source);
  // Must come before guess and the cutting, which read pieces[0].
  if (s.shape == 0) SSMoxAbort(ctx, kMsgBadRange, source, nullptr);
  int f[5] = {};
  int order = 0, h = 0, v = 0;
  if (flags != 0 && WqIsArray(flags)) {
    for (int i = 0; i < 5; ++i) f[i] = WqIntFromArray(flags, i);
    // Names come from the row or the column, not both, and the row wins; the same goes for labels.
    if (f[1] != 0) f[2] = 0;
    if (f[3] != 0) f[4] = 0;
    order = f[0];
    h = f[1] != 0 ? f[1] : f[3];
    v = f[2] != 0 ? f[2] : f[4];
    // Shapes 2 and 3 use the flag's value as the depth of the strip, so 2 takes two rows; the
    // other shapes know only 0 or 1.
    if (s.shape == 1 || s.shape == 4) {
      h = h != 0 ? 1 : 0;
      v = v != 0 ? 1 : 0;
    }
  } else {
    guess(ctx, s, &h, &v);
    // The shorter direction gives the series, with rows on a tie, but a lone label strip overrides
    // this so that it labels the categories. A 4 by 3 block with only h set becomes order 0, flags
    // {0,0,0,1,0}.
    order = s.cols() < s.rows() ? 1 : 0;
    if (v > h) order = 1;
    if (h > v) order = 0;
    const int byColumns[5] = {1, h, 0, 0, v}, byRows[5] = {0, 0, v, h, 0};
    std::copy_n(order == 1 ? byColumns : byRows, 5, f);
  }
  Parts parts;
  if (s.shape == 2 || s.shape == 3)
    cutPieces(ctx, s, f, order, h, v, &parts);
  else
    cutSingle(ctx, s, f, order, h, v, &parts);
  MoxData outFlags = WqMakeArray(0);
  for (int i = 0; i < 5; ++i) outFlags = WqAddIntToArray(outFlags, i, f[i]);
  MoxData three = WqMakeArray(3);
  if (parts.hasLabels) three = WqWriteArray(three, 0, WqMakeStrData(-1, parts.labels.c_str()));
  if (parts.hasNames && !parts.names.empty())
    three = WqWriteArray(three, 1, textArray(parts.names));
  three = WqWriteArray(three, 2, textArray(parts.series));
  MoxData out = WqWriteArray(WqMakeArray(0), 0, outFlags);
  return WqWriteArray(out, 1, three);
}

}  // namespace gridwork
