// Border parts. Bands are listed row band by row band (top, middle, bottom)
// and within a band column band by column band (left, middle, right); a
// dimension of one or two cells has one or two bands.
#include "display/borders/border_parts.h"

#include <algorithm>
#include <cstring>

#include "display/formats/format_ranges.h"
#include "host/memory.h"
#include "model/ss_context.h"

namespace gridwork {

namespace {

constexpr uint8_t kUnset = 255;

// The values index Lines::side and follow the order in which Put copies the lines into a set: top,
// bottom, left, right. Given fills the array in the same order, so the two must change together.
enum Side { kTop, kBottom, kLeft, kRight };

struct Lines {
  SSBorderLine side[4];
};

// Both array pointers are stored before either is tested, so after a failure ssFreeBorderParts
// finds each one as the allocator returned it. The count is set once both arrays exist.
SSBorderParts* Make(SSContext* ctx, int count) {
  auto* p = static_cast<SSBorderParts*>(TaskCalloc(OwnerTask(ctx), 1, sizeof(SSBorderParts)));
  if (p == nullptr) return nullptr;
  p->sets = static_cast<SSAttrSet*>(TaskCalloc(OwnerTask(ctx), count, sizeof(SSAttrSet)));
  p->ranges = static_cast<SSRange*>(TaskCalloc(OwnerTask(ctx), count, sizeof(SSRange)));
  if (p->sets == nullptr || p->ranges == nullptr) {
    ssFreeBorderParts(ctx, p);
    return nullptr;
  }
  p->count = count;
  return p;
}

void Put(SSBorderParts* p, int i, const SSRange& range, const SSAttrSet* base, const Lines& l,
         const SSShade* shading) {
  p->ranges[i] = range;
  SSAttrSet& set = p->sets[i];
  // The whole change set is copied first; copied after the two memcpy calls it would bring the
  // caller's borders and shading back. The flag is OR-ed in, so the other bits of base stay as
  // they were.
  set = *base;
  std::memcpy(set.borders.sides, l.side, sizeof set.borders.sides);
  std::memcpy(set.borders.shades, shading, sizeof set.borders.shades);
  set.bits |= setbit::kBorders;
}

Lines Given(const SSBorderLine* top, const SSBorderLine* bottom, const SSBorderLine* left,
            const SSBorderLine* right) {
  return Lines{{*top, *bottom, *left, *right}};
}

// The bands of first..last: {start, end} of each, at most three.
int Bands(int first, int last, int band[3][2]) {
  // Needs first <= last. 2..6 gives {2,2}, {3,5}, {6,6}; 2..3 gives {2,2}, {3,3}; a single number
  // gives one band. Entries past the returned count stay unwritten, so callers loop up to that
  // count.
  const int n = std::min(last - first + 1, 3);
  band[0][0] = band[0][1] = first;
  if (n >= 2) {
    band[1][0] = first + 1;
    band[1][1] = n == 2 ? last : last - 1;
  }
  if (n == 3) band[2][0] = band[2][1] = last;
  return n;
}

}  // namespace

SSBorderParts* ssMoxBreakUpRangesForBorders(SSContext* ctx, const SSRange* range,
                                            const SSAttrSet* base, const SSBorderLine* outline,
                                            const SSBorderLine* top, const SSBorderLine* bottom,
                                            const SSBorderLine* left, const SSBorderLine* right,
                                            const SSShade* shading) {
  const Lines given = Given(top, bottom, left, right);
  if (outline->kind == kUnset) {
    SSBorderParts* p = Make(ctx, 1);
    if (p != nullptr) Put(p, 0, *range, base, given, shading);
    return p;
  }
  int rows[3][2], cols[3][2];
  const int m = Bands(range->firstRow, range->lastRow, rows);
  const int n = Bands(range->firstColumn, range->lastColumn, cols);
  SSBorderParts* p = Make(ctx, m * n);
  if (p == nullptr) return nullptr;
  for (int i = 0; i < m; ++i) {
    for (int j = 0; j < n; ++j) {
      Lines l = given;
      // A band can be first and last at once: a one-row block takes the outline on both top and
      // bottom. For rows 2..6 and columns 1..2, the part with i = 1, j = 0 covers rows 3..5 of
      // column 1, has index 1 * 2 + 0 = 2, and takes the outline on its left side alone.
      if (i == 0) l.side[kTop] = *outline;
      if (i == m - 1) l.side[kBottom] = *outline;
      if (j == 0) l.side[kLeft] = *outline;
      if (j == n - 1) l.side[kRight] = *outline;
      const SSRange part{rows[i][0],
                         rows[i][1],
                         static_cast<int16_t>(cols[j][0]),
                         range->firstSheet,
                         static_cast<int16_t>(cols[j][1]),
                         range->lastSheet};
      Put(p, i * n + j, part, base, l, shading);
    }
  }
  return p;
}

SSBorderParts* ssRangesForRowColBorders(SSContext* ctx, const SSRange* range, const SSAttrSet* base,
                                        const SSBorderLine* outline, const SSBorderLine* top,
                                        const SSBorderLine* bottom, const SSBorderLine* left,
                                        const SSBorderLine* right, const SSShade* shading) {
  const Lines given = Given(top, bottom, left, right);
  const int isRow = RngRowColType(ctx, range);
  // A negative type means neither whole rows nor whole columns; the range then stays one part with
  // the given lines, and the outline is not used.
  if (outline->kind == kUnset || isRow < 0) {
    SSBorderParts* p = Make(ctx, 1);
    if (p != nullptr) Put(p, 0, *range, base, given, shading);
    return p;
  }
  int bands[3][2];
  // A first column below 0 is split from column 0: -1..5 gives {0,0}, {1,4}, {5,5}.
  const int n = isRow != 0 ? Bands(range->firstRow, range->lastRow, bands)
                           : Bands(std::max<int>(range->firstColumn, 0), range->lastColumn, bands);
  SSBorderParts* p = Make(ctx, n);
  if (p == nullptr) return nullptr;
  const Side before = isRow != 0 ? kTop : kLeft, after = isRow != 0 ? kBottom : kRight;
  for (int i = 0; i < n; ++i) {
    Lines l = given;
    if (i == 0) l.side[before] = *outline;
    if (i == n - 1) l.side[after] = *outline;
    // The copy keeps the sheets and the other dimension as passed; the split dimension alone is
    // narrowed.
    SSRange part = *range;
    if (isRow != 0) {
      part.firstRow = bands[i][0];
      part.lastRow = bands[i][1];
    } else {
      part.firstColumn = static_cast<int16_t>(bands[i][0]);
      part.lastColumn = static_cast<int16_t>(bands[i][1]);
    }
    Put(p, i, part, base, l, shading);
  }
  return p;
}

void ssFreeBorderParts(SSContext* ctx, SSBorderParts* parts) {
  if (parts == nullptr) return;
  // The arrays go before the record, because their pointers are read from it.
  TaskFree(OwnerTask(ctx), parts->sets);
  TaskFree(OwnerTask(ctx), parts->ranges);
  TaskFree(OwnerTask(ctx), parts);
}

}  // namespace gridwork
