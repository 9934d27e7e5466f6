// Fuzz target over incoming transfer data: the first byte chooses text
// lines (into cells, or the edit line's first line) or an inset
// description in the macro-value buffer form; the rest is the data, taken
// at the current cell of a fresh document that is then freed.
#include <cstddef>
#include <cstdint>
#include <string>

#include "host/selection.h"
#include "host/tasks.h"
#include "host/testing/files_testing.h"
#include "model/instance_registry.h"
#include "model/ss_context.h"
#include "model/window_record.h"
#include "restructure/transfers.h"
#include "shell/instance_life.h"

namespace {

TaskId Task() {
  static TaskId task = [] {
    const TaskId t = WqHostStart("transfer-in-fuzz");
    TaskInfo[t].app_type = WQ_APP_SPREADSHEET;
    return t;
  }();
  return task;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace gridwork;
  if (size == 0) return 0;
  const int32_t uid = SSCreateSSX(Task(), 1);
  SSContext* ctx = nullptr;
  if (uid == 0 || SSGetSSXFromUid(uid, &ctx) != 0 || ctx == nullptr) return 0;
  WqTransferRecord r{};
  const int choice = data[0];
  r.type = (choice & 1) != 0 ? WqXA_INSET : WqXA_STRING;
  r.fileObjWord = WQ_FILEOBJ_MEMORY;
  hosttest::NewMemoryFileObject(Task(), r.fileObjArea,
                                std::string(reinterpret_cast<const char*>(data + 1), size - 1));
  if (ctx->curWin != nullptr)
    ctx->curWin->currentCell =
        SSCoord{(choice >> 2) * 500, static_cast<int16_t>(choice % 7 * 100), 0};
  SSnewXferIn(ctx, &r, (choice & 2) != 0 ? 1 : 0);
  SSFreeSSXbyUID(uid);
  return 0;
}
