// Entry points of the host's macro interpreter that the modules call.
//
// Calls by name. MoxCallByName runs a macro function registered under that
// name (MoxRegisterFunction, or a test), else the host's builtin of that name
// (the macro language's numbered builtins, the add-in installer, the OLAP
// client, the feed connector), else the function of an installed module
// (host/modules.h) in the interpreter; names match without regard to case
// ("some_fn$" reaches "SOME_FN$"). Compiled code calls other functions by
// name in the same order (its import records and call()). Arguments stay the
// caller's. It returns 0 and the function's result, or a non-zero status and,
// as the result, a new array [text, argument] describing the error (both
// strings, "" when the error had none):
//   - MOX_ERR_UNDEFINED_FUNCTION (4106), text "Undefined macro function",
//     argument the name as given, when no function has that name;
//   - the error's number when the function raised a macro error
//     (MoxAbort, MoxStrAbort, ERROR@ and the interpreter's own errors;
//     number 0 is reported as -1) or reported one with WqError;
//   - MOX_ERR_MACRO_FAILED (4135), text "Macro function failed", argument the
//     reason, when the function threw a C++ exception.
// A null result pointer discards the result. Each failure is also kept as
// the calling thread's last macro error (MoxLastError).
//
// Macro errors. MoxStrAbort records the error as the thread's last error and
// unwinds with host::MoxAbortError to the innermost trap: the innermost
// MoxCallByName, or a caller's own `catch (const host::MoxAbortError&)`.
// MoxAbort(number) first gives the abort handler (WqSetMoxAbortHandler) of
// the task the host runs in (DezoMyPid) the error, so that the task can
// restore its state and raise it its own way; while that handler runs in the
// thread, MoxAbort raises directly, so a handler that calls MoxAbort or
// MoxStrAbort cannot recurse. When the handler returns, the error is raised
// as given. MoxStrAbort never calls the handler. Raising with no trap at all
// unwinds to the thread's root: a task the runtime started then ends
// (traced, status -1); any other thread terminates the program.
#pragma once

#include <cstdint>
#include <exception>
#include <string>

#include "host/api.h"
#include "host/macro_values.h"

#define MOX_ERR_UNDEFINED_FUNCTION 4106
#define MOX_ERR_MACRO_FAILED 4135

// Record kind of MoxRecord for a line of macro code.
#define MOX_RECORD_LINE 5

// Message type of a request on a task's macro channel (body WqIpcRequest)
// and of a macro message for a task, which it may refuse.
#define WQ_MSG_MACRO_REQUEST 163
#define WQ_MSG_MACRO_MESSAGE 203

// The body of a request: the message's own id and the request code.
typedef struct WqIpcRequest {
  int32_t id;
  int32_t code;
} WqIpcRequest;

// A macro function implemented in C or C++: `args` holds `count` handles
// (null ones included) that stay the caller's; the result (0 for none)
// becomes the caller's. It may raise with MoxAbort or MoxStrAbort.
typedef MoxData (*MoxFunction)(int32_t count, const MoxData* args);

// A task's abort handler: receives number, text and argument (null when
// absent) of a MoxAbort raised in the task. It is expected not to return.
typedef void (*MoxAbortHandler)(int32_t number, const char* text, const char* argument);

extern "C" {

// ---- Calls by name ----
// The variable arguments are `count` MoxData values.
HOST_API int32_t MoxCallByName(const char* name, MoxData* result, int32_t count, ...);
// The elements of `args` are the arguments; null passes none, and a value
// that is not an array is the one argument.
HOST_API int32_t MoxCallByNameMoxArgArray(const char* name, MoxData* result, MoxData args);
// MoxCallByNameMoxArgArray for the function a formula names. A document is
// outside input: its formula may call a function of an installed module, a
// worksheet add-in's function, or a host builtin that acts on its values
// alone (texts, numbers, dates, arrays). Any other function (a host builtin
// that reaches programs, files, libraries, the network, preferences, tasks
// or windows, or one registered with MoxRegisterFunction) is refused and
// nothing runs: MOX_ERR_MACRO_FAILED with [NAME " may not be called from a
// formula", ""]. What the function called calls in turn is not checked.
HOST_API int32_t MoxCallFromFormula(const char* name, MoxData* result, MoxData args);
// Registers (or replaces, null removes) the function called by that name:
// the host's or a sibling library's own, which a formula may not call.
HOST_API void MoxRegisterFunction(const char* name, MoxFunction function);

// ---- Macro errors ----
[[noreturn]] HOST_API void MoxAbort(int32_t number);
[[noreturn]] HOST_API void MoxStrAbort(int32_t number, const char* text, const char* argument);
// Reports a macro error without unwinding: it becomes the thread's last error
// and, when called inside a function run by MoxCallByName, that call returns
// it as its status once the function has returned.
HOST_API void WqError(int32_t status, const char* text, const char* argument);
// Sets the calling task's abort handler (null removes it); returns the
// previous one. The handler is dropped when the task ends.
HOST_API MoxAbortHandler WqSetMoxAbortHandler(MoxAbortHandler handler);
// The calling thread's last macro error: returns its number (0 when none) and
// sets text and argument ("" when absent; either pointer may be null). The
// texts stay valid until the next error on this thread or MoxInit.
HOST_API int32_t MoxLastError(const char** text, const char** argument);
// Starts a command afresh: forgets the thread's last and reported errors.
HOST_API void MoxInit(void);

// ---- Recording (learn mode) ----
HOST_API int IsMoxInLearnMode(void);
// Appends a line of the given kind to the recording while learn mode is on.
HOST_API void MoxRecord(int32_t kind, const char* line);
// The name of macro symbol `id` in the macro language; "" when unknown.
HOST_API const char* MoxSymbolNameFromId(int32_t id, int32_t language);
// The current macro language (0 the default).
HOST_API extern int32_t MoxLanguage;

// ---- The macro channel ----
// Sends the request `code` to the task's macro channel. With wantReply (from
// a task) the caller waits, releasing the baton, until the task answers:
// returns 0 with *answer a new value (the text or the integer), or 1 with
// *answer 0 when the task refused it, read another request first or ended
// without answering. Without wantReply, or from a thread that is no task,
// it returns 0 at once. -1 when the task is unknown or ending.
HOST_API int MoxSendIpcRequest(TaskId task, int32_t code, int wantReply, MoxData* answer);
// The code of the request that is the calling task's current message (0
// when it is none); from then on it is the request the task answers. The
// channel number is 1.
HOST_API int32_t MoxReadIpc(int32_t channel);
// Answers the request the task read last, with a text or an integer; a
// request is answered once, later answers are dropped.
HOST_API void MoxRespond(const char* text);
HOST_API void MoxRet(int32_t value);
// Refuses the macro message or request with that message id.
HOST_API void WqRejectMoxMessage(int32_t messageId);

// Starts the named macro as a macro task of its own, which calls it with
// the argument text as its one argument (an empty text passes none) and
// ends. The task works on the sheet of the task that started it (that task
// when it is a sheet task). Returns the new task, 0 when it could not start.
HOST_API TaskId MoxbNewTask(const char* name, const char* argument);
// The calling task's macros work on the sheet task of that uid (what
// MACRO_SHEET_TASK@ answers, and so where the modules' command procedures
// send their commands); 0 unbinds.
HOST_API void MoxbSetMacroSheet(int32_t sheetUid);

// ---- Interpreter state ----
// Makes the task the interpreter's controlling task (the one whose macros it
// runs next).
HOST_API void MoxbSetTaskMaster(TaskId task);
// The interpreter's result slot: builtins leave their result here.
HOST_API extern MoxData MoxRetData;
// The value of a system variable (names match without regard to case),
// owned by the interpreter and not to be freed; null when the variable does
// not exist.
HOST_API MoxData MoxGetSysVar(const char* name);

}  // extern "C"

namespace host {

// The unwinding of a macro error. Caught by MoxCallByName and by the
// modules' own traps; carries what MoxStrAbort was given.
class HOST_API MoxAbortError : public std::exception {
 public:
  MoxAbortError(int32_t number, const char* text, const char* argument);
  const char* what() const noexcept override;
  int32_t number() const { return number_; }
  const std::string& text() const { return text_; }
  const std::string& argument() const { return argument_; }

 private:
  int32_t number_;
  std::string text_;
  std::string argument_;
};

}  // namespace host
