// The records of the interaction subsystem that a window record embeds: the
// line editor (the edit line and the in-cell editor share its layout) and a
// header window beside the grid. Made zero-filled with their window.
#pragma once

#include <cstdint>

struct _XGC;

namespace gridwork {

// Bit of SSLineEditor::flags: the editor is shown.
inline constexpr uint32_t kEditorShown = 1u << 14;

struct SSLineEditor {
  uint32_t flags;
  unsigned long window;  // the editor's X window, 0 when none
  int16_t height;        // font size of the edit line
  int16_t face;
  char* text;  // the text being edited
  int32_t length;
  int32_t cursor;
  _XGC* gc;  // the edit-line context: all drawing in the editor
  int32_t lineHeight;
  int32_t lineCount;
  int32_t windowWidth;
  int32_t windowHeight;
  int32_t textXOffset;  // where the edit line's text window starts
};

// A header window beside the grid: its X window (0 when absent), size and
// place in the sheet window.
struct SSHeaderWindow {
  unsigned long window;
  int32_t width;
  int32_t height;
  int32_t x;
  int32_t y;
};

}  // namespace gridwork
