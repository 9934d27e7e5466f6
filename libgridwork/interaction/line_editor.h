// The records of the interaction subsystem that a window record embeds: the
// line editor (the edit line and the in-cell editor share its layout) and a
// header window beside the grid. Made zero-filled with their window.
#pragma once

#include <cstdint>

namespace gridwork {

// Bit of SSLineEditor::flags: the editor is shown.
inline constexpr uint32_t kEditorShown = 1u << 14;

struct SSLineEditor {
  uint32_t flags;
  int32_t window;   // the editor's X window, 0 when none
  int16_t height;   // font size of the edit line
  int16_t face;
  char* text;       // the text being edited
  int32_t length;
  int32_t cursor;
};

struct SSHeaderWindow {
  int32_t window;
  int32_t width;
  int32_t height;
};

}  // namespace gridwork
