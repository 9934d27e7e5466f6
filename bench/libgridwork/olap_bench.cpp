// The OLAP front end against the server stand-in: KD_SUBNM@ of a cached
// 1,000-element subset, 10,000 times through kd5sqv and the client's cache
// (the goal: within 1 s); a browser retrieval of a 200 x 50 view, all its
// values and all its formulas in chunks (the view's slice before it is laid
// into a sheet); and the saved 200 x 50 view laid into a sheet task, as
// values (KD_VIEW_DATA@, the goal: within 2 s) and as formulas
// (KD_VIEW_SLICE@, within 4 s).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// The stand-in server of the build tree.
#define GW_KD5SERVER GW_BINARY_DIR "/tools/kd5server/kd5server"
#include "../../tests/support/kd5_server_fixture.h"
#include "host/interpreter.h"
#include "host/suite_libs.h"
#include "host/tasks.h"
#include "host/testing/interpreter_testing.h"
#include "host/testing/prefs_testing.h"
#include "host/testing/tasks_testing.h"
#include "macros/mox_install.h"
#include "shell/export_table.h"

namespace {

MoxData S(const std::string& text) { return WqMakeStrData(-1, text.c_str()); }

// The test file's logins and cubes, a dimension Big of 1,000 elements with a subset of all of
// them, and a cube Wide of 200 x 50 cells with a value in each.
std::string BenchCubeFile(const std::string& dir) {
  std::ifstream in(gwtest::Kd5CubeFile());
  std::ostringstream text;
  text << in.rdbuf() << "\ndimension Big\n";
  std::string subset = "subset Big Every";
  for (int i = 1; i <= 1000; ++i) {
    text << "N e" << i << "\n";
    subset += " e" + std::to_string(i);
  }
  text << subset << "\ndimension Rows\n";
  for (int i = 1; i <= 200; ++i) text << "N r" << i << "\n";
  text << "dimension Cols\n";
  for (int i = 1; i <= 50; ++i) text << "N c" << i << "\n";
  text << "cube Wide Rows Cols\n";
  for (int r = 1; r <= 200; ++r)
    for (int c = 1; c <= 50; ++c) text << "value Wide r" << r << " c" << c << " " << r * c << "\n";
  const std::string path = dir + "/bench.cube";
  std::ofstream(path) << text.str();
  return path;
}

struct Session {
  Session() {
    char pattern[] = "/tmp/gw-kd5b-XXXXXX";
    dir = mkdtemp(pattern);
    server = std::make_unique<gwtest::Kd5Server>(BenchCubeFile(dir), dir, "Bench");
    hosttest::ResetInterpreter();
    SSMoxInstall();
    hosttest::SetPreferenceByName("kd5_admin_dir@", dir);
    MoxData r = 0;
    MoxData login[] = {S("Bench"), S("anna"), S("apple")};
    ok = MoxCallByName("KD_LOGIN@", &r, 3, login[0], login[1], login[2]) == 0;
    WqFreeData(r);
    for (MoxData v : login) WqFreeData(v);
  }
  ~Session() {
    MoxData r = 0;
    MoxCallByName("RT_STOP_ENGINE@", &r, 1, S("kd5gtwy"));
    MoxCallByName("KD_CLEAR_SUBSET_CACHES$", &r, 0);
    hosttest::SetPreferenceByName("kd5_admin_dir@", "");
    server.reset();
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }
  std::string dir;
  std::unique_ptr<gwtest::Kd5Server> server;
  bool ok = false;
};

void BM_SubsetElementFromTheCache(benchmark::State& state) {
  Session s;
  if (!s.ok) {
    state.SkipWithError("no login");
    return;
  }
  // The caller keeps its arguments: made once, freed at the end.
  const MoxData dim = S("Bench:Big"), subset = S("Every");
  std::vector<MoxData> index;
  for (int i = 1; i <= 1000; ++i) index.push_back(WqMakeIntData(i));
  MoxData r = 0;
  MoxCallByName("KD_SUBSIZ@", &r, 2, dim, subset);  // fills the cache
  WqFreeData(r);
  for (auto _ : state) {
    for (int i = 0; i < 10000; ++i) {
      if (MoxCallByName("KD_SUBNM@", &r, 3, dim, subset, index[i % 1000]) != 0) {
        state.SkipWithError("KD_SUBNM@ failed");
        break;
      }
      WqFreeData(r);
    }
  }
  for (MoxData v : index) WqFreeData(v);
  WqFreeData(dim);
  WqFreeData(subset);
}
BENCHMARK(BM_SubsetElementFromTheCache)->Unit(benchmark::kMillisecond);

// {ROWS, COLUMNS, UNALLOCD} of KD5_DIM_INFO$ records: Rows down, Cols across, every element.
MoxData Layout() {
  auto all = [](const char* dim) {
    MoxData subset = WqAddStrToArray(WqMakeArray(0), 0, "ALL");
    MoxData info = WqAddStrToArray(WqMakeArray(0), 0, dim);
    return WqWriteArray(info, 2, subset);
  };
  MoxData layout = WqMakeArray(0);
  layout = WqWriteArray(layout, 0, WqWriteArray(WqMakeArray(0), 0, all("Rows")));
  layout = WqWriteArray(layout, 1, WqWriteArray(WqMakeArray(0), 0, all("Cols")));
  return WqWriteArray(layout, 2, WqMakeArray(0));
}

void Browse(benchmark::State& state, const char* start, const char* next) {
  Session s;
  if (!s.ok) {
    state.SkipWithError("no login");
    return;
  }
  const MoxData cube = S("Bench:Wide"), layout = Layout();
  for (auto _ : state) {
    MoxData handle = 0, chunk = 0;
    if (MoxCallByName(start, &handle, 2, cube, layout) != 0) {
      state.SkipWithError("the retrieval did not start");
      break;
    }
    int rows = 0;
    for (;;) {
      if (MoxCallByName(next, &chunk, 1, handle) != 0) {
        state.SkipWithError("a chunk failed");
        break;
      }
      if (!WqIsArray(chunk)) break;
      rows += WqArraySize(WqArrayElement(chunk, 1));
      WqFreeData(chunk);
    }
    WqFreeData(chunk);
    MoxCallByName("KD_BROWSER_CANCEL_BROWSER_RETRIEVAL$", &chunk, 1, handle);
    WqFreeData(chunk);
    WqFreeData(handle);
    if (rows != 200) state.SkipWithError("not every row came");
  }
  WqFreeData(cube);
  WqFreeData(layout);
}

void BM_ViewValuesInChunks(benchmark::State& state) {
  Browse(state, "KD_BROWSER_DATA$", "KD_BROWSER_GET_NEXT_DATA_CHUNK$");
}
BENCHMARK(BM_ViewValuesInChunks)->Unit(benchmark::kMillisecond);

void BM_ViewFormulasInChunks(benchmark::State& state) {
  Browse(state, "KD_BROWSER_FORMULAS$", "KD_BROWSER_GET_NEXT_FORMULA_CHUNK$");
}
BENCHMARK(BM_ViewFormulasInChunks)->Unit(benchmark::kMillisecond);

// A sheet task of an empty document and the server stand-in, made once: the host's other
// benchmarks reset the interpreter, so each run installs the modules again.
struct ViewSheet {
  ViewSheet() {
    if (WqHostStart("olap-bench") == 0) return;
    char pattern[] = "/tmp/gw-kd5v-XXXXXX";
    dir = mkdtemp(pattern);
    std::filesystem::create_directory(dir + "/home");
    server = std::make_unique<gwtest::Kd5Server>(BenchCubeFile(dir), dir, "Bench");
    if (server->port() == 0) return;
    const std::string doc = dir + "/view.ms";
    std::ofstream(doc) << "*BEGIN SPREADSHEETS VERSION=441/430 ENCODING=7BIT\n"
                          "Spreadsheet Dump Rev 4.41 Line Length 80\n*END SPREADSHEETS\n";
    const WqShlibFunc* table = SSGetExportTable();
    WqSetModuleExports(WQ_APP_SPREADSHEET, table);
    const char* argv[] = {"gridwork", "-f", doc.c_str(), nullptr};
    auto entry = reinterpret_cast<WqTaskEntry>(WqFindExport(table, "SSruzudid"));
    const TaskId task = WqStartTask("olap-bench-sheet", entry, 3, argv, WQ_APP_SPREADSHEET);
    if (task == 0 || !hosttest::WaitTaskReady(task, 20000)) return;
    uid = DezoUIDPid(task);
    ready = true;
  }
  std::string dir;
  std::unique_ptr<gwtest::Kd5Server> server;
  int32_t uid = 0;
  bool ready = false;
};

ViewSheet& TheViewSheet() {
  static ViewSheet sheet;
  return sheet;
}

MoxData Names(std::initializer_list<const char*> names) {
  MoxData a = WqMakeArray(0);
  int32_t i = 0;
  for (const char* n : names) a = WqAddStrToArray(a, i++, n);
  return a;
}

// Calls by name with an argument array, which the call takes over; the status.
int32_t CallWith(const char* name, std::initializer_list<MoxData> args) {
  MoxData list = WqMakeArray(0), result = 0;
  int32_t i = 0;
  for (MoxData a : args) list = WqWriteArray(list, i++, a);
  const int32_t status = MoxCallByNameMoxArgArray(name, &result, list);
  WqFreeData(result);
  WqFreeData(list);
  return status;
}

void LayView(benchmark::State& state, const char* macro, bool formulas) {
  ViewSheet& v = TheViewSheet();
  if (!v.ready) return state.SkipWithError("no sheet task or server");
  hosttest::ResetInterpreter();
  WqSetModuleExports(WQ_APP_SPREADSHEET, SSGetExportTable());
  if (SSMoxInstall() != 0) return state.SkipWithError("the modules did not install");
  MoxbSetMacroSheet(v.uid);
  hosttest::SetPreferenceByName("kd5_admin_dir@", v.dir);
  hosttest::SetPreferenceByName("kd5_home_dir@", v.dir + "/home");
  if (CallWith("KD_LOGIN@", {S("Bench"), S("anna"), S("apple")}) != 0)
    return state.SkipWithError("no login");
  // Rows down, Cols across, every element, fixed with 2 places, borders and a minimum width.
  if (CallWith(
          "KD_VIEW_DEFINE@",
          {S("Bench:Wide"), S("Whole"), WqMakeIntData(0), WqMakeIntData(0), WqMakeIntData(1),
           WqMakeIntData(1), WqMakeIntData(17), WqMakeIntData(2), WqMakeIntData(8), WqMakeArray(0),
           Names({"Rows"}), Names({"Cols"}), S("Rows"), S("ALL"), S("Cols"), S("ALL")}) != 0)
    return state.SkipWithError("the view was not defined");
  for (auto _ : state) {
    const int32_t status =
        formulas ? CallWith(macro, {S("Bench:Wide"), S("Whole"), WqMakeIntData(v.uid), 0})
                 : CallWith(macro, {S("Bench:Wide"), S("Whole")});
    if (status != 0) return state.SkipWithError("the view was not laid");
  }
  CallWith("RT_STOP_ENGINE@", {S("kd5gtwy")});
  MoxbSetMacroSheet(0);
  hosttest::SetPreferenceByName("kd5_admin_dir@", "");
  hosttest::SetPreferenceByName("kd5_home_dir@", "");
}

void BM_ViewLaidIntoASheetAsValues(benchmark::State& state) {
  LayView(state, "KD_VIEW_DATA@", false);
}
BENCHMARK(BM_ViewLaidIntoASheetAsValues)->Unit(benchmark::kMillisecond);

void BM_ViewLaidIntoASheetAsFormulas(benchmark::State& state) {
  LayView(state, "KD_VIEW_SLICE@", true);
}
BENCHMARK(BM_ViewLaidIntoASheetAsFormulas)->Unit(benchmark::kMillisecond);

}  // namespace
