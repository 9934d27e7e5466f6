// The macro-level utility of windowless instances: element 0 of the
// argument array is the operation code, element 1 (mostly) the uid.
#pragma once

#include "host/macro_values.h"

extern "C" {
// The operation's result, or null (also for unknown codes and uids, except
// code 10, which aborts the calling macro).
MoxData ssXUtil(MoxData args);
}
