// Link mode reads a source only as far as its named ranges reach: a 2x2
// link to the top of a source of 1,000,000 cell lines costs what it costs
// on a source of 1,000 lines. Argument: the source's cell lines.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "files/splice_loader.h"
#include "host/tasks.h"
#include "model/instance_registry.h"
#include "model/ss_context.h"
#include "shell/instance_life.h"

namespace gridwork {
namespace {

// A source naming A1..B2 and holding that many cell lines in columns A and
// B, row after row and sheet after sheet; the caller removes it.
std::string MakeSource(int64_t lines) {
  char name[] = "/tmp/gwlinkbenchXXXXXX";
  const int fd = mkstemp(name);
  if (fd < 0) return {};
  close(fd);
  std::ofstream out(name, std::ios::binary);
  out << "*BEGIN SPREADSHEETS VERSION=441/430 ENCODING=7BIT\n"
         "Spreadsheet Dump Rev 4.41 Line Length 80\n"
         "Named Range, Name: .src. Coordinate: A:A1..A:B2\n";
  for (int64_t i = 0; i < lines; ++i) {
    const int64_t row = i / 2 % 32767 + 1;
    const int sheet = static_cast<int>(i / 2 / 32767);
    out << "(G||) " << static_cast<char>('A' + sheet % 26) << "!" << (i % 2 == 0 ? 'A' : 'B') << row
        << ": " << i << "\n";
  }
  out << "*END SPREADSHEETS\n";
  return name;
}

void BM_LinkLoad2x2(benchmark::State& state) {
  const std::string path = MakeSource(state.range(0));
  const TaskId task = WqHostStart("link-bench");
  TaskInfo[task].app_type = WQ_APP_SPREADSHEET;
  for (auto _ : state) {
    state.PauseTiming();
    const int32_t uid = SSCreateSSX(task, 1);
    SSContext* ctx = nullptr;
    SSGetSSXFromUid(uid, &ctx);
    SetFlag(ctx, ctxflag::kLinkLoad);
    state.ResumeTiming();
    SSLinkSortRecord rec{};
    rec.target = SSRange{4, 4, 3, 0, 3, 0};
    rec.sourceName = "src";
    char buffer[1026];
    std::snprintf(buffer, sizeof buffer, "%s", path.c_str());
    benchmark::DoNotOptimize(SplLoadWimbel(ctx, buffer, &rec, 1, 0, 1));
    state.PauseTiming();
    SSFreeSSXbyUID(uid);
    state.ResumeTiming();
  }
  std::remove(path.c_str());
}
BENCHMARK(BM_LinkLoad2x2)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gridwork
