// Gathering over row and column formats. Each item has a flag: 0 nothing
// gathered (the result takes the mode's start value), 1 one value held in
// the result, 2 a later value differed. Probe addresses lie one past the
// last row (32767) or column (702), so each finds only the kind of entry
// wanted.
#include "display/formats/format_queries.h"

#include <algorithm>
#include <cstring>

#include "display/formats/range_state.h"
#include "model/attr_accessors.h"
#include "model/formats/cell_formats.h"
#include "model/range_arith.h"
#include "model/ss_context.h"

namespace gridwork {

namespace {

enum Item { kFont, kColour, kStyle, kPrecision, kHAlign, kWrap };

template <typename T>
void Gather(SSFormatGathering& g, Item item, T value, T* result) {
  int8_t& flag = g.flags[item];
  if (flag == 0) {
    *result = value;
    flag = 1;
  } else if (value != *result) {
    flag = 2;
  }
}

template <typename T>
void Start(const SSFormatGathering& g, Item item, T* result, T value) {
  if (g.flags[item] == 0) *result = value;
}

template <typename T>
void Mark(const SSFormatGathering& g, Item item, T* result, T marker) {
  if (g.flags[item] == 2) *result = marker;
}

}  // namespace

int GetFormatFromRowCol(SSContext* ctx, const SSCoord* addr, SSCell* cell) {
  const SSRowColFormat* e = ssGetRowColFormat(ctx, addr->sheet, addr->column, 0);
  if (e == nullptr) e = ssGetRowColFormat(ctx, addr->sheet, addr->row, 1);
  if (e == nullptr) return 0;
  cell->attr = e->attr;
  return 1;
}

void InitCellDefaults(SSContext* ctx, SSCell* cell) {
  std::memset(cell, 0, sizeof *cell);
  cell->attr = ctx->defAttrDex;
}

void GetRngRowColFormat(SSContext* ctx, const SSRange* range, int mode, uint32_t* font,
                        int32_t* colour, int32_t* style, int32_t* precision, int32_t* hAlign,
                        int32_t* wrap, int32_t* other, int32_t* locked, int32_t* visible) {
  SSFormatGathering& g = ctx->queries.gathering;
  if (mode == kGatherReset) {
    std::memset(g.flags, 0, sizeof g.flags);
    return;
  }
  switch (mode) {
    case kGatherFont:
      Start(g, kFont, font, 0u);
      Start(g, kColour, colour, 253);
      break;
    case kGatherStyle:
      Start(g, kStyle, style, 0);
      Start(g, kPrecision, precision, 0);
      Start(g, kHAlign, hAlign, 0);
      Start(g, kWrap, wrap, 0);
      break;
    case kGatherNothing:
      *other = 0;
      break;
    case kGatherProtection:
      *locked = 0;
      break;
    case kGatherVisibility:
      *visible = 1;
      break;
    default:
      return;
  }
  const bool columns = range->lastRow == kMaxRow && (range->firstRow == 0 || range->firstRow == -1);
  const int first = std::max(columns ? range->firstColumn : range->firstRow, 0);
  const int last =
      std::min(columns ? range->lastColumn : range->lastRow, columns ? kMaxColumn : kMaxRow);
  SSCell& cell = g.scratch;
  for (int sheet = std::max<int>(range->firstSheet, 0);
       sheet <= std::min<int>(range->lastSheet, kMaxSheet); ++sheet) {
    for (int n = first; n <= last; ++n) {
      const SSCoord probe =
          columns ? SSCoord{kMaxRow + 1, static_cast<int16_t>(n), static_cast<int16_t>(sheet)}
                  : SSCoord{n, kMaxColumn + 1, static_cast<int16_t>(sheet)};
      if (GetFormatFromRowCol(ctx, &probe, &cell) == 0) InitCellDefaults(ctx, &cell);
      switch (mode) {
        case kGatherFont:
          Gather(g, kFont, SS_GET_CELL_FONT_INFO_CP(ctx, &cell)->word, font);
          Gather<int32_t>(g, kColour, SS_GET_CELL_COLOR_CP(ctx, &cell), colour);
          break;
        case kGatherStyle:
          Gather<int32_t>(g, kStyle, SS_GET_CELL_STYLE_CP(ctx, &cell), style);
          Gather<int32_t>(g, kPrecision, SS_GET_CELL_PREC_CP(ctx, &cell), precision);
          Gather<int32_t>(g, kHAlign, SS_GET_CELL_HALIGN_CP(ctx, &cell), hAlign);
          Gather<int32_t>(g, kWrap, SS_GET_CELL_WRAP_TEXT_CP(ctx, &cell), wrap);
          break;
        case kGatherProtection:
          if (SS_GET_CELL_PROT_CP(ctx, &cell) != 0) *locked = 1;
          break;
        case kGatherVisibility:
          if (SS_GET_CELL_VISIB_CP(ctx, &cell) == 0) *visible = 0;
          break;
        default:
          break;
      }
    }
  }
  if (mode == kGatherFont) {
    Mark(g, kColour, colour, -1);
  } else if (mode == kGatherStyle) {
    Mark(g, kStyle, style, 0);
    Mark(g, kPrecision, precision, 0);
    Mark(g, kHAlign, hAlign, 0);
    Mark(g, kWrap, wrap, 2);
  }
}

void InitRowColFormatState(SSContext* ctx) {
  GetRngRowColFormat(ctx, nullptr, kGatherReset, nullptr, nullptr, nullptr, nullptr, nullptr,
                     nullptr, nullptr, nullptr, nullptr);
}

void GetRowColStyle(SSContext* ctx, const SSRange* range, int32_t* style, int32_t* precision,
                    int32_t*) {
  if (range == nullptr) {
    InitRowColFormatState(ctx);
    return;
  }
  SSFormatGathering& g = ctx->queries.gathering;
  GetRngRowColFormat(ctx, range, kGatherStyle, nullptr, nullptr, style, precision, &g.hAlign,
                     &g.wrap, nullptr, nullptr, nullptr);
}

void GetRowColAttrs(SSContext* ctx, const SSRange* range, SSRangeState* out) {
  SSFormatGathering& g = ctx->queries.gathering;
  if (range == nullptr) {
    g.style = g.precision = g.hAlign = g.wrap = 0;
    InitRowColFormatState(ctx);
    return;
  }
  GetRngRowColFormat(ctx, range, kGatherStyle, nullptr, nullptr, &g.style, &g.precision, &g.hAlign,
                     &g.wrap, nullptr, nullptr, nullptr);
  GetRngRowColFormat(ctx, range, kGatherFont, &g.font, &g.colour, nullptr, nullptr, nullptr,
                     nullptr, nullptr, nullptr, nullptr);
  out->bold = SS_GET_DEF_BOLD(ctx);
  out->italic = SS_GET_DEF_ITALIC(ctx);
  out->underline = SS_GET_DEF_ULINE(ctx);
  out->face = SS_GET_DEF_FACE(ctx);
  out->size = SS_GET_DEF_FSIZE(ctx);
  out->vAlign = SS_GET_DEF_VALIGN(ctx);
  out->hAlign = g.hAlign;
  out->wrap = g.wrap;
  out->colour = g.colour == -1 ? SS_GET_DEF_COLOR(ctx) : g.colour;
}

void GetRowColProtection(SSContext* ctx, const SSRange* range, int32_t* locked, int32_t* visible) {
  if (range == nullptr) {
    InitRowColFormatState(ctx);
    return;
  }
  GetRngRowColFormat(ctx, range, kGatherProtection, nullptr, nullptr, nullptr, nullptr, nullptr,
                     nullptr, nullptr, locked, nullptr);
  GetRngRowColFormat(ctx, range, kGatherVisibility, nullptr, nullptr, nullptr, nullptr, nullptr,
                     nullptr, nullptr, nullptr, visible);
}

}  // namespace gridwork
