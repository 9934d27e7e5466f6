// The records of the interaction subsystem that a window record embeds: the
// text editor record (the edit line and the in-cell editor are one layout)
// and a header window beside the grid. Made zero-filled with their window.
//
// The text is 8-bit and zero-terminated, at most kEditTextMax characters;
// the characters-per-line entries 0 to lineCount - 1 add up to its length.
// The fonts belong to the font runtime; the record only refers to them.
#pragma once

#include <cstdint>

struct _XGC;

namespace gridwork {

inline constexpr int kEditTextMax = 1096;  // the length limit
inline constexpr int kEditTextBytes = 1100;
inline constexpr int kEditLinesMax = 202;  // entries of the characters-per-line table

// Bits of SSEditLineRec::flags.
namespace editflag {
inline constexpr uint32_t kInCell = 1u << 8;       // the in-cell record
inline constexpr uint32_t kHideRequest = 1u << 9;  // the open cell is off the screen
inline constexpr uint32_t kUnmapped = 1u << 10;    // the window is unmapped
inline constexpr int kUnderlineShift = 11;         // 3 bits: 1 single, 2 double
inline constexpr uint32_t kUnderlineMask = 7u << kUnderlineShift;
inline constexpr uint32_t kEnabled = 1u << 14;     // the editor is switched on
inline constexpr uint32_t kSuppressed = 1u << 19;  // text drawing suppressed
inline constexpr int kDispLineShift = 20;          // 8 bits: the display line
inline constexpr uint32_t kDispLineMask = 0xffu << kDispLineShift;
}  // namespace editflag

// Kept under its old name for the window code: the editor is switched on.
inline constexpr uint32_t kEditorShown = editflag::kEnabled;

struct SSEditLineRec {
  char text[kEditTextBytes];
  int32_t windowX, windowY;  // the editor's X window in its parent
  int32_t leftMargin;        // 10 in the edit line, 5 in the in-cell editor
  int32_t rightLimit;        // the last x a character may reach
  int32_t topMargin;
  int32_t addrWidth;   // "ZZZ:ZZZ99999" in the edit font
  int32_t buttonX[2];  // 0 cancel, 1 accept
  int32_t buttonPressed[2];
  int32_t buttonWidth[2];
  int32_t buttonTracking;  // 0 none, 1 cancel, 2 accept
  int32_t windowHeight;
  int32_t windowWidth;
  int32_t fontSize;  // points
  _XGC* gc;          // all drawing in the editor's window
  void* editFont;    // XFontStruct*: the text
  void* addrFont;    // XFontStruct*: the address box, bold sans-serif
  void* symbolFont;  // XFontStruct*: the buttons, bold dingbats
  int32_t lineHeight;
  int32_t glyphWidth;  // widest glyph extent of the edit font
  int32_t addrHeight;
  int32_t addrTextX;  // width of "0" in the address font
  int32_t buttonHeight;
  int32_t lineCount;
  int16_t charsPerLine[kEditLinesMax];
  int16_t cursor;       // 0 to the text length
  uint32_t textColour;  // pixel
  int16_t cursorDrawn;
  int32_t cursorX, cursorY;
  unsigned long window;  // the editor's X window, 0 when none
  int32_t textXOffset;   // edit line: where its text window starts; in-cell: 0
  int16_t lengthLimit;
  int32_t dragAnchor, dragEnd;  // -1 when no drag
  uint32_t lastPressTime;
  int16_t buttonDown;
  int16_t dragging;
  int16_t doubleClick;
  int16_t marked;
  int32_t markStart, markEnd;  // inclusive
  unsigned long textCursor;    // the I-beam pointer shape
  uint32_t flags;              // editflag bits
  uint8_t displayLine;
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

inline bool EditEnabled(const SSEditLineRec* r) { return (r->flags & editflag::kEnabled) != 0; }
inline bool EditInCell(const SSEditLineRec* r) { return (r->flags & editflag::kInCell) != 0; }
// Every drawing routine returns at once for a record that is not drawable:
// its window unmapped while the editor is disabled.
inline bool EditDrawable(const SSEditLineRec* r) {
  return r->window != 0 && !((r->flags & editflag::kUnmapped) && !EditEnabled(r));
}
inline int EditTextLength(const SSEditLineRec* r) {
  int n = 0;
  while (n < kEditTextBytes - 1 && r->text[n] != '\0') ++n;
  return n;
}

}  // namespace gridwork
