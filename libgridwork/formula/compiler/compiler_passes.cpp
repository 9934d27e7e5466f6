// The compiler's passes over the main token list: blanks and comments set
// aside, call frames inserted (with the argument checks of a few builtins),
// operator order checked and omitted arguments marked, unary signs folded,
// the list put in postfix order, and omitted arguments checked against the
// functions that allow them.
#include <cstring>
#include <vector>

#include "formula/compiler/builtin_table.h"
#include "formula/compiler/compiler.h"
#include "model/cell_kinds.h"
#include "model/cell_store.h"
#include "model/ss_context.h"

namespace gridwork {

namespace {

using T = SSTokenType;

bool Is(const SSToken* t, T type) { return t->type == static_cast<int16_t>(type); }

// Zbuiltins rows by English name, read from the table once.
int Row(const char* english) {
  for (int i = 0; i < kNamedBuiltins; ++i) {
    if (func_table[i].englishName && std::strcmp(func_table[i].englishName, english) == 0) return i;
  }
  // No table row equals -2, so a name missing from the table matches no call.
  return -2;
}

struct Rows {
  int isna = Row("ISNA"), isblank = Row("ISBLANK"), row = Row("ROW"), column = Row("COLUMN");
  int sheet = Row("SHEET"), reference = Row("REFERENCE"), iff = Row("IF"), offset = Row("OFFSET");
  int linearfit = Row("LINEARFIT"), logfit = Row("LOGFIT"), trend = Row("TREND");
  int growth = Row("GROWTH"), goal = Row("GOAL"), predict = Row("PREDICT");
  int paymt = Row("PAYMT"), pval = Row("PVAL"), fval = Row("FVAL"), nper = Row("NPER");
  int irate = Row("IRATE"), ppaymt = Row("PPAYMT"), ipaymt = Row("IPAYMT"), ddb = Row("DDB");
  int vdb = Row("VDB");
};

const Rows& R() {
  // Built on first use and then shared, so the name searches run only once.
  static const Rows rows;
  return rows;
}

int RowOf(const SSToken* t) { return reinterpret_cast<const SSFunctionTok*>(t)->row; }

// The first argument that may be omitted (counting from 1), 1 for any.
}  // namespace

// Arguments before the returned number are required: PAYMT gives 4, so a gap at argument 3 is
// refused and one at 4 passes. Rows that allow no gap at all also give 1, so the caller must test
// kEmptyArgAllowed first, as VfyNullArgs does.
int ssFirstOmittableArg(int row) {
  const Rows& r = R();
  if (row == r.paymt || row == r.pval || row == r.fval || row == r.nper || row == r.irate) return 4;
  if (row == r.ppaymt || row == r.ipaymt || row == r.ddb) return 5;
  if (row == r.vdb) return 6;
  if (row == r.linearfit || row == r.logfit || row == r.trend || row == r.growth) return 2;
  return 1;
}

namespace {

// True only when the reference is the whole argument; A1+1 fails on the token after A1. With
// closeToo false another argument must follow. The -1 that LcArg returns for a missing argument
// gives false, so callers need not test for it.
bool IsSingleCell(SSCompileState* cs, int at, bool closeToo) {
  if (at < 0 || static_cast<size_t>(at + 1) >= cs->main.size()) return false;
  const SSToken* next = cs->main[static_cast<size_t>(at + 1)];
  return Is(cs->main[static_cast<size_t>(at)], T::kCellRef) &&
         (Is(next, T::kSeparator) || (closeToo && Is(next, T::kClose)));
}

// The address a cell-reference token names for the formula's origin.
SSCoord CellAddress(SSCompileState* cs, int at) {
  // Undoes the origin subtraction made when the reference was read. For a formula in C5 (column 2,
  // row 4), B3 is stored as column -1, row -2 and comes back as column 1, row 2.
  const auto* c = reinterpret_cast<const SSCellRefTok*>(cs->main[static_cast<size_t>(at)]);
  auto part = [](int16_t value, int16_t isAbs, int32_t origin) {
    return isAbs ? value : static_cast<int16_t>(value + origin);
  };
  SSCoord a{};
  a.column = part(c->column, c->columnAbs, cs->originColumn);
  a.row = c->rowAbs ? c->row : c->row + cs->originRow;
  a.sheet = part(c->sheet, c->sheetAbs, cs->originSheet);
  return a;
}

bool CellExists(SSCompileState* cs, int at) {
  const SSCoord a = CellAddress(cs, at);
  return GetCell(cs->ctx, a.column, a.row, a.sheet) != 0;
}

// A cell PREDICT reads its values from is made empty-but-present when
// missing, so the call has a cell to fill.
void AssureCell(SSCompileState* cs, int at) {
  // A cell that is already there keeps its content.
  if (CellExists(cs, at)) return;
  const SSCoord a = CellAddress(cs, at);
  PutCell(cs->ctx, kPutNoCheck, &a, Kind(SSCellKind::kEmpty), 0.0, 0, 0, 0);
}

// Tokens other than a cell reference or a range name are left alone. VfyArgs stores 2 for GOAL's
// third argument and for the cells PREDICT takes in pairs, and 1 for the others it marks.
void SetByRef(SSCompileState* cs, int at, int16_t word) {
  SSToken* t = cs->main[static_cast<size_t>(at)];
  if (Is(t, T::kCellRef)) reinterpret_cast<SSCellRefTok*>(t)->byRef = word;
  if (Is(t, T::kRangeName)) reinterpret_cast<SSNameTok*>(t)->byRef = word;
}

}  // namespace

// Needs the "(" directly after the function, so it must run before that call's frame is inserted.
// In F(A1,B2) with func 0, argument 0 is at index 2 and argument 1 at index 4. The result is -1
// when the call has no parentheses or too few arguments.
int LcArg(SSCompileState* cs, int func, int n) {
  const auto& m = cs->main;
  const int size = static_cast<int>(m.size());
  if (func + 1 >= size || !Is(m[static_cast<size_t>(func + 1)], T::kOpen)) return -1;
  int j = func + 2;
  for (int k = 0; k < n; ++j) {
    if (j >= size || Is(m[static_cast<size_t>(j)], T::kClose)) return -1;
    if (Is(m[static_cast<size_t>(j)], T::kSeparator)) ++k;
  }
  if (j >= size || Is(m[static_cast<size_t>(j)], T::kClose)) return -1;
  return j;
}

// Has to run before the other passes, which look at neighbouring tokens and would trip over a
// blank between them. Tokens keep their ordinals, so their place in the text is not lost.
void SpaceOut(SSCompileState* cs) {
  std::vector<SSToken*> rest;
  rest.reserve(cs->main.size());
  for (SSToken* t : cs->main) {
    if (Is(t, T::kBlank) || Is(t, T::kComment)) {
      cs->kept.push_back(t);
    } else {
      rest.push_back(t);
    }
  }
  cs->main.swap(rest);
}

// Checks the shape of the arguments of a few builtins and marks some of them through SetByRef;
// other functions pass untouched. Errors raised here carry text offset 0, not the place of the
// argument.
void VfyArgs(SSCompileState* cs, int index) {
  const int row = RowOf(cs->main[static_cast<size_t>(index)]);
  if (row < 0) return;
  const Rows& r = R();
  const int size = static_cast<int>(cs->main.size());
  if (row == r.isna || row == r.isblank) {
    const int a = LcArg(cs, index, 0);
    // The ")" must follow the reference at once, which also rules out a second argument.
    const bool ok = a >= 0 && a + 1 < size && Is(cs->main[static_cast<size_t>(a)], T::kCellRef) &&
                    Is(cs->main[static_cast<size_t>(a + 1)], T::kClose);
    if (!ok) cs->Fail(row == r.isna ? cmsg::kIsnaArg : cmsg::kIsblankArg, 0);
    SetByRef(cs, a, 1);
  } else if (row == r.row || row == r.column) {
    // OperSyntax would refuse this empty first argument as a misplaced separator; testing here
    // gives it a message of its own. ROW and ROW() pass.
    if (index + 2 < size && Is(cs->main[static_cast<size_t>(index + 1)], T::kOpen) &&
        Is(cs->main[static_cast<size_t>(index + 2)], T::kSeparator)) {
      cs->Fail(cmsg::kRowColumnArgs, 0);
    }
  } else if (row == r.offset) {
    // No shape is refused for OFFSET; a first argument that is neither a single cell nor starts
    // with a range name just stays unmarked.
    const int a = LcArg(cs, index, 0);
    if (a >= 0 &&
        (IsSingleCell(cs, a, true) || Is(cs->main[static_cast<size_t>(a)], T::kRangeName)))
      SetByRef(cs, a, 1);
  } else if (row == r.linearfit || row == r.logfit || row == r.trend || row == r.growth) {
    // Files of old revisions held other shapes here; the file reader is trusted.
    if (cs->ctx->fileReading) return;
    const int a = LcArg(cs, index, 0);
    const bool ok = a >= 0 && a + 1 < size &&
                    (Is(cs->main[static_cast<size_t>(a)], T::kRange) ||
                     Is(cs->main[static_cast<size_t>(a)], T::kRangeName));
    if (!ok) cs->Fail(cmsg::kFitNeedsRange, 0);
    if (row == r.trend || row == r.growth) {
      // The third argument is optional: when it is missing, LcArg gives -1 and nothing is marked.
      const int c = LcArg(cs, index, 2);
      if (IsSingleCell(cs, c, true)) SetByRef(cs, c, 1);
    }
  } else if (row == r.goal) {
    const int a = LcArg(cs, index, 0);
    if (!IsSingleCell(cs, a, false)) cs->Fail(cmsg::kGoalArg0, 0);
    SetByRef(cs, a, 1);
    const int c = LcArg(cs, index, 2);
    if (!IsSingleCell(cs, c, true)) cs->Fail(cmsg::kGoalArg2, 0);
    SetByRef(cs, c, 2);
    // The third argument must name an existing cell, except while a file is being read.
    if (!cs->ctx->fileReading && !CellExists(cs, c)) cs->Fail(cmsg::kGoalCell, 0);
  } else if (row == r.predict) {
    const int a = LcArg(cs, index, 0);
    if (!IsSingleCell(cs, a, false)) cs->Fail(cmsg::kPredictArgs, 0);
    SetByRef(cs, a, 1);
    int pairs = 0;
    // Takes arguments 1, 3, 5 and so on while each is a single cell with another argument after
    // it. PREDICT(A1,B1,C1,D1,E1) marks B1 and D1 and counts two pairs; PREDICT(A1,B1) counts none
    // and is refused.
    for (int n = 1;; n += 2) {
      const int c = LcArg(cs, index, n);
      if (!IsSingleCell(cs, c, false)) break;
      SetByRef(cs, c, 2);
      AssureCell(cs, c);
      ++pairs;
    }
    if (pairs == 0) cs->Fail(cmsg::kPredictArgs, 0);
  }
}

// Inserts a frame token after each function, including those without parentheses, so that later
// passes can match frames with functions. The result is 1 when a macro function occurs, otherwise
// 0.
uint16_t FuncFlagger(SSCompileState* cs) {
  uint16_t flags = 0;
  const Rows& r = R();
  for (size_t i = 0; i < cs->main.size(); ++i) {
    SSToken* t = cs->main[i];
    if (!Is(t, T::kFunction)) continue;
    const int row = RowOf(t);
    if (row >= 0 && row < kBuiltinRows && BuiltinKind(Zbuiltins[row].flags) == kKindMacro)
      flags = 1;
    // Must come before the insertion below, since the argument checks expect "(" right after the
    // function. Nested calls stand further on and have no frames yet either.
    VfyArgs(cs, static_cast<int>(i));
    T type = T::kFrame;
    if (row == r.iff) type = T::kIfFrame;
    if (row == r.row || row == r.column || row == r.sheet || row == r.reference)
      type = T::kRefFrame;
    cs->main.insert(cs->main.begin() + static_cast<std::ptrdiff_t>(i + 1), SynthTok(cs, type));
    // Steps over the frame just inserted.
    ++i;
  }
  return flags;
}

}  // namespace gridwork
