// A chart's data sheet in both directions: the ROWDAT header line with the column labels, one
// ROWDAT line per row (its label and cells), the named parts (SH_ARR with ELEM and ARR lines, or
// SH_ELEM in older files) and the COLUMNS widths. Long lines break before every tenth label, cell
// or width. The sheet orientation decides which label list heads the columns.
//
// The reader never reaches outside the sheet: every row holds `columnCount` cell pointers (a
// missing cell is null, written as an empty cell), both label lists hold at least as many entries
// as there are rows and columns (absent labels are null), and lines that come before the header
// have no sheet to go to and are dropped.
#include <algorithm>
#include <cstring>

#include "graphics/codecs/char_output.h"
#include "graphics/cvt_file_rec.h"
#include "graphics/filter_runtime.h"
#include "graphics/ge_state.h"
#include "textformat/charts/chart_io.h"
#include "textformat/keyword_handlers.h"
#include "textformat/lexer.h"
#include "textformat/read_guards.h"
#include "textformat/text_writer.h"
#include "textformat/writer_output.h"

namespace slideconv {

using namespace grtext;

namespace {

char** columnLabels(GEchart* c) {
  return c->sheetOrientation == 1 ? c->sheet->labelList1 : c->sheet->labelList2;
}
char** rowLabels(GEchart* c) {
  return c->sheetOrientation == 1 ? c->sheet->labelList2 : c->sheet->labelList1;
}

// A line break before every tenth item: the newline and the indentation.
void breakAt(GEstate* ge, CvtFileRec* rec, int i) {
  if ((i + 1) % 10 != 0) return;
  outChartEol(ge, rec);
  mlOutIndent(ge, rec);
}

void outCell(GEstate* ge, CvtFileRec* rec, const GEsheetcell* cell, bool first) {
  if (cell && cell->cellKind == 2) {
    cprintf(ge, rec, "%lf", cell->cellNumber);
  } else if (cell && cell->cellKind == 1) {
    outChartText(ge, rec, cell->cellText);
    if (first) cputc(ge, rec, ' ');
  } else {
    outChartText(ge, rec, nullptr);
  }
}

}  // namespace

void bgWriteElem(GEstate* ge, CvtFileRec* rec, const char* text) { outChartText(ge, rec, text); }

void bgWriteItem(GEstate* ge, CvtFileRec* rec, const GEsheetelem& item) {
  for (int i = 0; item.elems && i < item.elemCount; ++i) {
    const GEsheetelem* e = item.elems[i];
    if (!e) continue;
    mlOutIndent(ge, rec);
    if (e->elemCount >= 1 && e->elemKind == 1) {
      cprintf(ge, rec, "%s <", kwText(Kw::ARR));
      for (int k = 0; e->elems && k < e->elemCount; ++k) {
        if (k) cputc(ge, rec, ' ');
        bgWriteElem(ge, rec, e->elems[k] ? e->elems[k]->elemText : nullptr);
      }
      cputc(ge, rec, '>');
    } else {
      cprintf(ge, rec, "%s ", kwText(Kw::ELEM));
      const GEsheetelem* first = e->elems && e->elemCount > 0 ? e->elems[0] : nullptr;
      bgWriteElem(ge, rec, e->elemKind == 0 ? e->elemText : first ? first->elemText : nullptr);
    }
    outChartEol(ge, rec);
  }
}

void bgWritePart(GEstate* ge, CvtFileRec* rec, const GEsheetpart* part) {
  const GEsheetelem& item = part->item;
  // A part without elements is written as an SH_ARR without ELEM lines: the SH_ELEM reader
  // would take the two tokens after it for the part's text.
  mlOutIndent(ge, rec);
  cprintf(ge, rec, "%s <", kwText(Kw::SH_ARR));
  bgWriteElem(ge, rec, part->partName);
  cputc(ge, rec, '>');
  outChartEol(ge, rec);
  ++outDepth(rec);
  if (item.elemCount == 1 && item.elemKind == 0) {
    outLine(ge, rec, "%s ", kwText(Kw::ELEM));
    bgWriteElem(ge, rec, item.elemText);
    outChartEol(ge, rec);
  } else {
    bgWriteItem(ge, rec, item);
  }
  --outDepth(rec);
}

void bgWriteParts(GEstate* ge, CvtFileRec* rec, GEchart* c) {
  const GEchartsheet* s = c->sheet;
  for (int i = 0; s->parts && i < s->partCount; ++i)
    if (s->parts[i]) bgWritePart(ge, rec, s->parts[i]);
}

void mlOutChartSheet(GEstate* ge, CvtFileRec* rec, GEchart* c) {
  GEchartsheet* s = c->sheet;
  char** columns = columnLabels(c);
  char** rows = rowLabels(c);
  cprintf(ge, rec, "%s <\"\" ", kwText(Kw::ROWDAT));
  for (int i = 0; i < s->columnCount; ++i) {
    cputc(ge, rec, ' ');
    breakAt(ge, rec, i);
    outChartText(ge, rec, columns ? columns[i] : nullptr);
  }
  cputc(ge, rec, '>');
  outChartEol(ge, rec);
  for (int j = 0; j < s->rowCount; ++j) {
    GEsheetcell** row = s->rows ? s->rows[j] : nullptr;
    mlOutIndent(ge, rec);
    cprintf(ge, rec, "%s <", kwText(Kw::ROWDAT));
    outChartText(ge, rec, rows ? rows[j] : nullptr);
    cputc(ge, rec, ' ');
    for (int i = 0; i < s->columnCount; ++i) {
      if (i > 0) {
        cputc(ge, rec, ' ');
        breakAt(ge, rec, i);
      }
      outCell(ge, rec, row ? row[i] : nullptr, i == 0);
    }
    cputc(ge, rec, '>');
    outChartEol(ge, rec);
  }
  bgWriteParts(ge, rec, c);
  if (s->columnWidthCount <= 0 || !s->columnWidths) return;
  mlOutIndent(ge, rec);
  cprintf(ge, rec, "%s <%d", kwText(Kw::COLUMNS), s->columnWidths[0]);
  for (int j = 1; j < s->columnWidthCount; ++j) {
    cputc(ge, rec, ' ');
    breakAt(ge, rec, j);
    cprintf(ge, rec, "%d", s->columnWidths[j]);
  }
  cputc(ge, rec, '>');
  outChartEol(ge, rec);
}

}  // namespace slideconv
