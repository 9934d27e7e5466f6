// The byte source of the BMP and metafile readers and the bounded reader over it.
//
// A byte source hands over up to n bytes of its input and answers how many it gave; fewer only
// at the end of the input. It never reads outside its input. MfGetByte is the process-wide source
// of the reader in progress (one picture is read at a time): MfReadByte for a stdio stream, or
// MfMemoryBytes for the file record's memory input (its memory start, position and input size).
//
// MfReader reads values and blocks through MfGetByte, little-endian, and remembers that the input
// ran out: the read that ran out and every later one give zeros, and the caller answers its
// failure from ended(). Nothing is thrown and nothing jumps.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace slideconv {

struct GEstate;
struct CvtFileRec;

using MfByteSource = std::size_t (*)(GEstate* ge, CvtFileRec* rec, std::FILE* stream,
                                     std::uint8_t* dst, std::size_t n);

extern MfByteSource MfGetByte;

// Bytes of the stream.
std::size_t MfReadByte(GEstate* ge, CvtFileRec* rec, std::FILE* stream, std::uint8_t* dst,
                       std::size_t n);
// Bytes of the record's memory input, from its position up to its input size.
std::size_t MfMemoryBytes(GEstate* ge, CvtFileRec* rec, std::FILE* stream, std::uint8_t* dst,
                          std::size_t n);

class MfReader {
 public:
  MfReader(GEstate* ge, CvtFileRec* rec, std::FILE* stream) : ge_(ge), rec_(rec), stream_(stream) {}

  // n bytes into dst; false, with the missing bytes zeroed, when the input ran out.
  bool read(void* dst, std::size_t n);
  // Passes over n bytes.
  bool skip(std::uint64_t n);
  // n little-endian words appended to out. The vector grows only as the bytes arrive, so a
  // count that the input does not hold costs no more memory than the input.
  bool readWords16(std::vector<std::int16_t>& out, std::uint64_t n);
  bool readWords32(std::vector<std::int32_t>& out, std::uint64_t n);
  // Up to n bytes appended to out, as many as the input holds; false when it held fewer.
  bool readBytes(std::vector<std::uint8_t>& out, std::uint64_t n);

  // Bytes left of the input when the source can tell (the record's memory input), else -1.
  std::int64_t remaining() const;

  bool ended() const { return ended_; }
  std::uint64_t consumed() const { return consumed_; }

 private:
  template <typename Word>
  bool readWords(std::vector<Word>& out, std::uint64_t n);

  GEstate* ge_;
  CvtFileRec* rec_;
  std::FILE* stream_;
  std::uint64_t consumed_ = 0;
  bool ended_ = false;
};

// Little-endian values.
int MfReadByteValue(MfReader& in);
unsigned MfReadUWord(MfReader& in);
int MfReadWord(MfReader& in);
// The unsigned low word, then the signed high word: high x 65536 + low.
std::int32_t MfReadDWord(MfReader& in);

}  // namespace slideconv
