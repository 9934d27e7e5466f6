// The structure report: settings, the current window, the views, the cells
// and the named ranges, in that order, and the verdict; and the report file,
// written beside its name and renamed over it once every write succeeded.
#include "formula/structure_check.h"

#include <cstdlib>
#include <string>

#include "formula/compiler/formula_print.h"
#include "formula/compiler/ref_parse.h"
#include "formula/compiler/ref_text.h"
#include "formula/formula_links.h"
#include "formula/names/named_ranges.h"
#include "formula/recalc/dependency_grid.h"
#include "model/cell_kinds.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/object_heap.h"
#include "model/shared_formulas.h"
#include "model/shared_strings.h"
#include "model/ss_context.h"
#include "model/view_record.h"
#include "model/window_record.h"
#include "model/zarray.h"
#include "runtime/file_replace.h"

namespace gridwork {

namespace {

// Walks a loaded document from its globals down and prints what it finds through ssVerifyPrint,
// while ssVerifyError both prints and raises the counter in ctx->verify. Verify opens the
// replacement file, puts its stream into ctx->verify and calls VerifySS, which runs the sections
// one after another and takes its verdict from the change in the counter. Links are checked in
// both directions: from a formula to the dependents kept for its references, and from a dependent
// back to the cell or name that lists it.
const char* kindWord(int kind) {
  static constexpr const char* kConstants[] = {"CS_CONSTANT",  "CS_TEXT",  "CS_DOCUMENT",
                                               "CS_PICTURE",   "CS_EMPTY", "CS_NA_VAL",
                                               "CS_ERROR_VAL", "CS_GORCH"};
  static constexpr const char* kFormulas[] = {
      "CS_NORMAL",  "CS_TEXT_NORMAL", "CS_INVALID", "CS_NA",      "CS_PENDING",
      "CS_BOOLEAN", "CS_CIRCULAR",    "CS_ERROR",   "CS_DIVZERO", "CS_UDEFNAME",
      "CS_NUMERR",  "CS_TYPERR",      "CS_REFERR",  "CS_ARGERR",  "CS_FAILERR",
      "CS_DBERR1",  "CS_DBERR2",      "CS_DBERR3",  "CS_NULL",    "CS_MOVETAG"};
  if (kind >= 200 && kind <= 207) return kConstants[kind - 200];
  if (kind >= 100 && kind <= 119) return kFormulas[kind - 100];
  return "?";
}

// The labels are the report's own words, not the field names: the calcMode line shows calcOrder
// and the calcMethod line shows calcMode.
void settings(SSContext* ctx) {
  const SSDocGlobals* g = ctx->docGlobals;
  ssVerifyPrint(ctx, "SS structure entries of interest are:\n");
  ssVerifyPrint(ctx, "  calcMode = %d\n", g->calcOrder);
  ssVerifyPrint(ctx, "  calcMethod = %d\n", g->calcMode);
  ssVerifyPrint(ctx, "  rowBound = %d\n", g->lastRow);
  ssVerifyPrint(ctx, "  colBound = %d\n", g->lastColumn);
  ssVerifyPrint(ctx, "  FontControl = %d\n", g->defPointSize);
}

// A position out of range gives its error line first and is then printed all the same. The sheet
// is not checked.
void position(SSContext* ctx, const SSCoord& at, const char* what, const char* label) {
  if (at.row < 0 || at.row > 32767)
    ssVerifyError(ctx, "!!!! invalid %s row number = %d\n", what, at.row);
  if (at.column < 0 || at.column > 702)
    ssVerifyError(ctx, "!!!! invalid %s col number = %d\n", what, at.column);
  ssVerifyPrint(ctx, "  ssP->%s = %s (col,row)(%d,%d)\n", label, getstrcord(ctx, at).c_str(),
                at.column, at.row);
}

// Counts the items of a list and breaks the line after every `perLine`.
class Items {
 public:
  Items(SSContext* ctx, int perLine) : ctx_(ctx), perLine_(perLine) {}
  void next() {
    if (++n_ % perLine_ == 0) ssVerifyPrint(ctx_, "\n");
  }
  // Closes the line that next() left open. After 7 items at 6 to a line one is still open, so it
  // breaks; after 6 next() has already broken it; with no items the heading itself is still open,
  // hence the test for 0.
  void end() {
    if (n_ % perLine_ != 0 || n_ == 0) ssVerifyPrint(ctx_, "\n");
  }

 private:
  SSContext* ctx_;
  int perLine_;
  int n_ = 0;
};

void spans(SSContext* ctx, SSView* v) {
  int16_t count = 0;
  // The result is a flat list: count is the number of pairs, and pair i lies at 2 * i and 2 * i +
  // 1. The call for the columns overwrites count, so the row loop has to be finished before it.
  const int32_t* rows = vpairs_info(ctx, v, 0, &count, nullptr);
  ssVerifyPrint(ctx, "      rows visible: ");
  Items rowItems(ctx, 6);
  for (int i = 0; i < count; ++i) {
    ssVerifyPrint(ctx, "  %d-%d", rows[2 * i], rows[2 * i + 1]);
    rowItems.next();
    if (rows[2 * i] < 0 || rows[2 * i] > 32767 || rows[2 * i + 1] < 0 || rows[2 * i + 1] > 32767)
      ssVerifyError(ctx, "!!!! invalid row visible range \n");
  }
  rowItems.end();
  const int32_t* cols = vpairs_info(ctx, v, 1, &count, nullptr);
  ssVerifyPrint(ctx, "      cols visible: ");
  Items colItems(ctx, 6);
  for (int i = 0; i < count; ++i) {
    const int32_t a = cols[2 * i], b = cols[2 * i + 1];
    ssVerifyPrint(ctx, " %s-%s(%d-%d)", getcolstr(ctx, static_cast<int16_t>(a)).c_str(),
                  getcolstr(ctx, static_cast<int16_t>(b)).c_str(), a, b);
    colItems.next();
    if (a < 0 || a > 702 || b < 0 || b > 702)
      ssVerifyError(ctx, "!!!! invalid col visible range \n");
  }
  colItems.end();
}

void view(SSContext* ctx, uint32_t id) {
  auto* v = static_cast<SSView*>(ObjPtr(ctx, id));
  const int type = ObjTypeWord(ctx, id) & kOMTypeMask;
  ssVerifyPrint(ctx, "****  view '%s' is id = %d,  type = %d\n",
                SharedText(ctx, static_cast<uint32_t>(v->name)), static_cast<int32_t>(id), type);
  ssVerifyPrint(ctx, "      default col width = %d\n", v->defColWidth);
  ssVerifyPrint(ctx, "      view size = %d\n", getObjSize(ctx, id));
  const int spanCount = v->rowSpanCount + v->colSpanCount;
  // The record and its spans, 8 bytes a span for two 32-bit numbers: 2 row spans and 1 column span
  // make sizeof(SSView) + 24. The dump below reads exactly this many bytes, so the sum must follow
  // the layout of the view.
  const auto bytes = static_cast<int32_t>(sizeof(SSView)) + 8 * spanCount;
  ssVerifyPrint(ctx, "      view at %p, spans at %p, %d bytes\n", static_cast<void*>(v),
                static_cast<void*>(ViewSpans(v)), bytes);
  ssVerifyPrint(ctx, "\n\n dump of view:\n");
  const auto* raw = reinterpret_cast<const int8_t*>(v);
  for (int32_t i = 0; i < bytes; ++i) {
    if (i % 10 == 0) ssVerifyPrint(ctx, "\n%d:  ", i);
    ssVerifyPrint(ctx, "  %d", raw[i]);
  }
  ssVerifyPrint(ctx, "\n\n");
  ssVerifyPrint(ctx, "      widths: ");
  Items widths(ctx, 8);
  for (int c = 0; c < kMaxColumns; ++c)
    if (v->colWidths[c] != 255) {
      ssVerifyPrint(ctx, " %s:%d", getcolstr(ctx, static_cast<int16_t>(c)).c_str(),
                    v->colWidths[c]);
      widths.next();
    }
  widths.end();
  ssVerifyPrint(ctx, "  Titled columns: ");
  for (int i = 0; i < v->titleColCount && i < 10; ++i) ssVerifyPrint(ctx, " %d", v->titleCols[i]);
  ssVerifyPrint(ctx, "\n  Titled rows: ");
  for (int i = 0; i < v->titleRowCount && i < 10; ++i) ssVerifyPrint(ctx, " %d", v->titleRows[i]);
  ssVerifyPrint(ctx, "\n  Page breaks: ");
  Items breaks(ctx, 10);
  const auto list = static_cast<uint32_t>(v->pageBreaks);
  for (int32_t i = 0; list != 0 && i < zSizeArray(ctx, list); ++i) {
    ssVerifyPrint(ctx, " %d", zReadArray(ctx, list, nullptr, i, nullptr));
    breaks.next();
  }
  breaks.end();
  spans(ctx, v);
  ssVerifyPrint(ctx, "**** end view ****\n");
}

void views(SSContext* ctx) {
  const auto list = static_cast<uint32_t>(ctx->docGlobals->handles[handle::kViews]);
  const int32_t count = list != 0 ? zSizeArray(ctx, list) : 0;
  ssVerifyPrint(ctx, "Checking views, number views = %d\n", count);
  for (int32_t i = 0; i < count; ++i) {
    const auto id = static_cast<uint32_t>(zReadArray(ctx, list, nullptr, i, nullptr));
    // An id that is no valid object counts as type 0, and its type word is not read. view() casts
    // without a check of its own, so only an object of the view type may reach it.
    const int type = IsValidObj(ctx, id) ? ObjTypeWord(ctx, id) & kOMTypeMask : 0;
    if (type != int(OMType::kView))
      ssVerifyError(ctx, "!!!! incorrect object type = %d\n", type);
    else
      view(ctx, id);
  }
}

// The dependents five to a line, each with its text.
void dependents(SSContext* ctx, SSDepIter it) {
  // The iterator is a copy, so the caller's own stays where it was. Seven dependents give two
  // blocks, the second with two ids and three zeros.
  int32_t block[5];
  while (get5ids(ctx, &it, block) != 0) {
    std::string texts[5];
    for (int k = 0; k < 5; ++k) {
      // A vacated entry is shown as 0, for which FindCell gives an empty text. The sheet argument
      // 0 covers the user sheets only, so a dependent cell on one of the plates appears as a
      // question mark.
      if (block[k] == -1) block[k] = 0;
      FindCell(ctx, static_cast<uint32_t>(block[k]), 0, &texts[k], nullptr);
    }
    ssVerifyPrint(ctx, "   backpointers %d, %d, %d, %d, %d\n", block[0], block[1], block[2],
                  block[3], block[4]);
    ssVerifyPrint(ctx, "          cells %s   %s   %s   %s   %s\n", texts[0].c_str(),
                  texts[1].c_str(), texts[2].c_str(), texts[3].c_str(), texts[4].c_str());
  }
}

// One cell; false when the rest of its row is to be skipped.
bool cell(SSContext* ctx, uint32_t id, const SSCoord& at) {
  const SSCell* c = CellPtr(ctx, id);
  const int kind = c->kind;
  ssVerifyPrint(ctx, "\n-------------------------------------\n");
  ssVerifyPrint(ctx, "cell %s id %d [c%d,r%d,p%d], state %s (%d)\n", getstrcord(ctx, at).c_str(),
                static_cast<int32_t>(id), at.column, at.row, at.sheet, kindWord(kind), kind);
  if (CellIsTextNormal(ctx, kind)) {
    // In kind 101, a formula with a text result, objId is taken by the formula, so the id of the
    // text is kept as a number in value. The other text kinds have it in objId.
    const auto text =
        static_cast<uint32_t>(kind == 101 ? static_cast<int32_t>(c->value) : c->objId);
    ssVerifyPrint(ctx, " the text is id = %d %s \n", static_cast<int32_t>(text),
                  SharedText(ctx, text));
  }
  if (kind >= 207) ssVerifyError(ctx, "!!!!bad news - invalid cell state = %d\n", kind);
  // The attribute number is an index into the pool, so count itself is already out of range: with
  // 12 attributes the last valid value is 11.
  if (c->attr >= ctx->attrPools.attrs.count) ssVerifyError(ctx, "!!!! cell has style = 0\n");
  dependents(ctx, ssCellDeps(id));
  // Every formula state holds references, text results and errors too.
  if (CellIsFormula(ctx, kind)) {
    // Without its formula object neither the text nor the references can be looked at. The false
    // makes cells() leave this row and go on with the next.
    if (c->objId == 0 || FormulaObj(ctx, static_cast<uint32_t>(c->objId)) == nullptr) {
      ssVerifyError(ctx, "!!!!bad news - formula missing\n");
      return false;
    }
    ssVerifyPrint(
        ctx, "     formula -> %s <- (fid %d)\n",
        GetDspForm(ctx, static_cast<uint32_t>(c->objId), at.column, at.row, at.sheet).c_str(),
        c->objId);
    VerFormBkp(ctx, id, &at);
  }
  // The opposite direction to VerFormBkp: the dependents kept for this cell must refer back to it.
  // VerifyReference prints its reason without counting it, so the error is counted once, here. A
  // vacated entry (-1) is passed over and 0 ends the list.
  SSDepIter it = ssCellDeps(id);
  for (int32_t dep; (dep = get1id(ctx, &it)) != 0;)
    if (dep != -1 && !VerifyReference(ctx, static_cast<uint32_t>(dep), &at))
      ssVerifyError(ctx,
                    "     !!!!backpointer error, backpointer %d is cell which does not reference "
                    "this cell\n",
                    dep);
  return true;
}

// Every cell of the user sheets, then of the chart, real-time and reserved
// plates, each once under its own sheet, row by row.
void cells(SSContext* ctx) {
  const SSDocGlobals* g = ctx->docGlobals;
  // A sheet is an array of rows and a row an array of cell ids. An id of 0 at either level means
  // nothing is there, and it is tested before the size is asked for.
  auto plate = [&](int sheet) {
    const uint32_t rows = RowTableOf(g, sheet);
    for (int32_t r = 0; rows != 0 && r < zSizeArray(ctx, rows); ++r) {
      const auto columns = static_cast<uint32_t>(zReadArray(ctx, rows, nullptr, r, nullptr));
      for (int32_t c = 0; columns != 0 && c < zSizeArray(ctx, columns); ++c) {
        const auto id = static_cast<uint32_t>(zReadArray(ctx, columns, nullptr, c, nullptr));
        const SSCoord at{r, static_cast<int16_t>(c), static_cast<int16_t>(sheet)};
        if (id != 0 && !cell(ctx, id, at)) break;
      }
    }
  };
  for (int sheet = 0; sheet < g->sheetCount && sheet < kMaxSheets; ++sheet) plate(sheet);
  for (int sheet : {kChartPlate, kRtPlate, kRtPlate + 1}) plate(sheet);
}

void name(SSContext* ctx, uint32_t id) {
  SSNameEntry* e = NameEntry(ctx, id);
  ssVerifyPrint(ctx,
                "\n\n    Id   Name                             Range  (doc_id, there_id, date)\n");
  if (e == nullptr) {
    ssVerifyError(ctx, "!!!! name list entry %d is no named range\n", static_cast<int32_t>(id));
    return;
  }
  SSRange r{};
  getRngFromNameId(ctx, id, &r, ssCurrentCell(ctx));
  const std::string range = getrngstr(ctx, r);
  ssVerifyPrint(ctx, "    %d  %-32s %s ( %d, %s, %d)\n", static_cast<int32_t>(id),
                e->name ? e->name : "", range.c_str(), e->linkSerial,
                e->sourceText ? e->sourceText : "", e->timeStamp);
  // The name's dependents are the formulas its grid record lists.
  const SSGridNameRec* rec = e->name ? ssGetNameHashBlock(ctx, e->name) : nullptr;
  const SSDepIter deps =
      rec ? ssListDeps(rec->entry.dependents, rec->entry.dependentCount) : ssListDeps(nullptr, 0);
  dependents(ctx, deps);
  // An undefined name gets no range check, and one that refers to another spreadsheet is only
  // told. The dependents of both are still checked below.
  if (!(e->flags & nameflag::kUndefined)) {
    if (IsISR(ctx, id))
      ssVerifyPrint(ctx, "       Interspreadsheet reference to range %s\n",
                    e->sourceText ? e->sourceText : "");
    else
      VerRngBkps(ctx, id, &r, range);
  }
  SSDepIter it = deps;
  for (int32_t dep; (dep = get1id(ctx, &it)) != 0;)
    if (dep != -1 && !VerifyName(ctx, static_cast<uint32_t>(dep), id))
      ssVerifyError(ctx,
                    "     !!!!backpointer error, backpointer %d is cell which does not reference "
                    "this named range\n",
                    dep);
}

void names(SSContext* ctx) {
  const auto list = static_cast<uint32_t>(ctx->docGlobals->handles[handle::kNames]);
  const int32_t count = list != 0 ? zSizeArray(ctx, list) : 0;
  ssVerifyPrint(ctx, "\nNames List Follows - there are %d entries in the name list\n", count);
  for (int32_t i = 0; i < count; ++i) {
    const auto id = static_cast<uint32_t>(zReadArray(ctx, list, nullptr, i, nullptr));
    if (id != 0) name(ctx, id);
  }
}

}  // namespace

int VerifySS(SSContext* ctx, int) {
  if (ctx->docGlobals == nullptr) return 0;
  const int32_t crashSwitch = OM2[1];
  OM2[1] = 0;  // a heap error met while looking must not stop the look
  // The verdict comes from the difference, so errors counted before the call do not spoil it.
  // Lines printed with ssVerifyPrint do not count, even those with exclamation marks.
  const int32_t before = ctx->verify.errors;
  settings(ctx);
  if (const SSWindowRec* w = ctx->curWin) {
    position(ctx, w->topLeft, "top left", "top_left");
    position(ctx, w->currentCell, "open cell", "open_cell");
  }
  views(ctx);
  cells(ctx);
  names(ctx);
  const bool passed = ctx->verify.errors == before;
  ssVerifyPrint(ctx, passed ? "Successful SS verification\n" : "Failed SS verification\n");
  // The switch is global, so it has to be put back on every path once it was cleared; a return
  // added between the two places would leave it at 0.
  OM2[1] = crashSwitch;
  return passed ? 1 : 0;
}

// The report replaces the file of its fixed name only when it is whole; a
// link planted under that name is replaced, never followed.
int Verify(SSContext* ctx, int flag) {
  wqrt::ReplaceOptions options;
  options.mode = 0600;
  options.followLinks = false;
  wqrt::FileReplacement report;
  report.Begin(kVerifyReportName, options);
  std::FILE* f = report.Stream();
  if (f == nullptr) return 0;
  ctx->verify = SSVerifyState{f, 0, 0};
  const int passed = VerifySS(ctx, flag);
  // Read before the state is reset. The reset also takes the stream out of ctx->verify, so a later
  // print finds no file instead of a stream that is finished with.
  const bool failed = ctx->verify.writeFailed != 0;
  ctx->verify = SSVerifyState{};
  if (failed) return 0;
  // A report that lists inconsistencies is committed as well. A result of 0 therefore does not
  // tell whether the file was replaced: it stands for errors found, a failed write and a failed
  // commit alike.
  return report.Commit() == 0 ? passed : 0;
}

}  // namespace gridwork
