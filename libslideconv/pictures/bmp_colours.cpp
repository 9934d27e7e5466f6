// The colour-reduction table of the exported BMP colour routines. See bmp_io.h.
#include <algorithm>
#include <cstdlib>

#include "pictures/bmp_io.h"
#include "pictures/bmp_rows.h"

namespace slideconv {

namespace {

constexpr int kTableSize = 256;
std::int32_t table[kTableSize];
int tableCount = 0;

int channel(std::int32_t colour, int shift) { return (colour >> shift) & 0xFF; }

int largestDifference(std::int32_t a, std::int32_t b) {
  return std::max({std::abs(channel(a, 0) - channel(b, 0)), std::abs(channel(a, 8) - channel(b, 8)),
                   std::abs(channel(a, 16) - channel(b, 16))});
}

}  // namespace

int BmpPutColor24(int blue, int green, int red) {
  const std::int32_t colour = ((blue & 0xFF) << 16) | ((green & 0xFF) << 8) | (red & 0xFF);
  for (int i = 0; i < tableCount; ++i)
    if (table[i] == colour) return i;
  if (tableCount < kTableSize) {
    table[tableCount] = colour;
    return tableCount++;
  }
  // The nearest entry by its largest channel difference (the first of equals) takes the colour
  // in: each channel becomes the mean of the two.
  int best = 0;
  for (int i = 1; i < kTableSize; ++i)
    if (largestDifference(table[i], colour) < largestDifference(table[best], colour)) best = i;
  const std::int32_t old = table[best];
  table[best] = (((channel(old, 16) + channel(colour, 16)) / 2) << 16) |
                (((channel(old, 8) + channel(colour, 8)) / 2) << 8) |
                ((channel(old, 0) + channel(colour, 0)) / 2);
  return best;
}

int BmpPutColor16(int pixel) {
  const auto p = static_cast<std::uint32_t>(pixel) & 0xFFFF;
  return BmpPutColor24(maskedChannel(p, bmpMasks.blue), maskedChannel(p, bmpMasks.green),
                       maskedChannel(p, bmpMasks.red));
}

const std::int32_t* BmpColorTable() { return table; }

int BmpColorTableSize() { return tableCount; }

}  // namespace slideconv
