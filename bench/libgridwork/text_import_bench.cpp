// Delimited import of a file of 32,000 rows (the sheet's row limit stops a
// longer file) by 10 columns: five numbers and five quoted texts per row,
// as a CSV writer writes them. Counter: MB/s of file text.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "files/text_import.h"
#include "host/tasks.h"
#include "model/instance_registry.h"
#include "model/ss_context.h"
#include "shell/instance_life.h"

namespace gridwork {
namespace {

// Writes the input to a new temporary file; the caller removes it.
std::string MakeInput() {
  char name[] = "/tmp/gwimportbenchXXXXXX";
  const int fd = mkstemp(name);
  if (fd < 0) return {};
  close(fd);
  std::ofstream out(name, std::ios::binary);
  for (int row = 0; row < 32000; ++row) {
    for (int col = 0; col < 10; ++col) {
      if (col > 0) out << ',';
      if (col % 2 == 0)
        out << row * 10 + col << ".25";
      else
        out << "\"text " << col << ", row " << row << '"';
    }
    out << "\r\n";
  }
  return name;
}

void BM_ImportDelimited(benchmark::State& state) {
  const std::string path = MakeInput();
  const TaskId task = WqHostStart("import-bench");
  TaskInfo[task].app_type = WQ_APP_SPREADSHEET;
  int64_t bytes = 0;
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  const int64_t size = in.tellg();
  for (auto _ : state) {
    state.PauseTiming();
    const int32_t uid = SSCreateSSX(task, 1);
    SSContext* ctx = nullptr;
    SSGetSSXFromUid(uid, &ctx);
    state.ResumeTiming();
    ImportDelimited(ctx, path.c_str(), 1, 0, ",", "\"", 0);
    state.PauseTiming();
    SSFreeSSXbyUID(uid);
    state.ResumeTiming();
    bytes += size;
  }
  std::remove(path.c_str());
  state.counters["MB/s"] =
      benchmark::Counter(static_cast<double>(bytes) / 1e6, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ImportDelimited)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace gridwork
