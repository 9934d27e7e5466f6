// The interaction front end's record in the sheet context: the message
// loop's wait, the stroke record the loop replays, and what the loop collects of a
// window's exposures. Made zero-filled with the context; SSInitGlobals sets
// the values that do not start at 0. It owns no memory.
#pragma once

#include <cstdint>

#include "model/cell.h"

namespace gridwork {

// The loop waits this long when no timer has been computed (wait -1).
inline constexpr int32_t kLongestWaitMs = 100000000;

// The bytes of an X event (sizeof(XEvent) on this platform, checked where
// Xlib is included), so that the context does not need the X headers.
inline constexpr int kXEventBytes = 192;

// The pointer stroke in progress, as far as the message loop reads it; the
// stroke machinery keeps the rest of its state here too.
struct SSStrokeState {
  int32_t repeatState;  // 3 after each scroll step of a drag
  int16_t strokeActive;
  alignas(8) unsigned char savedEvent[kXEventBytes];  // replayed on a timeout while 3
};

// What the scroll repaints did: bands painted after a pixel copy, whole
// repaints, and the screen rows (columns) of the last band (-1 after a
// whole repaint).
struct SSScrollRepaintCount {
  int32_t bands;
  int32_t full;
  int32_t lastBand;
};

inline constexpr int kSearchTextBytes = 64;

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
};

}  // namespace gridwork
