// Measuring and painting a graphics document for the sheet:
//   measure_inset_object$(DESCRIPTION)
//       [[1000, 1, 0, "mils"], [width, height]]: the drawing's size, its
//       bounds' corners included (120 pixels at 75 dpi are 1,600 mils)
//   paint_inset_object$(DRAWABLE, DESCRIPTION, RECORD)
//       renders the page with the rasteriser at the record's scales, keeps
//       the image for the next paint of the same size, and copies the part
//       of it inside the record's visible rectangle (else its rectangle)
//       into the drawable at the rectangle's place; while the host records
//       a print stream (TmAmSE) the image goes into the stream instead, at
//       300 pixels an inch, filling the rectangle; a proportional record
//       keeps the drawing's shape (the smaller scale both ways; printed,
//       the rectangle's shorter way), centred when the record says so
// The description's element 1 is the graphics task; DRAWABLE holds the X
// drawable in 4 bytes; RECORD is the sheet's paint record (rectangles in
// mils, scales x 1000). Scales of 0 or less and renderings over 8192 pixels
// in either direction are refused.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "chart_builtins.h"
#include "chart_engine.h"
#include "graphic_docs.h"
#include "graphics/chart_record.h"
#include "graphics/cvt_file_rec.h"
#include "graphics/disposal.h"
#include "graphics/extents.h"
#include "graphics/ge_state.h"
#include "graphics/images/image_things.h"
#include "graphics/thing.h"
#include "host/interpreter.h"
#include "host/macro_values.h"
#include "host/window_desc.h"
#include "host/x11.h"
#include "pictures/raster_frame.h"
#include "runtime/ge_records.h"
#include "runtime/se_device.h"

namespace wqchart {
namespace {

using slideconv::GEbox;
using slideconv::GraphicsDoc;
using slideconv::Thing;

constexpr int32_t kLargestRendering = 8192;

// Fields of the paint record.
constexpr size_t kRecordSize = 2144;
constexpr size_t kMask = 0, kFlags = 4, kRect = 1048, kVisible = 1064, kXScale = 1080,
                 kYScale = 1084;
constexpr uint32_t kVisibleGiven = 0xF00;
constexpr uint32_t kProportional = 1u << 8;
constexpr uint32_t kCentered = 1u << 9;

[[noreturn]] void Fail(const char* text, const std::string& argument) {
  MoxStrAbort(kGraphicError, text, argument.c_str());
}

int32_t Read32(const uint8_t* b, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | b[at + i];
  return static_cast<int32_t>(v);
}

struct MilRect {
  int32_t x, y, width, height;
};
MilRect ReadRect(const uint8_t* b, size_t at) {
  return {Read32(b, at), Read32(b, at + 4), Read32(b, at + 8), Read32(b, at + 12)};
}

GraphicDoc* DocOf(MoxData description) {
  const int32_t uid = WqIntFromArray(description, 1);
  GraphicDoc* g = FindGraphic(uid);
  if (g == nullptr) Fail("No such graphics task", std::to_string(uid));
  return g;
}

Thing* Root(GraphicsDoc& d) {
  slideconv::GEstate* ge = d.ge;
  if (ge->pages != nullptr && ge->current_page >= 0 && ge->current_page < ge->page_count)
    return &ge->pages[ge->current_page].root;
  return nullptr;
}

// The drawing's bounds in mils (both corners inside it); false for an
// empty page.
bool Bounds(GraphicsDoc& d, GEbox* out) {
  Thing* root = Root(d);
  if (root == nullptr || slideconv::groupData(root) == nullptr ||
      slideconv::groupData(root)->count == 0)
    return false;
  slideconv::calcExtents(d.ge, root);
  *out = root->bounds;
  return out->x2 > out->x1 && out->y2 > out->y1;
}

MoxData MeasureInsetObject(int32_t n, const MoxData* a) {
  GraphicDoc* g = DocOf(n > 0 ? a[0] : 0);
  GEbox b{};
  const bool drawn = Bounds(*g->doc, &b);
  MoxData units = WqAddIntToArray(0, 0, 1000);
  units = WqAddIntToArray(units, 1, 1);
  units = WqAddIntToArray(units, 2, 0);
  units = WqAddStrToArray(units, 3, "mils");
  MoxData size = WqAddFloatToArray(0, 0, drawn ? b.x2 - b.x1 + 1 : 0.0);
  size = WqAddFloatToArray(size, 1, drawn ? b.y2 - b.y1 + 1 : 0.0);
  MoxData r = WqWriteArray(WqMakeArray(0), 0, units);
  return WqWriteArray(r, 1, size);
}

// Renders the page into the document's kept image at the resolutions and
// size asked for, unless it holds that rendering already.
void Render(GraphicDoc& g, const GEbox& b, int32_t resX, int32_t resY, int32_t w, int32_t h) {
  Rendering& kept = g.shown;
  if (kept.width == w && kept.height == h && kept.resX == resX && kept.resY == resY &&
      !kept.rgb.empty())
    return;
  GraphicsDoc& d = *g.doc;
  slideconv::GEprint& page = d.ge->base_print;
  const slideconv::GEprint was = page;
  // The page spans the drawing, so that nothing of it is cut.
  page.page_x = b.x1;
  page.page_y = b.y1;
  page.page_width = b.x2 - b.x1 + 1;
  page.page_height = b.y2 - b.y1 + 1;
  std::fill(std::begin(page.margins), std::end(page.margins), 0);
  static std::string langDir;
  if (langDir.empty()) {
    MoxData dir = 0;
    if (MoxCallByName("SYSTEM_DIR@", &dir, 1, WqMakeStrData(-1, "eng")) == 0)
      langDir = WqStrPtrFromDataPtr(dir);
    WqFreeData(dir);
  }
  d.rec->lang_dir = langDir.c_str();
  d.rec->res_x = resX;
  d.rec->res_y = resY;
  d.rec->image_depth = 24;
  d.rec->image_columns = w;
  d.rec->image_rows = h;
  d.rec->flags2 |= slideconv::kCvtSizeGiven;
  const int failed = slideconv::digitizeDrawing(d.ge, d.rec);
  d.rec->flags2 &= ~slideconv::kCvtSizeGiven;
  page = was;
  if (failed != 0) Fail("The graphics document could not be rendered", std::to_string(failed));
  // The rendering came as a new image at the end of the page: its rows are
  // kept and the image goes again.
  Thing* root = Root(d);
  slideconv::GEgroup* list = slideconv::groupData(root);
  Thing* image = d.rec->current_thing;
  const slideconv::GEimage* im = image != nullptr ? slideconv::imageData(image) : nullptr;
  if (im == nullptr || im->depth != 24 || list == nullptr || list->count == 0 ||
      list->members[list->count - 1] != image)
    Fail("The graphics document could not be rendered", "");
  kept.width = im->width;
  kept.height = im->rows;
  kept.resX = resX;
  kept.resY = resY;
  kept.rgb.assign(static_cast<size_t>(im->width) * im->rows * 3, 255);
  for (int y = 0; y < im->rows; ++y)
    std::memcpy(kept.rgb.data() + static_cast<size_t>(y) * im->width * 3,
                im->pixels + static_cast<size_t>(y) * im->row_bytes,
                static_cast<size_t>(im->width) * 3);
  --list->count;
  d.rec->current_thing = nullptr;
  slideconv::disposeThing(d.ge, image, 1);
}

// The host's print stream: its recording switch and image record. The
// library carries its own copy of the text runtime (hidden), so the host's
// are looked up in the process by name.
struct HostStream {
  const int* recording = nullptr;
  void (*image)(int, const int*, const SeImageFields*, const GEpathattr*, GEpath*, double, double,
                const GEcolormap*, const void*) = nullptr;
};
const HostStream& Stream() {
  static const HostStream stream = [] {
    HostStream s;
    s.recording = static_cast<const int*>(dlsym(RTLD_DEFAULT, "TmAmSE"));
    s.image = reinterpret_cast<decltype(s.image)>(dlsym(RTLD_DEFAULT, "wq_se_pimage"));
    return s;
  }();
  return stream;
}

constexpr int32_t kPrintDpi = 300;

// A chart is printed laid out at the size of the rectangle it is printed
// in (the page's part of it, when it crosses the page's edge), as a chart
// reflows into its place; stretched there, its texts would stand apart from
// its shapes. The chart's own layout comes back after.
class PrintLayout {
 public:
  PrintLayout(GraphicDoc& g, const MilRect& r) : g_(g) {
    slideconv::GEstate* ge = g.doc->ge;
    if (ge->chart_count != 1 || ge->charts == nullptr || r.width <= 0 || r.height <= 0) return;
    slideconv::GEchart& c = ge->charts[0];
    const int32_t x1 = std::min(c.extent[0], c.extent[2]), y1 = std::min(c.extent[1], c.extent[3]);
    const int32_t w = std::max(c.extent[0], c.extent[2]) - x1 + 1;
    const int32_t h = std::max(c.extent[1], c.extent[3]) - y1 + 1;
    if (std::abs(w - r.width) <= 1 && std::abs(h - r.height) <= 1) return;
    std::copy(std::begin(c.extent), std::end(c.extent), kept_);
    c.extent[0] = x1, c.extent[1] = y1;
    c.extent[2] = x1 + r.width - 1, c.extent[3] = y1 + r.height - 1;
    LayoutChart(g, &c);
    changed_ = true;
  }
  ~PrintLayout() {
    if (!changed_) return;
    slideconv::GEchart& c = g_.doc->ge->charts[0];
    std::copy(std::begin(kept_), std::end(kept_), c.extent);
    LayoutChart(g_, &c);
  }
  PrintLayout(const PrintLayout&) = delete;
  PrintLayout& operator=(const PrintLayout&) = delete;
  bool changed() const { return changed_; }

 private:
  GraphicDoc& g_;
  int32_t kept_[4] = {};
  bool changed_ = false;
};

// Records the part of the drawing inside the visible rectangle (null: all
// of it) into the print stream, the drawing filling the rectangle (both in
// the stream's units, mils). The stream's image records carry no clip, so
// the image itself is cut.
void PrintInto(GraphicDoc& g, const GEbox& b, MilRect r, const MilRect* visible, uint32_t flags) {
  if (r.width <= 0 || r.height <= 0 || Stream().image == nullptr) return;
  const double bw = b.x2 - b.x1 + 1.0, bh = b.y2 - b.y1 + 1.0;
  if (flags & kProportional) {
    // The drawing keeps its shape: the rectangle's shorter way decides.
    const double k = std::min(r.width / bw, r.height / bh);
    const auto w = std::max<int32_t>(1, static_cast<int32_t>(std::lround(bw * k)));
    const auto h = std::max<int32_t>(1, static_cast<int32_t>(std::lround(bh * k)));
    if (flags & kCentered) {
      r.x += (r.width - w) / 2;
      r.y += (r.height - h) / 2;
    }
    r.width = w;
    r.height = h;
  }
  const auto pixels = [](int32_t mils) {
    return std::clamp(static_cast<int32_t>(std::lround(mils * kPrintDpi / 1000.0)), 1,
                      kLargestRendering);
  };
  const int32_t w = pixels(r.width), h = pixels(r.height);
  const auto resX = static_cast<int32_t>(std::max(1.0, std::round(1000.0 * w / bw)));
  const auto resY = static_cast<int32_t>(std::max(1.0, std::round(1000.0 * h / bh)));
  Render(g, b, resX, resY, w, h);
  const Rendering& kept = g.shown;
  // The kept image's columns and rows inside the visible part.
  int64_t x0 = r.x, y0 = r.y, x1 = int64_t{r.x} + r.width, y1 = int64_t{r.y} + r.height;
  if (visible != nullptr) {
    x0 = std::max<int64_t>(x0, visible->x);
    y0 = std::max<int64_t>(y0, visible->y);
    x1 = std::min<int64_t>(x1, int64_t{visible->x} + visible->width);
    y1 = std::min<int64_t>(y1, int64_t{visible->y} + visible->height);
  }
  const auto column = [&](int64_t mils) {
    return static_cast<int32_t>(
        std::clamp<int64_t>((mils - r.x) * kept.width / r.width, 0, kept.width));
  };
  const auto row = [&](int64_t mils) {
    return static_cast<int32_t>(
        std::clamp<int64_t>((mils - r.y) * kept.height / r.height, 0, kept.height));
  };
  const int32_t c0 = column(x0), c1 = column(x1), r0 = row(y0), r1 = row(y1);
  if (c1 <= c0 || r1 <= r0) return;
  const int32_t cw = c1 - c0, rh = r1 - r0;
  std::vector<uint8_t> part(static_cast<size_t>(cw) * rh * 3);
  for (int32_t y = 0; y < rh; ++y)
    std::memcpy(part.data() + static_cast<size_t>(y) * cw * 3,
                kept.rgb.data() + (static_cast<size_t>(r0 + y) * kept.width + c0) * 3,
                static_cast<size_t>(cw) * 3);
  const SeImageFields image{rh, cw, 24, cw * 3, 0, part.data(), nullptr, nullptr, 0};
  // The part's place: its first column's and row's mils, to its last's end.
  const auto atX = [&](int32_t c) {
    return static_cast<int32_t>(r.x + int64_t{c} * r.width / kept.width);
  };
  const auto atY = [&](int32_t v) {
    return static_cast<int32_t>(r.y + int64_t{v} * r.height / kept.height);
  };
  const int32_t px0 = atX(c0), py0 = atY(r0), px1 = atX(c1), py1 = atY(r1);
  GEpoint corners[5] = {{px0, py0}, {px1, py0}, {px1, py1}, {px0, py1}, {px0, py0}};
  GEpath outline{5, 0, corners, nullptr};
  const int position[2] = {px0, py0};
  Stream().image(0, position, &image, nullptr, &outline, 1.0, 1.0, nullptr, nullptr);
}

int Shift(unsigned long mask) { return mask == 0 ? 0 : __builtin_ctzl(mask); }
int Bits(unsigned long mask) { return __builtin_popcountl(mask); }
unsigned long Channel(uint8_t c, unsigned long mask) {
  const int bits = Bits(mask);
  const unsigned long v = bits >= 8 ? static_cast<unsigned long>(c) << (bits - 8) : c >> (8 - bits);
  return (v << Shift(mask)) & mask;
}

// Copies the kept image's part [sx, sx + w) x [sy, sy + h) to (dx, dy).
void Put(const Rendering& r, Drawable target, int sx, int sy, int dx, int dy, int w, int h) {
  if (Dpy == nullptr || target == 0 || w <= 0 || h <= 0) return;
  const int screen = DefaultScreen(Dpy);
  Visual* visual = DefaultVisual(Dpy, screen);
  XImage* image =
      XCreateImage(Dpy, visual, static_cast<unsigned>(DefaultDepth(Dpy, screen)), ZPixmap, 0,
                   nullptr, static_cast<unsigned>(w), static_cast<unsigned>(h), 32, 0);
  if (image == nullptr) return;
  image->data = static_cast<char*>(std::malloc(static_cast<size_t>(image->bytes_per_line) * h));
  if (image->data == nullptr) {
    XDestroyImage(image);
    return;
  }
  const bool direct = image->bits_per_pixel == 32 && image->byte_order == LSBFirst &&
                      visual->red_mask == 0xff0000 && visual->green_mask == 0xff00 &&
                      visual->blue_mask == 0xff;
  for (int y = 0; y < h; ++y) {
    const uint8_t* p = r.rgb.data() + (static_cast<size_t>(sy + y) * r.width + sx) * 3;
    if (direct) {
      // The common visual: whole words, no per-pixel call.
      auto* row =
          reinterpret_cast<uint8_t*>(image->data + static_cast<size_t>(y) * image->bytes_per_line);
      for (int x = 0; x < w; ++x, p += 3, row += 4) {
        row[0] = p[2];
        row[1] = p[1];
        row[2] = p[0];
        row[3] = 0;
      }
      continue;
    }
    for (int x = 0; x < w; ++x, p += 3)
      XPutPixel(image, x, y,
                Channel(p[0], visual->red_mask) | Channel(p[1], visual->green_mask) |
                    Channel(p[2], visual->blue_mask));
  }
  GC gc = XCreateGC(Dpy, target, 0, nullptr);
  XPutImage(Dpy, target, gc, image, 0, 0, dx, dy, static_cast<unsigned>(w),
            static_cast<unsigned>(h));
  XFreeGC(Dpy, gc);
  XDestroyImage(image);
}

MoxData PaintInsetObject(int32_t n, const MoxData* a) {
  const MoxData drawableValue = n > 0 ? a[0] : 0, record = n > 2 ? a[2] : 0;
  GraphicDoc* g = DocOf(n > 1 ? a[1] : 0);
  if (WqDataLength(record) < static_cast<int32_t>(kRecordSize) || WqDataLength(drawableValue) < 4)
    Fail("The paint record is incomplete", "");
  const auto* rec = reinterpret_cast<const uint8_t*>(WqStrPtrFromDataPtr(record));
  uint32_t drawable = 0;
  std::memcpy(&drawable, WqStrPtrFromDataPtr(drawableValue), sizeof drawable);
  double sx = Read32(rec, kXScale) / 1000.0, sy = Read32(rec, kYScale) / 1000.0;
  if (!(sx > 0) || !(sy > 0))
    Fail("A drawing cannot be painted at a scale of 0",
         std::to_string(Read32(rec, kXScale)) + " " + std::to_string(Read32(rec, kYScale)));
  const auto flags = static_cast<uint32_t>(Read32(rec, kFlags));
  if (flags & kProportional) sx = sy = std::min(sx, sy);
  GEbox b{};
  if (!Bounds(*g->doc, &b)) return 0;  // an empty page paints nothing
  if (Stream().recording != nullptr && *Stream().recording != 0) {
    const MilRect visible = ReadRect(rec, kVisible);
    const bool given = (static_cast<uint32_t>(Read32(rec, kMask)) & kVisibleGiven) != 0;
    const MilRect r = ReadRect(rec, kRect);
    const PrintLayout reflowed(*g, r);
    if (reflowed.changed() && !Bounds(*g->doc, &b)) return 0;
    PrintInto(*g, b, r, given ? &visible : nullptr, flags);
    return 0;
  }
  TmDcharRec screen{};
  TmDchar(nullptr, nullptr, nullptr, nullptr, &screen, -1);
  if (screen.xMils <= 0 || screen.yMils <= 0 || screen.xPixels <= 0 || screen.yPixels <= 0)
    return 0;
  const auto toX = [&](int64_t mils) {
    return static_cast<int32_t>(mils * screen.xPixels / screen.xMils);
  };
  const auto toY = [&](int64_t mils) {
    return static_cast<int32_t>(mils * screen.yPixels / screen.yMils);
  };
  const double resX = std::round(1000.0 * screen.xPixels / screen.xMils * sx);
  const double resY = std::round(1000.0 * screen.yPixels / screen.yMils * sy);
  const double w = std::floor(resX * (b.x2 - b.x1 + 1) / 1000.0 + 0.5);
  const double h = std::floor(resY * (b.y2 - b.y1 + 1) / 1000.0 + 0.5);
  if (w > kLargestRendering || h > kLargestRendering || resX < 1 || resY < 1)
    Fail("The drawing would be rendered larger than 8192 x 8192 pixels",
         std::to_string(static_cast<long long>(w)) + " x " +
             std::to_string(static_cast<long long>(h)));
  Render(*g, b, static_cast<int32_t>(resX), static_cast<int32_t>(resY),
         std::max(1, static_cast<int32_t>(w)), std::max(1, static_cast<int32_t>(h)));
  // The object's rectangle and the part of it to paint, in window pixels.
  const MilRect r = ReadRect(rec, kRect);
  const int ox = toX(r.x), oy = toY(r.y);
  int x1 = ox, y1 = oy, x2 = toX(int64_t{r.x} + r.width - 1), y2 = toY(int64_t{r.y} + r.height - 1);
  if (static_cast<uint32_t>(Read32(rec, kMask)) & kVisibleGiven) {
    const MilRect v = ReadRect(rec, kVisible);
    if (v.width <= 0 || v.height <= 0) return 0;
    x1 = std::max(x1, toX(v.x));
    y1 = std::max(y1, toY(v.y));
    x2 = std::min(x2, toX(int64_t{v.x} + v.width - 1));
    y2 = std::min(y2, toY(int64_t{v.y} + v.height - 1));
  }
  const Rendering& kept = g->shown;
  int ix = ox, iy = oy;  // where the image's first pixel goes
  if (flags & kCentered) {
    ix += (x2 - ox + 1 - kept.width) / 2;
    iy += (y2 - oy + 1 - kept.height) / 2;
  }
  x1 = std::max(x1, ix);
  y1 = std::max(y1, iy);
  x2 = std::min(x2, ix + kept.width - 1);
  y2 = std::min(y2, iy + kept.height - 1);
  Put(kept, static_cast<Drawable>(drawable), x1 - ix, y1 - iy, x1, y1, x2 - x1 + 1, y2 - y1 + 1);
  return 0;
}

}  // namespace

void InstallInsetBuiltins() {
  MoxRegisterFunction("measure_inset_object$", &MeasureInsetObject);
  MoxRegisterFunction("paint_inset_object$", &PaintInsetObject);
}

}  // namespace wqchart
