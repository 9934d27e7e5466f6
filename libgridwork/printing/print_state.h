// The printing subsystem's record in the sheet context: page geometry, the
// preview window and its scale. Made zero-filled with the context.
#pragma once

#include <cstdint>

namespace gridwork {

struct SSPrintState {
  int32_t printing;           // a print job or preview is running
  int32_t previewWindow;
  double milsToPixelX;        // print device factors (SSSetupPrintInfo)
  double milsToPixelY;
};

}  // namespace gridwork
