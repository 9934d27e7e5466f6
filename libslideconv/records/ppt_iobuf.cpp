// The byte buffer reader (see ppt_iobuf.h). A 16-bit value at p is
// p[0] + 256 p[1] least significant first (mode non-zero), 256 p[0] + p[1]
// otherwise; a 32-bit value is two such halves, the low one first in mode
// non-zero. Signed values are the two's complement of the same bits.
#include "records/ppt_iobuf.h"

#include <cstring>

namespace slideconv {

// Turns the bytes of a buffer into numbers and back at a moving index. Public reads and writes get
// their bytes from take(), and those of two- and four-byte integers then let the static pointer
// forms order the bytes by mode_. After a request that does not fit, the index stands at the end,
// so later requests for one byte or more fail too until the index is moved back. overrun_ stays
// set even then, so a caller can read a whole record and test it once afterwards.
const int ppt_iobuf::PPT_BASE_SIZES[9] = {1, 1, 1, 2, 2, 4, 4, 8, 0};

std::uint8_t* ppt_iobuf::take(std::uint32_t n) {
  // Testing index_ > length_ first keeps the unsigned subtraction from wrapping, since
  // init_reader() and init_writer() accept an index beyond the end. With length 10 and index 8, n
  // = 2 fits exactly, while n = 4 fails and moves the index to 10.
  if (index_ > length_ || length_ - index_ < n) {
    index_ = length_;
    overrun_ = true;
    return nullptr;
  }
  std::uint8_t* p = data_ + index_;
  index_ += n;
  return p;
}

void ppt_iobuf::advance_index(int kind) {
  // PPT_END is a valid kind of size 0, and PPT_NONE still moves the index by one byte, as its
  // table entry is 1. A kind outside the table is ignored without marking the reader.
  if (kind < 0 || kind > PPT_END) return;
  (void)take(static_cast<std::uint32_t>(PPT_BASE_SIZES[kind]));
}

void ppt_iobuf::rewind_index(int kind) {
  if (kind < 0 || kind > PPT_END) return;
  const auto n = static_cast<std::uint32_t>(PPT_BASE_SIZES[kind]);
  // Compared before subtracting because the index is unsigned: going back 4 from index 3 stops at
  // 0 and marks the reader instead of wrapping to a huge index.
  if (index_ < n) {
    index_ = 0;
    overrun_ = true;
    return;
  }
  index_ -= n;
}

std::uint16_t ppt_iobuf::read_uint2(const std::uint8_t* p, int mode) {
  return mode != 0 ? static_cast<std::uint16_t>(p[0] | p[1] << 8)
                   : static_cast<std::uint16_t>(p[0] << 8 | p[1]);
}

std::uint32_t ppt_iobuf::read_uint4(const std::uint8_t* p, int mode) {
  // Both halves are read in the same mode, and only their places differ. In mode 1 the bytes 78 56
  // 34 12 (hex) give first 0x5678 and second 0x1234, joined as 0x12345678.
  const std::uint32_t first = read_uint2(p, mode), second = read_uint2(p + 2, mode);
  return mode != 0 ? (second << 16 | first) : (first << 16 | second);
}

void ppt_iobuf::write_uint2(std::uint8_t* p, std::uint16_t v, int mode) {
  p[mode != 0 ? 0 : 1] = static_cast<std::uint8_t>(v & 0xFF);
  p[mode != 0 ? 1 : 0] = static_cast<std::uint8_t>(v >> 8);
}

void ppt_iobuf::write_uint4(std::uint8_t* p, std::uint32_t v, int mode) {
  write_uint2(p + (mode != 0 ? 0 : 2), static_cast<std::uint16_t>(v & 0xFFFF), mode);
  write_uint2(p + (mode != 0 ? 2 : 0), static_cast<std::uint16_t>(v >> 16), mode);
}

int ppt_iobuf::read_bool() { return read_ubyte(); }

int ppt_iobuf::read_char() {
  const std::uint8_t* p = take(1);
  return p != nullptr ? (p[0] & 0x7F) : 0;
}

int ppt_iobuf::read_ubyte() {
  const std::uint8_t* p = take(1);
  return p != nullptr ? p[0] : 0;
}

std::uint8_t* ppt_iobuf::read_ubytes(std::uint32_t count, std::uint8_t* destination) {
  if (count == 0) return destination;
  // Cleared before take(), so a request that does not fit leaves zeros and no partial copy. The
  // destination must have room for count bytes either way.
  std::memset(destination, 0, count);
  if (const std::uint8_t* p = take(count)) std::memcpy(destination, p, count);
  return destination;
}

std::uint16_t ppt_iobuf::read_uint2() {
  const std::uint8_t* p = take(2);
  return p != nullptr ? read_uint2(p, mode_) : 0;
}

std::int16_t ppt_iobuf::read_sint2() { return static_cast<std::int16_t>(read_uint2()); }

std::int16_t ppt_iobuf::read_sint2(int swap) {
  if (swap == 0) return 0;
  const std::uint8_t* p = take(2);
  // Reads this one value in the order opposite to mode_, which itself stays as it was: bytes 01 02
  // in mode 1 give 0x0102, or 258.
  return p != nullptr ? static_cast<std::int16_t>(read_uint2(p, mode_ != 0 ? 0 : 1)) : 0;
}

std::uint32_t ppt_iobuf::read_uint4() {
  const std::uint8_t* p = take(4);
  return p != nullptr ? read_uint4(p, mode_) : 0;
}

std::int32_t ppt_iobuf::read_sint4() { return static_cast<std::int32_t>(read_uint4()); }

double ppt_iobuf::read_double() {
  const std::uint8_t* p = take(8);
  if (p == nullptr) return 0.0;
  std::uint8_t bytes[8];
  // Read8ByteIeee() wants the least significant byte first, so in mode 0 the eight bytes are
  // reversed: bytes[0] comes from p[7].
  for (int i = 0; i < 8; ++i) bytes[i] = p[mode_ != 0 ? i : 7 - i];
  return Read8ByteIeee(bytes, 8);
}

std::uint16_t ppt_iobuf::read_uint2_and_rewind() {
  const std::uint8_t* p = take(2);
  if (p == nullptr) return 0;
  // Undoes exactly the step take() made, and only after success; on failure the index stays at the
  // end.
  index_ -= 2;
  return read_uint2(p, mode_);
}

void ppt_iobuf::write_bool(int value) { write_char(value); }

void ppt_iobuf::write_char(int value) {
  // Only the low seven bits are stored, so 0xC1 is written as 0x41.
  if (std::uint8_t* p = take(1)) p[0] = static_cast<std::uint8_t>(value & 0x7F);
}

void ppt_iobuf::write_ubyte(const std::uint8_t* value) {
  if (std::uint8_t* p = take(1)) p[0] = *value;
}

void ppt_iobuf::write_uint2(std::uint16_t value) {
  if (std::uint8_t* p = take(2)) write_uint2(p, value, mode_);
}

void ppt_iobuf::write_sint2(std::int16_t value) { write_uint2(static_cast<std::uint16_t>(value)); }

void ppt_iobuf::write_uint4(std::uint32_t value) {
  if (std::uint8_t* p = take(4)) write_uint4(p, value, mode_);
}

void ppt_iobuf::write_sint4(std::int32_t value) { write_uint4(static_cast<std::uint32_t>(value)); }

void ppt_iobuf::write_double(double value) {
  std::uint8_t* p = take(8);
  if (p == nullptr) return;
  std::uint8_t bytes[8];
  Write8ByteIeee(bytes, value);
  // Mirrors read_double(), so a value written and read in the same mode goes through the same byte
  // order.
  for (int i = 0; i < 8; ++i) p[mode_ != 0 ? i : 7 - i] = bytes[i];
}

}  // namespace slideconv
