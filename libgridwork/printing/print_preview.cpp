// The preview as the loop sees it: open while it has a window; its events
// are preview_events.cpp's, closing is preview_window.cpp's.
#include "printing/print_preview.h"

#include "model/ss_context.h"

namespace gridwork {

int ssPreviewOpen(SSContext* ctx) { return ctx->print.previewWindow != 0 ? 1 : 0; }

}  // namespace gridwork
