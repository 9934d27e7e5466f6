// Key translation over the one key table of the stand-in's menu bars. A key
// press is looked up by its keysym and its Shift, Control and Alt state; a
// key the table does not hold is typed text when it gives printable
// characters without Control or Alt.
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <cstring>
#include <iterator>
#include <span>

#include "host/keys.h"
#include "host/window_desc.h"
#include "x_layer.h"

namespace host::x11 {
namespace {

constexpr unsigned kMods = ShiftMask | ControlMask | Mod1Mask;

struct KeyRow {
  KeySym key;
  unsigned mods;      // exactly these of Shift, Control and Alt
  int32_t code;       // a logical key, or 0 for a macro
  int32_t editCode;   // while a cell is open, when it differs from code
  const char* macro;  // the macro a key starts
};

// The key table: logical codes address the rows of the sheet's key-binding
// table (9 right, 10 left, 48 up, 49 down, 36/37 a page up/down, 47 Return,
// 43 Escape, 44 accept or recalculate, 69 cut, 70
// copy, 71 paste, 68 delete the selected cells, 8 clear them keeping their
// formats, 82 undo, 72 and 73 narrow and widen the current column, 4 open
// the current cell; the go-to rows: 13/14/62/63 the data edge right, left,
// up and down, 17/18 right and left extending the selection, 3300-3303 the
// end of the line up, down, left and right, 3400-3403 the selection grown
// one cell left, right, up and down, 66/61 the next and previous
// selected range, 85 go to again, 95 back; 50-53 scroll a row up or down, a
// column left or right). While a cell is open the edit line takes 3 (delete
// forward), 4 (delete backward), 5 and 6 (delete the word), 7 (delete to
// the end), 8 (delete to the start), 13 (the end), 14 (the start), 9 and 10
// (a character right and left once the text cursor was placed) and 43
// (cancel); a key whose open-cell meaning differs gives that code instead.
constexpr KeyRow kKeyTable[] = {
    {XK_Right, 0, 9, 0, nullptr},
    {XK_KP_Right, 0, 9, 0, nullptr},
    {XK_Left, 0, 10, 0, nullptr},
    {XK_KP_Left, 0, 10, 0, nullptr},
    {XK_Up, 0, 48, 0, nullptr},
    {XK_KP_Up, 0, 48, 0, nullptr},
    {XK_Down, 0, 49, 0, nullptr},
    {XK_KP_Down, 0, 49, 0, nullptr},
    {XK_Prior, 0, 36, 0, nullptr},
    {XK_KP_Prior, 0, 36, 0, nullptr},
    {XK_Next, 0, 37, 0, nullptr},
    {XK_KP_Next, 0, 37, 0, nullptr},
    {XK_Home, 0, 14, 0, nullptr},
    {XK_KP_Home, 0, 14, 0, nullptr},
    {XK_End, 0, 13, 0, nullptr},
    {XK_KP_End, 0, 13, 0, nullptr},
    {XK_Right, ShiftMask, 3401, 0, nullptr},
    {XK_KP_Right, ShiftMask, 3401, 0, nullptr},
    {XK_Left, ShiftMask, 3400, 0, nullptr},
    {XK_KP_Left, ShiftMask, 3400, 0, nullptr},
    {XK_Up, ShiftMask, 3402, 0, nullptr},
    {XK_KP_Up, ShiftMask, 3402, 0, nullptr},
    {XK_Down, ShiftMask, 3403, 0, nullptr},
    {XK_KP_Down, ShiftMask, 3403, 0, nullptr},
    {XK_Home, ControlMask, 0, 0, "SS_GO_BEGIN@"},
    {XK_KP_Home, ControlMask, 0, 0, "SS_GO_BEGIN@"},
    {XK_Home, ShiftMask, 18, 8, nullptr},
    {XK_End, ShiftMask, 17, 7, nullptr},
    {XK_Return, 0, 47, 0, nullptr},
    {XK_KP_Enter, 0, 47, 0, nullptr},
    {XK_Escape, 0, 43, 0, nullptr},
    {XK_F9, 0, 44, 0, nullptr},
    {XK_w, ControlMask, 0, 0, "SS_QUIT_DLG@"},
    {XK_F11, ShiftMask, 0, 0, "ss_new_sheet@"},
    {XK_F11, 0, 0, 0, "ss_drag_create_chart@"},
    {XK_x, ControlMask, 69, 0, nullptr},
    {XK_c, ControlMask, 70, 0, nullptr},
    {XK_v, ControlMask, 71, 0, nullptr},
    {XK_BackSpace, 0, 4, 0, nullptr},
    {XK_Delete, 0, 68, 3, nullptr},
    {XK_KP_Delete, 0, 68, 3, nullptr},
    {XK_BackSpace, ControlMask, 8, 6, nullptr},
    {XK_Delete, ControlMask, 5, 0, nullptr},
    {XK_z, ControlMask, 82, 0, nullptr},
    {XK_minus, ControlMask, 72, 0, nullptr},
    {XK_equal, ControlMask, 73, 0, nullptr},
    {XK_Right, ControlMask, 13, 0, nullptr},
    {XK_Left, ControlMask, 14, 0, nullptr},
    {XK_Up, ControlMask, 62, 0, nullptr},
    {XK_Down, ControlMask, 63, 0, nullptr},
    {XK_Up, ControlMask | Mod1Mask, 3300, 0, nullptr},
    {XK_Down, ControlMask | Mod1Mask, 3301, 0, nullptr},
    {XK_Left, ControlMask | Mod1Mask, 3302, 0, nullptr},
    {XK_Right, ControlMask | Mod1Mask, 3303, 0, nullptr},
    {XK_Next, ControlMask, 66, 0, nullptr},
    {XK_Prior, ControlMask, 61, 0, nullptr},
    {XK_F5, 0, 85, 0, nullptr},
    {XK_F5, ShiftMask, 95, 0, nullptr},
    {XK_Up, Mod1Mask, 50, 0, nullptr},
    {XK_Down, Mod1Mask, 51, 0, nullptr},
    {XK_Left, Mod1Mask, 52, 0, nullptr},
    {XK_Right, Mod1Mask, 53, 0, nullptr},
    {XK_p, ControlMask, 0, 0, "WQ_PRINT_SHEET@"},
    {XK_p, ControlMask | ShiftMask, 0, 0, "SS_PREVIEW@"},
    {XK_o, ControlMask, 0, 0, "SS_OPEN_DLG@"},
    {XK_f, ControlMask, 0, 0, "SS_FIND_REPLACE_DLG@"},
    {XK_g, ControlMask, 0, 0, "SS_GO_CELL_DLG@"},
    {XK_s, ControlMask, 0, 0, "SS_SAVE_DLG@"},
};

// The print preview's menu bar: its pages and views, true size, the margin
// lines and closing, each a macro on the sheet that owns the preview.
constexpr KeyRow kPreviewKeys[] = {
    {XK_Next, 0, 0, 0, "WQ_PREVIEW_NEXT_PAGE@"},
    {XK_Prior, 0, 0, 0, "WQ_PREVIEW_PREVIOUS_PAGE@"},
    {XK_Next, ControlMask, 0, 0, "WQ_PREVIEW_NEXT_VIEW@"},
    {XK_Prior, ControlMask, 0, 0, "WQ_PREVIEW_PREVIOUS_VIEW@"},
    {XK_t, 0, 0, 0, "WQ_PREVIEW_TRUE_SIZE@"},
    {XK_m, 0, 0, 0, "WQ_PREVIEW_MARGINS@"},
    {XK_Escape, 0, 0, 0, "WQ_PREVIEW_CLOSE@"},
};

// The menu bar every window shares, and the print previews' own.
const int kMenuBar = 0;
const int kPreviewMenuBar = 1;

}  // namespace
}  // namespace host::x11

using namespace host::x11;

extern "C" {

HOST_API void* MoxFindMenuBar(int16_t window) {
  Layer& layer = L();
  Guard guard(layer.mu);
  const HostWindow* w = FindWindowLocked(window);
  if (!w) return nullptr;
  return const_cast<int*>((w->desc.flags & TM_DESC_PREVIEW) ? &kPreviewMenuBar : &kMenuBar);
}

HOST_API int ProcessKeyEvent(void* menuBar, const XKeyEvent* event, WqKeyTranslation* out) {
  *out = WqKeyTranslation{};
  if (!menuBar || !event) return 0;
  XKeyEvent copy = *event;
  char text[WQ_KEY_TEXT_MAX] = {};
  KeySym key = NoSymbol;
  const int length = XLookupString(&copy, text, sizeof text - 1, &key, nullptr);
  // The table holds keys by their unshifted symbol; a keypad key that types
  // a digit (Num Lock on) is that digit, not the cursor key beneath it.
  const KeySym plain = IsKeypadKey(key) && length > 0 ? key : XLookupKeysym(&copy, 0);
  const unsigned mods = event->state & kMods;
  const bool preview = menuBar == &kPreviewMenuBar;
  const KeyRow* rows = preview ? kPreviewKeys : kKeyTable;
  const size_t count = preview ? std::size(kPreviewKeys) : std::size(kKeyTable);
  for (const KeyRow& row : std::span<const KeyRow>(rows, count)) {
    if ((row.key != key && row.key != plain) || row.mods != mods) continue;
    out->translated = 1;
    if (row.macro) {
      std::strncpy(out->macro, row.macro, sizeof out->macro - 1);
    } else {
      out->logical = 1;
      out->code = row.code;
      out->editCode = row.editCode != 0 ? row.editCode : row.code;
    }
    return 1;
  }
  // A preview types nothing: a key of no entry there wants the bell.
  bool printable = !preview && length > 0 && (mods & (ControlMask | Mod1Mask)) == 0;
  for (int i = 0; printable && i < length; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    printable = c >= 0x20 && c != 0x7f;
  }
  if (printable) {
    out->translated = 1;
    std::memcpy(out->text, text, static_cast<size_t>(length));
    return 1;
  }
  out->bell = IsModifierKey(key) ? 0 : 1;
  return 0;
}

}  // extern "C"
