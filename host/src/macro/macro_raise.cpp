// The unwinding of a macro error and the thread's last error.
#include "macro_raise.h"

#include <string>

#include "host/interpreter.h"

namespace host {
namespace {

struct LastError {
  int32_t number = 0;
  std::string text;
  std::string argument;
};

// Each thread gets its own record, built on its first call here, so an error on one thread leaves
// the others' last errors alone.
LastError& Last() {
  thread_local LastError last;
  return last;
}

}  // namespace

MoxAbortError::MoxAbortError(int32_t number, const char* text, const char* argument)
    : number_(number), text_(text ? text : ""), argument_(argument ? argument : "") {}

const char* MoxAbortError::what() const noexcept {
  return text_.empty() ? "macro error" : text_.c_str();
}

void SetLastMacroError(int32_t number, const char* text, const char* argument) {
  LastError& last = Last();
  last.number = number;
  last.text = text ? text : "";
  last.argument = argument ? argument : "";
}

}  // namespace host

extern "C" {

// The record is filled before the throw, so a trap that catches the error can already read it
// through MoxLastError.
void MoxStrAbort(int32_t number, const char* text, const char* argument) {
  host::SetLastMacroError(number, text, argument);
  throw host::MoxAbortError(number, text, argument);
}

// The pointers lead into the thread's record and hold only until that thread's next error replaces
// it.
int32_t MoxLastError(const char** text, const char** argument) {
  const host::LastError& last = host::Last();
  if (text) *text = last.text.c_str();
  if (argument) *argument = last.argument.c_str();
  return last.number;
}

}  // extern "C"
