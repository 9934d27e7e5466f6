// Raising a macro error, below every family that raises one: MoxStrAbort keeps
// the error as the calling thread's last (MoxLastError) and unwinds with
// host::MoxAbortError to the interpreter's traps above.
#pragma once

#include <cstdint>

namespace host {

// Keeps the error as the calling thread's last; a null text reads as "".
void SetLastMacroError(int32_t number, const char* text, const char* argument);

}  // namespace host
