// The printing subsystem's record in the sheet context: page geometry, the
// preview window and its scale, the drawing attributes of the graphics
// calls and the two shading blocks that the block merger of cell shading
// keeps between cells. Made zero-filled with the context.
#pragma once

#include <cstdint>

#include "state/draw_attrs_state.h"

namespace gridwork {

// A shading rectangle of the block merger, x -1 when empty.
struct SSShadeBlock {
  int32_t x, y, width, height;
  int32_t pattern, foreground, background;
};

struct SSPrintState {
  int32_t printing;           // a print job or preview is running
  int32_t previewWindow;
  double milsToPixelX;        // print device factors (SSSetupPrintInfo)
  double milsToPixelY;
  void* drawHandle;           // the print or preview target, null for the window
  SSDrawAttrs drawAttrs;
  int32_t gridLineWidth;      // the print metric the fills put back
  SSShadeBlock shadeBlocks[2];
  SSShadeBlock* curShade;     // the block being extended
  SSShadeBlock* backShade;    // the block before it
};

}  // namespace gridwork
