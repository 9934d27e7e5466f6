// The quick method: a fixed palette of three bits of red, three of green and two of blue, and
// Floyd-Steinberg error diffusion (no serpentine) with the error fractions taken from tables.
#include "graphics/colours/quantise_state.h"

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
  const int* tables[8] = {nullptr, t.tbl1, nullptr, t.tbl3, nullptr, t.tbl5, nullptr, t.tbl7};
  return diffuse(
      q, [](int r, int g, int b) { return (r & 224) | ((g & 224) >> 3) | (b >> 6); },
      [&](int k, int e) { return tables[k][e + 256]; },
      " %s: unable to allocate memory in Quick24to8() \n");
}

}  // namespace slideconv::quant
