// Timed work and the database extract: a unique extract of 30,000 records
// (many repeated) to a one-row output, and the CPU a sheet task's loop uses
// while only a timer item is pending (its waits and wake-ups until the item
// is served, against the real clock).
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <time.h>

#include <string>

#include "formula/compiler/vocabulary.h"
#include "formula/recalc/timer_list.h"
#include "host/tasks.h"
#include "interaction/timed_activities.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/shared_strings.h"
#include "model/ss_context.h"
#include "restructure/db_extract.h"
#include "shell/context_init.h"
#include "state/interaction_state.h"

namespace gridwork {
namespace {

constexpr int kRecords = 30000;

void put(SSContext* ctx, int column, int row, const std::string& text) {
  const SSCoord a{row, static_cast<int16_t>(column), 0};
  PutCell(ctx, kPutNoCheck, &a, 201, 0.0, static_cast<int32_t>(mkshared(ctx, text.c_str())), 0, 0);
}
void put(SSContext* ctx, int column, int row, double value) {
  const SSCoord a{row, static_cast<int16_t>(column), 0};
  PutCell(ctx, kPutNoCheck, &a, 200, value, 0, 0, 0);
}

SSContext* database() {
  static SSContext* ctx = [] {
    SSContext* c = initSS(WqHostStart("extract-bench"));
    getBlocks(c, 1, 1);
    c->docGlobals->calcMode = 0;
    put(c, 0, 0, "Name"), put(c, 1, 0, "Group"), put(c, 2, 0, "Value");
    uint32_t seed = 12345;
    auto next = [&] { return (seed = seed * 1103515245u + 12345u) >> 16; };
    for (int r = 1; r <= kRecords; ++r) {
      put(c, 0, r, "name " + std::to_string(next() % 40));
      put(c, 1, r, static_cast<double>(next() % 25));
      put(c, 2, r, static_cast<double>(next() % 2));
    }
    put(c, 5, 0, "Name"), put(c, 6, 0, "Group"), put(c, 7, 0, "Value");
    return c;
  }();
  return ctx;
}

void BM_UniqueExtract30000(benchmark::State& state) {
  SSContext* ctx = database();
  const SSRange db{0, kRecords, 0, 0, 2, 0};
  const SSRange out{0, 0, 5, 0, 7, 0};
  const SSRange last{1, kRecords, 5, 0, 7, 0};
  for (auto _ : state) benchmark::DoNotOptimize(DbExtract(ctx, &db, nullptr, &out, 0, 1, 1, &last));
}
BENCHMARK(BM_UniqueExtract30000)->Unit(benchmark::kMillisecond);

double seconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// One timer item due 0.5 s ahead, served by the loop's waits and timeouts;
// the counters give the loop's CPU share of the wall time and its wake-ups.
void BM_LoopWithOnlyATimerPending(benchmark::State& state) {
  static SSContext* ctx = initSS(WqHostStart("timer-bench"));
  double cpu = 0, wall = 0, wakeups = 0;
  for (auto _ : state) {
    SSCreateTimer(ctx, 0.5, 3, 0);
    const double cpu0 = seconds(CLOCK_PROCESS_CPUTIME_ID), wall0 = seconds(CLOCK_MONOTONIC);
    while (ctx->display.timers) {
      ssSetTimers(ctx);
      WqDelay(ctx->ui.waitTimeout);
      ctx->ui.waitTimeout = ssPerformTimedActivities(ctx);
      ++wakeups;
    }
    cpu += seconds(CLOCK_PROCESS_CPUTIME_ID) - cpu0;
    wall += seconds(CLOCK_MONOTONIC) - wall0;
  }
  state.counters["cpu_percent"] = wall > 0 ? 100.0 * cpu / wall : 0;
  state.counters["wakeups_per_timer"] = wakeups / static_cast<double>(state.iterations());
}
BENCHMARK(BM_LoopWithOnlyATimerPending)
    ->Iterations(4)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace gridwork
