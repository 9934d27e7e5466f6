// The shading pattern codes of the sheet and the host fill codes they give
// (draw_attrs.h): 1 and 3 to 8 are greys in thousandths (1 the plain
// background, 8 the full foreground), 9 to 19 the host's numbered
// patterns, 20 to 23 further fill types; code 2 is the sheet's own stipple.
#include <array>
#include <cstddef>

#include "display/paint/draw_attrs.h"

namespace gridwork {
namespace {

struct FillCode {
  int32_t type;
  int32_t pattern;
};

// Index: the shading code 0..23.
constexpr std::array<FillCode, 24> kFillCodes{{
    {0, 0},    {5, 0},  {0, 0},  {5, 125}, {5, 250}, {5, 500}, {5, 750}, {5, 875},
    {5, 1000}, {0, 5},  {0, 6},  {0, 7},   {0, 8},   {0, 9},   {0, 20},  {0, 11},
    {0, 14},   {0, 15}, {0, 16}, {0, 17},  {2, 0},   {3, 0},   {4, 0},   {1, 0},
}};

FillCode Lookup(int code) {
  return code >= 0 && code < static_cast<int>(kFillCodes.size())
             ? kFillCodes[static_cast<std::size_t>(code)]
             : FillCode{0, 0};
}

}  // namespace

const uint8_t scn_cellshade_bits[32] = {
    0x88, 0x88, 0x00, 0x00, 0x22, 0x22, 0x00, 0x00, 0x88, 0x88, 0x00, 0x00, 0x22, 0x22, 0x00, 0x00,
    0x88, 0x88, 0x00, 0x00, 0x22, 0x22, 0x00, 0x00, 0x88, 0x88, 0x00, 0x00, 0x22, 0x22, 0x00, 0x00,
};

const uint8_t prt_cellshade_bits[32] = {
    0x88, 0x88, 0x00, 0x00, 0x22, 0x22, 0x00, 0x00, 0x88, 0x88, 0x00, 0x00, 0x22, 0x22, 0x00, 0x00,
    0x88, 0x88, 0x00, 0x00, 0x22, 0x22, 0x00, 0x00, 0x88, 0x88, 0x00, 0x00, 0x22, 0x22, 0x00, 0x00,
};

int ssFillTypeForTm(SSContext*, int code) { return Lookup(code).type; }

int ssFillPatternForTm(SSContext*, int code) { return Lookup(code).pattern; }

}  // namespace gridwork
