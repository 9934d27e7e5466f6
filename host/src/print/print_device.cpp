// The print stream's device as the host offers it to a print job: the
// device and file names, the colour device, and the polylines a page draws,
// recorded into the stream while the text runtime's recording flag is set.
//
// The attribute record's automatic colours are resolved here for paper (the
// foreground and lines black, the background white), so the stream carries
// every colour as inks; draw mode 0 (erase) is recorded as 0, every other
// mode as 3; a clip rectangle becomes the record's one clip path.
#include <cstdint>
#include <cstdio>
#include <vector>

#include "../x11/x_layer.h"
#include "host/print.h"
#include "runtime/ge_records.h"
#include "runtime/se_device.h"
#include "runtime/text_layout.h"
#include "spool_reader.h"

extern "C" {
HOST_API char SEhackname[SE_HACK_NAME_SIZE] = "";
HOST_API char SEhackfilename[SE_HACK_FILENAME_SIZE] = "";
}

static_assert(sizeof(TmPoint) == sizeof(GEpoint) && alignof(TmPoint) == alignof(GEpoint),
              "a polyline's points are handed to the stream as they are");

namespace {

int gColourDevice = 1;

GEcolor Ink(const TmColorEntry& e) {
  GEcolor c{};
  c.cyan = e.c;
  c.magenta = e.m;
  c.yellow = e.y;
  c.black = e.k;
  return c;
}

GEcolor Black() {
  GEcolor c{};
  c.black = 255;
  return c;
}

GEpathattr AttrsOf(const TmDrawAttrs& a) {
  GEpathattr g{};
  g.fill.fore = (a.flags & TM_DRAW_DEFAULT_FG) ? Black() : Ink(a.fillFg);
  g.fill.back = (a.flags & TM_DRAW_DEFAULT_BG) ? GEcolor{} : Ink(a.fillBg);
  g.fill.type = a.fillType;
  g.fill.index = a.fillPattern;
  if (a.fillType == 1 && a.stipple != nullptr && a.stippleWidth == 16 && a.stippleHeight == 16) {
    g.fill.pat_rows = 16;
    g.fill.pat_width = 16;
    g.fill.pat_depth = 1;
    g.fill.pat_pixels = const_cast<uint8_t*>(a.stipple);
  }
  g.line.fore = (a.flags & TM_DRAW_DEFAULT_LINE) ? Black() : Ink(a.lineColour);
  g.line_style = a.dashStyle;
  g.line_thickness = a.lineWidth;
  g.draw_mode = a.drawMode == 0 ? 0 : 3;
  if (a.flags & TM_DRAW_FILL) g.flags |= kPathAreaFilled;
  if (a.flags & TM_DRAW_STROKE) g.flags |= kPathLineFilled;
  return g;
}

}  // namespace

extern "C" {

HOST_API void PFSetColordev(int32_t colour) {
  gColourDevice = colour;
  if (!TmAmSE) return;
  char text[16];
  std::snprintf(text, sizeof text, "%d", colour);
  se_prcontrol(host::print::kControlColourDevice, text);
}

HOST_API int TmPolyline(void* target, int32_t count, const TmDrawAttrs* attrs,
                        const TmPolyDesc* polylines, const TmRect32* clip, int32_t) {
  if (count <= 0 || attrs == nullptr || polylines == nullptr) return 0;
  // Outside the print stream the target is a window's drawable.
  if (!TmAmSE)
    return host::x11::WindowPolylines(static_cast<Drawable>(reinterpret_cast<uintptr_t>(target)),
                                      count, *attrs, polylines, clip);
  const GEpathattr g = AttrsOf(*attrs);
  std::vector<GEpath> paths(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    const TmPolyDesc& d = polylines[i];
    paths[static_cast<size_t>(i)] =
        GEpath{d.points != nullptr ? d.count : 0, 0,
               reinterpret_cast<GEpoint*>(const_cast<TmPoint*>(d.points)), nullptr};
  }
  GEpoint box[5];
  GEpath clipPath{};
  SeClipList clips{};
  // An empty clip leaves nothing to draw.
  if (clip != nullptr && (clip->width <= 0 || clip->height <= 0)) return 0;
  if (clip != nullptr) {
    const int32_t x1 = clip->x + clip->width, y1 = clip->y + clip->height;
    box[0] = {clip->x, clip->y};
    box[1] = {x1, clip->y};
    box[2] = {x1, y1};
    box[3] = {clip->x, y1};
    box[4] = box[0];
    clipPath = GEpath{5, 0, box, nullptr};
    clips = SeClipList{&clipPath, 1};
  }
  wq_se_pline(0, count, &g, paths.data(), nullptr, clips.count > 0 ? &clips : nullptr);
  return 0;
}

}  // extern "C"
