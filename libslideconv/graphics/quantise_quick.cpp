// The quick method: a fixed palette of three bits of red, three of green and two of blue, and
// Floyd-Steinberg error diffusion (no serpentine) with the error fractions taken from tables.
#include <vector>

#include "graphics/quantise_state.h"

namespace slideconv::quant {

namespace {

// Error fractions k/16 for errors -256 to 255, halves away from zero.
struct FractionTables {
  int tbl1[512], tbl3[512], tbl5[512], tbl7[512];
};

void Init24to8(FractionTables& t) {
  for (int e = -256; e < 256; ++e) {
    t.tbl1[e + 256] = share16(1, e);
    t.tbl3[e + 256] = share16(3, e);
    t.tbl5[e + 256] = share16(5, e);
    t.tbl7[e + 256] = share16(7, e);
  }
}

}  // namespace

int Quick24to8(QuantState& q) {
  FractionTables t;
  Init24to8(t);
  for (int i = 0; i < 256; ++i) {
    q.finalRed[i] = static_cast<std::uint8_t>(((i & 224) * 255 + 112) / 224);
    q.finalGreen[i] = static_cast<std::uint8_t>((((i >> 2) & 7) * 32 * 255 + 112) / 224);
    q.finalBlue[i] = static_cast<std::uint8_t>(((i & 3) * 64 * 255 + 96) / 192);
  }
  // A fixed palette of 256 entries, whatever number was asked for.
  q.num_colors = 256;
  const int w = q.WIDE, h = q.HIGH;
  if (w == 0 || h == 0) return 0;
  std::vector<int> cur, nxt;
  try {
    cur.resize(static_cast<std::size_t>(w) * 3);
    nxt.resize(static_cast<std::size_t>(w) * 3);
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, " %s: unable to allocate memory in Quick24to8() \n", wqcmd);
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
      const int index = (r & 224) | ((g & 224) >> 3) | (b >> 6);
      out[x] = static_cast<std::uint8_t>(index);
      const int err[3] = {r - q.finalRed[index], g - q.finalGreen[index], b - q.finalBlue[index]};
      for (int c = 0; c < 3; ++c) {
        const int e = err[c] + 256;
        if (x < w - 1) p[3 + c] += t.tbl7[e];
        if (!more) continue;
        nxt[3 * x + c] += t.tbl5[e];
        if (x > 0) nxt[3 * (x - 1) + c] += t.tbl3[e];
        if (x < w - 1) nxt[3 * (x + 1) + c] += t.tbl1[e];
      }
    }
    cur.swap(nxt);
  }
  return 0;
}

}  // namespace slideconv::quant
