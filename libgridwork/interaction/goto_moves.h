// Go-to: moving the current cell to the next cell in a direction that meets
// a condition, showing the target, and the go-to history.
#pragma once

#include <cstdint>

namespace gridwork {

struct SSContext;

// Directions: 0 left, 1 right, 2 up, 3 down. 1 when a target was found and
// became the current cell.
int GotoScan(SSContext* ctx, int direction, int code);
// Shows the current cell (scrolls or loads the view of its sheet).
void CheckGoto(SSContext* ctx, int unused);
// Key handlers: back and forward in the go-to history; 0.
int GotoUndo(SSContext* ctx, int32_t argument);
int GotoRedo(SSContext* ctx, int32_t argument);

}  // namespace gridwork
