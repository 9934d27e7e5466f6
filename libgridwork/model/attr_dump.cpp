// The attribute table as the file writer sees it: each record expanded into a
// full attribute description, and the renumbering of the records in use into
// a compact table before it is written.
//
// The renumbering table is a task block kept in the pools record, one entry
// per attribute record at the time it was built; building it again replaces
// it, and TossAttrPool frees it.
#include <cstring>

#include "model/attr_pool.h"
#include "model/doc_globals.h"
#include "model/fault_hook.h"
#include "model/formats/attr_desc.h"
#include "model/formats/format_attr_walk.h"
#include "model/ss_context.h"
#include "model/zarray.h"
#include "state/cell.h"

namespace gridwork {
namespace {

struct Marker {
  SSContext* ctx;
  SSAttrRenumber* table;
  int32_t count;
};

void Mark(void* data, uint16_t dex) {
  auto* m = static_cast<Marker*>(data);
  if (dex >= m->count) {
    SS_FAULT(m->ctx);
    return;
  }
  m->table[dex].word |= 1u;
}

void MarkCells(SSContext* ctx, Marker& m) {
  const SSDocGlobals* g = ctx->docGlobals;
  for (int sheet = 0; sheet <= g->highestSheet && sheet < kMaxSheets; ++sheet) {
    const uint32_t rows = RowTableOf(g, sheet);
    if (rows == 0) continue;
    zArray* rowHeader = zArrayHeader(ctx, rows);
    if (rowHeader == nullptr) continue;
    const int32_t lastRow = g->lastRow < rowHeader->count - 1 ? g->lastRow : rowHeader->count - 1;
    for (int32_t row = 0; row <= lastRow; ++row) {
      const auto cols = static_cast<uint32_t>(zReadArray(ctx, rows, rowHeader, row, nullptr));
      if (cols == 0) continue;
      zArray* colHeader = zArrayHeader(ctx, cols);
      if (colHeader == nullptr) continue;
      const int32_t lastCol =
          g->lastColumn < colHeader->count - 1 ? g->lastColumn : colHeader->count - 1;
      for (int32_t col = 0; col <= lastCol; ++col) {
        const auto id = static_cast<uint32_t>(zReadArray(ctx, cols, colHeader, col, nullptr));
        if (id != 0) Mark(&m, static_cast<const SSCell*>(ObjPtr(ctx, id))->attr);
      }
    }
  }
}

}  // namespace

void ssGetCellAttrsForDump(SSContext* ctx, SSAttrDesc* out, uint16_t index) {
  ssInitAllCellAttrs(ctx, out);
  const SSAttrPools& p = ctx->attrPools;
  const SSCellAttr& r = *p.attrs.index[index];
  using namespace attrbit;
  if ((r.bits & kLocalStyle) != 0) {
    out->numStyle = StyleRecAt(p, r.styleDex)->style;
    out->precision = StyleRecAt(p, r.styleDex)->prec;
  } else {
    out->numStyle = 11;
    out->precision = 15;
  }
  if ((r.bits & kLocalAlign) != 0) {
    out->hAlign = static_cast<int32_t>((r.bits & kHAlignMask) >> kHAlignShift);
    out->wrap = static_cast<int32_t>((r.bits & kWrapMask) >> kWrapShift);
    out->vAlign = static_cast<int32_t>((r.bits & kVAlignMask) >> kVAlignShift);
  }
  if ((r.bits & kLocalVisib) != 0) {
    out->visibility = static_cast<int32_t>((r.bits & kVisibMask) >> kVisibShift);
  }
  if ((r.bits & kLocalProt) != 0) {
    out->protection = static_cast<int32_t>((r.bits & kProtMask) >> kProtShift);
  }
  if ((r.bits & kLocalFont) != 0) {
    uint32_t word = FontRecAt(p, r.fontDex)->word;
    // A size equal to the document's default is written as unset, except in
    // the sheet default itself.
    if ((r.bits & kSheetDefault) == 0 &&
        FontSize(word) == static_cast<uint32_t>(ctx->docGlobals->defPointSize)) {
      word |= 0xFFu << 8;
    }
    out->fontWord = word;
  }
  out->colour = (r.bits & kLocalColor) != 0 ? static_cast<int32_t>(r.bits & kColorMask) : 255;
  if ((r.bits & kLocalBorders) != 0) {
    const SSBorderRec* b = BorderRecAt(p, r.borderDex);
    std::memcpy(out->borders, b->sides, sizeof b->sides);
    std::memcpy(&out->shading, b->shades, sizeof b->shades);
  }
}

void ssShrinkAttrTableForDump(SSContext* ctx) {
  SSAttrPools& p = ctx->attrPools;
  TaskFree(OwnerTask(ctx), p.renumber);
  const int32_t count = p.attrs.count;
  p.renumber = static_cast<SSAttrRenumber*>(
      TaskCalloc(OwnerTask(ctx), static_cast<size_t>(count), sizeof(SSAttrRenumber)));
  p.renumberCount = count;
  for (int32_t i = 0; i < count; ++i) p.renumber[i].oldIndex = i;

  Marker m{ctx, p.renumber, count};
  MarkCells(ctx, m);
  const SSDocGlobals* g = ctx->docGlobals;
  for (int32_t sheet = 0; sheet < g->sheetCount; ++sheet) {
    ssForEachFormatAttrDex(ctx, sheet, Mark, &m);
  }
  Mark(&m, 0);
  Mark(&m, 1);

  uint32_t next = 0;
  for (int32_t i = 0; i < count; ++i) {
    if (AttrRenumberUsed(p.renumber[i])) p.renumber[i].word |= (next++ & 0xFFFF) << 1;
  }
}

}  // namespace gridwork
