// A document for the rasteriser tests: the model document with one page, colour map 0 holding
// the colours the tests paint with, a conversion record at a resolution and depth, the glom file
// of the build's English folder, and pixel probes of the image a rendering leaves.
#pragma once

#include <cstdint>
#include <vector>

#include "../graphics/model_fixture.h"
#include "graphics/colours/colormap.h"
#include "graphics/extents.h"
#include "graphics/thing.h"
#include "pictures/bitmap_pixels.h"
#include "pictures/fill_patterns.h"
#include "pictures/raster_frame.h"
#include "pictures/raster_records.h"

namespace slideconv::testing {

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};

class RasterDoc : public ModelDoc {
 public:
  explicit RasterDoc(int res = 100, int depth = 24) {
    page();
    rec->res_x = rec->res_y = res;
    rec->image_depth = depth;
    rec->lang_dir = GW_BINARY_DIR "/install/eng";
    GEprint& p = ge->base_print;
    p.page_x = p.page_y = 0;
    p.page_width = 10000;
    p.page_height = 7500;
    for (int& m : p.margins) m = 0;
    red = colour(0, 255, 255, 0);
    blue = colour(255, 255, 0, 0);
    black = colour(0, 0, 0, 255);
    white = colour(0, 0, 0, 0);
  }

  // Index in colour map 0 of a CMYK colour.
  int colour(int c, int m, int y, int k) {
    int index = 0;
    grGetTempColor(ge, c, m, y, k, 0, 0, &index);
    return index;
  }

  // A solid-filled rectangle in a colour, without line, on the page.
  Thing* solidRect(int x1, int y1, int x2, int y2, int fill) {
    Thing* t = rect(x1, y1, x2, y2);
    t->attrs.fillType = 0;
    t->attrs.fillValue = 5;
    t->attrs.fillFore = t->attrs.fillBack = fill;
    t->attrs.thickness = 0;
    t->attrs.shadowKind = 0;
    cvtAddToPaintList(ge, t, -1);
    return t;
  }

  // The last image of the page (the rendering's), or null.
  GEimage* rendered() {
    const GEgroup* g = paintList();
    if (g == nullptr || g->count == 0) return nullptr;
    Thing* t = g->members[g->count - 1];
    return t->kind == ThingKind::IMAGE ? imageData(t) : nullptr;
  }

  static Rgb at(const GEimage* im, int x, int y) {
    const std::uint8_t* p = im->pixels + static_cast<std::size_t>(y) * im->row_bytes + 3 * x;
    return {p[0], p[1], p[2]};
  }
  static bool bit(const GEimage* im, int x, int y) {
    return (im->pixels[static_cast<std::size_t>(y) * im->row_bytes + (x >> 3)] &
            (0x80 >> (x & 7))) != 0;
  }

  int red, blue, black, white;
};

// A bitmap attached to the record for the primitive tests: width x height, white, unmasked,
// growable to the clip size, with the dash patterns loaded.
class BitmapOnRecord {
 public:
  BitmapOnRecord(ModelDoc& doc, int width, int height, int res = 100, int clipW = -1,
                 int clipH = -1);
  ~BitmapOnRecord();
  CvtBitmap* b;
  bool painted(int x, int y) const;
  Rgb at(int x, int y) const;

 private:
  ModelDoc& doc_;
};

inline BitmapOnRecord::BitmapOnRecord(ModelDoc& doc, int width, int height, int res, int clipW,
                                      int clipH)
    : doc_(doc) {
  Thing* root = doc.rect(0, 0, width * 1000 / res, height * 1000 / res);
  const std::int32_t clip[4] = {0, 0, 100000, 100000};
  doc.rec->res_x = doc.rec->res_y = res;
  doc.rec->flags2 |= kCvtSizeGiven;
  doc.rec->image_columns = width;
  doc.rec->image_rows = height;
  if (doc.rec->lang_dir == nullptr) doc.rec->lang_dir = GW_BINARY_DIR "/install/eng";
  EXPECT_EQ(init_bmap(doc.ge, doc.rec, root, clip), 0);
  disposeThing(doc.ge, root, 1);
  doc.rec->flags2 &= ~kCvtSizeGiven;
  b = doc.rec->bitmap;
  b->clip_width = clipW < 0 ? width : clipW;
  b->clip_height = clipH < 0 ? height : clipH;
}

inline BitmapOnRecord::~BitmapOnRecord() { free_bmap(doc_.ge, doc_.rec); }

inline bool BitmapOnRecord::painted(int x, int y) const {
  return raster::maskSet(b->mask, b->mask_stride, x, y);
}

inline Rgb BitmapOnRecord::at(int x, int y) const {
  const std::uint8_t* p = raster::pixelAt(b, x, y);
  return {p[0], p[1], p[2]};
}

}  // namespace slideconv::testing
