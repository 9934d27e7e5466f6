// Document state queries for the macro layer: the status block that dialogs
// and the menu layer read (GiveStatusToMox, 28 elements) and the document
// information (cell statistics, the functions the formulas use) and the
// structure check.
#include "commands/command_table.h"
#include "display/formats/colour_table.h"
#include "formula/doc_scan.h"
#include "host/macro_values.h"
#include "interaction/point_mode.h"
#include "model/attr_accessors.h"
#include "model/doc_globals.h"
#include "model/ss_context.h"
#include "model/structure_check.h"
#include "model/used_bounds.h"
#include "model/window_record.h"

namespace gridwork {
namespace {

const char* DefaultFaceName(const SSContext* ctx) {
  const SSFaceTable& faces = ctx->docGlobals->faceTable;
  int face = SS_GET_DEF_FACE(ctx);
  if (face < 0 || face >= faces.count) face = 0;
  return faces.names != nullptr && faces.count > 0 && faces.names[face] ? faces.names[face] : "";
}

// "WorkArea Foreground" for the automatic colour.
const char* DefaultColourName(SSContext* ctx) {
  const char* name = SSGetColorNameFromIndex(ctx, SS_GET_DEF_COLOR(ctx));
  return name != nullptr ? name : "";
}

}  // namespace

MoxData GiveStatusToMox(SSContext* ctx) {
  ComputeBounds(ctx);
  const SSDocGlobals* g = ctx->docGlobals;
  const SSWindowRec* win = ctx->curWin;
  const SSCoord current = win != nullptr ? win->currentCell : SSCoord{};
  const int style = SS_GET_DEF_NUM_STYLE(ctx);
  const int precision = SS_GET_DEF_NUM_PREC(ctx);
  const bool general = style == 2 && precision == 15;
  const int fontSize = SS_GET_DEF_FSIZE(ctx);
  const int32_t values[] = {
      current.column,
      current.row,
      g->calcMode,
      g->calcOrder,
      ctx->edit.winNumber != 0 ? 1 : 0,
      ssPointModeOn(ctx),
      g->lastColumn,
      g->lastRow,
      (g->options & docopt::kAutoChartUpdate) != 0 ? 1 : 0,
      g->iterationCount,
      fontSize,
      fontSize,
      g->defTextAlign > 0 ? g->defTextAlign - 1 : 0,
      g->defNumAlign > 0 ? g->defNumAlign - 1 : 1,
      general ? 0 : style,
      precision,
      SS_GET_DEF_BOLD(ctx),
  };
  MoxData status = WqMakeArray(28);
  int32_t at = 0;
  for (int32_t v : values) status = WqAddIntToArray(status, at++, v);
  // The Java client maps the name (JVGetMappedFontName) when it lands.
  status = WqAddStrToArray(status, at++, DefaultFaceName(ctx));
  status = WqAddIntToArray(status, at++, SS_GET_DEF_ULINE(ctx));
  status = WqAddIntToArray(status, at++, SS_GET_DEF_ITALIC(ctx));
  status = WqAddStrToArray(status, at++, DefaultColourName(ctx));
  status = WqAddIntToArray(status, at++, g->defPointSize);
  status = WqAddIntToArray(status, at++, SS_GET_DEF_WRAP_TEXT(ctx));
  status = WqAddIntToArray(status, at++, current.sheet);
  status = WqAddIntToArray(status, at++, g->highestSheet);
  status = WqAddIntToArray(status, at++, ctx->docColWidth);
  status = WqAddIntToArray(status, at++, (g->options & docopt::kMinimalRecalc) != 0 ? 1 : 0);
  status = WqAddIntToArray(status, at++, g->interval / 1000);
  return status;
}

// 1296: 1 the cell statistics, 2 the functions the formulas use; the
// choice may come as a number or as [number].
MoxData SSMoxGetDocInfo(SSContext* ctx, MoxData which) {
  switch (WqIsArray(which) ? WqIntFromArray(which, 0) : WqIntFromDataPtr(which)) {
    case 1:
      return ssScanCellsInfo(ctx);
    case 2:
      return ssScanFormulas(ctx);
    default:
      return 0;
  }
}

// 1056: [1] when the structure check passed and its report was written,
// else [0].
MoxData SSMoxVerifySS(SSContext* ctx) { return WqAddIntToArray(WqMakeArray(1), 0, Verify(ctx, 1)); }

namespace cmdentry {
MoxData GiveStatusToMox(SSContext* ctx, int32_t, const SSMoxArgs&) {
  return gridwork::GiveStatusToMox(ctx);
}
MoxData SSMoxVerifySS(SSContext* ctx, int32_t, const SSMoxArgs&) {
  return gridwork::SSMoxVerifySS(ctx);
}
MoxData SSMoxGetDocInfo(SSContext* ctx, int32_t, const SSMoxArgs& args) {
  return gridwork::SSMoxGetDocInfo(ctx, args[1]);
}
}  // namespace cmdentry

}  // namespace gridwork
