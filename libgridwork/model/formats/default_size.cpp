// The records that follow the document's default size (default_size.h).
// Records are append-only: a record that changes size is replaced by a new
// one, and its users are pointed at it.
#include "model/formats/default_size.h"

#include <cstdint>
#include <vector>

#include "model/attr_pool.h"
#include "model/doc_globals.h"
#include "model/formats/format_attr_walk.h"
#include "model/ss_context.h"
#include "model/zarray.h"
#include "state/cell.h"

namespace gridwork {
namespace {

// Callback for ssMapFormatAttrDex, with data pointing at the map. An index past the map's end,
// such as a record added after the map was sized, stays as it is.
uint16_t Mapped(void* data, uint16_t dex) {
  const auto& map = *static_cast<const std::vector<uint16_t>*>(data);
  return dex < map.size() ? map[dex] : dex;
}

// Walks each sheet's row table, then each row's column array, and rewrites the cells in place. An
// id of 0 at any level means nothing is stored there and is skipped.
void MapCells(SSContext* ctx, const std::vector<uint16_t>& map) {
  const SSDocGlobals* g = ctx->docGlobals;
  for (int sheet = 0; sheet <= g->highestSheet && sheet < kMaxSheets; ++sheet) {
    const uint32_t rows = RowTableOf(g, sheet);
    if (rows == 0) continue;
    zArray* rowHeader = zArrayHeader(ctx, rows);
    if (rowHeader == nullptr) continue;
    for (int32_t row = 0; row < rowHeader->count; ++row) {
      const auto cols = static_cast<uint32_t>(zReadArray(ctx, rows, rowHeader, row, nullptr));
      if (cols == 0) continue;
      zArray* colHeader = zArrayHeader(ctx, cols);
      if (colHeader == nullptr) continue;
      for (int32_t col = 0; col < colHeader->count; ++col) {
        const auto id = static_cast<uint32_t>(zReadArray(ctx, cols, colHeader, col, nullptr));
        if (id == 0) continue;
        auto* cell = static_cast<SSCell*>(ObjPtr(ctx, id));
        if (cell != nullptr && cell->attr < map.size()) cell->attr = map[cell->attr];
      }
    }
  }
}

}  // namespace

std::vector<uint16_t> ssFollowDefaultSize(SSContext* ctx, int oldSize, int newSize) {
  if (oldSize == newSize || oldSize <= 0 || newSize <= 0) return {};
  SSAttrPools& p = ctx->attrPools;
  // The count is taken before the loop, which may append records: new twins are neither visited
  // nor given a place in the map.
  const int32_t count = p.attrs.count;
  std::vector<uint16_t> map(static_cast<size_t>(count));
  bool changed = false;
  for (int32_t i = 0; i < count; ++i) {
    map[static_cast<size_t>(i)] = static_cast<uint16_t>(i);
    // Records 0 and 1 are the defaults themselves.
    if (i < 2) continue;
    // A copy, because the old record must stay unchanged; the copy is edited into the twin.
    SSCellAttr r = *p.attrs.index[i];
    using namespace attrbit;
    // Only a record with a font of its own, and not marked as sheet default, can hold a copied
    // size.
    if ((r.bits & kLocalFont) == 0 || (r.bits & kSheetDefault) != 0) continue;
    const uint32_t word = FontRecAt(p, r.fontDex)->word;
    if (FontSize(word) != static_cast<uint32_t>(oldSize)) continue;
    // Everything but the size is carried over, so bold, italic, underline and face survive.
    const SSFontRec font{MakeFontWord(FontFace(word), static_cast<uint32_t>(newSize),
                                      FontBold(word), FontItalic(word), FontUline(word))};
    r.fontDex = SSFontDex(ctx, &font);
    // With sizes 10 and 12, a bold record 5 of size 10 whose twin is stored as record 8 gives
    // map[5] = 8; untouched records map to themselves.
    map[static_cast<size_t>(i)] = SSAttrDex(ctx, &r);
    changed = true;
  }
  if (!changed) return {};
  // Users are redirected only once the map is complete: first the cell records, then the row and
  // column formats of each sheet.
  MapCells(ctx, map);
  for (int32_t sheet = 0; sheet < ctx->docGlobals->sheetCount; ++sheet)
    ssMapFormatAttrDex(ctx, sheet, &Mapped, &map);
  return map;
}

}  // namespace gridwork
