// The name commands as a macro issues them (MoxbSSCall through a registered
// macro function): a fresh name for the base "n" while "n1" to "n5000" are
// defined, and the sorted list of 10,000 names.
#include <benchmark/benchmark.h>

#include <string>

#include "../../tests/support/macro_command.h"
#include "commands/mox_dispatch.h"
#include "formula/names/named_ranges.h"
#include "host/interpreter.h"
#include "host/macro_values.h"
#include "host/tasks.h"
#include "model/instance_registry.h"
#include "model/ss_context.h"
#include "shell/instance_life.h"

namespace gridwork {
namespace {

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
    MoxRegisterFunction("SS_CALL_NAME_BENCH", &gwtest::SheetCallEntry);
  }
  MoxData Call(int32_t code, MoxData argument) {
    MoxData out = 0;
    gwtest::SendMacroCommand("SS_CALL_NAME_BENCH", DezoUIDPid(task), code, {argument}, &out);
    return out;
  }
  // Straight into the name list: "n" and "n1" are shorter than a typed
  // name may be, but a file may hold them.
  void Enter(const std::string& name, int row) {
    SSRelRange range{};
    range.firstRow = range.secondRow = row;
    range.firstColumnAbs = range.firstRowAbs = range.firstSheetAbs = 1;
    range.secondColumnAbs = range.secondRowAbs = range.secondSheetAbs = 1;
    RedefName(ctx, NameGen(ctx, name.c_str(), 1), &range);
  }
  void Define(const std::string& name, int row) {
    MoxData a = WqMakeArray(0);
    a = WqAddStrToArray(a, 0, name.c_str());
    a = WqAddStrToArray(a, 1, ("$A$" + std::to_string(row + 1)).c_str());
    WqFreeData(Call(1160, a));
    WqFreeData(a);
  }
};

void BM_FreshNameAmong5000Suffixes(benchmark::State& state) {
  static Sheet* s = [] {
    auto* sheet = new Sheet("fresh-name-bench");
    sheet->Enter("n", 0);
    for (int k = 1; k <= 5000; ++k) sheet->Enter("n" + std::to_string(k), k);
    return sheet;
  }();
  MoxData base = WqAddStrToArray(WqMakeArray(0), 0, "n");
  for (auto _ : state) WqFreeData(s->Call(1189, base));
  WqFreeData(base);
}
BENCHMARK(BM_FreshNameAmong5000Suffixes)->Unit(benchmark::kMillisecond);

void BM_ListOf10000Names(benchmark::State& state) {
  static Sheet* s = [] {
    auto* sheet = new Sheet("name-list-bench");
    for (int k = 0; k < 10000; ++k) sheet->Define("name" + std::to_string(k * 7919 % 10000), k);
    return sheet;
  }();
  MoxData all = WqAddIntToArray(WqMakeArray(0), 0, 0);
  for (auto _ : state) WqFreeData(s->Call(1011, all));
  WqFreeData(all);
}
BENCHMARK(BM_ListOf10000Names)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gridwork
