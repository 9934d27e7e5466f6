// Frames of the Java client link: a 32-bit little-endian byte count, then
// that many bytes holding one macro value in the host's buffer form
// ("MXB1", host/src/macro/value_buffer.cpp). A count over 16 MiB, or bytes
// that are no value, make the frame bad: the connection is closed.
#pragma once

#include <cstdint>
#include <string>

#include "host/macro_values.h"

namespace host::java {

inline constexpr uint32_t kMaxFrameBytes = 16u << 20;

// The frame of the value (the value stays the caller's).
std::string EncodeFrame(MoxData value);

enum class FrameStatus { kNeedMore, kFrame, kBad };
// Takes the first whole frame off the front of the buffer: its value (the
// calling task's) and kFrame; kNeedMore while bytes are missing; kBad with
// the reason for a count over the limit or a body that is no value.
FrameStatus TakeFrame(std::string* buffer, MoxData* value, std::string* why);

}  // namespace host::java
