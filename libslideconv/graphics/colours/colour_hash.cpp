// The colour hash and colour histogram. See colour_hash.h.
#include "graphics/colours/colour_hash.h"

#include <new>

namespace slideconv::quant {

// Counts how often each colour occurs in a picture with a chained hash table, and flattens that
// table into an array. ppm_computecolorhist runs the whole path and frees the table itself, while
// ppm_computecolorhash hands a finished table to its caller, who must free it. The add and look-up
// calls also let the table serve as a plain map from colour to number.
colorhash_table* ppm_alloccolorhash() { return new (std::nothrow) colorhash_table; }

void ppm_freecolorhash(colorhash_table* cht) { delete cht; }

int ppm_addtocolorhash(colorhash_table* cht, const pixel& color, int value) {
  try {
    const int h = ppm_hashpixel(color);
    // A deque does not move its elements when it grows at the end, so the bucket and next pointers
    // stay valid. Duplicates are not checked for: a second add of a colour would hide the first.
    cht->items.push_back({{color, value}, cht->buckets[h]});
    cht->buckets[h] = &cht->items.back();
    return 0;
  } catch (const std::bad_alloc&) {
    return 1;
  }
}

int ppm_lookupcolor(const colorhash_table* cht, const pixel& color) {
  for (const colorhist_list_item* i = cht->buckets[ppm_hashpixel(color)]; i; i = i->next)
    if (i->ch.color == color) return i->ch.value;
  // Distinct from stored values here, as counts start at 1 and palette indices at 0.
  return -1;
}

HashCount ppm_computecolorhash(const pixel* pixels, int width, int height, int maxcolors,
                               int* colors, colorhash_table** out) {
  *out = nullptr;
  colorhash_table* cht = ppm_alloccolorhash();
  if (!cht) return HashCount::NO_MEMORY;
  *colors = 0;
  const std::int64_t n = std::int64_t{width} * height;
  for (std::int64_t k = 0; k < n; ++k) {
    const pixel& p = pixels[k];
    colorhist_list_item* i = cht->buckets[ppm_hashpixel(p)];
    while (i && !(i->ch.color == p)) i = i->next;
    if (i) {
      ++i->ch.value;
      continue;
    }
    // With maxcolors 2 the old counts 0, 1 and 2 pass, so a third colour is stored; a fourth stops
    // the count with *colors at 4.
    if ((*colors)++ > maxcolors) {
      ppm_freecolorhash(cht);
      return HashCount::TOO_MANY;
    }
    if (ppm_addtocolorhash(cht, p, 1)) {
      ppm_freecolorhash(cht);
      return HashCount::NO_MEMORY;
    }
  }
  *out = cht;
  return HashCount::OK;
}

std::vector<colorhist_item> ppm_colorhashtocolorhist(const colorhash_table* cht) {
  std::vector<colorhist_item> hist;
  hist.reserve(cht->items.size());
  for (const colorhist_list_item* head : cht->buckets)
    for (const colorhist_list_item* i = head; i; i = i->next) hist.push_back(i->ch);
  return hist;
}

HashCount ppm_computecolorhist(const pixel* pixels, int width, int height, int maxcolors,
                               int* colors, std::vector<colorhist_item>* out) {
  colorhash_table* cht = nullptr;
  const HashCount result = ppm_computecolorhash(pixels, width, height, maxcolors, colors, &cht);
  if (result != HashCount::OK) return result;
  try {
    *out = ppm_colorhashtocolorhist(cht);
  } catch (const std::bad_alloc&) {
    ppm_freecolorhash(cht);
    return HashCount::NO_MEMORY;
  }
  ppm_freecolorhash(cht);
  return HashCount::OK;
}

}  // namespace slideconv::quant
