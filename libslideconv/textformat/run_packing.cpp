// RUN packing. See run_packing.h.
#include "textformat/run_packing.h"

#include <algorithm>
#include <cstring>

namespace slideconv {

namespace {

// The longest group of either kind: 128 literals get count byte 127, a run of 128 gets 129.
constexpr int kMaxGroup = 128;

// Bytes wait either in lit_ (n_ of them) or as an open run (runLength_ above 0), never in both. A
// group is written only once its length is known, so finish must be called after the last add.
class Packer {
 public:
  Packer(std::uint8_t* dst, std::uint8_t* literal) : out_(dst), start_(dst), lit_(literal) {}

  void add(std::uint8_t b) {
    if (runLength_ > 0) {
      if (b == runByte_ && runLength_ < kMaxGroup) {
        ++runLength_;
        return;
      }
      // The run is full or the byte differs, so this byte begins a new literal group.
      flushRun();
      lit_[0] = b;
      n_ = 1;
      return;
    }
    if (n_ > 0 && b == lit_[n_ - 1]) {
      // A run from the group's first byte starts at its second byte, one after literal bytes
      // at its third.
      if (n_ == 1) return startRun(b, 2, 0);
      // For A B B B the third B finds two in lit_: the literal A goes out alone, then a run of 3
      // opens. The output is 0 A 254 B. A mere pair after literals stays literal.
      if (lit_[n_ - 2] == b) return startRun(b, 3, n_ - 2);
    }
    lit_[n_++] = b;
    // lit_ briefly holds 129 bytes. The last one stays behind, so that it can still start a run
    // with the next byte.
    if (n_ == kMaxGroup + 1) {
      flushLiteral(kMaxGroup);
      lit_[0] = lit_[kMaxGroup];
      n_ = 1;
    }
  }

  int finish() {
    if (runLength_ > 0) flushRun();
    if (n_ > 0) flushLiteral(n_);
    return static_cast<int>(out_ - start_);
  }

 private:
  // Only the bytes before the run are written; clearing n_ drops the repeated ones, which the
  // run's length already counts.
  void startRun(std::uint8_t b, int length, int literalsBefore) {
    if (literalsBefore > 0) flushLiteral(literalsBefore);
    n_ = 0;
    runByte_ = b;
    runLength_ = length;
  }
  // A run of 2 gets count byte 255.
  void flushRun() {
    *out_++ = static_cast<std::uint8_t>(257 - runLength_);
    *out_++ = runByte_;
    runLength_ = 0;
  }
  void flushLiteral(int count) {
    *out_++ = static_cast<std::uint8_t>(count - 1);
    std::memcpy(out_, lit_, static_cast<std::size_t>(count));
    out_ += count;
  }

  std::uint8_t* out_;
  std::uint8_t* start_;
  std::uint8_t* lit_;
  int n_ = 0;
  std::uint8_t runByte_ = 0;
  int runLength_ = 0;
};

}  // namespace

int packRUN(GEstate*, const std::uint8_t* src, std::uint8_t* dst, int count, int* packedLength,
            std::uint8_t* work) {
  Packer p(dst, work);
  for (int i = 0; i < count; ++i) p.add(src[i]);
  *packedLength = p.finish();
  return count;
}

std::int64_t unpackRUN(GEstate*, const std::uint8_t* packed, int packedLength, std::uint8_t* dst,
                       int count) {
  std::int64_t produced = 0;
  // Limits writes, not counting. With count 10 and 8 bytes produced, a run of 5 writes 2 bytes and
  // produced becomes 13; from then on room gives 0.
  auto room = [&](std::int64_t n) {
    return std::max<std::int64_t>(0, std::min(n, count - produced));
  };
  for (int i = 0; i < packedLength;) {
    const int n = packed[i++];
    if (n < 128) {
      // A literal group cut short by the end of the input yields just the bytes that are there.
      const int take = std::min(n + 1, packedLength - i);
      if (const std::int64_t r = room(take))
        std::memcpy(dst + produced, packed + i, std::size_t(r));
      i += take;
      produced += take;
    } else if (i < packedLength) {
      // A repeat count that is the last packed byte has no value to repeat and adds nothing.
      if (const std::int64_t r = room(257 - n))
        std::memset(dst + produced, packed[i], std::size_t(r));
      ++i;
      produced += 257 - n;
    }
  }
  return produced;
}

}  // namespace slideconv
