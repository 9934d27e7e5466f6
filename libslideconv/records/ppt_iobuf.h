// ppt_iobuf: the cursor through which every record header and every atom's
// fields are decoded. It reads and writes integers of one, two and four bytes
// in either byte order, seven-bit characters and IEEE doubles at a running
// index, and never passes its buffer: a read or write that does not fit gives
// 0 (or writes nothing), leaves the index at the end and marks the reader
// (overrun()), so the record being read can drop itself. The bytes are not
// owned.
#pragma once

#include <cstdint>

namespace slideconv {

class ppt_iobuf {
 public:
  // The element kinds by which the index moves; PPT_BASE_SIZES gives their sizes.
  enum PPT_BASE_TYPE : int {
    PPT_NONE = 0,
    PPT_CHAR = 1,
    PPT_UBYTE = 2,
    PPT_SINT2 = 3,
    PPT_UINT2 = 4,
    PPT_INT4 = 5,
    PPT_FLOAT = 6,
    PPT_DOUBLE = 7,
    PPT_END = 8,
  };
  static const int PPT_BASE_SIZES[9];

  ppt_iobuf(std::uint8_t* data, std::uint32_t length) : length_(length), data_(data) {}
  ~ppt_iobuf() = default;
  ppt_iobuf(const ppt_iobuf&) = delete;
  ppt_iobuf& operator=(const ppt_iobuf&) = delete;

  void init_reader(int mode, std::uint32_t index) { mode_ = mode, index_ = index; }
  void init_writer(int mode, std::uint32_t index) { mode_ = mode, index_ = index; }
  void set_mode(int mode) { mode_ = mode; }
  void advance_index(int kind);
  void rewind_index(int kind);

  int read_bool();
  int read_char();
  int read_ubyte();
  std::uint8_t* read_ubytes(std::uint32_t count, std::uint8_t* destination);
  std::uint16_t read_uint2();
  std::int16_t read_sint2();
  std::int16_t read_sint2(int swap);
  std::uint32_t read_uint4();
  std::int32_t read_sint4();
  double read_double();
  std::uint16_t read_uint2_and_rewind();

  void write_bool(int value);
  void write_char(int value);
  void write_ubyte(const std::uint8_t* value);
  void write_uint2(std::uint16_t value);
  void write_sint2(std::int16_t value);
  void write_uint4(std::uint32_t value);
  void write_sint4(std::int32_t value);
  void write_double(double value);

  // The bit-level routines of the double forms; `bytes` are least significant first.
  static double Read8ByteIeee(const std::uint8_t* bytes, int count);
  static void Write8ByteIeee(std::uint8_t* bytes, double value);
  static void WriteBits(int first, int last, std::uint64_t value, std::uint8_t* bytes);

  std::uint32_t index() const { return index_; }
  std::uint32_t length() const { return length_; }
  int mode() const { return mode_; }
  // True once a read or write did not fit the buffer.
  bool overrun() const { return overrun_; }

 private:
  // The bytes at the index when `n` of them fit, the index moved past them;
  // else null, the index at the end and the reader marked.
  std::uint8_t* take(std::uint32_t n);

  // The same fields at a byte pointer; only called on bytes that take() gave.
  static std::uint16_t read_uint2(const std::uint8_t* p, int mode);
  static std::uint32_t read_uint4(const std::uint8_t* p, int mode);
  static void write_uint2(std::uint8_t* p, std::uint16_t value, int mode);
  static void write_uint4(std::uint8_t* p, std::uint32_t value, int mode);

  std::uint32_t index_ = 0;
  std::uint32_t length_;
  int mode_ = 1;  // non-zero: least significant byte first
  std::uint8_t* data_;
  bool overrun_ = false;
};

}  // namespace slideconv
