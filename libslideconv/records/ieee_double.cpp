// IEEE 754 binary64 at the bit level, for the double forms of ppt_iobuf.
// Bytes are least significant first: the sign is the top bit of byte 7, the
// biased exponent the next 11 bits, the fraction the 52 below (bit 51 weighs
// one half). Infinities and not-a-numbers read as zero with their sign;
// zero is written as eight zero bytes.
#include <cmath>
#include <cstring>

#include "records/ppt_iobuf.h"

namespace slideconv {
namespace {

constexpr int kFractionBits = 52;
constexpr int kExponentBias = 1023;
constexpr int kMaxExponent = 2047;

}  // namespace

double ppt_iobuf::Read8ByteIeee(const std::uint8_t* bytes, int count) {
  if (count != 8) return 0.0;
  std::uint64_t bits = 0;
  for (int i = 7; i >= 0; --i) bits = bits << 8 | bytes[i];
  const bool negative = (bits >> 63) != 0;
  const int e = static_cast<int>(bits >> kFractionBits & 0x7FF);
  const std::uint64_t f = bits & ((std::uint64_t{1} << kFractionBits) - 1);
  double v = 0.0;
  if (e == kMaxExponent)
    v = 0.0;
  else if (e == 0)
    v = std::ldexp(static_cast<double>(f), -1022 - kFractionBits);
  else
    v = std::ldexp(static_cast<double>(f | std::uint64_t{1} << kFractionBits),
                   e - kExponentBias - kFractionBits);
  return negative ? -v : v;
}

void ppt_iobuf::WriteBits(int first, int last, std::uint64_t value, std::uint8_t* bytes) {
  for (int pos = first; pos <= last; ++pos, value >>= 1) {
    const auto bit = static_cast<std::uint8_t>(1u << (pos % 8));
    if ((value & 1) != 0)
      bytes[pos / 8] |= bit;
    else
      bytes[pos / 8] &= static_cast<std::uint8_t>(~bit);
  }
}

void ppt_iobuf::Write8ByteIeee(std::uint8_t* bytes, double value) {
  std::memset(bytes, 0, 8);
  if (value == 0.0 || std::isnan(value)) return;
  WriteBits(63, 63, std::signbit(value) ? 1 : 0, bytes);
  if (std::isinf(value)) {
    WriteBits(kFractionBits, 62, kMaxExponent, bytes);
    return;
  }
  int exponent = 0;
  const double m = std::frexp(std::fabs(value), &exponent);  // m in [0.5, 1)
  int biased = exponent - 1 + kExponentBias;
  std::uint64_t fraction;
  if (biased <= 0) {  // subnormal: no leading one, scaled to the smallest exponent
    fraction = static_cast<std::uint64_t>(std::ldexp(std::fabs(value), 1022 + kFractionBits));
    biased = 0;
  } else {
    fraction = static_cast<std::uint64_t>(std::ldexp(m, kFractionBits + 1)) &
               ((std::uint64_t{1} << kFractionBits) - 1);
  }
  WriteBits(kFractionBits, 62, static_cast<std::uint64_t>(biased), bytes);
  WriteBits(0, kFractionBits - 1, fraction, bytes);
}

}  // namespace slideconv
