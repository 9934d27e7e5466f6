// Least bodies (weak) of the calls in edit_neighbours.h, until point mode,
// pointer strokes, the selection paste, go-to and frozen titles land: point
// mode is never on, the middle button pastes and Shift extends, nothing is pasted,
// the vocabulary is English, go-to only moves the current cell, and no
// titles are frozen.
#include "interaction/edit_neighbours.h"

#include <X11/Xlib.h>

#include "model/attr_accessors.h"
#include "model/cell_store.h"
#include "model/ss_context.h"
#include "model/window_record.h"

namespace gridwork {

__attribute__((weak)) void SetPointOff(SSContext* ctx) { ctx->pointMode.on = 0; }
__attribute__((weak)) void updatePointModeInfo(SSContext*) {}
__attribute__((weak)) int pointModeForDot(SSContext*) { return 0; }

__attribute__((weak)) int ss_button_state(SSContext*, unsigned state, unsigned button) {
  if (button == Button2) return 5;
  return (state & ShiftMask) ? 3 : 1;
}

__attribute__((weak)) void SSPasteSelection(SSContext*, int) {}
__attribute__((weak)) int ModeIsEnglish(SSContext*) { return 1; }

__attribute__((weak)) void GotoPlace(SSContext* ctx, int32_t row, int16_t column, int16_t sheet,
                                     int) {
  if (!ctx->curWin) return;
  ctx->curWin->currentCell = SSCoord{row, column, sheet};
  SetFlag(ctx, ctxflag::kDisplayWanted);
}

__attribute__((weak)) int get_col_title_width(SSContext*) { return 0; }
__attribute__((weak)) int get_row_title_height(SSContext*) { return 0; }

}  // namespace gridwork
