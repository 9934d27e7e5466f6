// The bounded cursor of the spool reader over the file's bytes: words are
// big-endian at even offsets (a byte before an odd offset is padding), ints
// two words high half first, blocks copied as they stand. Reading past the
// end, or a count that cannot fit the bytes left, throws SpoolDamage, which
// only the reader's entry catches.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace host::print {

struct SpoolDamage {
  std::string what;
  size_t offset;
};

class SpoolBytes {
 public:
  SpoolBytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  size_t offset() const { return pos_; }
  size_t left() const { return size_ - pos_; }
  bool atEnd() const { return pos_ >= size_; }

  [[noreturn]] void Fail(const std::string& what) const { throw SpoolDamage{what, pos_}; }

  void Align() {
    if (pos_ & 1) Skip(1);
  }
  uint8_t Byte() {
    Need(1);
    return data_[pos_++];
  }
  uint16_t Word() {
    Align();
    Need(2);
    const uint16_t v = static_cast<uint16_t>(data_[pos_] << 8 | data_[pos_ + 1]);
    pos_ += 2;
    return v;
  }
  int16_t SWord() { return static_cast<int16_t>(Word()); }
  // The next word without taking it; false at the end of the data.
  bool PeekWord(uint16_t* v) const {
    const size_t at = pos_ + (pos_ & 1);
    if (at + 2 > size_) return false;
    *v = static_cast<uint16_t>(data_[at] << 8 | data_[at + 1]);
    return true;
  }
  int32_t Int() {
    const uint32_t hi = Word();
    const uint32_t lo = Word();
    return static_cast<int32_t>(hi << 16 | lo);
  }
  void Block(void* out, size_t n) {
    Need(n);
    if (out != nullptr && n > 0) std::memcpy(out, data_ + pos_, n);
    pos_ += n;
  }
  void Skip(size_t n) { Block(nullptr, n); }
  const uint8_t* Here() const { return data_ + pos_; }
  // A count of items of at least `each` bytes that the data left can hold.
  size_t Count(int64_t n, size_t each, const char* what) const {
    if (n < 0 || (each > 0 && static_cast<uint64_t>(n) > left() / each))
      Fail(std::string("impossible count of ") + what);
    return static_cast<size_t>(n);
  }
  // The machine-order 32-bit value at byte i of a 16-byte block.
  static int32_t BlockInt(const uint8_t* block, int i) {
    int32_t v;
    std::memcpy(&v, block + 4 * i, 4);
    return v;
  }
  void Seek(size_t at) { pos_ = at <= size_ ? at : size_; }

 private:
  void Need(size_t n) const {
    if (n > left()) Fail("the file ends inside a record");
  }

  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

}  // namespace host::print
