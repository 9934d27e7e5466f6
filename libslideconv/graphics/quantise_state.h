// The quantiser's state for one Conv24to8 call and the methods that work on it. Each method fills
// the palette (final*) and writes the indices; num_colors is the number of palette entries it
// produced (the quick and best methods keep the requested number).
#pragma once

#include <cstdint>
#include <cstdio>

namespace slideconv::quant {

inline constexpr const char* wqcmd = "Conv24to8";

struct QuantState {
  const std::uint8_t* pic24 = nullptr;
  std::uint8_t* wqpic = nullptr;
  int WIDE = 0, HIGH = 0;
  int num_colors = 0;
  int alignFlag = 0;
  std::uint8_t finalRed[256] = {};
  std::uint8_t finalGreen[256] = {};
  std::uint8_t finalBlue[256] = {};
  std::uint8_t finalTrans[256] = {};

  // Output row y, honouring alignFlag.
  std::uint8_t* outRow(int y) const {
    return wqpic + std::int64_t{y} * WIDE + (alignFlag && (WIDE & 1) ? y : 0);
  }
  const std::uint8_t* inRow(int y) const { return pic24 + std::int64_t{y} * WIDE * 3; }
};

// Diffusion share k/16 of an error, halves away from zero.
inline int share16(int k, int e) { return e >= 0 ? (k * e + 8) / 16 : (k * e - 8) / 16; }
inline int clamp255(int v) { return v < 0 ? 0 : v > 255 ? 255 : v; }

// Each answers 0 on success and 1 on failure (with its message on the error output).
int Quick24to8(QuantState& q);
int Slow24to8(QuantState& q);
int ppmquant(QuantState& q);

}  // namespace slideconv::quant
