// The free slots of the value table as a bitmap in levels: bit i of level 0
// says slot i may be taken, bit w of level k+1 that word w of level k is not
// zero. Finding the next free slot at or after a place reads a few words per
// level, so the table can hand slots out in address order (the order the
// processor's prefetching follows) at any fill.
//
// REQUIRES: ValuesLock() held. Sized in whole chunks as the table grows.
#pragma once

#include <cstdint>
#include <vector>

namespace host::values {

class SlotFreeMap {
 public:
  static constexpr int kLevels = 3;  // 64^3 slots = 2^18 words: the whole table

  // Room for slots [0, slots); false when memory runs out.
  bool Grow(uint64_t slots) {
    try {
      uint64_t bits = slots;
      for (auto& level : levels_) {
        const uint64_t words = (bits + 63) / 64;
        if (level.size() < words) level.resize(words, 0);
        bits = words;
      }
    } catch (...) {
      return false;
    }
    return true;
  }

  bool Empty() const { return count_ == 0; }

  void Add(uint64_t slot) {
    ++count_;
    for (auto& level : levels_) {
      uint64_t& word = level[slot >> 6];
      const bool wasZero = word == 0;
      word |= uint64_t{1} << (slot & 63);
      if (!wasZero) return;
      slot >>= 6;
    }
  }

  // Takes the first free slot at or after `from`, else the first one at all.
  // REQUIRES: !Empty().
  uint64_t TakeFrom(uint64_t from) {
    int64_t slot = Next(0, from);
    if (slot < 0) slot = Next(0, 0);
    Remove(static_cast<uint64_t>(slot));
    return static_cast<uint64_t>(slot);
  }

 private:
  void Remove(uint64_t slot) {
    --count_;
    for (auto& level : levels_) {
      uint64_t& word = level[slot >> 6];
      word &= ~(uint64_t{1} << (slot & 63));
      if (word != 0) return;
      slot >>= 6;
    }
  }

  // The first set bit of the level at or after `pos`, or -1.
  int64_t Next(int k, uint64_t pos) const {
    const std::vector<uint64_t>& level = levels_[k];
    uint64_t w = pos >> 6;
    if (w >= level.size()) return -1;
    const uint64_t bits = level[w] & (~uint64_t{0} << (pos & 63));
    if (bits != 0) return static_cast<int64_t>((w << 6) | __builtin_ctzll(bits));
    if (k + 1 == kLevels) {
      for (++w; w < level.size(); ++w)
        if (level[w] != 0) return static_cast<int64_t>((w << 6) | __builtin_ctzll(level[w]));
      return -1;
    }
    const int64_t next = Next(k + 1, w + 1);
    if (next < 0) return -1;
    return (next << 6) | __builtin_ctzll(level[static_cast<uint64_t>(next)]);
  }

  std::vector<uint64_t> levels_[kLevels];
  uint64_t count_ = 0;
};

}  // namespace host::values
