// The registry of macro functions that MoxCallByName reaches, keyed by the
// upper-cased name, and the recorder of the calls made. Entries are held by
// shared pointer so that a call runs without the lock and a function may
// register, replace or call others meanwhile.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/testing/interpreter_testing.h"

namespace host::interp {

using Callable = std::function<MoxData(int32_t count, const MoxData* args)>;

// Registers, replaces or (with an empty callable) removes a function.
void RegisterCallable(const char* name, Callable fn);
void ClearCallables();

std::vector<hosttest::RecordedMoxCall> RecordedCalls();
void ClearRecordedCalls();
void SetCallRecording(bool on);

}  // namespace host::interp
