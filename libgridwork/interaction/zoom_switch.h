// The zoom of the sheet windows: the corner button's switch between the
// document's zoom and 120 percent, and applying a new zoom.
#pragma once

#include <cstdint>

namespace gridwork {

struct SSContext;

// Toggles the corner button: on, the zoom is remembered (ctx->ui.lastZoom)
// and 120 taken; off, the remembered zoom comes back. A zoom equal to the
// current one or outside 10-500 changes nothing but the button.
void SSZoomCornerButton(SSContext* ctx);
// Applies the document's zoom: default sizes, position caches, objects;
// with repaint every window is laid out again and repainted whole.
void ssModifyDisplayForZoom(SSContext* ctx, int repaint);

}  // namespace gridwork

extern "C" {
// The host's zoom button: sends the task the control message {1, zoom, -}
// that the task's message loop answers with the corner button's switch.
__attribute__((visibility("default"))) void SSZoomCallback(int32_t zoom, int32_t task);
}
