// The macro interpreter's costs: an empty module function called by name, a
// loop of integer additions and comparisons in macro code, the OLAP body
// KD5_FUNC_DBR$ with 17 arguments over a registered KD_DBR@, and compiling
// every module source of the libraries.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "compiler.h"
#include "host/interpreter.h"
#include "host/modules.h"
#include "host/testing/interpreter_testing.h"

namespace {

// Compiles and installs a module for the rest of the process.
void Install(const moxc::CompiledModule& m) {
  // The images are kept until the process ends because the installed header belongs to its image.
  // Holding them by pointer keeps each image at its address when the vector grows.
  static std::vector<std::unique_ptr<moxc::MemoryImage>> kept;
  kept.push_back(std::make_unique<moxc::MemoryImage>(m));
  const void* headers[] = {kept.back()->header()};
  MoxInstallModule(1, headers);
}

void InstallText(const std::string& source) {
  Install(moxc::CompileSource({"bench.mox", source}, {}));
}

void BM_EmptyFunctionByName(benchmark::State& state) {
  hosttest::ResetInterpreter();
  InstallText("module empty \"p\"\nfunction EMPTY@()\nend\n");
  for (auto _ : state) {
    MoxData result = 0;
    benchmark::DoNotOptimize(MoxCallByName("empty@", &result, 0));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EmptyFunctionByName);

// N rounds of one comparison and two additions.
void BM_IntegerLoop(benchmark::State& state) {
  hosttest::ResetInterpreter();
  InstallText(
      "module loop \"p\"\nfunction LOOP@(N)\n local I, S\n I = 0\n S = 0\n while I < N\n  I = I + "
      "1\n"
      "  S = S + 2\n end\n return S\nend\n");
  const int32_t n = static_cast<int32_t>(state.range(0));
  MoxData count = WqMakeIntData(n);
  for (auto _ : state) {
    MoxData result = 0;
    // The source declares LOOP@ and the call says loop@, so the lookup has to ignore case for the
    // sum below to come out.
    MoxCallByName("loop@", &result, 1, count);
    // S gains 2 in each of the N rounds: 10,000,000 rounds give 20,000,000. An argument above
    // 1,073,741,823 would overflow the int32_t product.
    if (WqIntFromDataPtr(result) != 2 * n) state.SkipWithError("wrong sum");
    WqFreeData(result);
  }
  WqFreeData(count);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_IntegerLoop)->Arg(10000000)->Unit(benchmark::kMillisecond);

// Answers 125.0 only when 17 arguments arrive; a different count gives -1.0, which the benchmark's
// check reports as a wrong result.
MoxData StandInDbr(int32_t count, const MoxData*) {
  return WqMakeFloatData(count == 17 ? 125.0 : -1.0);
}

void BM_Kd5FuncDbr(benchmark::State& state) {
  hosttest::ResetInterpreter();
  Install(moxc::CompileFile(std::string(GW_SOURCE_DIR) + "/libgridwork/macros/kd5_func.mox", {}));
  MoxRegisterFunction("KD_DBR@", &StandInDbr);
  MoxData args = WqMakeArray(0);
  for (int i = 0; i < 17; ++i) args = WqAddStrToArray(args, i, i == 0 ? "Sales" : "East");
  for (auto _ : state) {
    MoxData result = 0;
    // The call passes one argument, the 17-element array, while StandInDbr counts 17: the macro
    // has to spread the elements out for the check below to hold.
    MoxCallByName("kd5_func_dbr$", &result, 1, args);
    if (WqFloatFromDataPtr(result) != 125.0) state.SkipWithError("wrong result");
    WqFreeData(result);
  }
  WqFreeData(args);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Kd5FuncDbr);

void BM_CompileAllSources(benchmark::State& state) {
  // The folders are walked before timing starts, so the loop measures compiling and writing
  // assembly. The walk does not enter subfolders.
  std::vector<std::string> sources;
  for (const char* dir : {"/libgridwork/macros", "/libmailpack/macros"})
    for (const auto& e : std::filesystem::directory_iterator(std::string(GW_SOURCE_DIR) + dir))
      if (e.path().extension() == ".mox") sources.push_back(e.path().string());
  const std::vector<std::string> includes{std::string(GW_SOURCE_DIR) + "/libgridwork/macros"};
  for (auto _ : state)
    for (const std::string& s : sources)
      benchmark::DoNotOptimize(moxc::WriteAssembly(moxc::CompileFile(s, includes)));
  // Items are source files, not passes over the list.
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(sources.size()));
}
BENCHMARK(BM_CompileAllSources)->Unit(benchmark::kMillisecond);

}  // namespace
