// The preview as the loop sees it. Its events are not handled yet: none is
// claimed and none handled (weak least bodies); closing is preview_window.cpp's.
#include "printing/print_preview.h"

#include "model/ss_context.h"

namespace gridwork {

int ssPreviewOpen(SSContext* ctx) { return ctx->print.previewWindow != 0 ? 1 : 0; }

__attribute__((weak)) int CheckForPreviewWindow(SSContext*, const void*) { return 0; }
__attribute__((weak)) void HandlePrintPreviewEvent(SSContext*, const void*, int) {}

}  // namespace gridwork
