// The picture readers' byte sources and bounded reader. See mf_bytes.h.
#include "pictures/mf_bytes.h"

#include <algorithm>
#include <cstring>

#include "graphics/cvt_file_rec.h"

namespace slideconv {

// Feeds the picture readers from a stdio stream or from memory through one function pointer, so
// the loops that call it need not know which. MfReader repeats its calls until it has what it
// wants or gets 0 bytes, and only that 0 marks the end of the input. From then on its ended flag
// stays set and it does not call the source again. Words are put together byte by byte, whatever
// the byte order of the machine.
MfByteSource MfGetByte = MfReadByte;

namespace {

// Large counts are read in steps of this many bytes.
constexpr std::size_t kStep = 1 << 16;

}  // namespace

std::size_t MfReadByte(GEstate*, CvtFileRec*, std::FILE* stream, std::uint8_t* dst, std::size_t n) {
  return stream ? std::fread(dst, 1, n, stream) : 0;
}

std::size_t MfMemoryBytes(GEstate*, CvtFileRec* rec, std::FILE*, std::uint8_t* dst, std::size_t n) {
  if (!rec->mem_in_start || !rec->mem_in_pos || rec->mem_in_size <= 0) return 0;
  const char* end = rec->mem_in_start + rec->mem_in_size;
  // A position outside the block gives 0 bytes, so the difference below is above 0 when it is cast
  // to an unsigned type.
  if (rec->mem_in_pos < rec->mem_in_start || rec->mem_in_pos >= end) return 0;
  const std::size_t left = static_cast<std::size_t>(end - rec->mem_in_pos);
  const std::size_t k = std::min(n, left);
  std::memcpy(dst, rec->mem_in_pos, k);
  rec->mem_in_pos += k;
  return k;
}

std::int64_t MfReader::remaining() const {
  if (MfGetByte != MfMemoryBytes) return -1;
  if (!rec_->mem_in_start || !rec_->mem_in_pos || rec_->mem_in_size <= 0) return 0;
  // A position beyond the end answers 0, since -1 means that the source cannot tell.
  return std::max<std::int64_t>(0, rec_->mem_in_size - (rec_->mem_in_pos - rec_->mem_in_start));
}

bool MfReader::read(void* dst, std::size_t n) {
  auto* out = static_cast<std::uint8_t*>(dst);
  std::size_t got = 0;
  if (!ended_) {
    while (got < n) {
      const std::size_t k = MfGetByte(ge_, rec_, stream_, out + got, n - got);
      if (k == 0) break;
      got += k;
    }
    consumed_ += got;
  }
  // Asking for 0 bytes succeeds even after the end.
  if (got == n) return true;
  std::memset(out + got, 0, n - got);
  ended_ = true;
  return false;
}

bool MfReader::skip(std::uint64_t n) {
  std::uint8_t scratch[512];
  while (n > 0 && !ended_) {
    const std::size_t k = static_cast<std::size_t>(std::min<std::uint64_t>(n, sizeof scratch));
    read(scratch, k);
    n -= k;
  }
  return !ended_;
}

bool MfReader::readBytes(std::vector<std::uint8_t>& out, std::uint64_t n) {
  while (n > 0 && !ended_) {
    const std::size_t k = static_cast<std::size_t>(std::min<std::uint64_t>(n, kStep));
    const std::size_t at = out.size();
    out.resize(at + k);
    std::size_t got = 0;
    while (got < k) {
      const std::size_t r = MfGetByte(ge_, rec_, stream_, out.data() + at + got, k - got);
      if (r == 0) break;
      got += r;
    }
    consumed_ += got;
    if (got < k) {
      // Cuts off the zeros that resize put in: asked for a million bytes when 100 are left, out
      // grows by 65536 and then shrinks to 100.
      out.resize(at + got);
      ended_ = true;
    }
    n -= k;
  }
  return !ended_;
}

template <typename Word>
bool MfReader::readWords(std::vector<Word>& out, std::uint64_t n) {
  constexpr std::size_t kBytes = sizeof(Word);
  std::uint8_t buffer[kStep];
  while (n > 0) {
    const std::size_t k = static_cast<std::size_t>(std::min<std::uint64_t>(n, kStep / kBytes));
    const bool whole = read(buffer, k * kBytes);
    const std::size_t at = out.size();
    out.resize(at + k);
    for (std::size_t i = 0; i < k; ++i) {
      std::uint32_t v = 0;
      for (std::size_t b = 0; b < kBytes; ++b)
        v |= std::uint32_t{buffer[i * kBytes + b]} << (8 * b);
      out[at + i] = static_cast<Word>(v);
    }
    // Unlike readBytes, a short step keeps all its k words: 4 words of 16 bits from 5 bytes give
    // two whole, one with only its low byte, and one zero.
    if (!whole) return false;
    n -= k;
  }
  return true;
}

bool MfReader::readWords16(std::vector<std::int16_t>& out, std::uint64_t n) {
  return readWords(out, n);
}

bool MfReader::readWords32(std::vector<std::int32_t>& out, std::uint64_t n) {
  return readWords(out, n);
}

int MfReadByteValue(MfReader& in) {
  std::uint8_t b = 0;
  in.read(&b, 1);
  return b;
}

unsigned MfReadUWord(MfReader& in) {
  std::uint8_t b[2];
  in.read(b, 2);
  return b[0] | (unsigned{b[1]} << 8);
}

int MfReadWord(MfReader& in) { return static_cast<std::int16_t>(MfReadUWord(in)); }

std::int32_t MfReadDWord(MfReader& in) {
  // Two statements fix the order of the reads; within one expression the compiler could take the
  // high word first.
  const unsigned low = MfReadUWord(in);
  const unsigned high = MfReadUWord(in);
  return static_cast<std::int32_t>((high << 16) | low);
}

}  // namespace slideconv
