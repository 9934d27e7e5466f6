// The quantiser's state for one Conv24to8 call and the methods that work on it. Each method fills
// the palette (final*) and writes the indices; num_colors is the number of palette entries it
// produced (the quick and best methods keep the requested number).
#pragma once

#include <cstdint>
#include <cstdio>
#include <new>
#include <vector>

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

// Floyd-Steinberg error diffusion of the picture into the output, rows top to bottom and pixels
// left to right: pick(r, g, b) gives the palette index of a clamped colour, share(k, e) the k/16
// share of an error. Answers 1, with the failure message on the error output, when the two rows
// of error-carrying values cannot be had.
template <typename Pick, typename Share>
int diffuse(QuantState& q, Pick pick, Share share, const char* failure) {
  const int w = q.WIDE, h = q.HIGH;
  if (w == 0 || h == 0) return 0;
  std::vector<int> cur, nxt;
  try {
    cur.resize(static_cast<std::size_t>(w) * 3);
    nxt.resize(static_cast<std::size_t>(w) * 3);
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, failure, wqcmd);
    return 1;
  }
  const std::uint8_t* first = q.inRow(0);
  for (int i = 0; i < 3 * w; ++i) cur[i] = first[i];
  for (int y = 0; y < h; ++y) {
    const bool more = y < h - 1;
    if (more) {
      const std::uint8_t* in = q.inRow(y + 1);
      for (int i = 0; i < 3 * w; ++i) nxt[i] = in[i];
    }
    std::uint8_t* out = q.outRow(y);
    for (int x = 0; x < w; ++x) {
      int* p = &cur[3 * x];
      const int r = clamp255(p[0]), g = clamp255(p[1]), b = clamp255(p[2]);
      const int index = pick(r, g, b);
      out[x] = static_cast<std::uint8_t>(index);
      const int err[3] = {r - q.finalRed[index], g - q.finalGreen[index], b - q.finalBlue[index]};
      for (int c = 0; c < 3; ++c) {
        if (x < w - 1) p[3 + c] += share(7, err[c]);
        if (!more) continue;
        if (x > 0) nxt[3 * (x - 1) + c] += share(3, err[c]);
        nxt[3 * x + c] += share(5, err[c]);
        if (x < w - 1) nxt[3 * (x + 1) + c] += share(1, err[c]);
      }
    }
    cur.swap(nxt);
  }
  return 0;
}

// Each answers 0 on success and 1 on failure (with its message on the error output).
int Quick24to8(QuantState& q);
int Slow24to8(QuantState& q);
int ppmquant(QuantState& q);

}  // namespace slideconv::quant
