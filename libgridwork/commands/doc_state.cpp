// Document state for the macro layer: the status block that dialogs and the
// menu layer read (GiveStatusToMox, 28 elements), default texts of dialog
// fields, the modified flags, file and access information, the document
// information (cell statistics, the functions the formulas use), the
// structure check, the status-line text, the macro recording mode, the two
// withdrawn document-string commands and the five of a remote-procedure
// interface the sheet does not offer.
#include "commands/command_table.h"
#include "display/pointer_shapes.h"
#include "formula/doc_scan.h"
#include "formula/structure_check.h"
#include "host/java_fonts.h"
#include "host/macro_values.h"
#include "interaction/dialog_pokes.h"
#include "interaction/point_mode.h"
#include "model/attr_accessors.h"
#include "model/cell_kinds.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/formats/colour_table.h"
#include "model/messages/macro_errors.h"
#include "model/messages/message_numbers.h"
#include "model/ss_context.h"
#include "model/used_bounds.h"
#include "model/window_record.h"
#include "state/context_flags.h"

namespace gridwork {
namespace {

constexpr int kFieldDefaultMax = 900;  // characters of a field's default text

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
  status = WqAddStrToArray(status, at++, JVGetMappedFontName(DefaultFaceName(ctx)));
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

// 1004: [field code, argument] gives [the field's default text]; anything
// else null.
MoxData MoxSSGetState(SSContext* ctx, MoxData request) {
  if (!WqIsArray(request) || !WqIsInt(WqArrayElement(request, 0))) return 0;
  const int32_t code = WqIntFromArray(request, 0);
  const MoxData argument = WqArrayElement(request, 1);
  ctx->macro.fieldArgument = WqIsInt(argument) ? WqIntFromDataPtr(argument) : 0;
  char text[kFieldDefaultMax + 1] = {};
  LoadOneDefault(ctx, code, text, static_cast<int>(sizeof text));
  return WqAddStrToArray(WqMakeArray(1), 0, text);
}

// 1006: [1] when either modified flag is set.
MoxData SSMoxDocMod(SSContext* ctx) {
  return WqAddIntToArray(WqMakeArray(1), 0, ModifiedState(ctx) != 0 ? 1 : 0);
}

// 1016: a hit sets the first flag and clears the second; 0 clears both.
void SSMoxHitMod(SSContext* ctx, MoxData flag) {
  SetModifiedState(ctx, WqIntFromDataPtr(flag) != 0 ? 1 : 0);
}

// 1009: [1] gives [path, 0, file status, access known, group code, others'
// code, writable, version]; [other, settings] sets the file and access
// state from elements 2 to 6 of the settings.
MoxData SSMoxDocInfo(SSContext* ctx, MoxData request) {
  SSStartupState& access = ctx->startup;
  if (WqIntFromArray(request, 0) == 1) {
    const char* path = ctx->textBufs[textbuf::kFullPath];
    const int32_t fileStatus = TestFlag(ctx, ctxflag::kEmbedded)  ? -1
                               : TestFlag(ctx, ctxflag::kHasFile) ? 1
                                                                  : 0;
    MoxData info = WqMakeArray(8);
    info = WqAddStrToArray(info, 0, path != nullptr ? path : "");
    const int32_t values[] = {0,
                              fileStatus,
                              access.rightsSet,
                              access.groupAccess,
                              access.othersAccess,
                              access.writable,
                              ctx->docVersion};
    int32_t at = 1;
    for (int32_t v : values) info = WqAddIntToArray(info, at++, v);
    return info;
  }
  const MoxData settings = WqArrayElement(request, 1);
  if (!WqIsArray(settings)) return 0;
  SetFlag(ctx, ctxflag::kHasFile, (WqIntFromArray(settings, 2) & 1) != 0);
  access.rightsSet = WqIntFromArray(settings, 3);
  access.groupAccess = WqIntFromArray(settings, 4);
  access.othersAccess = WqIntFromArray(settings, 5);
  access.writable = WqIntFromArray(settings, 6);
  return 0;
}

// 1269: -1 when the current cell holds an error value or a formula whose
// result is neither a number nor a text, else 0 (an empty cell too).
MoxData SSMoxIsHelpCell(SSContext* ctx) {
  int32_t answer = 0;
  if (ctx->curWin != nullptr) {
    const SSCoord at = ctx->curWin->currentCell;
    if (const uint32_t id = GetCell(ctx, at.column, at.row, at.sheet); id != 0) {
      const int kind = CellPtr(ctx, id)->kind;
      if (kind == Kind(SSCellKind::kErrorVal) ||
          (CellIsFormula(ctx, kind) && kind != Kind(SSCellKind::kNormal) &&
           kind != Kind(SSCellKind::kTextNormal)))
        answer = -1;
    }
  }
  return WqMakeIntData(answer);
}

// 1014 and 1029 are withdrawn: they fail, and the sheet task goes on.
[[noreturn]] void SSMoxDocStr(SSContext* ctx) {
  SSMoxAbort(ctx, kMsgMacroFailed, nullptr,
             XLT("attempt to call obsolete fund FSMakeFStrForSharedFile()"));
}

// 1193: a text element 0 goes to the status line of every window of the
// document; anything else is ignored.
void SSMoxStatusMessage(SSContext* ctx, MoxData a) {
  if (WqIsArray(a) && WqArraySize(a) > 0 && WqIsString(WqArrayElement(a, 0)))
    SSStatusMessage(ctx, WqStrPtrFromArray(a, 0));
}

// 1043: mode 1 has the Return key record what was typed while the host's
// interpreter records.
void SSMoxSetRecMode(SSContext* ctx, MoxData a) {
  const MoxData mode = WqIsArray(a) && WqArraySize(a) > 0 ? WqArrayElement(a, 0) : 0;
  SetFlag(ctx, ctxflag::kRecordMode, WqIsNumber(mode) && WqIntFromDataPtr(mode) == 1);
}

// 1059-1062, 1088.
[[noreturn]] void SSMoxRPC(SSContext* ctx) {
  SSMoxAbort(ctx, kMsgMacroFailed, XLT("Spreadsheet RPC not supported"), "");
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
MoxData MoxSSGetState(SSContext* ctx, int32_t, const SSMoxArgs& args) {
  return gridwork::MoxSSGetState(ctx, args[1]);
}
MoxData SSMoxDocMod(SSContext* ctx, int32_t, const SSMoxArgs&) {
  return gridwork::SSMoxDocMod(ctx);
}
MoxData SSMoxHitMod(SSContext* ctx, int32_t, const SSMoxArgs& args) {
  gridwork::SSMoxHitMod(ctx, args[1]);
  return 0;
}
MoxData SSMoxDocInfo(SSContext* ctx, int32_t, const SSMoxArgs& args) {
  return gridwork::SSMoxDocInfo(ctx, args[1]);
}
MoxData SSMoxIsHelpCell(SSContext* ctx, int32_t, const SSMoxArgs&) {
  return gridwork::SSMoxIsHelpCell(ctx);
}
MoxData SSMoxStatusMessage(SSContext* ctx, int32_t, const SSMoxArgs& args) {
  gridwork::SSMoxStatusMessage(ctx, args[1]);
  return 0;
}
MoxData SSMoxSetRecMode(SSContext* ctx, int32_t, const SSMoxArgs& args) {
  gridwork::SSMoxSetRecMode(ctx, args[1]);
  return 0;
}
MoxData SSMoxRPCInfo(SSContext* ctx, int32_t, const SSMoxArgs&) { gridwork::SSMoxRPC(ctx); }
MoxData SSMoxRPCState(SSContext* ctx, int32_t, const SSMoxArgs&) { gridwork::SSMoxRPC(ctx); }
MoxData SSMoxRPCDir(SSContext* ctx, int32_t, const SSMoxArgs&) { gridwork::SSMoxRPC(ctx); }
MoxData SSMoxRPCCommand(SSContext* ctx, int32_t, const SSMoxArgs&) { gridwork::SSMoxRPC(ctx); }
MoxData SSMoxRPCLocalHostName(SSContext* ctx, int32_t, const SSMoxArgs&) {
  gridwork::SSMoxRPC(ctx);
}
MoxData SSMoxDocStr(SSContext* ctx, int32_t, const SSMoxArgs&) { gridwork::SSMoxDocStr(ctx); }
MoxData SSMoxTmpDocStr(SSContext* ctx, int32_t, const SSMoxArgs&) { gridwork::SSMoxDocStr(ctx); }
}  // namespace cmdentry

}  // namespace gridwork
