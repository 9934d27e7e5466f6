// The texts find and replace searches, matching them, replacing in them and
// stepping through a range (find_replace.h).
#include <cstring>
#include <string>

#include "display/formats/display_text.h"
#include "formula/arrays/array_formulas.h"
#include "formula/compiler/formula_print.h"
#include "functions/glob_match.h"
#include "interaction/find_replace.h"
#include "model/attr_accessors.h"
#include "model/byte_text.h"
#include "model/cell_kinds.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/fault_hook.h"
#include "model/formats/number_format.h"
#include "model/shared_strings.h"
#include "model/ss_context.h"
#include "runtime/string_compare.h"

namespace gridwork {
namespace {

// Turns a cell into searchable text, looks for a string in it, rewrites the matches and walks a
// range from cell to cell. getCellStr fills the buffer, ssFullSearch compares it as a whole, and
// ssStrStr finds the first match with its inclusive end. That start and end are what replaceText
// needs as input, and it calls ssStrStr again for the later matches. getStartLoc picks where a
// walk begins by taking one step with ssMoveGetNextCell.
constexpr int16_t kScientific = 4;
constexpr int16_t kGeneral15 = 16;

}  // namespace

// dest needs room for kFindTextMax characters and the ending zero, since the text branch can fill
// that many. A non-zero shown overrides the kind, and a kind no branch takes leaves dest empty and
// raises the fault.
void getCellStr(SSContext* ctx, char* dest, uint32_t id, int kind, int shown) {
  dest[0] = '\0';
  SSCell* cell = CellPtr(ctx, id);
  if (shown) {
    NewDspStr(ctx, id, cell, -1, dest, 1);
    return;
  }
  if (kind >= 201 && kind <= 203) {  // the text itself, without the display's formatting
    const char* text = SharedText(ctx, static_cast<uint32_t>(cell->objId));
    const size_t n = strnlen(text ? text : "", kFindTextMax);
    std::memcpy(dest, text ? text : "", n);
    dest[n] = '\0';
    return;
  }
  if (kind >= 204 && kind <= 206) {
    NewDspStr(ctx, id, cell, -1, dest, 0);
    return;
  }
  if (kind == Kind(SSCellKind::kConstant)) {
    // A constant is written out from its stored value, not as displayed, unless its style is 8 or
    // 10. Style 4 keeps kScientific and the other styles fall to kGeneral15.
    const int style = SS_GET_CELL_STYLE_CP(ctx, cell);
    if (style == 8 || style == 10) {
      NewDspStr(ctx, id, cell, -1, dest, 0);
      return;
    }
    FmtNumber(&ctx->numFormat, cell->value, style == kScientific ? kScientific : kGeneral15, 15,
              dest, kFindTextSize, 1);
    return;
  }
  if (CellIsFormula(ctx, kind)) {
    const SSCoord at = CellAddr(cell);
    GetDspForm(ctx, static_cast<uint32_t>(cell->objId), dest, at.column, at.row, at.sheet);
    return;
  }
  SS_FAULT(ctx);
}

// Returns 0 for a match in both modes, as strcmp does, so the non-zero success of SSGlobStrCmp is
// turned round.
int ssFullSearch(SSContext* ctx, int caseFlag, const char* text, const char* find, int pattern) {
  if (pattern) {
    SSGlobRecord g{text, find, caseFlag ? 0 : 1, 0, 0};
    return SSGlobStrCmp(ctx, &g) ? 0 : 1;
  }
  return caseFlag ? std::strcmp(text, find) : Astrcmp(text, find);
}

// Returns the index of the first match, or -1, and sets *end to the match's last character, not
// the one after it. An empty find string matches nothing.
int ssStrStr(SSContext* ctx, int caseFlag, const char* text, const char* find, int pattern,
             int* end) {
  *end = -1;
  if (*find == '\0') return -1;
  if (pattern) {
    for (int i = 0; text[i] != '\0'; ++i) {
      SSGlobRecord g{text + i, find, caseFlag ? 0 : 1, 1, 0};
      // A match of length zero is passed over, so *end is never before the start and replaceText
      // moves on with each match.
      if (SSGlobStrCmp(ctx, &g) && g.matchLength > 0) {
        *end = i + g.matchLength - 1;
        return i;
      }
    }
    return -1;
  }
  int at = -1;
  if (caseFlag) {
    const char* p = std::strstr(text, find);
    at = p ? static_cast<int>(p - text) : -1;
  } else {
    at = strdexNC(text, find);
  }
  // Finding "ca" in "abcabc" gives at 2 and *end 2 + 2 - 1 = 3.
  if (at >= 0) *end = at + static_cast<int>(std::strlen(find)) - 1;
  return at;
}

// start and end are the first match as ssStrStr reports it; the later ones are found here. With
// "a-b-c", start and end 1, find "-" and replacement "+", out grows as "a+", "a+b+" and ends as
// "a+b+c". On 0 text is unchanged, because the result is built apart and copied back last.
int replaceText(SSContext* ctx, char* text, int start, int end, const char* find,
                const char* replacement, int caseFlag, int pattern) {
  std::string out(text, static_cast<size_t>(start));
  const size_t add = std::strlen(replacement);
  const char* rest = text + end + 1;
  for (;;) {
    out.append(replacement, add);
    int last = -1;
    // Only the part after the last match is searched, never the inserted text, so replacing "a" by
    // "aa" comes to an end.
    const int next = ssStrStr(ctx, caseFlag, rest, find, pattern, &last);
    if (next < 0) break;
    out.append(rest, static_cast<size_t>(next));
    rest += last + 1;
    // Tested before the next replacement goes in, so a result that is bound to be too long is
    // given up early.
    if (out.size() + add > static_cast<size_t>(kFindTextMax)) return 0;
  }
  out += rest;
  if (out.size() > static_cast<size_t>(kFindTextMax)) return 0;
  std::memcpy(text, out.c_str(), out.size() + 1);
  return 1;
}

int selectRangeForArrayFormula(SSContext* ctx, uint32_t id, SSRange* out) {
  const SSCell* cell = CellPtr(ctx, id);
  if (!CellIsFormula(ctx, cell->kind) || cell->arrayForm == 0) return 0;
  return ssReadArrayEntry(ctx, cell->arrayForm, out) ? 1 : 0;
}

// With byRows the column runs fastest, then the row, then the sheet; otherwise row and column
// change places. After the last cell it starts again at the first, so the caller must notice when
// the walk is complete.
void ssMoveGetNextCell(SSContext*, const SSRange* r, SSCoord* p, int byRows) {
  if (byRows) {
    if (++p->column <= r->lastColumn) return;
    p->column = r->firstColumn;
    if (++p->row <= r->lastRow) return;
    p->row = r->firstRow;
  } else {
    if (++p->row <= r->lastRow) return;
    p->row = r->firstRow;
    if (++p->column <= r->lastColumn) return;
    p->column = r->firstColumn;
  }
  if (++p->sheet > r->lastSheet) p->sheet = r->firstSheet;
}

// The distance from a to b in row order, negative when b comes first; the sheet does not count. In
// a range of columns 2 to 4, going from row 5 column 4 to row 6 column 2 gives 3 - 2 = 1.
int64_t ssMoveGetCellDiff(SSContext*, const SSRange* r, const SSCoord* a, const SSCoord* b) {
  const int64_t columns = r->lastColumn - r->firstColumn + 1;
  return static_cast<int64_t>(b->row - a->row) * columns + (b->column - a->column);
}

// A current cell outside the range starts the walk at the range's first cell itself. One inside is
// stepped past, so that it is not the first cell tried.
void getStartLoc(SSContext* ctx, const SSRange* range, const SSCoord* cell, SSCoord* out,
                 int byRows) {
  const bool inside = cell->row >= range->firstRow && cell->row <= range->lastRow &&
                      cell->column >= range->firstColumn && cell->column <= range->lastColumn &&
                      cell->sheet >= range->firstSheet && cell->sheet <= range->lastSheet;
  if (!inside) {
    *out = SSCoord{range->firstRow, range->firstColumn, range->firstSheet};
    return;
  }
  *out = *cell;
  ssMoveGetNextCell(ctx, range, out, byRows);
  // A sheet past the document's used ones starts the range again.
  if (ctx->docGlobals && out->sheet > ctx->docGlobals->highestSheet) out->sheet = range->firstSheet;
}

}  // namespace gridwork
