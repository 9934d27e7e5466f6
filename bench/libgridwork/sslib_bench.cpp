// The macro library's cost over the sheet's command entry: a macro loop of
// 100,000 SS_GET_CELL_VALUE@ calls against the same loop sending the cell
// command straight through MoxbSSCall, on a sheet task of the committed
// budget; and a modal dialog of 20 controls from its start until it is
// mapped and painted (needs the window tests' X server, GW_X11_FIXTURE_DIR).
#include <X11/keysym.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../../tests/support/x11_fixture.h"
#include "compiler.h"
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

// Serves as the macros' N and as the item count per iteration, so the reported rate is in cell
// calls.
constexpr int kCalls = 100000;

// Both loops read the same cell and differ only in the route. The straight one evaluates its
// nested array, MACRO_SHEET_TASK@() included, on every pass, so that cost is part of its figure.
const char* const kLoops = R"(module sslibbench "pgms/bench/sslibbench"
function THROUGH_LIBRARY$(N)
  local I, V
  for I = 1 to N
    V = SS_GET_CELL_VALUE@(1, 1, 0)
  end
  return V
end

function STRAIGHT$(N)
  local I, V
  for I = 1 to N
    V = MOXBSSCALL([null, MACRO_SHEET_TASK@(), 1000, [1, 1, 0], 1])
  end
  return V
end
)";

// The static keeps the first outcome: later callers neither start the host again nor retry a
// failed start.
bool HostStarted() {
  static const bool started = WqHostStart("sslib-bench") != 0;
  return started;
}

// Each failing step returns early and leaves ready false, which Loop turns into a skipped
// benchmark.
struct Sheet {
  bool ready = false;
  // Keeps the compiled module's memory for as long as the Sheet lives, since MoxInstallModule is
  // given a pointer to its header.
  std::vector<std::unique_ptr<moxc::MemoryImage>> images;
  Sheet() {
    if (!HostStarted()) return;
    const WqShlibFunc* table = SSGetExportTable();
    WqSetModuleExports(WQ_APP_SPREADSHEET, table);
    WqAddSuiteLibrary("libgridwork", table);
    if (SSMoxInstall() != 0) return;
    images.push_back(
        std::make_unique<moxc::MemoryImage>(moxc::CompileSource({"bench.mox", kLoops}, {})));
    const void* headers[] = {images.back()->header()};
    if (MoxInstallModule(1, headers) != 0) return;
    // Static because argv carries only a pointer to the text, and the sheet task runs on after
    // this constructor returns.
    static std::string path = std::string(GW_SOURCE_DIR) + "/examples/budget.ms";
    const char* argv[] = {"gridwork", "-f", path.c_str(), nullptr};
    auto entry = reinterpret_cast<WqTaskEntry>(WqFindExport(table, "SSruzudid"));
    const TaskId task = WqStartTask("bench-sheet", entry, 3, argv, WQ_APP_SPREADSHEET);
    if (task == 0 || !hosttest::WaitTaskReady(task, 20000)) return;
    // Needs the id of the running task, so it comes last; the straight loop asks for this sheet
    // through MACRO_SHEET_TASK@().
    MoxbSetMacroSheet(DezoUIDPid(task));
    ready = true;
  }
};

// Built on first use and shared by both loop benchmarks, so they run against one sheet task. A
// failed setup is not tried again.
Sheet& TheSheet() {
  static Sheet sheet;
  return sheet;
}

void Loop(benchmark::State& state, const char* macro) {
  if (!TheSheet().ready) return state.SkipWithError("no sheet task");
  for (auto _ : state) {
    MoxData result = 0;
    const int32_t status = MoxCallByName(macro, &result, 1, WqMakeIntData(kCalls));
    if (status != 0) return state.SkipWithError("the loop failed");
    WqFreeData(result);
  }
  state.SetItemsProcessed(state.iterations() * kCalls);
}

void BM_CellValueThroughTheLibrary(benchmark::State& state) { Loop(state, "through_library$"); }
void BM_CellValueStraightThroughMoxbSSCall(benchmark::State& state) { Loop(state, "straight$"); }
BENCHMARK(BM_CellValueThroughTheLibrary)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_CellValueStraightThroughMoxbSSCall)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A box of 20 controls: labels, fields, toggles, a scale, options and buttons.
void DialogTask(int, char**) {
  MoxData box = 0, name = WqMakeStrData(-1, "bench20");
  // The name matches bench20.dlg, which BM_Dialog20MapsAndPaints writes to the directory it puts
  // in WQ_DIALOG_DIR. The box exists, and is freed, only if this call succeeds.
  if (MoxCallByName("STD_DIALOG$", &box, 1, name) == 0) {
    MoxData result = 0;
    MoxCallByName("DB_DISPLAY@", &result, 1, box);
    WqFreeData(result);
    WqFreeData(box);
  }
  WqFreeData(name);
}

void BM_Dialog20MapsAndPaints(benchmark::State& state) {
  // A second connection to the server, used for sending the Escape key.
  Display* test = gwtest::OpenFixtureDisplay();
  if (!test) return state.SkipWithError("no X server (GW_X11_FIXTURE_DIR)");
  if (!HostStarted() || !WqXOpenDisplay()) return state.SkipWithError("no host display");
  const std::string dir = std::filesystem::temp_directory_path() / "sslib-bench-dialogs";
  std::filesystem::create_directories(dir);
  {
    // The stream lives in its own block so that the file is flushed and closed before a dialog
    // task reads it.
    std::ofstream out(dir + "/bench20.dlg");
    out << "title \"Twenty\"\n";
    // Five labels, five fields and five toggles, then scale, options, radio and two buttons: 15 +
    // 5 = 20 controls.
    for (int i = 0; i < 5; ++i) out << "label l" << i << " \"A line of text number " << i << "\"\n";
    for (int i = 0; i < 5; ++i) out << "field f" << i << " \"Field " << i << "\" \"value\"\n";
    for (int i = 0; i < 5; ++i) out << "toggle t" << i << " \"Toggle " << i << "\" 1\n";
    out << "scale s \"Zoom\" 10 400 100\noptions o \"Kind\" \"one|two|three\"\n";
    out << "radio r \"Way\" \"left|right\"\nbutton ok \"OK\" default\nbutton cancel \"Cancel\" "
           "cancel\n";
  }
  ::setenv("WQ_DIALOG_DIR", dir.c_str(), 1);
  for (auto _ : state) {
    // Read before the task starts, so that even a paint that comes at once counts as new in
    // WaitForDialogPaint.
    const uint64_t before = hosttest::DialogPaints();
    const char* argv[] = {"dialog", nullptr};
    const auto start = std::chrono::steady_clock::now();
    const TaskId task = WqStartTask("bench-dialog", &DialogTask, 1, argv, 0);
    const unsigned long window = hosttest::WaitForDialogPaint(before, 10000);
    const auto end = std::chrono::steady_clock::now();
    if (!window) return state.SkipWithError("the dialog did not paint");
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    // The end time is already taken, so closing is not measured. Waiting for the task to end keeps
    // this dialog out of the next iteration.
    gwtest::PressKey(test, XK_Escape);
    hosttest::WaitTaskEnded(task, 10000);
  }
  ::unsetenv("WQ_DIALOG_DIR");
  XCloseDisplay(test);
}
// UseManualTime makes the library report the time given to SetIterationTime instead of its own,
// which would include the closing.
BENCHMARK(BM_Dialog20MapsAndPaints)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
