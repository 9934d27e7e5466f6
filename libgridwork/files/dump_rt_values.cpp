// The real-time values section of the native file: the last values of the
// document's real-time feeds, kept on the real-time plate (257) where each
// used row is one feed (column 0 its state and marks, column 1 its key text,
// further columns its values).
//
//   section := "RT VALUES START" NL "RtSheetStart:0" NL value* "RtSheetEnd:0" NL
//              "RT VALUES END"
//   value   := sheet "!" column row ": " (number | '"' escaped-text '"' | "NA" | "ERROR")
// The writer renumbers the feeds from row 1 in plate order and writes the
// section only while one of the three real-time start options is set. Only
// the real-time plate is read: a plate line naming another one is ignored,
// so a file cannot place cells on the chart or sorting plates.
#include <cstdlib>
#include <string>

#include "files/dump_sections.h"
#include "files/dump_values.h"
#include "formula/compiler/ref_parse.h"
#include "formula/rt_items.h"
#include "model/cell_kinds.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/shared_strings.h"
#include "model/ss_context.h"
#include "model/zarray.h"

namespace gridwork::dump {
namespace {

constexpr uint32_t kRtStartOptions =
    docopt::kRtNoAutoSubscribe | docopt::kNoRtOnDemandOnOpen | docopt::kNoAutoStartRtInsert;

std::string ValueText(SSContext* ctx, const SSCell* c) {
  switch (c->kind) {
    case 200:
      return BestDspStr(ctx, c->value, 0, 0);
    case 201:
    case 202:
    case 203:
      return EscapeAllQuotes(SharedText(ctx, static_cast<uint32_t>(c->objId)));
    case 205:
      return "NA";
    case 206:
      return "ERROR";
    default:
      return {};
  }
}

}  // namespace

void DumpRtStuff(SSContext* ctx, DumpOut* out) {
  const SSDocGlobals* g = ctx->docGlobals;
  if ((g->options & kRtStartOptions) == 0) return;
  out->Line("RT VALUES START");
  out->Linef("RtSheetStart:%d", 0);
  const uint32_t rows = RowTableOf(g, kRtPlate);
  const int32_t rowCount = rows != 0 ? zSizeArray(ctx, rows) : 0;
  int n = 0;
  for (int32_t row = 0; row < rowCount; ++row) {
    const auto cols = static_cast<uint32_t>(zReadArray(ctx, rows, nullptr, row, nullptr));
    if (cols == 0) continue;
    const uint32_t state = GetCell(ctx, 0, row, kRtPlate);
    if (state == 0 || CellPtr(ctx, state)->value == -1.0) continue;
    ++n;
    const uint32_t marks = CellPtr(ctx, state)->flags & (kRtOnceOnly | kRtContribution);
    if ((g->options & docopt::kRtNoAutoSubscribe) == 0 && marks == 0) continue;
    const int32_t colCount = zSizeArray(ctx, cols);
    for (int32_t col = 0; col < colCount; ++col) {
      const uint32_t id = GetCell(ctx, col, row, kRtPlate);
      if (id == 0) continue;
      const std::string value = ValueText(ctx, CellPtr(ctx, id));
      if (value.empty()) continue;
      out->Line(ssDumpCoord(ctx, col, n, kRtPlate) + ": " + value);
    }
  }
  out->Linef("RtSheetEnd:%d", 0);
  out->Line("RT VALUES END");
}

void RtValuesLine(Loader& ld, const std::string&) {
  SSContext* ctx = ld.ctx;
  int plate = kRtPlate;
  bool read = false;
  ld.Block("RT VALUES END", [&](const std::string& l) {
    int number = 0;
    if (l[0] == 'R' && (std::sscanf(l.c_str(), "RtSheetStart:%d", &number) == 1 ||
                        std::sscanf(l.c_str(), "RtSheetEnd:%d", &number) == 1)) {
      plate = number == 0 ? kRtPlate : -1;
      return;
    }
    const size_t colon = l.find(':');
    if (colon == std::string::npos || plate != kRtPlate) return;
    std::string coord = l.substr(0, colon);
    const size_t bang = coord.find('!');
    if (bang == std::string::npos) return;
    coord[bang] = ':';
    SSRange r{};
    if (!PrsArea(ctx, coord.c_str(), &r) || r.firstRow < 0 || r.firstRow >= kMaxRows ||
        r.firstColumn < 0 || r.firstColumn >= kMaxColumns)
      return;
    const SSCoord at{r.firstRow, r.firstColumn, static_cast<int16_t>(plate)};
    const std::string value = colon + 2 <= l.size() ? l.substr(colon + 2) : std::string();
    read = true;
    if (!value.empty() && value[0] == '"') {
      size_t end = 0;
      bool closed = false;
      const std::string text = getEscapedStr(std::string_view(value).substr(1), &end, &closed);
      ld.StoreCell(at, 201, 0.0, ld.Intern(text), 0, 0);
      if (at.column != 1) return;
      const int32_t row = ssMakeSharedRtName(ctx, text.c_str(), at.row);
      const uint32_t state = row >= 0 ? GetCell(ctx, 0, row, plate) : 0;
      if (state == 0) return;
      if (text.rfind("od", 0) == 0) CellPtr(ctx, state)->flags |= kRtOnceOnly;
      if (text.rfind("rti", 0) == 0) CellPtr(ctx, state)->flags |= kRtContribution;
    } else if (value == "NA") {
      ld.StoreCell(at, 205, 0.0, 0, 0, 0);
    } else if (value == "ERROR") {
      ld.StoreCell(at, 206, 0.0, 0, 0, 0);
    } else {
      ld.StoreCell(at, 200, std::atof(value.c_str()), 0, 0, 0);
    }
  });
  if (!read) return;
  SetFlag(ctx, ctxflag::kRtStartPending, false);
  SetFlag(ctx, ctxflag::kRtValuesLoaded);
}

}  // namespace gridwork::dump
