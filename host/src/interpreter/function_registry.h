// The registry of macro functions that MoxCallByName reaches, keyed by the
// upper-cased name, and the recorder of the calls made by name (through
// MoxCallByName, import records and call()). Entries are held by shared
// pointer so that a call runs without the lock and a function may register,
// replace or call others meanwhile. The recorder keeps every argument, so it
// records only while a test switches it on.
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
// fromOutside: a name that came from outside input (a formula) may call it,
// as it may a function of an installed module; given for the worksheet
// add-ins' functions and the tests' stand-ins for module functions, never
// for the host's or a sibling's own (MoxRegisterFunction).
void RegisterCallable(const char* name, Callable fn, bool fromOutside = false);
void ClearCallables();

std::vector<hosttest::RecordedMoxCall> RecordedCalls();
void ClearRecordedCalls();
void SetCallRecording(bool on);
bool CallRecordingOn();

// Records a call when the recorder is on: its sequence number, or
// kNotRecorded; RecordStatus sets the status of a recorded call.
constexpr uint64_t kNotRecorded = ~uint64_t{0};
uint64_t RecordCall(const char* name, int32_t count, const MoxData* args);
void RecordStatus(uint64_t seq, int32_t status);

// The function registered under the upper-cased name, or null; fromOutside
// (when given) gets its registration's word.
std::shared_ptr<const Callable> FindCallable(const std::string& key, bool* fromOutside = nullptr);

}  // namespace host::interp
