// gridwork: the spreadsheet module's front end. `gridwork --dump <file>`
// starts the host stand-in, runs a sheet task on the document, recalculates
// it and prints one line per non-empty cell (address, then the value or
// text as displayed), then shuts the task down. Exit status 0 on success,
// else 1; a start-up error is printed with its number and text.
#include <cstdio>
#include <cstring>
#include <string>

#include "display/display_text.h"
#include "formula/recalc.h"
#include "host/tasks.h"
#include "host/testing/tasks_testing.h"
#include "host/texts.h"
#include "model/cell_kinds.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/instance_registry.h"
#include "model/shutdown.h"
#include "model/ss_context.h"
#include "model/task_entry.h"

namespace {

constexpr int kStartWaitMs = 20000;
constexpr int32_t kWakeType = 1;

int Usage() {
  std::fprintf(stderr, "usage: gridwork --dump <file>\n");
  return 1;
}

bool Ready(TaskId task, int32_t uid) {
  for (const hosttest::TaskEvent& e : hosttest::TaskEvents())
    if (e.kind == hosttest::TaskEventKind::kReady && e.uid == uid && e.task == task) return true;
  return false;
}

std::string Trim(const char* text) {
  std::string s(text);
  const size_t first = s.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

void PrintTable(gridwork::SSContext* ctx) {
  using namespace gridwork;
  SSDocGlobals* g = ctx->docGlobals;
  char text[kDspTextSize];
  for (int sheet = 0; g && g->sheets && sheet < g->sheetCount; ++sheet) {
    const SSPlateRec& plate = g->sheets[sheet];
    if (plate.cellCount == 0) continue;
    // The extent of cells and formats bounds the walk; empty places are
    // skipped.
    const int lastRow = plate.lastRow > plate.dataLastRow ? plate.lastRow : plate.dataLastRow;
    const int lastColumn =
        plate.lastColumn > plate.dataLastColumn ? plate.lastColumn : plate.dataLastColumn;
    for (int row = 0; row <= lastRow; ++row) {
      for (int column = 0; column <= lastColumn; ++column) {
        const uint32_t id = GetCell(ctx, column, row, sheet);
        if (id == 0) continue;
        SSCell* cell = CellPtr(ctx, id);
        if (!cell || cell->kind == 204) continue;
        NewDspStr(ctx, id, cell, -1, text, 0);
        SSCoord at{row, static_cast<int16_t>(column), static_cast<int16_t>(sheet)};
        std::printf("%s: %s\n", qcoordstr(ctx, &at), Trim(text).c_str());
      }
    }
  }
}

int Dump(const char* path) {
  if (WqHostStart("gridwork") == 0) {
    std::fprintf(stderr, "gridwork: the host did not start\n");
    return 1;
  }
  const char* argv[] = {"gridwork", "-B", "-f", path, nullptr};
  const TaskId sheet = WqStartTask("gridwork-sheet", &SSruzudid, 4, argv, WQ_APP_SPREADSHEET);
  if (sheet == 0) {
    std::fprintf(stderr, "gridwork: the sheet task did not start\n");
    return 1;
  }
  const int32_t uid = DezoUIDPid(sheet);
  for (int waited = 0; !Ready(sheet, uid); waited += 10) {
    if (auto end = hosttest::TaskEndOf(uid)) {
      char message[WQ_MSG_TEXT_MAX + 1] = {};
      getStr(end->status, message);
      std::fprintf(stderr, "gridwork: %s: error %d %s\n", path, end->status, message);
      return 1;
    }
    if (waited > kStartWaitMs) {
      std::fprintf(stderr, "gridwork: %s: the sheet task did not get ready\n", path);
      return 1;
    }
    WqDelay(10);
  }
  // The sheet task waits for messages now; its context is used from here
  // in its own task context, as the host does for commands.
  VfyContext(sheet);
  gridwork::SSContext* ctx = WqGetSSTaskInfo(sheet);
  if (ctx) {
    // Every formula is computed afresh, not only those the load left obsolete.
    gridwork::ObsTagAll(ctx);
    gridwork::ReCalc(ctx);
    PrintTable(ctx);
    gridwork::SSShutDown(ctx);
  }
  VfyContext(WqInTask());
  WqSendMes(sheet, "", 0, kWakeType);
  if (!hosttest::WaitTaskEnded(sheet, kStartWaitMs)) {
    std::fprintf(stderr, "gridwork: the sheet task did not end\n");
    return 1;
  }
  return ctx ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 || std::strcmp(argv[1], "--dump") != 0) return Usage();
  return Dump(argv[2]);
}
