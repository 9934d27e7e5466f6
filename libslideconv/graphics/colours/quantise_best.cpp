// The best method: median cut over the exact colour histogram. A picture with more than 32,767
// colours is first brought to fewer by halving the precision (maxval 255, 127, 63, ...); boxes
// split along their widest component weighted by luminosity; each pixel maps to the nearest
// palette colour, cached in a colour hash.
#include <algorithm>
#include <memory>
#include <vector>

#include "graphics/colours/colour_hash.h"
#include "graphics/colours/quantise_state.h"

namespace slideconv::quant {

namespace {

// Builds a palette fitted to the picture and maps each pixel to it. ppmquant copies the pixels,
// counts their colours, lowering the precision until the count succeeds, and passes the histogram
// to mediancut, which returns the palette. The colour hash then serves a second time, now holding
// palette indices, so that nearest runs once for each distinct colour. Pixels, histogram and
// palette all stay on the 0 to maxval scale until the last loop stretches the palette to 0 to 255.
constexpr int MAXCOLORS = 32767;

// A run of colors histogram entries starting at ind, with sum the pixels they cover. The runs
// never overlap, so sorting inside one leaves the others intact.
struct box {
  int ind;
  int colors;
  int sum;
};

bool redcompare(const colorhist_item& a, const colorhist_item& b) { return a.color.r < b.color.r; }
bool greencompare(const colorhist_item& a, const colorhist_item& b) {
  return a.color.g < b.color.g;
}
bool bluecompare(const colorhist_item& a, const colorhist_item& b) { return a.color.b < b.color.b; }
bool sumcompare(const box& a, const box& b) { return a.sum > b.sum; }

// newcolors must be at least 1, as the first box is stored unconditionally. The histogram is
// reordered in place.
std::vector<pixel> mediancut(std::vector<colorhist_item>& hist, int colors, int sum, int maxval,
                             int newcolors) {
  std::vector<box> bv(static_cast<std::size_t>(newcolors));
  std::vector<pixel> colormap(static_cast<std::size_t>(newcolors), pixel{0, 0, 0});
  bv[0] = {0, colors, sum};
  int boxes = 1;
  while (boxes < newcolors) {
    // The boxes are kept sorted by falling sum, so this finds the most populous one that can still
    // be split. When each box is down to one colour the loop ends early and the remaining palette
    // entries stay black.
    int bi = 0;
    while (bi < boxes && bv[bi].colors < 2) ++bi;
    if (bi == boxes) break;
    const int indx = bv[bi].ind, clrs = bv[bi].colors, sm = bv[bi].sum;
    auto first = hist.begin() + indx, last = first + clrs;
    int minr = 255, maxr = 0, ming = 255, maxg = 0, minb = 255, maxb = 0;
    for (auto it = first; it != last; ++it) {
      minr = std::min<int>(minr, it->color.r), maxr = std::max<int>(maxr, it->color.r);
      ming = std::min<int>(ming, it->color.g), maxg = std::max<int>(maxg, it->color.g);
      minb = std::min<int>(minb, it->color.b), maxb = std::max<int>(maxb, it->color.b);
    }
    // Spans of 10 red, 6 green and 20 blue weigh 770, 900 and 580, so the box is sorted by green.
    // Red wins its ties, and green wins over blue.
    const int rl = 77 * (maxr - minr), gl = 150 * (maxg - ming), bl = 29 * (maxb - minb);
    if (rl >= gl && rl >= bl)
      std::sort(first, last, redcompare);
    else if (gl < bl)
      std::sort(first, last, bluecompare);
    else
      std::sort(first, last, greencompare);
    // Starting at 1 and stopping at clrs - 1 leaves at least one colour on each side. Counts 1, 1,
    // 1, 5 give a half of 4, yet the split comes after three colours with a lower sum of 3.
    int lowersum = hist[indx].value, l = 1;
    const int halfsum = sm / 2;
    while (l < clrs - 1 && lowersum < halfsum) lowersum += hist[indx + l++].value;
    bv[boxes] = {indx + l, clrs - l, sm - lowersum};
    bv[bi].colors = l;
    bv[bi].sum = lowersum;
    ++boxes;
    std::sort(bv.begin(), bv.begin() + boxes, sumcompare);
  }
  for (int bi = 0; bi < boxes; ++bi) {
    long r = 0, g = 0, b = 0, s = 0;
    for (int i = 0; i < bv[bi].colors; ++i) {
      const colorhist_item& c = hist[bv[bi].ind + i];
      // Weighting by pixel count makes the entry the mean of the box's pixels, not of its distinct
      // colours.
      r += c.color.r * long{c.value};
      g += c.color.g * long{c.value};
      b += c.color.b * long{c.value};
      s += c.value;
    }
    if (s == 0) continue;
    colormap[bi] = {static_cast<std::uint8_t>(std::min<long>(r / s, maxval)),
                    static_cast<std::uint8_t>(std::min<long>(g / s, maxval)),
                    static_cast<std::uint8_t>(std::min<long>(b / s, maxval))};
  }
  return colormap;
}

int nearest(const std::vector<pixel>& colormap, const pixel& p) {
  int best = 0;
  long bestDist = -1;
  for (std::size_t i = 0; i < colormap.size(); ++i) {
    const long dr = p.r - colormap[i].r, dg = p.g - colormap[i].g, db = p.b - colormap[i].b;
    const long d = dr * dr + dg * dg + db * db;
    // The strict comparison gives ties to the lower index.
    if (bestDist < 0 || d < bestDist) {
      bestDist = d;
      best = static_cast<int>(i);
    }
  }
  return best;
}

}  // namespace

int ppmquant(QuantState& q) {
  const int w = q.WIDE, h = q.HIGH;
  try {
    std::vector<pixel> pixels(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
      const std::uint8_t* in = q.inRow(y);
      for (int x = 0; x < w; ++x)
        pixels[std::size_t(y) * w + x] = {in[3 * x], in[3 * x + 1], in[3 * x + 2]};
    }
    int maxval = 255, colors = 0;
    std::vector<colorhist_item> hist;
    for (;;) {
      const HashCount counted =
          ppm_computecolorhist(pixels.data(), w, h, MAXCOLORS, &colors, &hist);
      if (counted == HashCount::OK) break;
      if (counted == HashCount::NO_MEMORY) return 1;
      // The steps are 255, 127, 63 and 31, each applied to the already reduced pixels: 200 becomes
      // 200 * 127 / 255 = 99. At 31 at most 32 * 32 * 32 = 32768 colours remain, just what the
      // count accepts, so the loop ends there at the latest.
      const int newmaxval = maxval / 2;
      for (pixel& p : pixels) {
        p.r = static_cast<std::uint8_t>(p.r * newmaxval / maxval);
        p.g = static_cast<std::uint8_t>(p.g * newmaxval / maxval);
        p.b = static_cast<std::uint8_t>(p.b * newmaxval / maxval);
      }
      maxval = newmaxval;
    }
    const std::vector<pixel> colormap = mediancut(hist, colors, w * h, maxval, q.num_colors);
    // The unique_ptr frees the table on the early returns below as well.
    std::unique_ptr<colorhash_table, void (*)(colorhash_table*)> cht(ppm_alloccolorhash(),
                                                                     ppm_freecolorhash);
    if (!cht) return 1;
    for (int y = 0; y < h; ++y) {
      std::uint8_t* out = q.outRow(y);
      for (int x = 0; x < w; ++x) {
        const pixel& p = pixels[std::size_t(y) * w + x];
        int index = ppm_lookupcolor(cht.get(), p);
        if (index < 0) {
          index = nearest(colormap, p);
          if (ppm_addtocolorhash(cht.get(), p, index)) return 1;
        }
        out[x] = static_cast<std::uint8_t>(index);
      }
    }
    for (int i = 0; i < q.num_colors; ++i) {
      // With maxval 127 a component of 99 comes out as 99 * 255 / 127 = 198.
      q.finalRed[i] = static_cast<std::uint8_t>(colormap[i].r * 255 / maxval);
      q.finalGreen[i] = static_cast<std::uint8_t>(colormap[i].g * 255 / maxval);
      q.finalBlue[i] = static_cast<std::uint8_t>(colormap[i].b * 255 / maxval);
    }
    return 0;
  } catch (const std::bad_alloc&) {
    return 1;
  }
}

}  // namespace slideconv::quant
