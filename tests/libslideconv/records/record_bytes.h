// Presentation records built in memory for the reader and conversion tests: 97 atoms and
// containers (8-byte headers), little-endian fields, and a walk of a container as the reader
// walks one (start handler, children, end handler), with a look at the state before its end.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

#include "records/ppt_record.h"

namespace slideconv::testing {

using Bytes = std::vector<std::uint8_t>;

inline Bytes Rec97(int type, const Bytes& data, int version = 0, int instance = 0) {
  const std::uint16_t word = static_cast<std::uint16_t>(instance << 4 | version);
  const auto n = static_cast<std::uint32_t>(data.size());
  Bytes b = {static_cast<std::uint8_t>(word),    static_cast<std::uint8_t>(word >> 8),
             static_cast<std::uint8_t>(type),    static_cast<std::uint8_t>(type >> 8),
             static_cast<std::uint8_t>(n),       static_cast<std::uint8_t>(n >> 8),
             static_cast<std::uint8_t>(n >> 16), static_cast<std::uint8_t>(n >> 24)};
  b.insert(b.end(), data.begin(), data.end());
  return b;
}

inline Bytes Cont97(int type, std::initializer_list<Bytes> children, int instance = 0) {
  Bytes data;
  for (const Bytes& c : children) data.insert(data.end(), c.begin(), c.end());
  return Rec97(type, data, 15, instance);
}

inline Bytes Cont97(int type, const std::vector<Bytes>& children, int instance = 0) {
  Bytes data;
  for (const Bytes& c : children) data.insert(data.end(), c.begin(), c.end());
  return Rec97(type, data, 15, instance);
}

inline Bytes U32s(std::initializer_list<std::uint32_t> words) {
  Bytes b;
  for (std::uint32_t w : words)
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(w >> (8 * i)));
  return b;
}

// A 95 record: type, flags (0x0F for a container), data length and instance, 32 bits each.
inline Bytes Rec95(int type, const Bytes& data, int instance = 0, bool container = false) {
  Bytes b = U32s({static_cast<std::uint32_t>(type), container ? 0x0Fu : 0u,
                  static_cast<std::uint32_t>(data.size()), static_cast<std::uint32_t>(instance)});
  b.insert(b.end(), data.begin(), data.end());
  return b;
}

inline Bytes Cont95(int type, std::initializer_list<Bytes> children, int instance = 0) {
  Bytes data;
  for (const Bytes& c : children) data.insert(data.end(), c.begin(), c.end());
  return Rec95(type, data, instance, true);
}

inline Bytes U16s(std::initializer_list<std::uint16_t> words) {
  Bytes b;
  for (std::uint16_t w : words) {
    b.push_back(static_cast<std::uint8_t>(w));
    b.push_back(static_cast<std::uint8_t>(w >> 8));
  }
  return b;
}

inline Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes b;
  for (const Bytes& p : parts) b.insert(b.end(), p.begin(), p.end());
  return b;
}

// Walks a container given whole (header and data); `beforeEnd` runs after its children.
inline void Walk(const Bytes& bytes, const std::function<void()>& beforeEnd = {}) {
  pptContainer c(bytes.data());
  const int n = c.getRecHdrLen();
  c.ReadRecordData(bytes.data() + n, static_cast<std::uint32_t>(bytes.size()) - n);
  c.processStartContainer();
  c.processContainer();
  if (beforeEnd) beforeEnd();
  c.processEndContainer();
}

}  // namespace slideconv::testing
