// The print preview window as the message loop sees it.
#pragma once

namespace gridwork {

struct SSContext;

// Non-zero while a print preview is open (ctx->print.previewWindow).
int ssPreviewOpen(SSContext* ctx);
// Closes the print preview when it is open (preview_window.cpp).
void SSPreviewExit(SSContext* ctx);
// 1 when the X event belongs to the preview.
int CheckForPreviewWindow(SSContext* ctx, const void* xEvent);
// An event of the preview (mode 1 a system event, 2 an X event).
void HandlePrintPreviewEvent(SSContext* ctx, const void* event, int mode);

}  // namespace gridwork
