// Border and shading accessors of one cell or empty position, and the
// comparison state of a border query (in the sheet context: one query at a
// time per sheet). Compared are the line kinds (bytes 0, 4, 8, 12) and
// colours (bytes 2, 6, 10, 14) of the sides and the pattern and colours of
// the shading; widths and spare bytes are not.
#include <cstring>

#include "display/borders/range_borders.h"
#include "model/attr_accessors.h"
#include "model/cell_store.h"
#include "model/formats/cell_formats.h"
#include "model/sheet_cells.h"
#include "model/ss_context.h"

namespace gridwork {

namespace {

constexpr int kSideFields[] = {0, 2, 4, 6, 8, 10, 12, 14};
constexpr uint8_t kMixed = 255;

// Starts from the last position compared and overwrites kind and colour with 255 where positions
// differed. The thickness is not compared, so it stays that of the last position.
SSBorderLine Side(const SSBorderComparison& c, int side) {
  SSBorderLine l;
  std::memcpy(&l, c.lastBorders + 4 * side, sizeof l);
  if (c.mixedBorders[4 * side] == kMixed) l.kind = kMixed;
  if (c.mixedBorders[4 * side + 2] == kMixed) l.colour = kMixed;
  return l;
}

}  // namespace

// The null for id 0 must not reach CheckForMixedBS, where null borders mean "start a new query"
// and wipe what was compared so far.
const uint8_t* getBorders(SSContext* ctx, uint32_t cellId) {
  return cellId != 0 ? SS_GET_CELL_BORDERS(ctx, cellId)->sides : nullptr;
}

const uint8_t* getShades(SSContext* ctx, uint32_t cellId) {
  return cellId != 0 ? SS_GET_CELL_SHADES(ctx, cellId) : nullptr;
}

// Returns the pattern byte itself, so a shaded cell gives its pattern number rather than 1.
int IsShaded(SSContext* ctx, uint32_t cellId) {
  return cellId != 0 ? SS_GET_CELL_SHADES(ctx, cellId)[0] : 0;
}

int HasBorders(SSContext* ctx, uint32_t cellId) {
  return cellId != 0 ? containsBorders(ctx, SS_GET_CELL_BORDERS(ctx, cellId)) : 0;
}

void setBorders(SSContext* ctx, uint32_t cellId, const uint8_t* borders) {
  ssSetCellBorders(ctx, CellPtr(ctx, cellId), borders);
}

void getNullCellBSFromPassFrmt(SSContext* ctx, const SSCoord* pos, uint8_t borders[16],
                               uint8_t shades[4], const SSRowColFormat* row,
                               const SSRowColFormat* column) {
  // Cleared before the lookup, so a null position or one without a row or column format comes back
  // as no lines and no shading.
  std::memset(borders, 0, 16);
  std::memset(shades, 0, 4);
  SSCell cell{};
  if (pos == nullptr || GetRowColFrmtFrmPassInfo(ctx, pos, &cell, 0, row, column) == 0) return;
  const SSBorderRec* b = SS_GET_BORDERS_DEX(ctx, cell.attr);
  std::memcpy(borders, b->sides, 16);
  std::memcpy(shades, b->shades, 4);
}

void CheckForMixedBS(SSContext* ctx, const uint8_t* borders, const uint8_t* shades) {
  SSBorderComparison& c = ctx->queries.borders;
  if (borders == nullptr) {
    c = SSBorderComparison{};
    return;
  }
  // The last values are stored before the test for a first position, so a query over a single
  // position also has something for ssRngSetBSState to report.
  std::memcpy(c.lastBorders, borders, sizeof c.lastBorders);
  std::memcpy(c.lastShades, shades, sizeof c.lastShades);
  if (c.haveFirst == 0) {
    std::memcpy(c.firstBorders, borders, sizeof c.firstBorders);
    std::memcpy(c.firstShades, shades, sizeof c.firstShades);
    c.haveFirst = 1;
    return;
  }
  // Each position is compared with the first one, not with its predecessor, and a mark is not
  // taken back. Top kinds 1, 3, 1 set mixedBorders[0] to 255 at the second position, and it stays
  // so at the third.
  for (int f : kSideFields)
    if (borders[f] != c.firstBorders[f]) c.mixedBorders[f] = kMixed;
  for (int f = 0; f < 3; ++f)
    if (shades[f] != c.firstShades[f]) c.mixedShades[f] = kMixed;
}

// The right line comes before the left here, while GetRangeBorders takes left before right. Both
// have the same type, so the compiler does not notice a swap.
void ssRngSetBSState(SSContext* ctx, SSBorderLine* top, SSBorderLine* bottom, SSBorderLine* right,
                     SSBorderLine* left, SSShade* shading) {
  const SSBorderComparison& c = ctx->queries.borders;
  // With nothing compared yet the outputs keep the caller's values, so callers fill them
  // beforehand.
  if (c.haveFirst == 0) return;
  *top = Side(c, 0);
  *bottom = Side(c, 1);
  *left = Side(c, 2);
  *right = Side(c, 3);
  std::memcpy(shading, c.lastShades, sizeof *shading);
  if (c.mixedShades[0] == kMixed) shading->pattern = kMixed;
  if (c.mixedShades[1] == kMixed) shading->foreground = kMixed;
  if (c.mixedShades[2] == kMixed) shading->background = kMixed;
}

}  // namespace gridwork
