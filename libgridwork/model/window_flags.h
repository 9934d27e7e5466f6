// The flags of a sheet window (SSWindowRec::windowFlags): one enumeration
// for every flag the window, display and interaction code keeps per window.
// Each is set by the code that makes the work necessary and cleared when the
// work is done.
#pragma once

#include <cstdint>

namespace gridwork {

enum class SSWinFlag : uint32_t {
  kRegionClip = 1u << 0,       // the main context is clipped to the work region
  kInterrupted = 1u << 1,      // the last repaint stopped early; resume at resumeRow
  kEditLineRefresh = 1u << 2,  // the edit line must show the current cell again
  kContextClip = 1u << 3,      // the main context is clipped to the clip rectangle
  kFullRepaint = 1u << 4,      // clear and repaint the whole window
  kHeadersHidden = 1u << 5,    // no row numbers and column letters
  kTabsHidden = 1u << 6,       // no sheet-tab strip
  kValuesChanged = 1u << 8,    // cell values changed
  kViewLoaded = 1u << 9,       // a view was loaded into the window
  kRowHeightsChanged = 1u << 10,
  kReformatObjects = 1u << 11,  // the view's objects must be laid out again
  kMarksRedisplay = 1u << 12,   // the selection highlight must be drawn again
  kEditing = 1u << 13,          // a cell of the window is open for editing
  kRowHeadersRepaint = 1u << 14,
  kRefit = 1u << 15,  // lay the window out again (VfyWindow)
  kSheetStripRedraw = 1u << 16,
  kDamagedBorders = 1u << 17,  // a range with changed borders is pending
  kVerifyNeeded = 1u << 18,
  kSplitCursorDrawn = 1u << 19,
  kLayoutChanged = 1u << 20,   // the edit strip or headers were switched
  kRowHeaderPlain = 1u << 22,  // the current row number is drawn without highlight
  kColHeaderPlain = 1u << 23,  // the current column letter is drawn without highlight
  kPageRedrawn = 1u << 24,
  kEditTextChanged = 1u << 25,  // the edited flag: the open cell's text was touched
  kOpenCellOffScreen = 1u << 26,
  kHasPreview = 1u << 27,     // a print preview was opened from the window
  kInCellEditing = 1u << 28,  // the open cell is edited in the in-cell editor
  kCurrentCellMoved = 1u << 29,
};

inline constexpr uint32_t operator|(SSWinFlag a, SSWinFlag b) {
  return static_cast<uint32_t>(a) | static_cast<uint32_t>(b);
}

}  // namespace gridwork
