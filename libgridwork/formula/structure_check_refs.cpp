// The structure checker's reference checks: a formula's references against
// the dependents the document keeps for them, and a dependent against the
// formula it should be; the dependent iterators and the texts of ids.
#include <cstdarg>

#include "formula/compiler/ref_parse.h"
#include "formula/compiler/ref_text.h"
#include "formula/formula_links.h"
#include "formula/names/named_ranges.h"
#include "formula/recalc/dependency_grid.h"
#include "formula/recalc/formula_cells.h"
#include "formula/structure_check.h"
#include "model/cell_kinds.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/formula_tokens.h"
#include "model/shared_formulas.h"
#include "model/ss_context.h"
#include "model/zarray.h"

namespace gridwork {

namespace {

// Compares the references in formulas with the dependents the document keeps. VerFormBkp goes
// forward, from the tokens of one formula to the cell, name or range that should list it, handing
// ranges to VerRngBkps; VerifyReference and VerifyName go backward, from a listed dependent to the
// token that justifies it. Both directions get the formula through formulaOf and walk it with
// eachToken. All output passes through vprint to the file in ctx->verify, which also holds the
// error count and the write failure flag.
bool inGrid(int column, int row) {
  return column >= 0 && column < kMaxColumns && row >= 0 && row < kMaxRows;
}

bool rangeInGrid(const SSRange& r) {
  return inGrid(r.firstColumn, r.firstRow) && inGrid(r.lastColumn, r.lastRow);
}

bool contains(const SSRange& r, const SSCoord& p) {
  return ssGridCoordInRng(&r, p.row, p.column, p.sheet) != 0;
}

// The formula of a formula cell, null for any other object.
SSFormulaObj* formulaOf(SSContext* ctx, uint32_t id) {
  // The order of the tests matters: the object must be valid before its type word is read, and a
  // cell before it is taken as one, since a dependent's id may belong to an object of another type
  // or to none.
  if (!IsValidObj(ctx, id) || (ObjTypeWord(ctx, id) & kOMTypeMask) != uint16_t(OMType::kCell))
    return nullptr;
  const SSCell* cell = CellPtr(ctx, id);
  if (!CellIsFormula(ctx, cell->kind) || cell->objId == 0) return nullptr;
  return FormulaObj(ctx, static_cast<uint32_t>(cell->objId));
}

// Calls visit(type, token bytes) for each token before the first marker;
// stops early when visit returns true, and then answers true.
template <typename Visit>
bool eachToken(SSFormulaObj* f, Visit visit) {
  const uint8_t* tokens = FormulaTokens(f);
  const int32_t length = f->size - static_cast<int32_t>(sizeof(SSFormulaObj));
  for (int32_t at = 0; at + 4 <= length;) {
    const auto type = static_cast<SSTokenType>(TokLoad<int16_t>(tokens + at));
    const int step = TokenStep(static_cast<int>(type));
    // A step of 0 would keep the loop on the same token forever, and a token that runs past the
    // end must not reach visit, which loads it whole. With length 20, a token at 16 with step 8
    // would end at 24, so the walk stops there.
    if (type == SSTokenType::kEnd || type == SSTokenType::kMarker || step == 0 ||
        at + step > length)
      break;
    if (visit(type, tokens + at)) return true;
    at += step;
  }
  return false;
}

const char* typeWord(int type) {
  switch (type) {
    case 4:
      return "SS_TYPE_ARRAY";
    case 5:
      return "SS_TYPE_GRAPH";
    case 6:
      return "SS_TYPE_NAME";
    case 7:
      return "SS_TYPE_NMBAGGAGE";
    case 8:
      return "SS_TYPE_VIEW";
    case 9:
      return "SS_TYPE_PAGE_BRK";
    default:
      return nullptr;
  }
}

void vprint(SSContext* ctx, const char* format, va_list args) {
  // A missing file counts as a failed write. The flag is set and not cleared here, so one failure
  // stands until Verify reads it at the end and the callers need not test each print.
  std::FILE* f = ctx->verify.file;
  if (f == nullptr || std::vfprintf(f, format, args) < 0) ctx->verify.writeFailed = 1;
}

}  // namespace

void ssVerifyPrint(SSContext* ctx, const char* format, ...) {
  va_list args;
  va_start(args, format);
  vprint(ctx, format, args);
  va_end(args);
}

void ssVerifyError(SSContext* ctx, const char* format, ...) {
  ++ctx->verify.errors;
  va_list args;
  va_start(args, format);
  vprint(ctx, format, args);
  va_end(args);
}

SSDepIter ssCellDeps(uint32_t cell) { return SSDepIter{1, cell, nullptr, 0, 0}; }
SSDepIter ssArrayDeps(uint32_t array) { return SSDepIter{2, array, nullptr, 0, 0}; }
// The list is borrowed, not copied, so it must stay in place while the iterator is in use; name()
// points it into the grid record of the name.
SSDepIter ssListDeps(const int32_t* list, int32_t count) { return SSDepIter{3, 0, list, count, 0}; }

int32_t get1id(SSContext* ctx, SSDepIter* it) {
  // Zero is both the end and the answer for a cell that is not valid, and the position moves on
  // only after another value, so a call after the end gives 0 again. A list of 12, -1, 15 hands
  // out 12, -1, 15, 0, 0; a 0 stored inside a list would end it early.
  int32_t dep = 0;
  if (it->mode == 1) {
    if (IsValidObj(ctx, it->id)) dep = GetBkptr(ctx, CellPtr(ctx, it->id), it->next);
  } else if (it->mode == 2) {
    if (it->id != 0 && it->next < zSizeArray(ctx, it->id))
      dep = zReadArray(ctx, it->id, nullptr, it->next, nullptr);
  } else if (it->list != nullptr && it->next < it->count) {
    dep = it->list[it->next];
  }
  if (dep != 0) ++it->next;
  return dep;
}

int get5ids(SSContext* ctx, SSDepIter* it, int32_t block[5]) {
  int n = 0;
  for (; n < 5; ++n)
    if ((block[n] = get1id(ctx, it)) == 0) break;
  for (int k = n; k < 5; ++k) block[k] = 0;
  return n;
}

uint32_t GetCellV(SSContext* ctx, int column, int row, int sheet) {
  return GetCell(ctx, column, row, sheet);
}

int FindCell(SSContext* ctx, uint32_t id, int sheet, std::string* text, SSCoord* addr) {
  text->clear();
  if (id == 0) return 0;
  if (IsValidObj(ctx, id) && (ObjTypeWord(ctx, id) & kOMTypeMask) == uint16_t(OMType::kCell)) {
    const SSCoord at = CellAddr(CellPtr(ctx, id));
    // Any sheet below kMaxSheets stands for all user sheets, so 0 also finds a cell on sheet 7,
    // while a plate must match exactly. The grid must give back the same id at the cell's own
    // address; a cell object the grid does not hold there is no hit.
    const bool onSheet = sheet < kMaxSheets ? at.sheet < kMaxSheets : at.sheet == sheet;
    if (onSheet && GetCell(ctx, at.column, at.row, at.sheet) == id) {
      *text = getstrcord(ctx, at);
      if (addr != nullptr) *addr = at;
      return 1;
    }
  }
  if (const SSNameEntry* e = NameEntry(ctx, id)) {
    SSRange r{};
    getRngFromNameId(ctx, id, &r, ssCurrentCell(ctx));
    *text = std::string("range:") + (e->name ? e->name : "") + ":" + getrngstr(ctx, r);
    return 0;
  }
  *text = "?";
  return 0;
}

int VerRngBkps(SSContext* ctx, uint32_t dependent, const SSRange* range, const std::string& text) {
  const int32_t before = ctx->verify.errors;
  ssVerifyPrint(ctx, "    validating range %s\n", text.c_str());
  if (!rangeInGrid(*range)) {
    ssVerifyError(ctx, "    !!!!range outside ss (e.g., B~4) - range:%s\n", text.c_str());
    return ctx->verify.errors - before;
  }
  bool listed;
  if (const SSNameEntry* e = NameEntry(ctx, dependent)) {
    // A name's own record: in the blocks of its range unless it is relative.
    const SSGridNameRec* rec = ssGetNameHashBlock(ctx, e->name);
    // A relative name has no one range to compare, so having a record is enough. The record of any
    // other name must hold exactly the given range.
    listed =
        rec != nullptr && ((e->flags & nameflag::kRelative) || rngEqual(&rec->entry.range, range));
  } else {
    listed = ssRngHasBackPtr(ctx, range, dependent) != 0;
  }
  if (!listed) {
    std::string who;
    FindCell(ctx, dependent, 0, &who, nullptr);
    ssVerifyError(ctx, "    !!!!missing range backpointer in cell %s - range:%s\n", who.c_str(),
                  text.c_str());
  }
  return ctx->verify.errors - before;
}

int VerFormBkp(SSContext* ctx, uint32_t cell, const SSCoord* addr) {
  SSFormulaObj* f = formulaOf(ctx, cell);
  if (f == nullptr) return 0;
  const int32_t before = ctx->verify.errors;
  const auto names = static_cast<uint32_t>(ctx->docGlobals->handles[handle::kNames]);
  // The visitor answers false for each token, so the walk goes on after a bad reference and
  // reports the later ones too.
  eachToken(f, [&](SSTokenType type, const uint8_t* tok) {
    if (type == SSTokenType::kCellRef) {
      const auto t = TokLoad<SSCellRefTok>(tok);
      SSCoord a{};
      CoordFromRef(ctx, &a, &t, addr);
      // The grid is asked only for an address inside it. A reference to an empty cell is told but
      // not counted, as there is no cell that could hold the dependent.
      const uint32_t target = inGrid(a.column, a.row) ? GetCell(ctx, a.column, a.row, a.sheet) : 0;
      if (!inGrid(a.column, a.row))
        ssVerifyError(ctx, "    !!!!cell outside ss (e.g., B~4)\n");
      else if (target == 0)
        ssVerifyPrint(ctx, "cell is empty\n");
      else if (t.byRef == 2)  // names a cell to change: makes no dependent
        ssVerifyPrint(ctx, "quoted\n");
      else if (!check_for_bkptr(ctx, target, cell)) {
        if (target == cell)
          ssVerifyPrint(ctx, "self reference\n");
        else
          ssVerifyError(ctx, "!!!!missing back pointer\n");
      }
    } else if (type == SSTokenType::kRangeName) {
      const auto t = TokLoad<SSNameTok>(tok);
      const auto id = static_cast<uint32_t>(t.nameId);
      // The id is looked up in the document's name list first, so one that is not listed there
      // counts as missing without NameEntry being asked.
      const SSNameEntry* e =
          names != 0 && zSrchArray(ctx, names, t.nameId) >= 0 ? NameEntry(ctx, id) : nullptr;
      if (e == nullptr) {
        ssVerifyError(ctx, "    !!!!bad news - missing name id = %d\n", t.nameId);
      } else if (e->flags & nameflag::kUndefined) {
        ssVerifyPrint(ctx, "    found partially defined name %s\n", e->name);
      } else {
        SSRange r{};
        getRngFromNameId(ctx, id, &r, *addr);
        ssVerifyPrint(ctx, "    found name %s (%s)\n", e->name, getrngstr(ctx, r).c_str());
        if (!ssNameHasBackPtr(ctx, id, cell))
          ssVerifyError(ctx, "    !!!! no backpointer in named range %s\n", e->name);
      }
    } else if (type == SSTokenType::kRange) {
      const auto t = TokLoad<SSRangeRefTok>(tok);
      SSRange r{};
      RngFromRef(ctx, &r, &t, addr);
      VerRngBkps(ctx, cell, &r, getrngstr(ctx, r));
    }
    return false;
  });
  return ctx->verify.errors - before;
}

// The reasons are printed with ssVerifyPrint, so nothing is counted here and the caller adds the
// one error when the answer is 0. A formula that merely does not mention the cell gives 0 without
// a line.
int VerifyReference(SSContext* ctx, uint32_t dependent, const SSCoord* addr) {
  const auto d = static_cast<int32_t>(dependent);
  if (!IsValidObj(ctx, dependent)) {
    ssVerifyPrint(ctx, "    !!!! formula check error, cid %d does not exist\n", d);
    return 0;
  }
  const int type = ObjTypeWord(ctx, dependent) & kOMTypeMask;
  if (type == int(OMType::kName)) {
    SSRange r{};
    getRngFromNameId(ctx, dependent, &r, ssCurrentCell(ctx));
    if (contains(r, *addr)) return 1;
    ssVerifyPrint(ctx, "    !!!!backpointer %d is named range which does not include this cell\n",
                  d);
    return 0;
  }
  // Such an object has no formula to search, so it is told and accepted.
  if (type != int(OMType::kCell)) {
    if (const char* word = typeWord(type))
      ssVerifyPrint(ctx, "    backpointer %d has type = %s\n", d, word);
    else
      ssVerifyPrint(ctx, "    !!!! backpointer %d has unknown type = %d\n", d, type);
    return 1;
  }
  SSFormulaObj* f = formulaOf(ctx, dependent);
  if (f == nullptr) {
    ssVerifyPrint(ctx, "    !!!!backpointer cell %d is not a formula cell\n", d);
    return 0;
  }
  SSCoord at{};
  std::string text;
  bool found = false;
  // The address is needed as the base for the relative references in the formula. 0 covers the
  // user sheets, then each plate is tried; after the first hit the rest are skipped, so the
  // address found stays.
  for (int sheet : {0, 256, 257, 258})
    if (!found) found = FindCell(ctx, dependent, sheet, &text, &at) != 0;
  if (!found) {
    ssVerifyPrint(ctx, "    !!!! backpointer error, cid %d not found in grid\n", d);
    return 0;
  }
  return eachToken(f,
                   [&](SSTokenType type, const uint8_t* tok) {
                     // A quoted reference (byRef 2) is a match here too, although VerFormBkp asks
                     // no dependent for it.
                     if (type == SSTokenType::kCellRef) {
                       const auto t = TokLoad<SSCellRefTok>(tok);
                       SSCoord a{};
                       CoordFromRef(ctx, &a, &t, &at);
                       return a.column == addr->column && a.row == addr->row &&
                              a.sheet == addr->sheet;
                     }
                     SSRange r{};
                     if (type == SSTokenType::kRangeName)
                       getRngFromNameId(ctx, static_cast<uint32_t>(TokLoad<SSNameTok>(tok).nameId),
                                        &r, at);
                     else if (type == SSTokenType::kRange) {
                       const auto t = TokLoad<SSRangeRefTok>(tok);
                       RngFromRef(ctx, &r, &t, &at);
                     } else
                       return false;
                     return contains(r, *addr);
                   })
             ? 1
             : 0;
}

// Ids are compared, not ranges: a formula that reaches the same cells through another name does
// not count. The caller counts the error, as with VerifyReference.
int VerifyName(SSContext* ctx, uint32_t dependent, uint32_t nameId) {
  const auto d = static_cast<int32_t>(dependent);
  if (!IsValidObj(ctx, dependent)) {
    ssVerifyPrint(ctx, "    !!!! name check error, cid %d does not exist\n", d);
    return 0;
  }
  SSFormulaObj* f = formulaOf(ctx, dependent);
  if (f == nullptr) {
    ssVerifyPrint(ctx, "    !!!!backpointer cell %d is not a formula cell\n", d);
    return 0;
  }
  return eachToken(f,
                   [&](SSTokenType type, const uint8_t* tok) {
                     return type == SSTokenType::kRangeName &&
                            static_cast<uint32_t>(TokLoad<SSNameTok>(tok).nameId) == nameId;
                   })
             ? 1
             : 0;
}

}  // namespace gridwork
