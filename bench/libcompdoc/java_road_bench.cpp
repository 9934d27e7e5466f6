// The whole filter road as a user starts it: the slideconv front end (a JVM
// with the project's oleFilter, the driver, the summary and the presentation
// filter) on the 30-slide deck, JVM start included. The target is under
// 250 ms.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

extern char** environ;

namespace {

void BM_SlideconvToolDeck30(benchmark::State& state) {
  const std::string deck = std::string(GW_SOURCE_DIR) + "/tests/libslideconv/fixtures/deck30.ppt";
  const std::string out = "/tmp/compdoc_road_bench_" + std::to_string(getpid()) + ".gr";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  for (auto _ : state) {
    char* argv[] = {const_cast<char*>(SLIDECONV_TOOL), const_cast<char*>(deck.c_str()),
                    const_cast<char*>(out.c_str()), nullptr};
    pid_t pid = 0;
    int status = 0;
    if (posix_spawn(&pid, SLIDECONV_TOOL, &actions, nullptr, argv, environ) != 0 ||
        waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
      state.SkipWithError("slideconv failed");
  }
  posix_spawn_file_actions_destroy(&actions);
  unlink(out.c_str());
}
BENCHMARK(BM_SlideconvToolDeck30)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
