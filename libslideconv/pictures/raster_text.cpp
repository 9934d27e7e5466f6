// Text in the rasteriser. See raster_text.h.
#include "pictures/raster_text.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <vector>

#include "graphics/cvt_file_rec.h"
#include "graphics/extents.h"
#include "graphics/ge_state.h"
#include "graphics/text/text_attrs.h"
#include "graphics/text/text_box_layout.h"
#include "graphics/thing.h"
#include "pictures/fill_maps.h"
#include "pictures/font_access.h"
#include "pictures/pixel_table.h"
#include "pictures/raster_frame.h"
#include "pictures/raster_primitives.h"
#include "pictures/raster_records.h"
#include "runtime/font_cache.h"
#include "runtime/text_geometry.h"
#include "runtime/text_layout.h"

namespace slideconv {

namespace {

// Draws one box through a temporary WqText: attributes and zoom first, then placement, then the
// caller's state bits. Returns 1 when dispTx hands back an error string, which is freed here, and
// 0 otherwise.
int drawBox(GEstate* ge, Thing* thing, CvtFileRec* rec, int zoom, std::uint32_t state) {
  WqText text{};
  tInitTextAttrs(ge, thing, &text, 0);
  wqtSetZoom(&text, zoom, zoom);
  digitizeInitTextBounder(ge, rec, thing, &text, zoom, zoom);
  // Added with OR after the set-up calls, so that state bits already in the text are kept.
  text.state |= state;
  wqtInitGCs(HostWin);
  // digitizeFillText receives only the conversion record and reads the GEstate from this field. It
  // is set just for the drawing and cleared on the error path too; while it is null,
  // digitizeFillText paints nothing.
  rec->raster_ge = ge;
  text.raster_ctx = rec;
  int result = 0;
  if (char* error = dispTx(HostWin, &text, nullptr)) {
    freeErrString(error);
    result = 1;
  }
  dwqtext(&text);
  rec->raster_ge = nullptr;
  return result;
}

}  // namespace

unsigned long raster::WqGetForegroundPixel() { return TeskPixels[1]; }

char* raster::geDispTx(GEstate* ge, WqText* text) {
  const std::int32_t* d = ge->display;
  // The display's corners may come in either order, so the sizes are absolute differences: {10,
  // 20, 4, 50} gives a width of 6 and a height of 30.
  const std::int32_t rect[4] = {d[0], d[1], d[2] > d[0] ? d[2] - d[0] : d[0] - d[2],
                                d[3] > d[1] ? d[3] - d[1] : d[1] - d[3]};
  return dispTx(HostWin, text, rect);
}

void digitizeInitTextBounder(GEstate* ge, CvtFileRec* rec, Thing* thing, WqText* text, int zx,
                             int zy) {
  const GEtextbox* tb = textboxData(thing);
  const CvtBitmap* b = rec->bitmap;
  if (tb == nullptr || b == nullptr) return;
  if (thing->paths == nullptr || thing->path_count <= 0) {
    // Position relative to the bitmap's origin, scaled by zoom / 1000: 300 past the origin at zoom
    // 2000 becomes 600. The arithmetic is in double, so the difference cannot overflow an int.
    const GEpoint at{
        raster::truncToInt((static_cast<double>(thing->bounds.x1) - b->origin_x + tb->text_off_x) *
                           zx / 1000),
        raster::truncToInt((static_cast<double>(thing->bounds.y1) - b->origin_y + tb->text_off_y) *
                           zy / 1000)};
    // The field width is taken off before the position, alignment, bounder and line height are
    // applied; the box's own h_space goes on after them, ahead of the field transform.
    wqtRemoveFieldWidth(text);
    setPos(text, &at);
    geApplyAlignment(ge, text, &thing->attrs);
    geApplyBounder(ge, text, &thing->attrs, nullptr);
    geApplyLineHeight(ge, text, &thing->attrs);
    wqtSetFieldWidth(text, tb->h_space);
    geApplyFieldTransform(ge, text, &thing->attrs);
    return;
  }
  // Text flowing inside a shape: the shape moved to the bitmap's origin.
  const std::size_t n = static_cast<std::size_t>(thing->path_count);
  std::vector<GEpath> polys(n);
  // The outer vectors get their final size here, and polys[i] takes its data pointers only once
  // the points of path i are all in, because push_back may move them.
  std::vector<std::vector<GEpoint>> points(n), ctrls(n);
  const auto shift = [&](const GEpoint& p) {
    return GEpoint{raster::truncToInt(static_cast<double>(p.x) - b->origin_x),
                   raster::truncToInt(static_cast<double>(p.y) - b->origin_y)};
  };
  for (std::size_t i = 0; i < n; ++i) {
    const GEpath& src = thing->paths[i];
    for (int k = 0; src.points != nullptr && k < src.point_count; ++k)
      points[i].push_back(shift(src.points[k]));
    for (int k = 0; src.ctrls != nullptr && k < src.ctrl_count; ++k)
      ctrls[i].push_back(shift(src.ctrls[k]));
    polys[i] = {static_cast<std::int32_t>(points[i].size()),
                static_cast<std::int32_t>(ctrls[i].size()), points[i].data(),
                ctrls[i].empty() ? nullptr : ctrls[i].data()};
  }
  const TxBounder region{0, thing->path_count, polys.data()};
  geApplyBounder(ge, text, &thing->attrs, &region);
  geApplyLineHeight(ge, text, &thing->attrs);
  geApplyFieldTransform(ge, text, &thing->attrs);
  geApplyAlignment(ge, text, &thing->attrs);
}

// Pass 1 draws only a back shadow; any other pass draws the text itself. Things that are not text
// boxes go on to digitizePart, and a missing bitmap counts as success.
int digitizeTextboxPart(GEstate* ge, Thing* thing, CvtFileRec* rec, int pass) {
  if (thing == nullptr) return 0;
  if (thing->kind != ThingKind::TEXTBOX) return digitizePart(ge, rec, thing, pass);
  if (rec->bitmap == nullptr) return 0;
  // Glyphs are rendered by the X server; without a display the box has been measured for the
  // page's extents and is left undrawn, so the rest of the page still renders.
  if (Dpy == nullptr) return 0;
  cvt_init_font_cache(ge, rec, thing);
  // Zoom in thousandths of 75 dots per inch, multiplied before dividing to keep the fraction: 150
  // gives 2000, 100 gives 1333.
  const int zoom = rec->bitmap->res_x * 1000 / 75;
  const int kind = thing->attrs.shadowKind;
  std::uint32_t state = 0;
  if (pass == 1) {
    if (!tBackShadowed(ge, thing)) return 0;
    // The shadow alone: kStateNoMainPass goes with the shadow bit. Kind 3 is embossed in this
    // pass, kind 4 in the other.
    state = kStateShadowPass | kStateNoMainPass | (kind == 3 ? kStateEmbossPass : 0);
  } else {
    if (tLocalShadowed(ge, thing)) state |= kStateShadowPass;
    if (kind == 4) state |= kStateEmbossPass;
  }
  return drawBox(ge, thing, rec, zoom, state);
}

// Builds a fill map over the text piece's rectangle, then transfers one pixel for each set pixel
// of the image. Note that the height comes before the width in the parameters.
void digitizeFillText(CvtFileRec* rec, struct _XImage* image, int x, int y, int h, int w,
                      GEpathattr* fill) {
  CvtBitmap* b = rec != nullptr ? rec->bitmap : nullptr;
  GEstate* ge = rec != nullptr ? rec->raster_ge : nullptr;
  if (ge == nullptr || b == nullptr || image == nullptr || fill == nullptr || x >= b->width ||
      y >= b->height || w <= 0 || h <= 0)
    return;
  // The first corner is repeated to close the rectangle: x 10, y 20, w 30, h 8 gives (10,20),
  // (40,20), (40,28), (10,28), (10,20).
  const int area[10] = {x, y, x + w, y, x + w, y + h, x, y + h, x, y};
  const int count = 5;
  const int* paths[1] = {area};
  // A copy, so that the substitution below does not change the caller's fill.
  GEpathattr paint = *fill;
  if (paint.fill.type == 0 && paint.fill.index == -1) {
    paint.flags |= kPathAreaFilled;
    paint.fill.type = 5;
    paint.fill.index = 1000;
  }
  if (!create_gmap(ge, rec, &paint, 1, &count, paths, 0)) return;
  const int colour = cvt_get_rgb(&paint.fill.back);
  // The stated size may exceed the image's; the smaller one keeps XGetPixel inside the image.
  const int rows = std::min(h, image->height), cols = std::min(w, image->width);
  for (int r = 0; r < rows; ++r)
    for (int k = 0; k < cols; ++k)
      if (XGetPixel(image, k, r) != 0)
        transfer_pixel(ge, rec, x + k, y + r, 1, 0, nullptr, 0, colour);
  destroy_fillmap(ge, rec);
}

}  // namespace slideconv
