// Tasks of the cooperative task runtime: ids, the task table, per-task data,
// message queues, alarms, sleeps, task end and child programs.
//
// Each task runs on a thread of its own; one global baton lets exactly one
// task run at a time, and tasks switch only inside blocking host calls
// (message waits, sleeps, delays, WqAllowReschedule, THIMpexec). A task
// blocked in one of them never holds the baton. Task ids are the slots 1 to
// WQ_MAX_TASKS - 1 of the task table and are reused after a task ended; uids
// are never reused.
#pragma once

#include <stdint.h>

#include "host/api.h"

// Slots of the task table; slot 0 is never a task.
#define WQ_MAX_TASKS 100

// Application type of a spreadsheet task.
#define WQ_APP_SPREADSHEET 112

// Bits of TaskInfoRec.flags.
#define WQ_TASK_BUSY 0x100        // the task is busy with a command
#define WQ_TASK_BOUND 0x200       // bound to a sheet window (the Java client's tasks)
#define WQ_TASK_BACKGROUND 0x400  // started in the background (no window wanted)

// One entry of the task table. The runtime fills in_use, uid, app_type and
// screen when a task starts and clears the entry when it ends; the other
// fields belong to the callers, which read and write them while they hold the
// baton (that is, from task code).
typedef struct TaskInfoRec {
  int16_t in_use;        // non-zero while the slot holds a task
  int16_t app_type;      // application type; WQ_APP_SPREADSHEET for a sheet task
  int32_t uid;           // unique id of the task in the slot
  int32_t calling_task;  // task whose command runs in this task, 0 when none
  uint32_t flags;        // WQ_TASK_* bits
  int32_t bound_win;     // high 16 bits: host window id a bound task's commands go to
  int16_t screen;        // screen number of the task's windows
  int16_t spare;
  void* draw_handle;  // drawing handle of the task's current window
  // Worksheet function calls in progress (what WqSSFuncCallCounter reads) and
  // whether one of them is a built-in function. The sheet raises and lowers
  // the count around each built-in call itself, so a call needs no host call.
  int32_t func_calls;
  int32_t calling_builtin;
} TaskInfoRec;

// Entry of a task started with WqStartTask: argv[argc] is null. Returning
// ends the task with status 0.
typedef void (*WqTaskEntry)(int argc, char** argv);

// Release function of a task's data, called with the task id when the task
// ends (on the ending task's thread), and the lookup of a data id's owner.
typedef void (*WqTaskDataFreeFunc)(TaskId task);
typedef TaskId (*WqTaskDataOwnerFunc)(int32_t dataId);

// Signal handler of a task: receives the data given to THIMsignal.
typedef void (*WqTaskSignalHandler)(void* taskData, int signo);

extern "C" {

// The task table, indexed by task id.
HOST_API extern TaskInfoRec TaskInfo[WQ_MAX_TASKS];

// The task whose context the host runs in: the running task, or the task
// given to VfyContext by it. 0 while no task runs.
HOST_API extern TaskId THIMpid;

// The suite's installation folder (converters, export program, font
// metrics). Set by WqHostStart, when still null, from the environment
// variable WQ_INSTALL_DIR, else the stand-in's data folder.
HOST_API extern char* DezoMorvexDir;

// ---- Starting and ending tasks ----

// Starts the runtime if needed and makes the calling thread a task (a
// top-level task when it is the first). Idempotent: a thread that already is a
// task gets its own id back. 0 when the table is full, or when a hook slot of
// the host was left empty ("NAME: the hook SLOT is not installed" on standard
// error).
HOST_API TaskId WqHostStart(const char* name);

// Starts a task on a thread of its own at `entry` with a copy of the argument
// vector (argv may be null when argc is 0) and the application type. The new
// task is a child of the calling task, in the same top-level tree, and first
// runs when the caller blocks or yields. Must be called from a task. Returns
// the new task's id, 0 when the table is full or the thread cannot start.
HOST_API TaskId WqStartTask(const char* name, WqTaskEntry entry, int argc, const char* const* argv,
                            int16_t appType);

// Ends the calling task with the status: unwinds its thread (destructors
// run), releases the task's data (the release functions of WqSetTaskSSXData
// and WqSetTaskData, then the host's task-end hooks: memory, values, locks),
// frees its id and hands the baton on. Never returns and never ends the
// process. Code that catches everything (catch (...)) must rethrow while
// WqTaskExitPending() is non-zero; an exit that was swallowed anyway is raised
// again at the task's next blocking host call. Called while the thread
// unwinds (from a destructor), where a second unwinding is impossible, it ends
// the task at once (the first exit's status stands) and the thread stops for
// good without finishing its unwinding. Outside a task it ends the thread.
[[noreturn]] HOST_API void THIMexit(int32_t status);

// Non-zero while the calling task is ending through THIMexit.
HOST_API int WqTaskExitPending(void);

// Tells the host that the calling task has finished starting up.
HOST_API void ACImOk(void);

// ---- Ids and task trees ----

// The calling task's id (its context, see VfyContext); 0 on a thread that is
// not a task.
HOST_API TaskId DezoMyPid(void);

// The top-level task of the task's tree; 0 for an unknown task.
HOST_API TaskId DezoTopPidFromPid(TaskId task);

// The uid of a task, 0 for an unknown task; the task id of a uid, 0 when no
// live task has it.
HOST_API int32_t DezoUIDPid(TaskId task);
HOST_API TaskId DezoPidFromUID(int32_t uid);

// The uid of the calling task (DezoUIDPid(DezoMyPid())).
HOST_API int32_t WqMyTaskUID(void);

// Non-zero: the calling task becomes the top of its own tree; 0: it rejoins
// the tree of the task that started it (itself when that one has ended).
HOST_API void WqMakeMeTopLevelTask(int on);

// The task whose thread calls, whatever its context; 0 outside any task.
HOST_API TaskId WqInTask(void);

// Runs the calling thread in the context of another task (DezoMyPid and
// THIMpid give it) until the next VfyContext; VfyContext(WqInTask()) returns
// to the own context. Returns 0, or -1 for an unknown task (nothing changes).
HOST_API int VfyContext(TaskId task);

// The host's active task (the one macros are started for) and its setter,
// which makes it the calling task.
HOST_API void WqSetMeAsActiveTask(void);
HOST_API TaskId WqActiveTask(void);

// Non-zero when task1 waits on task2: task1 is task2 (a task cannot wait for
// itself), or task1 is blocked waiting for task2 (with `transitive`, through a
// chain of such waits).
HOST_API int ACTask1PendedOnTask2(TaskId task1, TaskId task2, int transitive);

// ---- Per-task data ----

// Attaches a sheet instance uid to a task (0 detaches it). The last non-null
// release function given is called with the task id when the task ends, even
// when the uid was detached by then (the task may own further instances).
HOST_API void WqSetTaskSSXData(TaskId task, int32_t uid, WqTaskDataFreeFunc freeFunc,
                               WqTaskDataOwnerFunc ownerFunc);
// The instance uid attached to the task, 0 when none or for an unknown task.
HOST_API int32_t WqGetTaskSSXData(TaskId task);

// The same for the task's other data (the graphics of a selected object).
HOST_API void WqSetTaskData(TaskId task, int32_t dataId, WqTaskDataFreeFunc freeFunc,
                            WqTaskDataOwnerFunc ownerFunc);
HOST_API int32_t WqGetTaskData(TaskId task);

// The task's count of worksheet macro-function calls in progress, and whether
// it is inside a built-in function call (the fields func_calls and
// calling_builtin of its TaskInfo entry). Unknown tasks read 0 and ignore writes.
HOST_API int32_t WqSSFuncCallCounter(TaskId task);
HOST_API void WqSSSetFuncCallCounter(TaskId task, int32_t count);
HOST_API void WqSSSetTaskCallingBltinFunc(TaskId task);

// Installs a handler for a signal in the calling task (null removes it). The
// signal is caught process-wide and handed to the handler of the task whose
// thread received it, with `taskData`. A floating-point fault whose handler
// returns (or that no task handles) is masked in the interrupted code, which
// then goes on with the default result. Returns 0, -1 outside a task or for
// a signal that cannot be caught.
HOST_API int THIMsignal(int signo, WqTaskSignalHandler handler, void* taskData);

// ---- Messages ----

// Queues a copy of the body for the task. Returns 0, or -1 for an unknown or
// ending task or a bad length. Not a switch point.
HOST_API int WqSendMes(TaskId task, const void* body, int32_t length, int32_t type);
// The same, with a mode word and the sender's top-level task as the host's
// other senders give them; both are only recorded.
HOST_API int IPCXsendMes(int32_t mode, TaskId task, const void* body, int32_t length, int32_t type,
                         TaskId topTask);

// Waits up to timeoutMs (0 polls; negative waits without limit) for the next
// message of the calling task. Returns 0 with the message, non-zero when the
// time passed without one (or outside a task). The out-parameters (each may be
// null): data = the body, second = the body length, type, msgId = the
// message's id, spare = the sender task (0 for a non-task sender). The body
// is the task's current message: it stays valid until the task's next wait
// or WqMessageAbsorbed. Every call is a switch point.
HOST_API int WqTimedGetMessage(int32_t timeoutMs, void** data, int32_t* second, int32_t* type,
                               int32_t* msgId, int32_t* spare);

// Sent to a macro task that KILL_TASK@ asked to end, so that a wait for
// messages (a box it shows) ends and the task reaches its end; body: the
// task's uid.
#define WQ_MSG_TASK_END 206

// Releases the current message (nothing when there is none).
HOST_API void WqMessageAbsorbed(void);

// Looks through the calling task's waiting messages of the type, oldest
// first, without taking any: 1 as soon as match answers non-zero for one
// body, else 0 (also outside a task). Not a switch point; match must not
// send or wait.
typedef int (*WqMessageMatchFunc)(const void* body, int32_t length, void* arg);
HOST_API int WqPeekMessages(int32_t type, WqMessageMatchFunc match, void* arg);

// Copies the current message's body into the buffer (at most size bytes; the
// rest of the buffer is zeroed) and gives its full length, type and sender
// (each may be null). Returns the bytes copied, -1 when there is no current
// message.
HOST_API int32_t THIMevMes(void* buffer, int32_t size, int32_t* length, int32_t* type,
                           int32_t* sender);

// Host document events: messages of these types carry a body {32-bit kind,
// the document's name ended by NUL}.
#define WQ_MSG_DOC_EVENT 1
#define WQ_MSG_DOC_EVENT_101 101
#define WQ_MSG_DOC_EVENT_177 177

// Decodes the calling task's current message when it is a host document
// event: its kind and a pointer to the document name (valid as the message
// is). Returns 0, or -1 (kind 0, data null) when the current message is no
// document event.
HOST_API int ACgetEvent(int32_t* kind, void** data);

// ---- Time ----

// Arms (on non-zero) the calling task's alarm to fire after ms milliseconds,
// or disarms it. WqAlarmHasFired is non-zero once an armed alarm's time has
// passed.
HOST_API void WqSetAlarm(int on, int32_t ms);
HOST_API int WqAlarmHasFired(void);

// Lets the other tasks run (the argument is the caller's THIMpid).
HOST_API void WqAllowReschedule(TaskId task);
// Sleeps releasing the baton; 0 only lets the other ready tasks run first.
HOST_API void WqDelay(int32_t ms);
HOST_API void WqSleepSeconds(int32_t seconds);

// Starts a task of the application type with a copy of the argument vector
// (argv[0] is the program's name): a sheet task for WQ_APP_SPREADSHEET,
// whose entry ("SSruzudid") comes from the suite libraries the host knows.
// The new task's id, 0 for another type, an entry the host cannot find, or a
// task that cannot start.
HOST_API TaskId ACpproc(int16_t appType, int argc, const char* const* argv);

// ---- Child programs ----

// Runs a program with an argument vector (argv[0] first, null-terminated;
// null means {program}), never through a shell: a program without '/' is
// looked up in PATH. Waits for it, releasing the baton meanwhile. Returns its
// exit status, 128 + the signal number when a signal ended it, -1 when it
// could not be started.
HOST_API int THIMpexec(const char* program, const char* const* argv);

}  // extern "C"
