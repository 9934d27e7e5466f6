// The task-to-context binding: a table by task id for the tasks' own
// contexts and a map by uid for the windowless instances. Tasks run one at
// a time (one baton), so the tables need no lock of their own.
#include "commands/sheet_task_registry.h"

#include <map>

#include "model/ss_context.h"

namespace gridwork {
namespace {

SSContext* g_taskContexts[WQ_MAX_TASKS];

std::map<int32_t, SSContext*>& Instances() {
  static std::map<int32_t, SSContext*> instances;
  return instances;
}

}  // namespace

void ssBindSSTask(TaskId task, SSContext* ctx) {
  if (task <= 0 || task >= WQ_MAX_TASKS) return;
  g_taskContexts[task] = ctx;
}

void ssRegisterSSX(int32_t uid, SSContext* ctx) {
  if (uid == 0) return;
  if (ctx == nullptr)
    Instances().erase(uid);
  else
    Instances()[uid] = ctx;
}

SSContext* WqGetSSTaskInfo(TaskId task) {
  if (task <= 0 || task >= WQ_MAX_TASKS) return nullptr;
  const int32_t uid = WqGetTaskSSXData(task);
  SSContext* instance = nullptr;
  if (uid != 0 && SSGetSSXFromUid(uid, &instance) == 0) return instance;
  return g_taskContexts[task];
}

int SSGetSSXFromUid(int32_t uid, SSContext** out) {
  auto it = Instances().find(uid);
  if (it == Instances().end()) return -1;
  *out = it->second;
  return 0;
}

void WqFreeSSXbyPID(TaskId task) {
  for (auto it = Instances().begin(); it != Instances().end();) {
    if (OwnerTask(it->second) == task)
      it = Instances().erase(it);
    else
      ++it;
  }
}

TaskId WqGetPIDfromSSX(int32_t uid) {
  SSContext* ctx = nullptr;
  return SSGetSSXFromUid(uid, &ctx) == 0 ? OwnerTask(ctx) : 0;
}

}  // namespace gridwork
