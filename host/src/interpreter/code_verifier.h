// The check of a function's code before it first runs. Nothing runs outside
// its image: the prologue must be one of the format's, every operation known
// and decoded inside the code array up to the function's end word, every
// jump land on an operation of the function, every operand name something
// the module has (a constant slot below word 15, an import record, a module
// or global variable, a parameter or local, a function of the directory, a
// builtin), and the operand stack must neither underflow nor grow past the
// prologue's figure, with equal depths and trap counts where paths meet.
// The dispatch loop relies on all of it and checks none of it again.
#pragma once

#include <cstdint>
#include <string>

#include "module_table.h"

namespace host::interp {

// Checks the function once (later calls answer from its state). True when
// it may run; otherwise the reason is in its fault.
bool VerifyFunction(ModuleRt& module, uint32_t function);

}  // namespace host::interp
