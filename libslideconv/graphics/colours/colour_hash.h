// The colour hash and colour histogram of the best quantising method: 6553 buckets of singly
// linked items {colour, value}, new items at the head of their bucket, and the histogram as an
// array in bucket order. A count that runs out of memory says so, apart from too many colours.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

namespace slideconv::quant {

struct pixel {
  std::uint8_t r, g, b;
  bool operator==(const pixel&) const = default;
};

struct colorhist_item {
  pixel color;
  int value;
};

struct colorhist_list_item {
  colorhist_item ch;
  colorhist_list_item* next;
};

inline constexpr int HASH_SIZE = 6553;

inline int ppm_hashpixel(const pixel& p) {
  return static_cast<int>((p.r * 33023L + p.g * 30013L + p.b * 27011L) % HASH_SIZE);
}

struct colorhash_table {
  std::vector<colorhist_list_item*> buckets = std::vector<colorhist_list_item*>(HASH_SIZE);
  std::deque<colorhist_list_item> items;  // owns every item
};

enum class HashCount { OK, TOO_MANY, NO_MEMORY };

// Null when out of memory.
colorhash_table* ppm_alloccolorhash();
void ppm_freecolorhash(colorhash_table* cht);
// Counts the distinct colours of width x height pixels; at most maxcolors + 1 are accepted.
HashCount ppm_computecolorhash(const pixel* pixels, int width, int height, int maxcolors,
                               int* colors, colorhash_table** out);
std::vector<colorhist_item> ppm_colorhashtocolorhist(const colorhash_table* cht);
HashCount ppm_computecolorhist(const pixel* pixels, int width, int height, int maxcolors,
                               int* colors, std::vector<colorhist_item>* out);
// 1 when out of memory, else 0.
int ppm_addtocolorhash(colorhash_table* cht, const pixel& color, int value);
int ppm_lookupcolor(const colorhash_table* cht, const pixel& color);

}  // namespace slideconv::quant
