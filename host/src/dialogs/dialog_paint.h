// How a dialog box looks in its X window: its controls laid out one to a
// row (the buttons in a row at the bottom; poke controls are not shown) and
// drawn in the dialog font, in the colours the box gave them; a pixmap row
// shows its pictures side by side with the chosen one framed.
#pragma once

#include <X11/Xlib.h>

#include <map>
#include <string>
#include <vector>

#include "dialog_menu_bar.h"
#include "dialog_model.h"

namespace host::dialogs {

// The side of one picture's cell in a pixmap row.
inline constexpr int kPixmapCell = 36;

struct Slot {
  size_t control;
  XRectangle r;
};

// The slots of the controls, the express line's strip along the foot
// (empty when it is not shown), the whole size and where a control's value
// starts in its row (past the box's widest label, within bounds).
struct BoxLayout {
  std::vector<Slot> slots;
  XRectangle express{};
  int width = 0, height = 0;
  int valueColumn = 150;
};

// Whether the focus stops at the control.
bool Focusable(const Control& c);

BoxLayout LayOut(const Dialog& box, XFontStruct* font);

// The slot under the point that takes the focus, -1 for none; for a pixmap
// row also the picture under it (else -1).
int HitSlot(const Dialog& box, const BoxLayout& layout, int x, int y, int* picture);

// The drawing of one window: its colours and pictures are made on first use
// and freed with it.
class BoxPainter {
 public:
  BoxPainter(Display* d, ::Window w, XFontStruct* font);
  ~BoxPainter();
  BoxPainter(const BoxPainter&) = delete;
  BoxPainter& operator=(const BoxPainter&) = delete;

  // Draws the whole box, the menu bar with its open menu last; focus is a
  // slot index or -1.
  void Paint(const Dialog& box, const BoxLayout& layout, int focus, const MenuState& menu);

 private:
  unsigned long Pixel(const std::string& colour, unsigned long fallback);
  Pixmap Picture(const std::string& name, unsigned* width, unsigned* height);
  void Text(int x, int y, const std::string& s, XFontStruct* font = nullptr);
  // The fixed-width font of monospace controls (the box's own when the
  // server has none), loaded on first use.
  XFontStruct* Mono();
  void PaintPixmaps(const Control& c, const XRectangle& r, int column, unsigned long ink);

  Display* d_;
  ::Window w_;
  XFontStruct* font_;
  GC gc_ = nullptr;
  XFontStruct* mono_ = nullptr;
  bool monoTried_ = false;
  std::map<std::string, unsigned long> pixels_;  // allocated colours
  struct Picture_ {
    Pixmap bitmap = 0;
    unsigned width = 0, height = 0;
  };
  std::map<std::string, Picture_> pictures_;  // loaded bitmaps (0: none found)
};

}  // namespace host::dialogs
