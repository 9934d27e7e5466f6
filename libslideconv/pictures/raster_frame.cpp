// The rasteriser's frame. See raster_frame.h.
#include "pictures/raster_frame.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "graphics/cvt_file_rec.h"
#include "graphics/cvt_paint.h"
#include "graphics/disposal.h"
#include "graphics/extents.h"
#include "graphics/filter_runtime.h"
#include "graphics/ge_state.h"
#include "pictures/bitmap_pixels.h"
#include "pictures/fill_patterns.h"
#include "pictures/image_digitize.h"
#include "pictures/path_digitize.h"
#include "pictures/raster_records.h"
#include "pictures/raster_text.h"

namespace slideconv {

namespace {

using raster::milsToPixels;

Thing* shapeChildText(const Thing* shape) {
  if (const GErect* r = rectData(shape)) return r->child;
  if (const GEellipse* e = ellipseData(shape)) return e->child;
  return nullptr;
}

// The root of the current page when its index is valid, otherwise the paint group, which may be
// null; digitizeDrawing tests for that.
Thing* pageRoot(GEstate* ge) {
  if (ge->pages != nullptr && ge->current_page >= 0 && ge->current_page < ge->page_count)
    return &ge->pages[ge->current_page].root;
  return ge->paint_group;
}

// Width or height of the bitmap from the root's extent in one direction.
int bitmapExtent(int res, double extent) { return std::max(milsToPixels(res, extent), 1); }

// The printable area's place and size in pixels in one direction.
void clipExtent(int res, int origin, int lo, int hi, std::int32_t* at, std::int32_t* size) {
  // An area that starts before the origin is cut to begin there. At 100 pixels per inch with
  // origin 0, -500 to 7999 gives place 0 and size 800, while 500 to 7999 gives place 50 and size
  // 750. The place is measured from mil 0, not from the origin.
  if (lo < origin) {
    *at = milsToPixels(res, origin);
    *size = milsToPixels(res, static_cast<double>(hi) - origin + 1);
  } else {
    *at = milsToPixels(res, lo);
    *size = milsToPixels(res, static_cast<double>(hi) - lo + 1);
  }
}

// The bitmap's pixels as the image's rows: 24-bit rows of exactly 3 * width bytes, or 1-bit rows
// in which white clears a bit and every other colour sets it. Null without memory.
std::uint8_t* imageRows(GEstate* ge, CvtBitmap* b) {
  const std::size_t rows = static_cast<std::size_t>(b->height);
  if (b->depth != 1) {
    const std::size_t bytes = static_cast<std::size_t>(b->width) * 3;
    // Rows without padding are handed over as they are. Nulling b->image passes the ownership on,
    // so free_bmap will not release pixels that the IMAGE now holds.
    if (b->stride == static_cast<std::int32_t>(bytes)) {
      std::uint8_t* p = b->image;
      b->image = nullptr;
      return p;
    }
    auto* p = static_cast<std::uint8_t*>(gloc(ge, bytes * rows));
    if (p == nullptr) return nullptr;
    for (std::size_t y = 0; y < rows; ++y)
      std::memcpy(p + y * bytes, b->image + y * static_cast<std::size_t>(b->stride), bytes);
    return p;
  }
  // A 1-bit bitmap is also painted with three bytes per pixel, as init_bmap allocates it, and is
  // reduced to bits only here.
  const std::size_t rb = static_cast<std::size_t>(raster::maskRowBytes(b->width));
  auto* p = static_cast<std::uint8_t*>(gloc(ge, rb * rows));
  if (p == nullptr) return nullptr;
  // The loop below only sets bits, so the new rows must start clear.
  std::memset(p, 0, rb * rows);
  for (std::size_t y = 0; y < rows; ++y) {
    const std::uint8_t* src = b->image + y * static_cast<std::size_t>(b->stride);
    std::uint8_t* dst = p + y * rb;
    // The AND of the three channels is 0xFF only when all of them are 255: white leaves its bit
    // clear, while 255, 255, 254 sets it.
    for (int x = 0; x < b->width; ++x, src += 3)
      if ((src[0] & src[1] & src[2]) != 0xFF) dst[x >> 3] |= bytMask[x & 7];
  }
  return p;
}

// The painted mask as rows of exactly mask_row_bytes; null without memory.
std::uint8_t* maskRows(GEstate* ge, CvtBitmap* b) {
  const std::size_t rb = static_cast<std::size_t>(b->mask_row_bytes);
  // The same handover as for the pixels: a mask without padding moves to the caller and leaves
  // b->mask null.
  if (b->mask_stride == b->mask_row_bytes) {
    std::uint8_t* p = b->mask;
    b->mask = nullptr;
    return p;
  }
  const std::size_t rows = static_cast<std::size_t>(b->height);
  auto* p = static_cast<std::uint8_t*>(gloc(ge, rb * rows));
  if (p == nullptr) return nullptr;
  for (std::size_t y = 0; y < rows; ++y)
    std::memcpy(p + y * rb, b->mask + y * static_cast<std::size_t>(b->mask_stride), rb);
  return p;
}

// The new IMAGE on the page with the bitmap's pixels, made the current image; 0 or 25609.
int makeImage(GEstate* ge, CvtFileRec* rec) {
  CvtBitmap* b = rec->bitmap;
  rec->res_x = b->res_x;
  rec->res_y = b->res_y;
  Thing* t = CvtPartGenesis2(ge, rec, ThingKind::IMAGE, &rec->attrs);
  GEimage* im = imageData(t);
  std::uint8_t* pixels = im != nullptr ? imageRows(ge, b) : nullptr;
  // Each step runs only if the one before succeeded, so a null mask stands for any of the three
  // failures. Pixels already taken from the bitmap are freed below; whatever the bitmap still
  // holds is left to free_bmap.
  std::uint8_t* mask = pixels != nullptr ? maskRows(ge, b) : nullptr;
  if (mask == nullptr) {
    gfree(ge, pixels);
    if (t != nullptr) disposeThing(ge, t, 1);
    std::fputs("Out of memory - unable to export image!\n", stderr);
    return kRasterNoMemory;
  }
  t->bounds.x1 = ge->origin_x;
  t->bounds.y1 = ge->origin_y;
  const int option = 0x200;
  rec->image_columns = b->width;
  rec->image_rows = b->height;
  checkOlin(ge, rec, t, &option);
  im->rows = b->height;
  im->width = b->width;
  im->depth = b->depth == 1 ? 1 : 24;
  // The row sizes must describe the packing imageRows produced. A width of 17 takes 51 bytes at
  // depth 24, and 4 bytes at depth 1, where rows fill whole 16-bit words.
  im->row_bytes = im->depth == 1 ? b->mask_row_bytes : b->width * 3;
  im->mask_row_bytes = b->mask_row_bytes;
  im->pixels = pixels;
  im->mask = mask;
  t->attrs.thickness = 0;
  cvtAddToPaintList(ge, t, -1);
  rec->image_depth = im->depth;
  rec->current_thing = t;
  return 0;
}

}  // namespace

// Finds the extents, sizes a bitmap, paints the page into it and turns the result into an IMAGE.
// The early returns come before the zoom is changed; from then on every outcome runs to the end,
// where the bitmap is freed and the zoom put back.
int digitizeDrawing(GEstate* ge, CvtFileRec* rec) {
  if (ge == nullptr || rec == nullptr) return kRasterBadRequest;
  modelWorkReset();  // a render has the whole work budget, whatever read the page
  if (rec->res_x < 1 || rec->res_y < 1) {
    std::fprintf(stderr, "The resolution must be positive (%d x %d).\n", rec->res_x, rec->res_y);
    return kRasterBadRequest;
  }
  const GEprint& p = ge->base_print;
  // The first two margins move the low edges inward, the last two the high edges. A page from 0
  // with width 8500 and side margins of 500 leaves 500 to 8000.
  const GEbox printable{p.page_x + p.margins[0], p.page_y + p.margins[1],
                        p.page_x + p.page_width - p.margins[2],
                        p.page_y + p.page_height - p.margins[3]};
  Thing* root = pageRoot(ge);
  if (root == nullptr || !clippedExtents(ge, root, &printable)) {
    std::fputs("There were no valid export objects detected!\n", stderr);
    return kRasterNothingToExport;
  }
  // The widened bounds size the bitmap; the page keeps its own.
  const GEbox kept = root->bounds;
  // The union of both boxes: bounds of 100 to 900 and ebounds of 90 to 920 give 90 to 920.
  root->bounds = {
      std::min(root->bounds.x1, root->ebounds.x1), std::min(root->bounds.y1, root->ebounds.y1),
      std::max(root->bounds.x2, root->ebounds.x2), std::max(root->bounds.y2, root->ebounds.y2)};
  const std::int32_t clip[4] = {printable.x1, printable.y1, printable.x2, printable.y2};
  int result = init_bmap(ge, rec, root, clip);
  // Restored before the result is tested, so a failed init_bmap leaves the page's bounds unchanged
  // as well.
  root->bounds = kept;
  if (result != 0) return result;
  const int zoomX = ge->zoom_x, zoomY = ge->zoom_y;
  // A zoom of 1000 corresponds to 75 pixels per inch, so 150 gives 2000 and 100 gives 1333.
  ge->zoom_x = raster::truncToInt(rec->bitmap->res_x * 1000.0 / 75);
  ge->zoom_y = raster::truncToInt(rec->bitmap->res_y * 1000.0 / 75);
  result = render_bmap(ge, rec, root);
  // A shape whose outline the model's budget refused was left out: the page is not rendered
  // without it.
  if (result == 0 && modelBudgetExceeded()) result = kRasterNoMemory;
  // The IMAGE joins the page only after the painting, so it is not part of its own rendering. It
  // must come before free_bmap because it takes over the bitmap's buffers.
  if (result == 0) result = makeImage(ge, rec);
  free_bmap(ge, rec);
  ge->zoom_x = zoomX;
  ge->zoom_y = zoomY;
  return result;
}

// Builds the bitmap and hangs it from the record. On failure everything allocated here is released
// and the caller has nothing to free.
int init_bmap(GEstate* ge, CvtFileRec* rec, Thing* root, const std::int32_t clip[4]) {
  auto* b = static_cast<CvtBitmap*>(gloc(ge, sizeof(CvtBitmap)));
  if (b == nullptr) return kRasterNoMemory;
  // free_bmap relies on these zeros if loading the patterns fails before all fields are set.
  std::memset(b, 0, sizeof *b);
  b->origin_x = root->bounds.x1;
  b->origin_y = root->bounds.y1;
  b->res_x = rec->res_x;
  b->res_y = rec->res_y;
  b->depth = rec->image_depth == 1 ? 1 : 24;
  const int R = b->res_x, S = b->res_y;
  const double dx = static_cast<double>(root->bounds.x2) - root->bounds.x1;
  const double dy = static_cast<double>(root->bounds.y2) - root->bounds.y1;
  const GEgroup* g = groupData(root);
  // A size given in the record wins over the extents and is raised to at least one pixel each way.
  if (rec->flags2 & kCvtSizeGiven) {
    b->width = std::max(rec->image_columns, 1);
    b->height = std::max(rec->image_rows, 1);
  } else if (g != nullptr && g->count > 0 && g->members[0] != nullptr &&
             g->members[0]->kind != ThingKind::IMAGE) {
    // The margin is half a pixel in mils and a little over one mil more. At 100 pixels per inch e
    // is 6.25, so an extent of 1000 mils gives 101 pixels.
    const double e = (1.0 * 1000 / R + 0.5) / 2 + 1.0;
    b->width = bitmapExtent(R, dx + e);
    b->height = bitmapExtent(S, dy + e);
  } else {
    // A root whose first member is an IMAGE, or that has no members, gets only one mil extra: 1000
    // mils at 100 pixels per inch stay 100 pixels.
    b->width = bitmapExtent(R, dx + 1);
    b->height = bitmapExtent(S, dy + 1);
  }
  const std::int64_t maskRow = raster::maskRowBytes(b->width);
  // Three bytes per pixel at either depth. A bitmap of 20000 x 20000 would need 1200000000 bytes,
  // which is above kBufferCap, and is refused without trying to allocate it.
  const std::int64_t imageBytes = std::int64_t{b->height} * b->width * 3;
  const std::int64_t maskBytes = std::int64_t{b->height} * maskRow;
  std::uint8_t* image =
      imageBytes <= raster::kBufferCap
          ? static_cast<std::uint8_t*>(gloc(ge, static_cast<std::size_t>(imageBytes)))
          : nullptr;
  if (image == nullptr) {
    std::fprintf(stderr, "Image size (%d x %d).\n", b->width, b->height);
    std::fprintf(stderr, "Could not allocate %lld bytes.\n", static_cast<long long>(imageBytes));
    gfree(ge, b);
    return kRasterNoMemory;
  }
  // The paper starts white and, further down, the mask starts clear, so a pixel that nothing
  // paints ends up hidden in the IMAGE.
  std::memset(image, 255, static_cast<std::size_t>(imageBytes));
  auto* mask = static_cast<std::uint8_t*>(gloc(ge, static_cast<std::size_t>(maskBytes)));
  if (mask == nullptr) {
    gfree(ge, image);
    std::fprintf(stderr, "Mask size (%d x %d).\n", b->width, b->height);
    std::fprintf(stderr, "Could not allocate %lld bytes.\n", static_cast<long long>(maskBytes));
    gfree(ge, b);
    return kRasterNoMemory;
  }
  std::memset(mask, 0, static_cast<std::size_t>(maskBytes));
  b->image = image;
  b->mask = mask;
  // Has to precede the two strides, which are copied from the row sizes it sets.
  raster::setBitmapSize(b, b->width, b->height);
  b->stride = b->image_row_bytes;
  b->mask_stride = b->mask_row_bytes;
  b->room_width = b->width;
  b->room_height = b->height;
  if (const int failed = load_bit_patterns(ge, rec, b)) {
    // free_bmap finds the bitmap through the record, so it is attached for the clean-up, which
    // also detaches it again.
    rec->bitmap = b;
    free_bmap(ge, rec);
    return failed;
  }
  // The record now reports the size really used, whether it was given or derived.
  rec->image_columns = b->width;
  rec->image_rows = b->height;
  clipExtent(R, b->origin_x, clip[0], clip[2], &b->clip_x, &b->clip_width);
  clipExtent(S, b->origin_y, clip[1], clip[3], &b->clip_y, &b->clip_height);
  rec->bitmap = b;
  return 0;
}

// Pass 1 covers the whole page before pass 0 begins, so what it paints lies under everything
// painted later. An error in pass 1 skips pass 0.
int render_bmap(GEstate* ge, CvtFileRec* rec, Thing* root) {
  const int shadows = digitizePart(ge, rec, root, 1);
  return shadows != 0 ? shadows : digitizePart(ge, rec, root, 0);
}

// Without a bitmap it does nothing, so a second call is harmless. The image and mask are null by
// now if makeImage took them. The names and bits of the patterns go before the array that holds
// them.
void free_bmap(GEstate* ge, CvtFileRec* rec) {
  CvtBitmap* b = rec->bitmap;
  if (b == nullptr) return;
  gfree(ge, b->image);
  gfree(ge, b->mask);
  for (int i = 0; i < b->pattern_count; ++i) {
    gfree(ge, b->patterns[i].name);
    gfree(ge, b->patterns[i].bits);
  }
  gfree(ge, b->patterns);
  gfree(ge, b);
  rec->bitmap = nullptr;
}

// Sends a thing to the digitizer of its kind. A hidden thing and a kind not listed count as
// success, and a hidden group hides its members because it returns before reaching them.
int digitizePart(GEstate* ge, CvtFileRec* rec, Thing* thing, int pass) {
  if (thing == nullptr || tHidden(ge, thing)) return 0;
  switch (thing->kind) {
    case ThingKind::TEXTBOX:
      return digitizeTextboxPart(ge, thing, rec, pass);
    case ThingKind::IMAGE:
      return digitizeImagePart(ge, thing, rec, pass);
    case ThingKind::POLYLINE:
    case ThingKind::STROKE:
    case ThingKind::LINE:
      return digitizePathPart(ge, thing, rec, pass);
    case ThingKind::RECTANGLE:
    case ThingKind::ELLIPSE: {
      // The shape's child text box is a text box like any other, drawn over its shape.
      const int result = digitizePathPart(ge, thing, rec, pass);
      Thing* child = shapeChildText(thing);
      return result != 0 || child == nullptr ? result : digitizeTextboxPart(ge, child, rec, pass);
    }
    case ThingKind::GROUP:
      return digitizeGroup(ge, thing, rec, pass);
    default:
      return 0;
  }
}

// Recurses through digitizePart, so nested groups work. Members are painted in array order, later
// ones over earlier ones, and the first error stops the walk.
int digitizeGroup(GEstate* ge, Thing* thing, CvtFileRec* rec, int pass) {
  const GEgroup* g = groupData(thing);
  if (thing == nullptr || thing->kind != ThingKind::GROUP)
    return digitizePart(ge, rec, thing, pass);
  if (g == nullptr) return 0;
  for (int i = 0; i < g->count; ++i)
    if (const int result = digitizePart(ge, rec, g->members[i], pass)) return result;
  return 0;
}

// Without a bitmap the outputs keep their old values, so callers should set them beforehand. At
// 300 pixels per inch 1000 mils become 300 pixels.
void cvtConvMilsToPix(CvtFileRec* rec, int x, int y, int* px, int* py) {
  const CvtBitmap* b = rec != nullptr ? rec->bitmap : nullptr;
  if (b == nullptr) return;
  if (px != nullptr) *px = milsToPixels(b->res_x, x);
  if (py != nullptr) *py = milsToPixels(b->res_y, y);
}

void cvtConvPixToMils(CvtFileRec* rec, int px, int py, int* x, int* y) {
  const CvtBitmap* b = rec != nullptr ? rec->bitmap : nullptr;
  if (b == nullptr) return;
  // Multiplying by 1000.0 keeps the product out of int range limits. At 75 pixels per inch 7
  // pixels give 93.33 + 0.5, cut to 93 mils, and 93 mils convert back to 7 pixels. A resolution of
  // zero leaves the output unchanged.
  if (x != nullptr && b->res_x > 0) *x = raster::truncToInt(px * 1000.0 / b->res_x + 0.5);
  if (y != nullptr && b->res_y > 0) *y = raster::truncToInt(py * 1000.0 / b->res_y + 0.5);
}

}  // namespace slideconv
