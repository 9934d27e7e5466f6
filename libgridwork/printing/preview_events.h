// The lines drawn over the print preview's page: margin lines, and the
// line a drag moves.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>

namespace gridwork {

struct SSContext;

// A polyline in exclusive-or on the window: drawn twice, it is gone.
void SSPreviewDrawLine(SSContext* ctx, unsigned long window, int count, const XPoint* points);

}  // namespace gridwork
