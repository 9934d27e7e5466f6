// The interaction front end's record in the sheet context: the message
// loop's wait, the stroke record the loop replays with the drag state beside
// it, what the loop collects of a window's exposures, the scroll repaints'
// counts and go-to's search text. Made zero-filled with the context;
// SSInitGlobals sets the values that do not start at 0. It owns no memory.
#pragma once

#include <cstdint>

#include "state/cell.h"
#include "state/common_attrs.h"
#include "state/stroke_state.h"

namespace gridwork {

// The loop waits this long when no timer has been computed (wait -1).
inline constexpr int32_t kLongestWaitMs = 100000000;

// What the scroll repaints did: bands painted after a pixel copy, whole
// repaints, and the screen rows (columns) of the last band (-1 after a
// whole repaint).
struct SSScrollRepaintCount {
  int32_t bands;
  int32_t full;
  int32_t lastBand;
};

inline constexpr int kSearchTextBytes = 64;
inline constexpr int kMenuSelectionBytes = 1026;

// What the menu-status queries of one request stamp share: the selection
// text, the stamp its state was computed for, the answer slot and the
// state; and the counter of the dialog-default field that steps through
// the marks.
struct SSMenuStatus {
  char selection[kMenuSelectionBytes];
  int32_t stamp;
  int32_t answer;
  int32_t nextMark;
  bool stateValid;
  SSRangeState state;
};

struct SSInteractionState {
  int32_t waitTimeout;           // ms of the next wait; -1 none computed, 0 poll
  int32_t macroLaunchWin;        // host window id the last macro was started from
  int32_t rememberedScreenRows;  // of the first cursor scroll (VtOpen), 0 until then
  int32_t exposeCount;           // Expose events collected for one repaint
  int16_t savedWinIndex;         // of PastePointModeInfo
  int32_t lastZoom;              // the zoom before the corner button switched to 120
  SSStrokeState stroke;
  SSScrollRepaintCount scrollRepaint;
  char searchText[kSearchTextBytes];  // of go-to code 201, kept in the go-to history
  char lastFoundLabel[32];            // the label a macro's go-to found last
  SSDragState drag;
  SSMenuStatus menuStatus;
};

}  // namespace gridwork
