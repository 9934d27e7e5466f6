// The splice loader's frame and its cell lines (keyword lines in
// splice_lines.cpp). A cell line is read as the full reader reads it
// (files/cell_line_reader.cpp) but placed relative to the insertion point
// or a link's target; a bad line is skipped without a note.
#include "files/splice_loader.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "files/dump_file.h"
#include "files/dump_format.h"
#include "files/dump_loader.h"
#include "files/dump_reader.h"
#include "files/dump_values.h"
#include "files/file_access.h"
#include "files/splice_state.h"
#include "formula/arrays/array_formulas.h"
#include "formula/compiler/compiler.h"
#include "formula/compiler/ref_parse.h"
#include "formula/compiler/vocabulary.h"
#include "formula/typed_input.h"
#include "formula/typed_values.h"
#include "host/files.h"
#include "model/attr_accessors.h"
#include "model/cell_kinds.h"
#include "model/cell_store.h"
#include "model/doc_open.h"
#include "model/preferences.h"
#include "model/shared_strings.h"
#include "model/sheet_locale.h"
#include "model/special_values.h"
#include "model/ss_context.h"
#include "model/window_record.h"
#include "runtime/error_codes.h"
#include "runtime/file_header.h"

namespace gridwork {

using namespace dump;

// Reads a native file into an open document, either pasting it at an insertion point or filling
// link targets from their source ranges. SplLoadWimbel resets one shared SSSpliceState, and
// ReadFile checks the header before ReadLoop takes the lines in turn. ParseHead sorts each line
// into keyword, cell or skipped. Keyword lines change the shared state that Place then uses to
// store cells, so the order of lines in the file matters. The state is a single static, so loads
// cannot overlap.
int16_t SSClipBoardFile = 0;

namespace {

std::optional<SSSpliceState>& State() {
  // Empty until the first load, which is why ssSpliceState can return null.
  static std::optional<SSSpliceState> state;
  return state;
}

constexpr int kConvert = -1;  // the file asks for the host's converter

// One cell line after parsing.
struct SplCell {
  SSCoord at{};
  // AttrDex may change this; Place stores the content as text when it is 201 or when the line has
  // no attribute prefix.
  int kind = 200;
  int style = 255;
  uint16_t attr = 0;
  bool prefix = false;
  // The character that ended the coordinate: ':' marks a plain value, ';' or '.' a formula.
  char mark = ':';
  // A view into the line given to ParseHead, so it must be used before that text is replaced.
  std::string_view rest;
  double value = 0.0;
  bool isText = false;
  std::string text;
  bool hasArray = false;
  SSRange array{};
  std::string formula;
};

enum class LineKind { kSkip, kKeyword, kCell };

// The prefix, attribute part and coordinate of a line.
LineKind ParseHead(SSContext* ctx, SSSpliceState& st, std::string_view l, SplCell* c) {
  size_t p = 0;
  // A leading 'P' is stepped over as a flag, except before 'r', so that a word starting with "Pr"
  // stays whole.
  if (l.size() > 1 && l[0] == 'P' && l[1] != 'r') p = 1;
  if (p < l.size() && l[p] == 'I') ++p;
  if (p < l.size() && l[p] == ' ') ++p;
  if (p < l.size() && l[p] == '(') {
    const size_t close = l.find(')', p);
    if (close == std::string_view::npos) return LineKind::kSkip;
    const int dex = st.matched.AttrDex(ctx, l.substr(0, close + 1), &c->kind, 0);
    if (dex < 0) return LineKind::kSkip;
    c->attr = static_cast<uint16_t>(dex);
    c->style = SS_GET_STYLE_DEX(ctx, c->attr);
    if (close + 1 >= l.size() || l[close + 1] != ' ') return LineKind::kSkip;
    c->prefix = true;
    p = close + 2;
  }
  // The first mark must lie within seven characters of the coordinate's start. "COLORMAP" has none
  // there and so counts as a keyword line.
  size_t mark = std::string_view::npos;
  for (size_t i = p; i < l.size() && i < p + 7; ++i) {
    if (l[i] == '!' || l[i] == ':' || l[i] == ';' || l[i] == '.') {
      mark = i;
      break;
    }
  }
  if (mark == std::string_view::npos) return LineKind::kKeyword;
  size_t bang = std::string_view::npos;
  if (l[mark] == '!') {
    bang = mark;
    mark = std::string_view::npos;
    // After a sheet name the search goes on a little further. For "B!C12: 5" the '!' is at 1 and
    // the mark at 5, the coordinate becomes "B:C12" and the content is "5".
    for (size_t i = bang + 1; i < l.size() && i <= p + 10; ++i) {
      if (l[i] == ':' || l[i] == ';' || l[i] == '.') {
        mark = i;
        break;
      }
    }
    if (mark == std::string_view::npos) return LineKind::kSkip;
  }
  c->mark = l[mark];
  std::string coord(l.substr(p, mark - p));
  if (bang != std::string_view::npos) coord[bang - p] = ':';
  SSRange r{};
  if (!ssPrsCell(ctx, coord.c_str(), &r, 0)) return LineKind::kSkip;
  // The space after the mark is required even for an empty cell: "A1: " gives empty content, while
  // "A1:" is skipped.
  if (mark + 1 >= l.size() || l[mark + 1] != ' ') return LineKind::kSkip;
  c->at = SSCoord{r.firstRow, r.firstColumn, r.firstSheet};
  c->rest = l.substr(mark + 2);
  return LineKind::kCell;
}

// The content of a formula line: cached value, array range and formula
// text; false for an unfinished line.
bool ParseFormula(SSContext* ctx, const SSSpliceState& st, SplCell* c) {
  const std::string_view rest = c->rest;
  size_t after = 0;
  // The caller must not pass empty content, since the first character is read unchecked.
  if (rest[0] == '"') {
    bool closed = false;
    size_t end = 0;
    c->text = getEscapedStr(rest.substr(1), &end, &closed);
    // The end position counts from after the opening quote, so one is added to make it an index
    // into the whole content.
    after = end + 1;
    if (!closed || after >= rest.size()) return false;
    c->isText = true;
  } else {
    const size_t two = rest.find("  ");
    if (two == std::string_view::npos) return false;
    const std::string vt(rest.substr(0, two));
    char* end = nullptr;
    c->value = std::strtod(vt.c_str(), &end);
    // When strtod takes nothing, the text is tried as a date and then as a time; what fits neither
    // becomes the NA or the error value.
    if (end == vt.c_str() && c->value == 0.0) {
      int16_t format = 0;
      if (!GetValidDate(ctx, vt.c_str(), &c->value, &format) &&
          !GetValidTime(ctx, vt.c_str(), &c->value, &format))
        c->value = vt == NaStr ? sSPLNA : sSPLERROR;
    }
    after = two;
  }
  // Steps over the two spaces between value and formula. In "12.5  +A1*2" they start at 4, so the
  // formula starts at 6.
  after += 2;
  if (after < rest.size() && rest[after] == '~' && !st.valuesOnly) {
    const size_t close = rest.find('~', after + 1);
    if (close != std::string_view::npos) {
      const std::string range(rest.substr(after + 1, close - after - 1));
      c->hasArray = ssPrsArea(ctx, range.c_str(), &c->array, c->at.sheet) != 0;
      // Past the closing '~' and the two characters after it.
      after = close + 3;
    }
  }
  // The limit keeps substr from throwing when the line ends early; the formula is then empty.
  c->formula.assign(rest.substr(std::min(after, rest.size())));
  return true;
}

bool InGrid(const SSCoord& t) {
  return t.column >= 0 && t.column < kMaxColumns && t.row >= 0 && t.row < kMaxRows &&
         t.sheet >= 0 && t.sheet < kMaxSheets;
}

bool Holds(const SSRange& r, const SSCoord& at) {
  return at.row >= r.firstRow && at.row <= r.lastRow && at.column >= r.firstColumn &&
         at.column <= r.lastColumn && at.sheet >= r.firstSheet && at.sheet <= r.lastSheet;
}

uint32_t Put(SSContext* ctx, const SSCoord& t, int kind, double value, int32_t objId, int recalc) {
  return PutCell(ctx, kPutCheckLimit, &t, kind, value, objId, 0, recalc);
}

// The position given here is where the text is read from, which need not be where the cell is
// stored. Returns 0 when the text does not compile.
uint32_t CompileAt(SSContext* ctx, const std::string& text, const SSCoord& at) {
  std::vector<char> buf(text.begin(), text.end());
  buf.push_back('\0');
  int32_t msg = 0;
  int16_t pos = 0;
  return GetExp(ctx, buf.data(), static_cast<int16_t>(at.column), at.row,
                static_cast<int16_t>(at.sheet), &msg, &pos);
}

// A formula cell at t from a compiled formula; 0 when refused.
uint32_t PutFormula(SSContext* ctx, const SSCoord& t, uint32_t fid, double value) {
  const uint32_t id =
      Put(ctx, t, Kind(SSCellKind::kNormal), std::fabs(value) > kSpecialFloor ? 0.0 : value,
          static_cast<int32_t>(fid), 1);
  // No cell took the compiled formula, so it has to be released here.
  if (id == 0) releaseUnusedForm(ctx, fid);
  return id;
}

// Places the cell for one record; false when the loading must end.
bool Place(SSContext* ctx, SSSpliceState& st, SSLinkSortRecord& rec, const SplCell& c,
           int transpose) {
  if (st.linkMode) {
    // True means "carry on": the cell is simply not wanted by this link.
    if (!rec.sourceFound || !Holds(rec.source, c.at)) return true;
    st.useAttrs = rec.useExtAttrs != 0;
    // Each link has its own offsets and attribute choice, so the shared state is set again for
    // each record before the cell is placed.
    st.colOffset = rec.target.firstColumn - rec.source.firstColumn;
    st.rowOffset = rec.target.firstRow - rec.source.firstRow;
    st.plateOffset = rec.target.firstSheet - rec.source.firstSheet;
  }
  const SSRange& clip = st.clipRange;
  SSCoord t{};
  if (transpose) {
    // Rows and columns change places around the clip's first cell. With the clip starting at row
    // 4, column 1 and offsets of -1 row and 2 columns, a cell at row 6, column 1 goes to row 3,
    // column 5: two rows down becomes two columns right.
    t.column = static_cast<int16_t>(clip.firstColumn + (c.at.row - clip.firstRow) + st.colOffset);
    t.row = clip.firstRow + (c.at.column - clip.firstColumn) + st.rowOffset;
    t.sheet = static_cast<int16_t>(clip.firstSheet + st.plateOffset);
  } else {
    t.column = static_cast<int16_t>(c.at.column + st.colOffset);
    t.row = c.at.row + st.rowOffset;
    t.sheet = static_cast<int16_t>(c.at.sheet + st.plateOffset);
  }
  // The target grows before the grid test and before anything is stored, so it also covers cells
  // that are then dropped.
  rec.target.lastColumn = std::max(rec.target.lastColumn, t.column);
  rec.target.lastRow = std::max(rec.target.lastRow, t.row);
  rec.target.lastSheet = std::max(rec.target.lastSheet, t.sheet);
  if (!InGrid(t)) return true;

  const bool formulaLine = c.mark != ':';
  uint32_t id = 0;
  bool compiled = false;
  if (c.rest.empty()) {
    id = Put(ctx, t, Kind(SSCellKind::kEmpty), 0.0, 0, 0);
    if (id == 0) return false;
  } else if (c.kind == 201 || !c.prefix) {
    id = Put(ctx, t, Kind(SSCellKind::kText), 0.0,
             static_cast<int32_t>(mkshared(ctx, std::string(c.rest).c_str())), 0);
    if (id == 0) return false;
  } else {
    // Follows the cell being stored; ReadFile puts the earlier position back after the loop.
    if (ctx->curWin != nullptr) ctx->curWin->currentCell = t;
    if (!formulaLine) {
      double v = std::atof(std::string(c.rest).c_str());
      // Without the standard-dates line, date values above 59 move up by one: 59 stays 59 and 60
      // becomes 61. That line counts only for the cells after it.
      if (!st.dateNumbersStd && ssLoadStyleIsDate(ctx, c.style) && v > 59) v += 1;
      id = Put(ctx, t, Kind(SSCellKind::kConstant), v, 0, 0);
    } else if (st.valuesOnly) {
      // The error and NA values are stored as small formulas that produce them, not as constants.
      if (!c.isText && (c.value == sSPLERROR || c.value == sSPLNA)) {
        const uint32_t fid = CompileAt(ctx, c.value == sSPLERROR ? "+ERROR()" : "+NA()", c.at);
        if (fid != 0) id = PutFormula(ctx, t, fid, 0.0);
      } else if (c.isText) {
        id = Put(ctx, t, Kind(SSCellKind::kText), 0.0,
                 static_cast<int32_t>(mkshared(ctx, c.text.c_str())), 0);
      } else {
        id = Put(ctx, t, Kind(SSCellKind::kConstant), c.value, 0, 0);
      }
    } else {
      const uint32_t fid = CompileAt(ctx, c.formula, c.at);
      // A formula that does not compile costs only its own cell.
      if (fid == 0) return true;
      compiled = true;
      id = PutFormula(ctx, t, fid, c.isText ? 0.0 : c.value);
    }
    // A refused value or formula is passed over, whereas a refused empty or text cell ends the
    // loading.
    if (id == 0) return true;
    if (!st.linkMode && c.hasArray) {
      SSRange moved = c.array;
      moved.firstRow += st.rowOffset;
      moved.lastRow += st.rowOffset;
      moved.firstColumn = static_cast<int16_t>(moved.firstColumn + st.colOffset);
      moved.lastColumn = static_cast<int16_t>(moved.lastColumn + st.colOffset);
      moved.firstSheet = static_cast<int16_t>(moved.firstSheet + st.plateOffset);
      moved.lastSheet = static_cast<int16_t>(moved.lastSheet + st.plateOffset);
      const int index = addArrayFormulaRange(ctx, &moved);
      // With a negative index the cell stays as an ordinary formula.
      if (index >= 0) CellPtr(ctx, id)->arrayForm = static_cast<int16_t>(index);
    }
  }
  // The id is nonzero here, because each refusal has returned above. A line without an attribute
  // part brings attribute 0.
  if (st.useAttrs) CellPtr(ctx, id)->attr = c.attr;
  // A cut (kind 2) skips the check; only formulas compiled from the file get it.
  if (formulaLine && compiled && !st.valuesOnly && st.clipKind != 2) {
    const SSRange at{t.row, t.row, t.column, t.sheet, t.column, t.sheet};
    if (ssSplicePasteHooks().checkPastedFormula)
      ssSplicePasteHooks().checkPastedFormula(ctx, id, &t, &at);
  }
  return true;
}

// How the loop ended. The early flag is set whenever reading stopped before the end of the file,
// which is not always a failure: a link load stops with code 0 once it is past its sources.
struct LoopResult {
  int code = 0;
  bool early = false;
};

LoopResult ReadLoop(Loader& ld, SSSpliceState& st, SSLinkSortRecord* records, int count,
                    int transpose) {
  SSContext* ctx = ld.ctx;
  LoopResult out;
  // Range sources are found already; names are found as their lines come.
  int found = static_cast<int>(std::count_if(
      records, records + count, [](const SSLinkSortRecord& r) { return r.sourceFound != 0; }));
  bool firstCell = true;
  int32_t boundRow = -1, boundColumn = -1, boundSheet = -1;
  std::string_view line;
  std::string keyword;
  int end = 0;
  while ((end = ld.GetLine(&line)) == 1) {
    if (line.empty() || line[0] == ' ') continue;
    SplCell c;
    const LineKind kind = ParseHead(ctx, st, line, &c);
    if (kind == LineKind::kSkip) continue;
    if (kind == LineKind::kKeyword) {
      // A keyword handler may read further lines through the same loader, so the keyword gets its
      // own copy first.
      keyword.assign(line);
      if (!st.linkMode) {
        // Zero comes from a refused clear of the target; the paste ends without an error code.
        if (spl_do_line(ld, st, keyword) == 0) return LoopResult{0, true};
        continue;
      }
      std::string name;
      SSRange range{};
      if (isr_do_line(ld, st, keyword, &name, &range) == 2)
        found += addNameToList(ctx, records, count, name.c_str(), &range);
      continue;
    }
    if (st.linkMode) {
      // The first cell line closes the search for names. Sorting, bounds and empty-cell formats
      // all need the sources resolved, so name lines must come before the cells.
      if (firstCell) {
        firstCell = false;
        ssSortLinksByCells(ctx, records, count);
        getISRBounds(ctx, records, count, &boundRow, &boundColumn, &boundSheet);
        // Not one source was found, so no cell could match; a single one is enough to go on.
        if (found == 0) return LoopResult{kMsgLinkSourceNameMissing, true};
        isrAddEmptyCellListToCurRowList(ctx, st, records, count);
      }
      // Cells come sheet by sheet and row by row: past the last source
      // sheet, or past the last source row on that sheet, nothing more is
      // wanted.
      if (c.at.sheet > boundSheet || (c.at.sheet == boundSheet && c.at.row > boundRow))
        return LoopResult{0, true};
      // Tested before the formula is parsed, to spare that work for cells no link wants.
      if (!CoordInISRRanges(ctx, &c.at, records, count)) continue;
    }
    if (!c.rest.empty() && c.mark != ':' && !ParseFormula(ctx, st, &c)) continue;
    // One cell may serve several links, so every record gets its turn.
    for (int i = 0; i < count; ++i)
      if (!Place(ctx, st, records[i], c, transpose)) return LoopResult{0, true};
  }
  out.code = ld.readError != 0 ? ErrnoErrOf(ld.readError) : 0;
  return out;
}

// Opens the file, checks its header and reads it; kConvert when the header
// asks for a newer reader. headerOk tells whether the header was accepted.
int ReadFile(SSContext* ctx, const char* path, SSSpliceState& st, SSLinkSortRecord* records,
             int count, int transpose, bool* headerOk) {
  int rc = 0;
  FILE* stream = SSReadOnlyfopen(ctx, path, &rc);
  if (stream == nullptr) return rc;
  struct Closer {
    SSContext* ctx;
    const char* path;
    FILE* stream;
    // Closes the stream on every way out, including an exception during reading.
    ~Closer() { SSReadOnlyfclose(ctx, path, stream); }
  } closer{ctx, path, stream};
  LineIn in{fileno(stream)};
  Loader ld{ctx, in, path};
  std::string first;
  // A file without a first line gives 0, with the header not accepted.
  if (!ld.Read(&first)) return 0;
  AFileInfo info{};
  const int hdr = AFileInfoFromHeader(first.c_str(), &info);
  if (hdr == wqrt::kHeaderNeedsNewerReader) return kConvert;
  if (hdr != wqrt::kHeaderOk) return hdr;
  *headerOk = true;
  // Set only once the header line has been read; a revision line may replace it later.
  in.lineLength = kDumpLineLength;
  if (st.linkMode) ctx->file.loadingFlags[1] = 1;
  const SSCoord current = ctx->curWin != nullptr ? ctx->curWin->currentCell : SSCoord{};
  const LoopResult r = ReadLoop(ld, st, records, count, transpose);
  // The document is marked as modified only when the file was read to its end without an error.
  if (!r.early && r.code == 0) SetModifiedState(ctx, 1);
  if (ctx->curWin != nullptr) ctx->curWin->currentCell = current;
  return r.code;
}

}  // namespace

SSSpliceState* ssSpliceState() {
  auto& s = State();
  return s ? &*s : nullptr;
}

namespace {
// The hooks start out unset, so callers test each one before using it.
SSSplicePasteHooks pasteHooks{};
}  // namespace

void SetSplicePasteHooks(const SSSplicePasteHooks& hooks) { pasteHooks = hooks; }
const SSSplicePasteHooks& ssSplicePasteHooks() { return pasteHooks; }

void initSplStatics() {
  SSClipBoardFile = 0;
  // Replaces the whole earlier state, so a pointer from ssSpliceState must not be kept from one
  // load to the next.
  State().emplace();
}

// The path must be a writable buffer with room for the converter's file name, up to 1026 bytes
// with its terminator: that name is copied in for the second read and the old one restored
// afterwards. The records are written too, as targets grow and link records are sorted.
int SplLoadWimbel(SSContext* ctx, char* path, SSLinkSortRecord* records, int count, int transpose,
                  int valuesOnly) {
  if (ctx == nullptr || path == nullptr || records == nullptr || count <= 0) return 0;
  initSplStatics();
  SSSpliceState& st = *ssSpliceState();
  st.linkMode = TestFlag(ctx, ctxflag::kLinkLoad);
  st.valuesOnly = valuesOnly != 0;
  st.docRev = ssCurrentRevision();
  st.insRng = records[0].target;
  if (!st.linkMode) {
    SSClipBoardFile = 1;
    st.useAttrs = !st.valuesOnly && SSUseCopiedAttrs != 0;
  }
  // Until a clipboard line or a link record sets other offsets, cells are placed as if the source
  // began at the first cell of the first sheet.
  st.colOffset = st.insRng.firstColumn;
  st.rowOffset = st.insRng.firstRow;
  st.plateOffset = st.insRng.firstSheet;

  const std::string kept(path);
  std::string converted;
  bool headerOk = false;
  int rc = 0;
  {
    // The file's characters and English words while it is read.
    FileAccessGuard guard(ctx);
    ctx->fileReading = 1;
    ctx->file.loadingFlags[0] = 1;
    try {
      rc = ReadFile(ctx, path, st, records, count, transpose, &headerOk);
      if (rc == kConvert) {
        char out[1026] = {};
        rc = 0;
        if (FSFilterDocToCurRev(path, out) != 0 && std::strcmp(out, path) != 0 &&
            std::strlen(out) < sizeof out) {
          converted = out;
          std::strcpy(path, out);
          rc = ReadFile(ctx, path, st, records, count, transpose, &headerOk);
          // The file is converted once at most; if the result still asks for a converter, that
          // becomes an ordinary error code.
          if (rc == kConvert) rc = wqrt::kHeaderNeedsNewerReader;
        }
      }
    } catch (const std::bad_alloc&) {
      // Turned into a code here so that the flags below are still lowered and the tables freed.
      rc = ErrnoErrOf(ENOMEM);
    }
    ctx->fileReading = 0;
    ctx->file.loadingFlags[0] = 0;
    ctx->file.loadingFlags[1] = 0;
  }
  if (headerOk) SetFlag(ctx, ctxflag::kBulkTransfer);
  // The state itself stays, but without tables, so later colour and face lookups fall back to
  // their defaults.
  ssFreeSpliceTables(ctx, st);
  if (!converted.empty()) {
    std::strcpy(path, kept.c_str());
    WqDeleteTempfile(converted.c_str());
  }
  return rc;
}

// Records without a name are passed over. Several links may share one name, and the return value
// counts all of them.
int addNameToList(SSContext*, SSLinkSortRecord* records, int count, const char* name,
                  const SSRange* range) {
  int matched = 0;
  for (int i = 0; i < count; ++i) {
    if (records[i].sourceName == nullptr || std::strcmp(records[i].sourceName, name) != 0) continue;
    records[i].source = *range;
    records[i].sourceFound = 1;
    ++matched;
  }
  return matched;
}

// Puts the largest last row first, then the largest last column: rows 5 and 9 sort as 9, 5.
// Records equal in both may end up in any order.
int link_cell_compare(const void* a, const void* b) {
  const auto* x = static_cast<const SSLinkSortRecord*>(a);
  const auto* y = static_cast<const SSLinkSortRecord*>(b);
  if (x->target.lastRow != y->target.lastRow) return x->target.lastRow > y->target.lastRow ? -1 : 1;
  if (x->target.lastColumn != y->target.lastColumn)
    return x->target.lastColumn > y->target.lastColumn ? -1 : 1;
  return 0;
}

void ssSortLinksByCells(SSContext*, SSLinkSortRecord* records, int count) {
  std::qsort(records, static_cast<size_t>(count), sizeof *records, link_cell_compare);
}

// The three limits are found separately, so they need not belong to one source. Sources ending at
// sheet 0, row 50 and sheet 1, row 9 give sheet 1, row 50. All stay -1 when no source is found.
void getISRBounds(SSContext*, const SSLinkSortRecord* records, int count, int32_t* row,
                  int32_t* column, int32_t* sheet) {
  *row = *column = *sheet = -1;
  for (int i = 0; i < count; ++i) {
    if (!records[i].sourceFound) continue;
    *row = std::max(*row, records[i].source.lastRow);
    *column = std::max<int32_t>(*column, records[i].source.lastColumn);
    *sheet = std::max<int32_t>(*sheet, records[i].source.lastSheet);
  }
}

int CoordInISRRanges(SSContext*, const SSCoord* at, const SSLinkSortRecord* records, int count) {
  for (int i = 0; i < count; ++i)
    if (records[i].sourceFound && Holds(records[i].source, *at)) return 1;
  return 0;
}

}  // namespace gridwork

// Gives 1 for a header that can be read now and also for one that needs a newer reader; a null
// line or another result gives 0.
extern "C" int CheckDocForFutureRev(void*, const char* firstLine) {
  if (firstLine == nullptr) return 0;
  AFileInfo info{};
  const int rc = AFileInfoFromHeader(firstLine, &info);
  return rc == wqrt::kHeaderOk || rc == wqrt::kHeaderNeedsNewerReader ? 1 : 0;
}
