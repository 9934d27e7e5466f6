// The document-state commands as a macro issues them (MoxbSSCall through a
// registered macro function): the status block over 100,000 cells, which
// recomputes the used area each time; switching type conversion over
// 100,000 formulas against marking them and recalculating alone; and a
// spelling walk (operation 1 until "END") over 1,000 texts among 100,000
// numbers.
#include <benchmark/benchmark.h>

#include <string>

#include "../../tests/support/macro_command.h"
#include "commands/mox_dispatch.h"
#include "formula/recalc/recalc.h"
#include "host/interpreter.h"
#include "host/macro_values.h"
#include "host/tasks.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/instance_registry.h"
#include "model/shared_strings.h"
#include "model/ss_context.h"
#include "model/window_record.h"
#include "shell/instance_life.h"

namespace gridwork {
namespace {

// One sheet instance with its own host task. Number and Text write straight to the cell store,
// while Call and Type go through the registered macro function. The benchmarks keep their sheets
// in static pointers and never delete them, so repeated runs reuse the filled cells.
struct Sheet {
  TaskId task = 0;
  int32_t uid = 0;
  SSContext* ctx = nullptr;

  explicit Sheet(const char* name) {
    task = WqHostStart(name);
    TaskInfo[task].app_type = WQ_APP_SPREADSHEET;
    uid = SSCreateSSX(task, 1);
    SSGetSSXFromUid(uid, &ctx);
    WqSetTaskSSXData(task, uid, &::WqFreeSSXbyPID, &::WqGetPIDfromSSX);
    MoxRegisterFunction("SS_CALL_BENCH", &gwtest::SheetCallEntry);
    ctx->docGlobals->calcMode = 0;
  }
  // [instance, uid, code, argument]; the result, which the caller frees.
  MoxData Call(int32_t code, MoxData argument = 0) {
    MoxData out = 0;
    // Zero stands for no argument, and the command then gets an empty list. The argument stays the
    // caller's to free, as Type does after its call.
    if (argument != 0)
      gwtest::SendMacroCommand("SS_CALL_BENCH", DezoUIDPid(task), code, {argument}, &out);
    else
      gwtest::SendMacroCommand("SS_CALL_BENCH", DezoUIDPid(task), code, {}, &out);
    return out;
  }
  // Row and column count from 0, so (0, 0) is A1. Kind 200 carries its value in the double.
  void Number(int row, int column, double value) {
    const SSCoord a{row, static_cast<int16_t>(column), 0};
    PutCell(ctx, kPutNoCheck, &a, 200, value, 0, 0, 0);
  }
  // Kind 201 leaves the double at 0.0 and passes the shared string's id in the integer after it.
  void Text(int row, int column, const char* text) {
    const SSCoord a{row, static_cast<int16_t>(column), 0};
    PutCell(ctx, kPutNoCheck, &a, 201, 0.0, static_cast<int32_t>(mkshared(ctx, text)), 0, 0);
  }
  // Command 1036 takes [cell, text], for example "A:B1" and "=A1*2".
  void Type(const std::string& cell, const std::string& text) {
    MoxData a = WqAddStrToArray(WqAddStrToArray(WqMakeArray(0), 0, cell.c_str()), 1, text.c_str());
    WqFreeData(Call(1036, a));
    WqFreeData(a);
  }
};

void BM_Status1001Over100000Cells(benchmark::State& state) {
  static Sheet* s = [] {
    auto* sheet = new Sheet("status-bench");
    for (int r = 0; r < 1000; ++r)
      for (int c = 0; c < 100; ++c) sheet->Number(r, c, r + c);
    return sheet;
  }();
  // Freeing the status block is part of the time measured.
  for (auto _ : state) WqFreeData(s->Call(1001));
}
BENCHMARK(BM_Status1001Over100000Cells)->Unit(benchmark::kMillisecond);

// 25,000 rows of one number and four formulas that read it.
Sheet* FormulaSheet() {
  static Sheet* s = [] {
    auto* sheet = new Sheet("conversion-bench");
    // Row r = 0 puts 0 in A1 and "=A1*2" in B1 to E1; 25,000 such rows make the 100,000 formulas.
    for (int r = 0; r < 25000; ++r) {
      sheet->Number(r, 0, r);
      const std::string a = "A" + std::to_string(r + 1);
      for (const char* column : {"B", "C", "D", "E"})
        sheet->Type(std::string("A:") + column + std::to_string(r + 1), "=" + a + "*2");
    }
    return sheet;
  }();
  return s;
}

void BM_TypeConversionSwitch100000Formulas(benchmark::State& state) {
  Sheet* s = FormulaSheet();
  bool on = false;
  for (auto _ : state) {
    // Flipped on each pass, so that within a run every call asks for the opposite of the one
    // before.
    on = !on;
    // Element 9 of the 16 carries the switch.
    MoxData options = WqAddIntToArray(WqMakeArray(16), 9, on ? 1 : 0);
    WqFreeData(s->Call(1261, options));
    WqFreeData(options);
  }
}
BENCHMARK(BM_TypeConversionSwitch100000Formulas)->Unit(benchmark::kMillisecond);

// The baseline for the conversion switch, on the same sheet but called directly, without the macro
// command. Tagging comes first so that each pass has all formulas to recalculate.
void BM_ObsTagAllAndReCalc100000Formulas(benchmark::State& state) {
  Sheet* s = FormulaSheet();
  for (auto _ : state) {
    ObsTagAll(s->ctx);
    ReCalc(s->ctx);
  }
}
BENCHMARK(BM_ObsTagAllAndReCalc100000Formulas)->Unit(benchmark::kMillisecond);

void BM_SpellWalk1000TextsAmong100000Numbers(benchmark::State& state) {
  static Sheet* s = [] {
    auto* sheet = new Sheet("spell-bench");
    for (int r = 0; r < 1000; ++r) {
      for (int c = 0; c < 100; ++c) sheet->Number(r, c, r + c);
      // Column 100 is CW, just past the numbers in 0 to 99, so the walk passes 100 numbers before
      // each text.
      sheet->Text(r, 100, "word");
    }
    return sheet;
  }();
  int found = 0;
  for (auto _ : state) {
    std::string cell = "A:A1";
    // Reset on each pass, so the counter reports a single walk and not the sum of them.
    found = 0;
    for (;;) {
      MoxData args = WqAddIntToArray(WqMakeArray(0), 0, 1);
      args = WqAddStrToArray(args, 1, cell.c_str());
      MoxData out = s->Call(1314, args);
      // The reply is [text, cell]. Both are copied into strings before the array that holds them
      // is freed, and the cell becomes the start of the next step.
      const std::string text = WqStrPtrFromArray(out, 0);
      cell = WqStrPtrFromArray(out, 1);
      WqFreeData(out);
      WqFreeData(args);
      // An empty text ends the walk as well, so a reply without one cannot keep the loop running.
      if (text == "END" || text.empty()) break;
      ++found;
    }
  }
  state.counters["texts"] = found;
}
BENCHMARK(BM_SpellWalk1000TextsAmong100000Numbers)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gridwork
