// The host's Java client calls (host/java_client.h, WqJavaNotifier of
// host/notices.h) and the notice log behind them
// (host/testing/notices_testing.h). Each call describes what it sends as one
// record: the kind, the host window (the high half of a client id for a
// queued notice), the code and a value. A notice goes to the log also for an
// unknown window.
#include <deque>
#include <mutex>

#include "../internal/java_log.h"
#include "../x11/x_layer.h"
#include "host/java_client.h"
#include "host/java_fonts.h"
#include "host/notices.h"
#include "host/tasks.h"
#include "host/testing/macro_testing.h"

namespace {

// Packs the arguments of host calls into macro values and passes them to Record, which keeps a
// text description in a bounded log and hands a wire code and client id to SendRecord. Calls that
// build a value for Record free it once Record returns, and the two notifiers also free the value
// their caller passed in. The log is shared state: Record, JavaNotices and ClearJavaNotices touch
// its deque only under its mutex.
MoxData Ints(std::initializer_list<int32_t> values) {
  MoxData a = WqMakeArray(0);
  int32_t i = 0;
  // Each add returns the array to go on with, so its result must replace a; the index follows the
  // list order, and {7, 1} gives slot 0 = 7 and slot 1 = 1.
  for (int32_t v : values) a = WqAddIntToArray(a, i++, v);
  return a;
}

}  // namespace

namespace host::java {

struct Log {
  std::mutex mu;
  std::deque<hosttest::JavaNotice> records;
};

Log& JavaLog() {
  static Log* log = new Log;  // lives past every task's end
  return *log;
}

namespace {
constexpr size_t kLogSize = 256;
}  // namespace

void Record(const char* kind, int16_t window, int32_t code, MoxData value, int32_t clientId) {
  // The value is turned into text here, before the lock is taken, so the log keeps no handle to it
  // and callers can free the value after Record.
  hosttest::JavaNotice record{window, code, hosttest::DescribeValue(value), kind};
  {
    Log& log = JavaLog();
    std::lock_guard<std::mutex> guard(log.mu);
    log.records.push_back(std::move(record));
    // One record is added per call, so dropping one is enough to hold the limit: the 257th push
    // removes the oldest and leaves 256.
    if (log.records.size() > kLogSize) log.records.pop_front();
  }
  const bool notice = std::strcmp(kind, "notice") == 0;
  // The log keeps the caller's code while the link gets wire. The five kinds below replace it with
  // a fixed record code; "notice", "init" and "core" send the caller's code unchanged. A new kind
  // that needs its own wire code must be added here.
  int32_t wire = code;
  if (std::strcmp(kind, "display") == 0) wire = kDisplayInfoRecord;
  if (std::strcmp(kind, "menubar") == 0) wire = kMenuBarRecord;
  if (std::strcmp(kind, "menuitem") == 0) wire = kMenuItemRecord;
  if (std::strcmp(kind, "info") == 0) wire = kInfoLineRecord;
  if (std::strcmp(kind, "pointer") == 0) wire = kPointerRecord;
  // The log's mutex is already released here, so a slow send does not hold up readers of the log.
  SendRecord(window, wire, value, notice, clientId);
}

}  // namespace host::java

extern "C" {

HOST_API int QueueMsgToJavaClient(int32_t, int32_t, MoxData notice) {
  const int32_t client = WqIntFromArray(notice, 0);
  // The shift is done unsigned so that no sign bits are drawn in: client 0x00050002 gives window
  // 5. The full id still goes along as the last argument.
  host::java::Record("notice", static_cast<int16_t>(static_cast<uint32_t>(client) >> 16),
                     WqIntFromArray(notice, 1), WqArrayElement(notice, 2), client);
  return 0;
}

HOST_API int WqJavaNotifier(int16_t window, int32_t code, MoxData data) {
  bool known = false;
  // Zero and negative windows skip the lookup and count as unknown. The layer's guard ends with
  // this block, so Record runs without that lock.
  if (window > 0) {
    host::x11::Layer& layer = host::x11::L();
    host::x11::Guard guard(layer.mu);
    known = host::x11::FindWindowLocked(window) != nullptr;
  }
  host::java::Record("notice", window, code, data);
  // The value is consumed whether or not the window is known, so a caller that gets -1 must not
  // free it again.
  WqFreeData(data);
  return known ? 0 : -1;
}

HOST_API void WqJavaInitOrReloadNotify(int16_t window, const char* title, int32_t menuBarState,
                                       int32_t macroId, int32_t width, int32_t height, MoxData info,
                                       int32_t code, int32_t flag) {
  MoxData a = WqMakeArray(0);
  a = WqAddIntToArray(a, 0, flag);
  a = WqAddStrToArray(a, 1, title != nullptr ? title : "");
  a = WqAddIntToArray(a, 2, menuBarState);
  a = WqAddIntToArray(a, 3, macroId);
  a = WqAddIntToArray(a, 4, width);
  a = WqAddIntToArray(a, 5, height);
  a = WqWriteArray(a, 6, info);
  a = WqAddIntToArray(a, 7, DezoUIDPid(DezoMyPid()));  // the sheet task requests address
  host::java::Record("init", window, code, a);
  WqFreeData(a);
}

HOST_API void WqJavaCoreNotifier(int16_t window, int32_t code, MoxData data) {
  host::java::Record("core", window, code, data);
  WqFreeData(data);
}

HOST_API void WqSetJavaDisplayInfo(TaskId task, int16_t window) {
  const MoxData a = Ints({task});
  host::java::Record("display", window, 0, a);
  WqFreeData(a);
}

HOST_API void JavaXmitMenuBar(int16_t window, int32_t menuBarState, int32_t flag) {
  const MoxData a = Ints({menuBarState, flag});
  host::java::Record("menubar", window, 0, a);
  WqFreeData(a);
}

HOST_API void JVSetMenuItem(int16_t window, const char* macro, const char* text, int32_t greyed,
                            int32_t flag) {
  MoxData a = WqMakeArray(0);
  a = WqAddStrToArray(a, 0, macro != nullptr ? macro : "");
  a = WqAddStrToArray(a, 1, text != nullptr ? text : "");
  a = WqAddIntToArray(a, 2, greyed);
  a = WqAddIntToArray(a, 3, flag);
  host::java::Record("menuitem", window, 0, a);
  WqFreeData(a);
}

HOST_API MoxData JVAddRightMouseItem(const char* label, const char* macro, int32_t enabled) {
  MoxData a = WqMakeArray(0);
  a = WqAddStrToArray(a, 0, label != nullptr ? label : "");
  a = WqAddStrToArray(a, 1, macro != nullptr ? macro : "");
  // Nothing is recorded here: the finished array goes back to the caller, who has to release it or
  // pass it on.
  return WqAddIntToArray(a, 2, enabled);
}

HOST_API void WqInfoMessage(int16_t window, int32_t kind, int32_t, const char* text) {
  const MoxData a = WqMakeStrData(-1, text != nullptr ? text : "");
  host::java::Record("info", window, kind, a);
  WqFreeData(a);
}

HOST_API void WqmHourglassTaskWindows(TaskId task) {
  // Both pointer calls share one wire code and differ in their data: this one sends window 0 with
  // {task, 1}, the restore call sends its window with {0}.
  const MoxData a = Ints({task, 1});
  host::java::Record("pointer", 0, 0, a);
  WqFreeData(a);
}

HOST_API void WQmRestoreNormalCursorPointer(int16_t window) {
  const MoxData a = Ints({0});
  host::java::Record("pointer", window, 0, a);
  WqFreeData(a);
}

}  // extern "C"

namespace hosttest {

HOST_API std::vector<JavaNotice> JavaNotices() {
  host::java::Log& log = host::java::JavaLog();
  std::lock_guard<std::mutex> guard(log.mu);
  // The copy is made before the guard is released, so the caller gets a snapshot that later
  // records do not change.
  return {log.records.begin(), log.records.end()};
}

HOST_API void ClearJavaNotices() {
  host::java::Log& log = host::java::JavaLog();
  std::lock_guard<std::mutex> guard(log.mu);
  log.records.clear();
}

}  // namespace hosttest
