// Least bodies (weak) of the calls in edit_neighbours.h, until point mode,
// pointer strokes and the selection paste land: point mode is never on, the
// middle button pastes and Shift extends, nothing is pasted and the
// vocabulary is English.
#include "interaction/edit_neighbours.h"

#include <X11/Xlib.h>

#include "model/ss_context.h"

namespace gridwork {

__attribute__((weak)) void SetPointOff(SSContext* ctx) { ctx->pointMode.on = 0; }
__attribute__((weak)) void updatePointModeInfo(SSContext*) {}
__attribute__((weak)) int pointModeForDot(SSContext*) { return 0; }

__attribute__((weak)) int ss_button_state(SSContext*, unsigned state, unsigned button) {
  if (button == Button2) return 5;
  return (state & ShiftMask) ? 3 : 1;
}

__attribute__((weak)) int ModeIsEnglish(SSContext*) { return 1; }

}  // namespace gridwork
