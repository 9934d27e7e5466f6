// Laying out and drawing a dialog box. Colours are allocated in the
// screen's default colour map once per window; a pixmap row's pictures are
// X bitmap files "<name>.xbm" beside the dialog resources, and a name with
// no such file is shown as its text in the cell.
#include "dialog_paint.h"

#include <X11/Xutil.h>

#include <algorithm>
#include <cstdlib>

#include "dialog_resources.h"
#include "edit_box.h"
#include "table_control.h"
#include "tree_control.h"

namespace host::dialogs {
namespace {

// Places a box's controls, finds the one under the pointer and draws them all. LayOut turns a
// Dialog into slots, one rectangle for each control shown, with the buttons after all others;
// HitSlot and BoxPainter::Paint then work from those slots, so a slot's index is not its control's
// index. The layout and the drawing must measure labels with the same font and the same room, or
// wrapped labels would not fit the rows made for them. The painter holds one GC for its lifetime
// and caches colours, pictures and the fixed-width font until it is destroyed.
constexpr int kMargin = 12;
constexpr int kMinWidth = 320;
constexpr int kButtonWidth = 90;
// Where a control's value starts in its row: past the widest label of the
// box, never nearer than the least nor further than the most; a label wider
// than the most wraps onto more lines of its row.
constexpr int kLeastValueColumn = 150;
// A label 200 wide puts the value column at 210; one 400 wide is held to 320 and wraps in the 310
// left after the gap.
constexpr int kMostValueColumn = 320;
constexpr int kLabelGap = 10;
constexpr int kPixmapGap = 4;
constexpr unsigned long kGrey = 0x808080;

int TextWidth(XFontStruct* font, const std::string& s) {
  return XTextWidth(font, s.data(), static_cast<int>(s.size()));
}

// The height of a one-line row: the text with 5 pixels above and below, matching the baseline that
// BoxPainter::Text uses.
int LineHeight(XFontStruct* font) { return font->ascent + font->descent + 10; }

// Whether the control's label stands before its value in the row (a toggle
// writes its label after its mark, a label and a panel are all text).
bool LabelBeforeValue(const Control& c) {
  return c.kind != ControlKind::kLabel && c.kind != ControlKind::kPanel &&
         c.kind != ControlKind::kToggle && c.kind != ControlKind::kButton;
}

// The lines of a label in the room before the value column, broken at
// blanks; a word wider than the room has a line of its own.
std::vector<std::string> LabelLines(XFontStruct* font, const std::string& label, int room) {
  // A label that fits is returned untouched. One that wraps has its runs of blanks reduced to one,
  // because empty words are skipped below.
  if (TextWidth(font, label) <= room) return {label};
  std::vector<std::string> lines;
  std::string line;
  size_t at = 0;
  while (at < label.size()) {
    const size_t blank = label.find(' ', at);
    const std::string word =
        label.substr(at, blank == std::string::npos ? std::string::npos : blank - at);
    at = blank == std::string::npos ? label.size() : blank + 1;
    if (word.empty()) continue;
    const std::string longer = line.empty() ? word : line + " " + word;
    // With words 40 wide, blanks 5 and a room of 100, two words take 85 and a third would make
    // 130, so it starts a new line. The test for an empty line keeps a word that is too wide from
    // pushing an empty line before it.
    if (!line.empty() && TextWidth(font, longer) > room) {
      lines.push_back(line);
      line = word;
    } else {
      line = longer;
    }
  }
  // At least one line comes back, even for a label of blanks only; LayOut and Paint subtract 1
  // from the count and rely on this.
  if (!line.empty() || lines.empty()) lines.push_back(line);
  return lines;
}

// A line's step within a label of several lines.
int LabelStep(XFontStruct* font) { return font->ascent + font->descent + 2; }

// The text drawn for a control's value; kinds that draw their values in their own way, or have
// none, give an empty text.
std::string Shown(const Control& c) {
  switch (c.kind) {
    case ControlKind::kField:
    case ControlKind::kScale:
      return c.value;
    case ControlKind::kNoEcho:
      // One star for each byte, so the length shows but the text does not.
      return std::string(c.value.size(), '*');
    case ControlKind::kToggle:
      // Any text other than "0" or empty counts as on.
      return c.value == "0" || c.value.empty() ? "[ ]" : "[x]";
    case ControlKind::kRadio:
    case ControlKind::kOptions:
    case ControlKind::kList: {
      // The value is an index into the choices: "1" with Red and Blue shows "< Blue >". A negative
      // or unreadable value becomes 0, the first choice, and an index past the end shows nothing.
      const size_t at = static_cast<size_t>(std::max(0, std::atoi(c.value.c_str())));
      return at < c.strings.size() ? "< " + c.strings[at] + " >" : "";
    }
    default:
      return "";
  }
}

}  // namespace

// Whether the control can take the focus or a press. HitSlot uses it as its filter. Grayed plays
// no part here: a grayed control still passes.
bool Focusable(const Control& c) {
  return c.kind != ControlKind::kLabel && c.kind != ControlKind::kPanel && !IsPokeControl(c) &&
         c.pickable && c.displayed;
}

// Works in passes, because each needs the result of the one before: the value column from the
// labels, the rows from top to bottom, the width of the button row, the final slot widths, then
// the buttons and the foot of the box. Pixel positions set by a macro count from the window's own
// top left corner, menu bar included, and such controls do not push the others down.
BoxLayout LayOut(const Dialog& box, XFontStruct* font) {
  BoxLayout out;
  const int line = LineHeight(font);
  // Sizes asked for are lower bounds: the controls can still make the box larger. The variable
  // size counts only when the box is resizable.
  const int askWidth = std::max(box.resizable ? box.varWidth : 0, box.setWidth);
  const int askHeight = std::max(box.resizable ? box.varHeight : 0, box.setHeight);
  out.width = std::max({kMinWidth, MenuBarWidth(box, font), askWidth});
  const int bar = MenuBarHeight(box, font);
  out.valueColumn = kLeastValueColumn;
  for (const Control& c : box.controls)
    if (!IsPokeControl(c) && c.displayed && LabelBeforeValue(c) && !c.label.empty())
      out.valueColumn = std::max(out.valueColumn,
                                 std::min(kMostValueColumn, TextWidth(font, c.label) + kLabelGap));
  // Paint wraps labels to the same room, column - kLabelGap; the two must stay equal.
  const int room = out.valueColumn - kLabelGap;
  int y = kMargin + bar;
  int bottom = 0;  // the foot of the controls placed where the macro put them
  std::vector<size_t> buttons;
  for (size_t i = 0; i < box.controls.size(); ++i) {
    const Control& c = box.controls[i];
    if (IsPokeControl(c) || !c.displayed) continue;
    if (c.kind == ControlKind::kButton) {
      // Buttons are put aside for a row of their own at the foot, wherever they stand among the
      // controls.
      buttons.push_back(i);
      continue;
    }
    int height = line;
    int width = TextWidth(font, c.label) + 200;
    if (LabelBeforeValue(c)) {
      // A label that wraps takes up only the room, not its full length: at 400 wide with a room of
      // 310 the row asks for 510, not 600.
      width = std::min(width, room + 200);
      // Each further line adds a LabelStep. With an ascent and descent of 14 together, three lines
      // need 24 + 2 * 16 = 56.
      height += (static_cast<int>(LabelLines(font, c.label, room).size()) - 1) * LabelStep(font);
    }
    if (c.kind == ControlKind::kEditBox) height = std::max(height, EditBoxHeight(font));
    if (c.kind == ControlKind::kTable) height = std::max(height, TableHeight(font));
    if (c.kind == ControlKind::kTree) height = std::max(height, TreeHeight(font));
    if (c.kind == ControlKind::kPixmaps) {
      height = std::max(height, kPixmapCell);
      width = out.valueColumn + static_cast<int>(c.strings.size()) * (kPixmapCell + kPixmapGap) +
              kPixmapGap;
    }
    // A size set by the macro replaces the computed one, even when it is smaller.
    if (c.height > 0) height = c.height;
    if (c.width > 0) width = c.width;
    const int x = c.xpos >= 0 ? c.xpos : kMargin;
    const int top = c.ypos >= 0 ? c.ypos : y;
    out.width = std::max(out.width, x + width + kMargin);
    // The width stays 0 for now, because rows reach to the right margin and the box's width is not
    // known until all rows and the buttons have been measured.
    out.slots.push_back(
        {i,
         {static_cast<short>(x), static_cast<short>(top), 0, static_cast<unsigned short>(height)}});
    // A control with its own y leaves the flow and only moves the foot; one with just an x set
    // still takes its turn in the column.
    if (c.ypos >= 0)
      bottom = std::max(bottom, top + height + 4);
    else
      y += height + 4;
  }
  // Brings the button row below the macro-placed controls as well as below the flow.
  y = std::max(y, bottom);
  // A button is as wide as its label needs, never narrower than the usual
  // width; one the macro placed keeps out of the row.
  std::vector<int> widths;
  int row = 0;
  for (size_t i : buttons) {
    const Control& c = box.controls[i];
    // A label 100 wide gives a button of 116, a label 40 wide the usual 90. The order of widths
    // follows that of buttons, and the loop below reads both with the same index.
    widths.push_back(c.width > 0 ? c.width : std::max(kButtonWidth, TextWidth(font, c.label) + 16));
    if (c.xpos < 0 && c.ypos < 0) row += widths.back() + 8;
  }
  out.width = std::max(out.width, row + 2 * kMargin);
  // Only rows are in the slots so far, so this does not touch the buttons, which get their widths
  // below. At least 1 pixel is kept for a control placed near or past the right edge.
  for (Slot& s : out.slots) {
    const Control& c = box.controls[s.control];
    s.r.width = static_cast<unsigned short>(c.width > 0 ? c.width
                                                        : std::max(1, out.width - s.r.x - kMargin));
  }
  y += 6;
  const int express = box.expressLine ? line : 0;
  // Moves the button row down so that the box comes out at the height asked for: 400 with a line
  // of 24 and no express line puts the row at 364, its foot at 388 and, with the margin, the box
  // at 400.
  if (askHeight > 0) y = std::max(y, askHeight - line - kMargin - express);
  // Sets the row against the right margin. row counts a gap of 8 after its last button too, hence
  // the 8 given back: two buttons of 90 in a box 320 wide make row 196 and x 120, and the second
  // ends at 308, the margin's edge.
  int x = out.width - kMargin - row + 8;
  int foot = y + line;
  for (size_t k = 0; k < buttons.size(); ++k) {
    const Control& c = box.controls[buttons[k]];
    const int height = c.height > 0 ? c.height : line;
    // One coordinate is enough to take a button out of the row; the other then falls back to the
    // left margin or to the row's y.
    const bool placed = c.xpos >= 0 || c.ypos >= 0;
    const int bx = placed ? std::max(0, c.xpos >= 0 ? c.xpos : kMargin) : x;
    const int by = placed && c.ypos >= 0 ? c.ypos : y;
    out.slots.push_back(
        {buttons[k],
         {static_cast<short>(bx), static_cast<short>(by), static_cast<unsigned short>(widths[k]),
          static_cast<unsigned short>(height)}});
    out.width = std::max(out.width, bx + widths[k] + kMargin);
    foot = std::max(foot, by + height);
    if (!placed) x += widths[k] + 8;
  }
  // An open menu is drawn inside the window, so the box must also be tall enough for the strip and
  // its longest menu. A bar of 26 and a drop of 56 need at least 94, whatever the controls take.
  out.height = std::max(foot + kMargin + express, bar + MenuDropHeight(box, font) + kMargin);
  // Set only when the line is shown; Paint draws it when its height is over 0.
  if (express)
    out.express = {0, static_cast<short>(out.height - express),
                   static_cast<unsigned short>(out.width), static_cast<unsigned short>(express)};
  return out;
}

// Answers the index of the slot, not of the control, or -1. picture is always written: the picture
// pressed in a pixmap row, otherwise -1. A press on such a row's label still answers the slot.
int HitSlot(const Dialog& box, const BoxLayout& layout, int x, int y, int* picture) {
  *picture = -1;
  for (size_t i = 0; i < layout.slots.size(); ++i) {
    const XRectangle& r = layout.slots[i].r;
    const Control& c = box.controls[layout.slots[i].control];
    if (x < r.x || x >= r.x + r.width || y < r.y || y >= r.y + r.height || !Focusable(c)) continue;
    if (c.kind == ControlKind::kPixmaps) {
      const int from = x - r.x - layout.valueColumn - kPixmapGap;
      // The sign is tested first because integer division rounds toward zero and would turn a
      // press just before the first picture into picture 0. The gap to the right of a picture
      // counts as part of it.
      const int at = from >= 0 ? from / (kPixmapCell + kPixmapGap) : -1;
      if (at >= 0 && at < static_cast<int>(c.strings.size())) *picture = at;
    }
    return static_cast<int>(i);
  }
  return -1;
}

BoxPainter::BoxPainter(Display* d, ::Window w, XFontStruct* font) : d_(d), w_(w), font_(font) {
  gc_ = XCreateGC(d_, w_, 0, nullptr);
  XSetFont(d_, gc_, font_->fid);
}

// Releases what the painter took from the server, so the display must still be open. mono_ is null
// when no fixed-width font was loaded, and the box's font, which the painter was given, is not
// freed here.
BoxPainter::~BoxPainter() {
  if (mono_) XFreeFont(d_, mono_);
  for (auto& [name, picture] : pictures_)
    if (picture.bitmap) XFreePixmap(d_, picture.bitmap);
  // Each entry stands for one successful XAllocColor. Two names for the same colour put its pixel
  // in the list twice, once for each allocation.
  std::vector<unsigned long> pixels;
  for (const auto& [name, pixel] : pixels_) pixels.push_back(pixel);
  if (!pixels.empty())
    XFreeColors(d_, DefaultColormap(d_, DefaultScreen(d_)), pixels.data(),
                static_cast<int>(pixels.size()), 0);
  XFreeGC(d_, gc_);
}

// An empty, unknown or unobtainable colour gives the fallback. That is not stored in pixels_,
// because the destructor frees what is there and the fallback was not allocated here; a name that
// failed is therefore tried again at the next paint.
unsigned long BoxPainter::Pixel(const std::string& colour, unsigned long fallback) {
  if (colour.empty()) return fallback;
  if (auto it = pixels_.find(colour); it != pixels_.end()) return it->second;
  XColor c{};
  const Colormap map = DefaultColormap(d_, DefaultScreen(d_));
  if (!XParseColor(d_, map, colour.c_str(), &c) || !XAllocColor(d_, map, &c)) return fallback;
  pixels_[colour] = c.pixel;
  return c.pixel;
}

Pixmap BoxPainter::Picture(const std::string& name, unsigned* width, unsigned* height) {
  auto it = pictures_.find(name);
  if (it == pictures_.end()) {
    // A failure is stored as well, as an entry without a bitmap, so a missing file is looked for
    // once and not at every paint. A null result tells PaintPixmaps to write the name instead.
    Picture_ p;
    const std::string path = ResourceFile(name, ".xbm");
    int hotX = 0, hotY = 0;
    if (path.empty() || XReadBitmapFile(d_, w_, path.c_str(), &p.width, &p.height, &p.bitmap, &hotX,
                                        &hotY) != BitmapSuccess)
      p = Picture_{};
    it = pictures_.emplace(name, p).first;
  }
  *width = it->second.width;
  *height = it->second.height;
  return it->second.bitmap;
}

// y is the top of the line, not the baseline. font only sets the baseline here; the GC must
// already hold the same font, so callers call XSetFont first. Without it the box's font is meant.
void BoxPainter::Text(int x, int y, const std::string& s, XFontStruct* font) {
  XDrawString(d_, w_, gc_, x, y + (font ? font : font_)->ascent + 5, s.data(),
              static_cast<int>(s.size()));
}

XFontStruct* BoxPainter::Mono() {
  // The flag is set before loading, so a server without either font is asked only once. mono_ then
  // stays null and the box's font is answered in its place.
  if (!monoTried_) {
    monoTried_ = true;
    mono_ = XLoadQueryFont(d_, "-*-courier-medium-r-normal--12-*-*-*-m-*-iso8859-1");
    if (!mono_) mono_ = XLoadQueryFont(d_, "fixed");
  }
  return mono_ ? mono_ : font_;
}

void BoxPainter::PaintPixmaps(const Control& c, const XRectangle& r, int column,
                              unsigned long ink) {
  // An empty value reads as 0 and marks the first picture.
  const int chosen = std::atoi(c.value.c_str());
  for (size_t i = 0; i < c.strings.size(); ++i) {
    const int x = r.x + column + kPixmapGap + static_cast<int>(i) * (kPixmapCell + kPixmapGap);
    const int y = r.y;
    unsigned width = 0, height = 0;
    if (Pixmap bitmap = Picture(c.strings[i], &width, &height)) {
      // The picture is centred in the cell inside a 2 pixel edge: one 10 pixels narrower than the
      // room starts 5 further in. A larger one loses what is beyond the room at its right and
      // foot. XCopyPlane draws set bits in the GC's foreground and the others in its background,
      // which Paint sets to ink and area before the call.
      const unsigned room = kPixmapCell - 4;
      XCopyPlane(d_, bitmap, w_, gc_, 0, 0, std::min(width, room), std::min(height, room),
                 x + 2 + static_cast<int>(room - std::min(width, room)) / 2,
                 y + 2 + static_cast<int>(room - std::min(height, room)) / 2, 1);
    } else {
      XRectangle clip{static_cast<short>(x + 1), static_cast<short>(y + 1), kPixmapCell - 2,
                      kPixmapCell - 2};
      // Keeps a long name from running into the next cell. The GC is shared, so the clip has to be
      // taken off again straight after, or later drawing would be cut to this cell.
      XSetClipRectangles(d_, gc_, 0, 0, &clip, 1, Unsorted);
      Text(x + 3, y + (kPixmapCell - LineHeight(font_)) / 2, c.strings[i]);
      XSetClipMask(d_, gc_, None);
    }
    XSetForeground(d_, gc_, ink);
    XDrawRectangle(d_, w_, gc_, x, y, kPixmapCell - 1, kPixmapCell - 1);
    // Two frames, 1 and 2 pixels outside the cell, make the mark; both fit in the 4 pixel gap
    // between cells.
    if (static_cast<int>(i) == chosen) {
      XDrawRectangle(d_, w_, gc_, x - 2, y - 2, kPixmapCell + 3, kPixmapCell + 3);
      XDrawRectangle(d_, w_, gc_, x - 1, y - 1, kPixmapCell + 1, kPixmapCell + 1);
    }
  }
}

// Repaints the whole window: the slots in order, then the express line, and the menu bar last so
// that an open menu lies over the controls. focus is an index into layout.slots, like the one
// HitSlot answers. Each control sets the GC's colours, font and line width anew or puts them back,
// so one control's look does not carry over to the next.
void BoxPainter::Paint(const Dialog& box, const BoxLayout& layout, int focus,
                       const MenuState& menu) {
  const int screen = DefaultScreen(d_);
  const unsigned long black = BlackPixel(d_, screen), white = WhitePixel(d_, screen);
  XClearWindow(d_, w_);
  const int column = layout.valueColumn;
  // A label before its value, on as many lines as its room takes.
  const auto label = [&](const Control& c, const XRectangle& r, int dy) {
    const std::vector<std::string> lines = LabelLines(font_, c.label, column - kLabelGap);
    for (size_t k = 0; k < lines.size(); ++k)
      Text(r.x, r.y + dy + static_cast<int>(k) * LabelStep(font_), lines[k]);
  };
  for (size_t i = 0; i < layout.slots.size(); ++i) {
    const Control& c = box.controls[layout.slots[i].control];
    const XRectangle& r = layout.slots[i].r;
    const unsigned long paper = Pixel(c.background, white);
    const unsigned long ink = c.grayed ? kGrey : Pixel(c.foreground, black);
    // White paper is not filled; what XClearWindow left shows through.
    if (paper != white) {
      XSetForeground(d_, gc_, paper);
      XFillRectangle(d_, w_, gc_, r.x, r.y, r.width, r.height);
    }
    // The control's own area: a button, or the value's box.
    const bool valued = c.kind != ControlKind::kLabel && c.kind != ControlKind::kPanel &&
                        c.kind != ControlKind::kToggle && c.kind != ControlKind::kPixmaps;
    // Without a colour of its own the area takes the row's paper, and nothing more needs filling.
    const unsigned long area = Pixel(c.widgetColour, paper);
    if (area != paper && valued) {
      XSetForeground(d_, gc_, area);
      if (c.kind == ControlKind::kButton)
        XFillRectangle(d_, w_, gc_, r.x, r.y, r.width, r.height);
      else
        XFillRectangle(d_, w_, gc_, r.x + column, r.y, r.width - column, r.height - 2);
    }
    // Its texts in the fixed-width font when it is monospace.
    XFontStruct* const font = c.monospace ? Mono() : font_;
    // A width of 0 is X's own thin line, used for a thickness of 1 or less.
    XSetLineAttributes(d_, gc_, c.lineThickness > 1 ? c.lineThickness : 0, LineSolid, CapButt,
                       JoinMiter);
    XSetForeground(d_, gc_, ink);
    XSetBackground(d_, gc_, area);
    if (c.kind == ControlKind::kButton) {
      XDrawRectangle(d_, w_, gc_, r.x, r.y, r.width, r.height);
      if (c.isDefault) XDrawRectangle(d_, w_, gc_, r.x + 2, r.y + 2, r.width - 4, r.height - 4);
      // Centred by the box's font, which is also the one in the GC at this point; monospace has no
      // effect on a button's label. A label 50 wide on a button of 90 starts 20 in.
      Text(r.x + (r.width - TextWidth(font_, c.label)) / 2, r.y, c.label);
    } else if (c.kind == ControlKind::kToggle) {
      Text(r.x, r.y, Shown(c) + " " + c.label);
    } else if (c.kind == ControlKind::kPixmaps) {
      const int lines = static_cast<int>(LabelLines(font_, c.label, column - kLabelGap).size());
      // Centres the label's lines beside the pictures: in a row 60 high, two lines with a
      // LineHeight of 24 and a step of 16 start (60 - 24 - 16) / 2 = 10 down.
      label(c, r, (r.height - LineHeight(font_) - (lines - 1) * LabelStep(font_)) / 2);
      PaintPixmaps(c, r, column, ink);
    } else if (c.kind == ControlKind::kTable) {
      label(c, r, 0);
      // Changed only after the label is drawn, since labels are measured and wrapped in the box's
      // font. The same order holds for the tree, the edit box and the plain fields below.
      XSetFont(d_, gc_, font->fid);
      PaintTable(d_, w_, gc_, font, c, r, column, ink, area,
                 [this](const std::string& name, unsigned* width, unsigned* height) {
                   return Picture(name, width, height);
                 });
    } else if (c.kind == ControlKind::kTree) {
      label(c, r, 0);
      XSetFont(d_, gc_, font->fid);
      PaintTree(d_, w_, gc_, font, c, r, column, ink, area);
    } else if (c.kind == ControlKind::kEditBox) {
      label(c, r, 0);
      XSetFont(d_, gc_, font->fid);
      PaintEditBox(d_, w_, gc_, font, c, r, column, static_cast<int>(i) == focus, ink, area);
    } else {
      if (LabelBeforeValue(c))
        label(c, r, 0);
      else if (c.kind == ControlKind::kLabel && !c.value.empty())
        Text(r.x, r.y, c.label + " " + c.value);  // the open dialog's folder
      else
        Text(r.x, r.y, c.label);
      if (valued) XDrawRectangle(d_, w_, gc_, r.x + column, r.y, r.width - column, r.height - 2);
      // A field shows its text from its first character shown; one that
      // keeps its end in view drops what does not fit at the start.
      std::string shown = Shown(c);
      if (c.kind == ControlKind::kField || c.kind == ControlKind::kNoEcho) {
        shown.erase(0, std::min(shown.size(), static_cast<size_t>(c.firstColumn)));
        // The room leaves 6 pixels on each side of the text inside the frame. With keepEndInView,
        // characters go from the front until the rest fits: 20 of 8 pixels in a room of 100 lose
        // 8, leaving 96.
        const int room = r.width - column - 12;
        while (c.keepEndInView && !shown.empty() && TextWidth(font, shown) > room)
          shown.erase(0, 1);
      }
      XSetFont(d_, gc_, font->fid);
      XRectangle clip{static_cast<short>(r.x + column + 1), r.y,
                      static_cast<unsigned short>(std::max(1, r.width - column - 2)), r.height};
      // Cuts the value off inside its frame, so a long text cannot run over the border or past the
      // slot.
      XSetClipRectangles(d_, gc_, 0, 0, &clip, 1, Unsorted);
      Text(r.x + column + 6, r.y, shown, font);
      XSetClipMask(d_, gc_, None);
    }
    // Undoes the control's font and line width before the focus frame, which would otherwise be
    // drawn as thick as the control's own lines.
    XSetFont(d_, gc_, font_->fid);
    XSetLineAttributes(d_, gc_, 0, LineSolid, CapButt, JoinMiter);
    if (static_cast<int>(i) == focus) {
      XSetForeground(d_, gc_, black);
      // The frame lies outside the slot, and reaches little enough above and below to stay within
      // the 4 pixels between rows.
      XDrawRectangle(d_, w_, gc_, r.x - 3, r.y - 2, r.width + 6, r.height + 3);
    }
  }
  if (layout.express.height > 0) {
    const XRectangle& r = layout.express;
    // The foreground still holds the last control's ink, perhaps grey or a colour, so it is set
    // again.
    XSetForeground(d_, gc_, black);
    XDrawLine(d_, w_, gc_, r.x, r.y, r.x + r.width, r.y);
    Text(r.x + kMargin / 2, r.y, box.expressText);
  }
  PaintMenuBar(d_, w_, gc_, font_, box, layout.width, menu);
  XSetBackground(d_, gc_, white);
}

}  // namespace host::dialogs
