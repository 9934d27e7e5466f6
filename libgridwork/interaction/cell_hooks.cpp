// Cell hooks of the front end: the user's hook macros (stroke ended, double
// click, before and after a cell entry), each run only when its document
// bit or its process-wide bit is set; the last cell touched is kept for the
// command-status queries.
#include "interaction/cell_hooks.h"

#include <cstring>
#include <string>

#include "commands/macro_state.h"
#include "commands/support_services.h"
#include "display/display_text.h"
#include "formula/formula_print.h"
#include "model/attr_accessors.h"
#include "model/cell_kinds.h"
#include "formula/ref_text.h"
#include "host/interpreter.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/doc_names.h"
#include "model/ss_context.h"
#include "model/window_record.h"

namespace gridwork {
namespace {

constexpr size_t kHookAddressSize = 128;

void CopyText(char* out, const std::string& text) {
  const size_t n = std::min(text.size(), static_cast<size_t>(kEditTextMax));
  std::memcpy(out, text.data(), n);
  out[n] = '\0';
}

}  // namespace

int SSCallBack(SSContext* ctx, int kind, const SSCoord* addr) {
  const SSDocGlobals* g = ctx->docGlobals;
  int index = 0;
  const char* fallback = nullptr;
  switch (kind) {
    case kHookStroke:
      index = callback::kSelect, fallback = "user_callback$";
      break;
    case kHookDoubleClick:
      index = callback::kDoubleClick, fallback = "dbl_click_user_callback$";
      break;
    case kHookBeforeEntry:
      index = callback::kLoadCell, fallback = "user_pre_cr_callback$";
      break;
    case kHookAfterReturn:
      index = callback::kReturn, fallback = "user_post_cr_callback$";
      break;
    default:
      return 0;
  }
  const uint32_t bits = ctx->macro.callbackFlags[index];
  const bool own = (bits & callback::kEnabled) != 0;
  if (!own && !(bits & callback::kGlobal)) return 0;
  const char* name = g->callbackMacros[index];
  // The stroke hook takes the document's macro under either bit; the others
  // only under the document's own.
  const bool named = name != nullptr && *name != '\0' && (own || kind == kHookStroke);
  if (!addr && !ctx->curWin) return 0;  // no cell to name
  const SSCoord at = addr ? *addr : ctx->curWin->currentCell;
  char where[kHookAddressSize];
  getfullstrcord(ctx, where, sizeof where, at);
  const std::string argument =
      std::string(ssDocText(ctx, textbuf::kFullPath)) + " " + where;
  SetCurSSTask(ctx);
  MoxbNewTask(named ? name : fallback, argument.c_str());
  return 1;
}

void SSStoreLastCell(SSContext* ctx, uint32_t cellId, const SSCoord* addr) {
  SSLastCell& s = ctx->edit.lastCell;
  s = SSLastCell{};
  if (cellId == 0 || !addr) return;
  SSCell* cell = CellPtr(ctx, cellId);
  s.value = cell->value;
  s.kind = cell->kind;
  s.face = static_cast<int16_t>(SS_GET_CELL_FACE_CP(ctx, cell));
  s.fontSize = s.fontSize2 = static_cast<int16_t>(SS_GET_CELL_FSIZE_CP(ctx, cell));
  s.bold = static_cast<uint8_t>(SS_GET_CELL_BOLD_CP(ctx, cell) & 3);
  s.italic = static_cast<uint8_t>(SS_GET_CELL_ITALIC_CP(ctx, cell) & 3);
  s.underline = static_cast<uint8_t>(SS_GET_CELL_ULINE_CP(ctx, cell) & 3);
  s.visibility = static_cast<uint8_t>(SS_GET_CELL_VISIB_CP(ctx, cell) & 3);
  if (const SSBorderRec* b = SS_GET_CELL_BORDERS_CP(ctx, cell)) {
    std::memcpy(s.borders, b->sides, sizeof s.borders);
    std::memcpy(s.shades, b->shades, sizeof s.shades);
  }
  s.style = static_cast<int16_t>(SS_GET_CELL_STYLE_CP(ctx, cell));
  s.precision = static_cast<int16_t>(SS_GET_CELL_PREC_CP(ctx, cell));
  s.align[0] = s.align[1] = static_cast<uint8_t>(SS_GET_CELL_HALIGN_CP(ctx, cell) & 7);
  s.protection = static_cast<uint8_t>(SS_GET_CELL_PROT_CP(ctx, cell) & 3);
  char display[kDspTextSize];
  NewDspStr(ctx, cellId, cell, -1, display, 1);
  CopyText(s.displayText, display);
  const int kind = cell->kind;
  if (kind == Kind(SSCellKind::kConstant) || kind == Kind(SSCellKind::kText) ||
      kind == Kind(SSCellKind::kEmpty))
    CopyText(s.entryText, display);
  else
    CopyText(s.entryText, GetDspForm(ctx, static_cast<uint32_t>(cell->objId), addr->column,
                                      addr->row, addr->sheet));
  if (HasProtection(ctx, cellId)) s.protection = 1;
}

// Nothing shows the express line yet.
void SSUpdateExpressLine(SSContext*) {}

int ToggleAttrs(SSContext*, int32_t) { return 0; }

// Least body until the cell's double-click macros land: no cell has one.
__attribute__((weak)) int SSCellMacro(SSContext*, int, int32_t, int) { return 0; }

void getFullGridRngStr(SSContext* ctx, char* text, int size, int sheet) {
  const auto s = static_cast<int16_t>(sheet);
  const SSRange whole{-1, 32766, -1, s, 701, s};
  DspOneRange(ctx, &whole, text, size);
}

}  // namespace gridwork
