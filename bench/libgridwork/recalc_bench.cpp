// Recalculation workloads at 10,000, 100,000 and 1,000,000 cells: full
// recalculation (every formula obsolete, ReCalc) and the recalculation
// after one input changes. Cells beyond the grid's 32,766 rows continue on
// the next sheet. "bytes/formula" is the heap growth of building the sheet
// (mallinfo2) over the formula cells, shared formula objects included;
// W1's "bytes/formula cell" is what the formula cells add to a sheet that
// holds their inputs already (their records, table entries, row growth,
// dependents and queue nodes).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <string>
#include <vector>

#include "formula/compiler/compiler.h"
#include "formula/compiler/vocabulary.h"
#include "formula/names/named_ranges.h"
#include "formula/recalc/dependency_grid.h"
#include "formula/recalc/recalc.h"
#include "formula/typed_input.h"
#include "host/tasks.h"
#include "model/cell_kinds.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/ss_context.h"
#include "shell/context_init.h"
#include "state/macro_state.h"

namespace gridwork {
namespace {

constexpr int kRowsPerSheet = 32000;

SSCoord nth(int i, int column) {
  return SSCoord{i % kRowsPerSheet, static_cast<int16_t>(column),
                 static_cast<int16_t>(i / kRowsPerSheet)};
}

std::string sheetPrefix(int sheet) {
  std::string s;
  if (sheet >= 26) s += char('A' + sheet / 26 - 1);
  s += char('A' + sheet % 26);
  return s + ":";
}

std::string ref(const SSCoord& a) {
  std::string col;
  if (a.column >= 26) col += char('A' + a.column / 26 - 1);
  col += char('A' + a.column % 26);
  return sheetPrefix(a.sheet) + col + std::to_string(a.row + 1);
}

struct Sheet {
  SSContext* ctx = nullptr;
  size_t before = 0;
  int formulas = 0;
  int cells = 0;
  double formulaCellBytes = 0;  // W1: what the formula cells alone add

  Sheet() {
    static TaskId task = WqHostStart("recalc-bench");
    before = mallinfo2().uordblks;
    ctx = initSS(task);
    getBlocks(ctx, 1, 1);
    ctx->argSeparator = ',';
    ctx->commentChar = ';';
    ctx->numFormat.decimal = '.';
    ctx->numFormat.thousands = ',';
  }
  ~Sheet() {
    ssFreeNameEntries(ctx);
    SSFreePlateGridMap(ctx);
    ssFreeSSXObj(ctx);
  }
  uint32_t number(const SSCoord& a, double v) {
    ++cells;
    return PutCell(ctx, kPutNoCheck, &a, 200, v, 0, 0, 1);
  }
  uint32_t formula(const SSCoord& a, const std::string& text) {
    std::vector<char> buffer(text.begin(), text.end());
    buffer.insert(buffer.begin(), '+');
    buffer.push_back('\0');
    int32_t msg = 0;
    int16_t pos = -1;
    const uint32_t f = GetExp(ctx, buffer.data(), a.column, a.row, a.sheet, &msg, &pos);
    if (f == 0) return 0;
    ++formulas;
    ++cells;
    return PutCell(ctx, kPutNoCheck, &a, 100, 0.0, static_cast<int32_t>(f), 0, 1);
  }
  double bytesPer(int count) const {
    return count ? double(mallinfo2().uordblks - before) / count : 0.0;
  }
};

void report(benchmark::State& state, const Sheet& s) {
  state.counters["bytes/formula"] = s.bytesPer(s.formulas);
  state.counters["bytes/cell"] = s.bytesPer(s.cells);
  state.counters["formulas"] = s.formulas;
  if (s.formulaCellBytes > 0) state.counters["bytes/formula cell"] = s.formulaCellBytes;
}

// Times a full recalculation of every formula (all marked obsolete first,
// untimed) and reports.
void runFull(benchmark::State& state, Sheet& s) {
  for (auto _ : state) {
    state.PauseTiming();
    ObsTagAll(s.ctx);
    state.ResumeTiming();
    ReCalc(s.ctx);
  }
  report(state, s);
}

// W1: A{i} numbers, B{i} = A{i}*2+1 (one shared compiled formula). The
// formula cells' own cost is the difference to a sheet of the numbers alone.
void buildIndependent(Sheet& s, int n) {
  {
    Sheet numbers;
    for (int i = 0; i < n; ++i) numbers.number(nth(i, 0), i);
    ReCalc(numbers.ctx);
    s.formulaCellBytes = -numbers.bytesPer(n);
  }
  s.before = mallinfo2().uordblks;
  for (int i = 0; i < n; ++i) {
    const SSCoord a = nth(i, 0);
    s.number(a, i);
    s.formula(nth(i, 1), ref(a) + "*2+1");
  }
  ReCalc(s.ctx);
  s.formulaCellBytes += s.bytesPer(n);
}

void BM_W1_IndependentFull(benchmark::State& state) {
  Sheet s;
  buildIndependent(s, static_cast<int>(state.range(0)));
  runFull(state, s);
}

void BM_W1_IndependentOneInput(benchmark::State& state) {
  Sheet s;
  const int n = static_cast<int>(state.range(0));
  buildIndependent(s, n);
  const SSCoord a = nth(n / 2, 0);
  double v = 0;
  for (auto _ : state) {
    s.number(a, ++v);
    ReCalc(s.ctx);
  }
  report(state, s);
}

// W2: A1 = 1, A{i} = A{i-1}+1 (across sheets past the grid's rows).
void buildChain(Sheet& s, int n) {
  s.number(nth(0, 0), 1);
  for (int i = 1; i < n; ++i) s.formula(nth(i, 0), ref(nth(i - 1, 0)) + "+1");
  ReCalc(s.ctx);
}

void BM_W2_ChainFull(benchmark::State& state) {
  Sheet s;
  buildChain(s, static_cast<int>(state.range(0)));
  runFull(state, s);
}

void BM_W2_ChainAfterFirstChanges(benchmark::State& state) {
  Sheet s;
  buildChain(s, static_cast<int>(state.range(0)));
  double v = 1;
  for (auto _ : state) {
    s.number(nth(0, 0), ++v);
    ReCalc(s.ctx);
  }
  report(state, s);
}

// W3: N numbers in column A, N/100 formulas =SUM over sliding windows of
// 1,000 cells (windows stay within one sheet).
void buildWindows(Sheet& s, int n) {
  for (int i = 0; i < n; ++i) s.number(nth(i, 0), i % 10);
  const int windows = n / 100;
  for (int k = 0; k < windows; ++k) {
    const int first = (k * 100) % kRowsPerSheet;
    const int sheet = (k * 100) / kRowsPerSheet;
    const int start = std::min(first, kRowsPerSheet - 1000);
    const SSCoord lo{start, 0, static_cast<int16_t>(sheet)};
    const SSCoord hi{start + 999, 0, static_cast<int16_t>(sheet)};
    s.formula(nth(k, 2), "SUM(" + ref(lo) + ".." + ref(hi) + ")");
  }
  ReCalc(s.ctx);
}

void BM_W3_WindowsFull(benchmark::State& state) {
  Sheet s;
  buildWindows(s, static_cast<int>(state.range(0)));
  runFull(state, s);
}

void BM_W3_WindowsOneInput(benchmark::State& state) {
  Sheet s;
  const int n = static_cast<int>(state.range(0));
  buildWindows(s, n);
  const SSCoord middle = nth(std::min(n, kRowsPerSheet) / 2, 0);
  double v = 0;
  for (auto _ : state) {
    s.number(middle, ++v);
    ReCalc(s.ctx);
  }
  report(state, s);
}

// W4: A{i} = i, B{i} = IF(A{i}>N/2, ROUND(A{i}*1.07,2), MOD(A{i},7)),
// C{i} = VLOOKUP(MOD(A{i},1000)+1, $E$1..$F$1000, 1, 0) into a 1,000-row
// table on the first sheet, E{j} = j, F{j} = j*j.
void buildLookups(Sheet& s, int n) {
  for (int j = 1; j <= 1000; ++j) {
    s.number(SSCoord{j - 1, 4, 0}, j);
    s.number(SSCoord{j - 1, 5, 0}, double(j) * j);
  }
  const std::string half = std::to_string(n / 2);
  for (int i = 1; i <= n; ++i) {
    const SSCoord a = nth(i - 1, 0);
    const std::string ai = ref(a);
    s.number(a, i);
    s.formula(nth(i - 1, 1),
              "IF(" + ai + ">" + half + ",ROUND(" + ai + "*1.07,2),MOD(" + ai + ",7))");
    s.formula(nth(i - 1, 2), "VLOOKUP(MOD(" + ai + ",1000)+1,$A:$E$1..$A:$F$1000,1,0)");
  }
  ReCalc(s.ctx);
}

void BM_W4_LookupsFull(benchmark::State& state) {
  Sheet s;
  buildLookups(s, static_cast<int>(state.range(0)));
  runFull(state, s);
}

// W5: one array formula over N cells: A{i} numbers, {=A1..A{N}*2} over
// B1..B{N}, the rows folded into blocks of 25,000 on successive sheets so
// that the block is one three-dimensional range. Compare with W1 at the same
// N: the same work done by N formulas of their own.
void BM_W5_ArrayFormulaFull(benchmark::State& state) {
  constexpr int kBlock = 25000;
  Sheet s;
  const int n = static_cast<int>(state.range(0));
  const int sheets = (n + kBlock - 1) / kBlock;
  const int rows = n < kBlock ? n : kBlock;
  for (int sheet = 0; sheet < sheets; ++sheet)
    for (int r = 0; r < rows; ++r)
      s.number(SSCoord{r, 0, static_cast<int16_t>(sheet)}, sheet * kBlock + r);
  const SSCoord lo{0, 0, 0}, hi{rows - 1, 0, static_cast<int16_t>(sheets - 1)};
  s.ctx->arrayFormulas.entryRange = SSRange{0, rows - 1, 1, 0, 1, static_cast<int16_t>(sheets - 1)};
  s.ctx->macro.docFlags |= docflag::kArrayEntry;
  s.ctx->docGlobals->calcMode = 0;
  const std::string text = "+" + ref(lo) + ".." + ref(hi) + "*2";
  if (LoadCell(s.ctx, text.c_str()) == 0) state.SkipWithError("the array formula was refused");
  s.ctx->macro.docFlags &= ~docflag::kArrayEntry;
  s.formulas = 1;
  runFull(state, s);
}

#define RECALC_SIZES ->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond)
BENCHMARK(BM_W1_IndependentFull) RECALC_SIZES;
BENCHMARK(BM_W1_IndependentOneInput) RECALC_SIZES;
BENCHMARK(BM_W2_ChainFull) RECALC_SIZES;
BENCHMARK(BM_W2_ChainAfterFirstChanges) RECALC_SIZES;
BENCHMARK(BM_W3_WindowsFull) RECALC_SIZES;
BENCHMARK(BM_W3_WindowsOneInput) RECALC_SIZES;
BENCHMARK(BM_W4_LookupsFull) RECALC_SIZES;
BENCHMARK(BM_W5_ArrayFormulaFull)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gridwork
