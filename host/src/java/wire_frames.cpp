// Encoding and cutting the Java link's frames (wire_frames.h).
#include "wire_frames.h"

#include <cstring>

namespace host::java {

// Converts between macro values and length-prefixed frames: EncodeFrame builds one frame, and
// TakeFrame cuts one from the front of a growing receive buffer, to be called again until it stops
// returning kFrame.
std::string EncodeFrame(MoxData value) {
  int32_t length = 0;
  void* body = MoxWriteDataToBuf(value, &length);
  std::string frame(4, '\0');
  const auto n = static_cast<uint32_t>(length > 0 ? length : 0);
  // Lowest byte first: 300 is written as 2C 01 00 00.
  for (int i = 0; i < 4; ++i)
    frame[static_cast<size_t>(i)] = static_cast<char>((n >> (8 * i)) & 0xFF);
  if (body != nullptr) frame.append(static_cast<const char*>(body), n);
  MoxDestroyDataBuf(body);
  return frame;
}

FrameStatus TakeFrame(std::string* buffer, MoxData* value, std::string* why) {
  if (buffer->size() < 4) return FrameStatus::kNeedMore;
  uint32_t n = 0;
  for (int i = 0; i < 4; ++i)
    n |= static_cast<uint32_t>(static_cast<uint8_t>((*buffer)[static_cast<size_t>(i)])) << (8 * i);
  // Checked before waiting for the body, so an oversized count fails after four bytes instead of
  // letting the buffer grow.
  if (n > kMaxFrameBytes) {
    *why = "a frame of " + std::to_string(n) + " bytes is over the limit";
    return FrameStatus::kBad;
  }
  if (buffer->size() - 4 < n) return FrameStatus::kNeedMore;
  const MoxData v = MoxReadDataFromBuffer(buffer->data() + 4, static_cast<int32_t>(n));
  // The frame is removed even when its body held no value.
  buffer->erase(0, 4 + static_cast<size_t>(n));
  if (v == 0) {
    *why = "a frame of " + std::to_string(n) + " bytes holds no value";
    return FrameStatus::kBad;
  }
  *value = v;
  return FrameStatus::kFrame;
}

}  // namespace host::java
