// Which tasks want change notices for which preference codes, and the
// notices themselves. Interest is per task id and is dropped by the task-end
// hook, so a reused id starts with none. Notices go out through WqSendMes
// after the table's lock is released.
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <vector>

#include "../internal/task_hooks.h"
#include "host/prefs.h"
#include "host/tasks.h"
#include "host/testing/prefs_testing.h"
#include "host/texts.h"
#include "pref_store.h"

namespace host::prefs {
namespace {

// The notice recorder keeps the most recent sends only.
constexpr size_t kKeptNotices = 4096;

// One mutex guards both members: the codes each task registered, and the log of sends, oldest
// first. A task's log entries outlive its interest.
struct Interest {
  std::mutex mu;
  std::map<TaskId, std::set<int32_t>> codes;
  std::vector<hosttest::PrefsNoticeSent> sent;
};

Interest& TheInterest() {
  // Allocated once and never deleted, so a task-end hook or a late call during process exit still
  // finds a live table and mutex.
  static Interest* interest = new Interest();
  return *interest;
}

void DropTask(TaskId task) {
  Interest& interest = TheInterest();
  std::lock_guard<std::mutex> guard(interest.mu);
  interest.codes.erase(task);
}

// The comma expression registers the hook while the program's statics are initialized, before a
// task's end can depend on it.
[[maybe_unused]] const bool kHookRegistered = (host::RegisterTaskEndHook(DropTask), true);

WqPrefsNotice MakeNotice(int32_t code, bool editLinesOnly) {
  WqPrefsNotice notice;
  // The notice is sent as raw bytes, so clearing it also blanks padding and the unused tail of the
  // name.
  std::memset(&notice, 0, sizeof notice);
  notice.code = code;
  notice.editLinesOnly = editLinesOnly ? 1 : 0;
  // At most size - 1 bytes are copied; the last stays zero from the memset, so a longer name is
  // cut but still terminated.
  std::strncpy(notice.name, WqGetStr(code), sizeof notice.name - 1);
  return notice;
}

}  // namespace

void NotifyInterestedTasks(int32_t code, bool editLinesOnly) {
  std::vector<TaskId> tasks;
  Interest& interest = TheInterest();
  {
    // The lock covers only this snapshot. A task that ends after it is still sent to, and the
    // outcome is logged as `delivered`.
    std::lock_guard<std::mutex> guard(interest.mu);
    for (const auto& [task, codes] : interest.codes) {
      if (codes.count(code)) tasks.push_back(task);
    }
  }
  if (tasks.empty()) return;
  const WqPrefsNotice notice = MakeNotice(code, editLinesOnly);
  for (TaskId task : tasks) {
    const bool delivered = WqSendMes(task, &notice, sizeof notice, WQ_MSG_PREFS_CHANGED) == 0;
    std::lock_guard<std::mutex> guard(interest.mu);
    // With 4096 entries kept, the oldest goes before the new one is added, so the size stays at
    // 4096.
    if (interest.sent.size() >= kKeptNotices) interest.sent.erase(interest.sent.begin());
    interest.sent.push_back({task, code, delivered});
  }
}

}  // namespace host::prefs

// Takes a zero-terminated list and adds to the calling task's earlier codes; duplicates collapse
// in the set, and nothing here withdraws a code. A null or empty list succeeds and adds none.
// Without a task id it answers -1.
extern "C" HOST_API int WqProfileInterest(const int16_t* codes) {
  const TaskId task = DezoMyPid();
  if (task == 0) return -1;
  auto& interest = host::prefs::TheInterest();
  std::lock_guard<std::mutex> guard(interest.mu);
  auto& mine = interest.codes[task];
  for (const int16_t* code = codes; code && *code != 0; ++code) mine.insert(*code);
  return 0;
}

namespace hosttest {

void NotifyPreferenceChanged(int32_t code, bool editLinesOnly) {
  host::prefs::NotifyInterestedTasks(code, editLinesOnly);
}

std::vector<PrefsNoticeSent> PrefsNoticesSent() {
  auto& interest = host::prefs::TheInterest();
  std::lock_guard<std::mutex> guard(interest.mu);
  return interest.sent;
}

void ClearPrefsNoticesSent() {
  auto& interest = host::prefs::TheInterest();
  std::lock_guard<std::mutex> guard(interest.mu);
  interest.sent.clear();
}

std::vector<int32_t> PreferenceInterest(TaskId task) {
  auto& interest = host::prefs::TheInterest();
  std::lock_guard<std::mutex> guard(interest.mu);
  // `find` rather than `[]`, so asking about an unknown task does not create an entry for it.
  // Codes come back in ascending order.
  const auto it = interest.codes.find(task);
  if (it == interest.codes.end()) return {};
  return {it->second.begin(), it->second.end()};
}

}  // namespace hosttest
