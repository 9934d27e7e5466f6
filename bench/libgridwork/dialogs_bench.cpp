// The sheet dialogs on a sheet task with a window (needs the window tests'
// X server, GW_X11_FIXTURE_DIR): the function browser "ssbltins", listing
// every built-in and add-in function, from its start until it is mapped and
// painted; and the spelling walk over 10,000 text cells against the word
// list, from the first cell to the end of the sheet.
#include <X11/keysym.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "../../tests/support/x11_fixture.h"
#include "host/interpreter.h"
#include "host/modules.h"
#include "host/suite_libs.h"
#include "host/tasks.h"
#include "host/testing/dialogs_testing.h"
#include "host/testing/tasks_testing.h"
#include "host/x11.h"
#include "macros/mox_install.h"
#include "shell/export_table.h"

namespace {

constexpr int kTextCells = 10000;

// A document of 10,000 text cells of known words, 100 rows of 100 columns.
std::string WordsDocument() {
  // The name is fixed, so a later run overwrites the same file.
  const std::string dir = std::filesystem::temp_directory_path() / "dialogs-bench";
  std::filesystem::create_directories(dir);
  const std::string path = dir + "/words.ms";
  std::ofstream out(path);
  out << "*BEGIN SPREADSHEETS VERSION=441/430 ENCODING=7BIT\n"
         "Spreadsheet Dump Rev 4.41 Line Length 80\n";
  const char* const kWords[] = {"the cat sat on the mat", "a quick brown fox", "jumps over it",
                                "every good boy"};
  // Entry 101, for example, is row 2, column 1: it writes A!B2 with kWords[1].
  for (int i = 0; i < kTextCells; ++i) {
    const int row = i / 100 + 1, col = i % 100;
    std::string name;
    // Column letters are built from the right, and the - 1 is there because the letters have no
    // zero digit. Column 27 gives B, then 27 / 26 - 1 = 0 gives A, so "AB"; the last column, 99,
    // gives "CV".
    for (int c = col;; c = c / 26 - 1) {
      name.insert(name.begin(), static_cast<char>('A' + c % 26));
      if (c < 26) break;
    }
    out << "('||) A!" << name << row << ": " << kWords[i % 4] << "\n";
  }
  out << "*END SPREADSHEETS\n";
  // The stream closes as the function returns, so the file is complete before the caller can pass
  // its name on.
  return path;
}

// Set once the sheet task is ready; the browser tasks read it to find their sheet.
int32_t gSheetUid = 0;

// The sheet task that both benchmarks share. Each step of the constructor depends on the ones
// before it, and a failure returns early with ready still false.
struct Sheet {
  bool ready = false;
  TaskId task = 0;
  Sheet() {
    // The fonts of the build's install folder.
    static std::string install = std::string(GW_BINARY_DIR) + "/install";
    // DezoMorvexDir keeps a pointer into install, which is static for that reason. A folder that
    // is already set is left alone.
    if (!DezoMorvexDir) DezoMorvexDir = install.data();
    if (WqHostStart("dialogs-bench") == 0 || !WqXOpenDisplay()) return;
    const WqShlibFunc* table = SSGetExportTable();
    WqSetModuleExports(WQ_APP_SPREADSHEET, table);
    WqAddSuiteLibrary("libgridwork", table);
    if (SSMoxInstall() != 0) return;
    // Static, so that the characters argv points to outlive this constructor.
    static const std::string path = WordsDocument();
    const char* argv[] = {"gridwork", "-f", path.c_str(), nullptr};
    auto entry = reinterpret_cast<WqTaskEntry>(WqFindExport(table, "SSruzudid"));
    task = WqStartTask("bench-sheet", entry, 3, argv, WQ_APP_SPREADSHEET);
    if (task == 0 || !hosttest::WaitTaskReady(task, 20000)) return;
    gSheetUid = DezoUIDPid(task);
    MoxbSetMacroSheet(gSheetUid);
    ready = true;
  }
};

// A null return means the benchmark has already been marked as skipped, so callers simply return.
// The display is opened on each call, but the sheet is started once: after a failed start, later
// calls skip too instead of trying again.
Sheet* TheSheet(benchmark::State& state, Display** test) {
  *test = gwtest::OpenFixtureDisplay();
  if (!*test) {
    state.SkipWithError("no X server (GW_X11_FIXTURE_DIR)");
    return nullptr;
  }
  static Sheet sheet;
  if (!sheet.ready) {
    state.SkipWithError("no sheet task");
    return nullptr;
  }
  return &sheet;
}

// Entry of the task that each pass starts. It selects the sheet for itself before it calls the
// dialog.
void BrowserTask(int, char**) {
  MoxbSetMacroSheet(gSheetUid);
  MoxData result = 0;
  MoxCallByName("ss_builtins_dlg@", &result, 0);
  WqFreeData(result);
}

void BM_FunctionBrowserMapsAndPaints(benchmark::State& state) {
  Display* test = nullptr;
  if (!TheSheet(state, &test)) return;
  for (auto _ : state) {
    // The count is read before the task starts, so even a very quick paint is seen as new.
    const uint64_t before = hosttest::DialogPaints();
    const char* argv[] = {"browser", nullptr};
    const auto start = std::chrono::steady_clock::now();
    const TaskId task = WqStartTask("bench-browser", &BrowserTask, 1, argv, 0);
    const unsigned long window = hosttest::WaitForDialogPaint(before, 10000);
    const auto end = std::chrono::steady_clock::now();
    if (!window) return state.SkipWithError("the browser did not paint");
    // Only the span from start to paint is reported; closing the dialog below costs the figure
    // nothing.
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    gwtest::PressKey(test, XK_Escape);
    // Waiting for the end keeps one pass's browser from overlapping the next, where a late paint
    // could be taken for the new dialog's.
    hosttest::WaitTaskEnded(task, 10000);
  }
}
BENCHMARK(BM_FunctionBrowserMapsAndPaints)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(10);

// One call walks the whole sheet from A:A1. A nonzero result means that it stopped at a word, so
// the run is abandoned: the item count below holds only for complete walks.
void BM_SpellingWalkOverTenThousandTextCells(benchmark::State& state) {
  Display* test = nullptr;
  if (!TheSheet(state, &test)) return;
  for (auto _ : state) {
    MoxData args = WqMakeArray(0);
    args = WqWriteArray(args, 0, 0);
    args = WqAddStrToArray(args, 1, "A:A1");
    MoxData result = 0;
    const int32_t status = MoxCallByNameMoxArgArray("ss_spell_check_next_celldata$", &result, args);
    WqFreeData(args);
    if (status != 0) return state.SkipWithError("the walk failed");
    if (result != 0) return state.SkipWithError("a known word was refused");
  }
  state.SetItemsProcessed(state.iterations() * kTextCells);
}
BENCHMARK(BM_SpellingWalkOverTenThousandTextCells)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
