// Capture of X drawables. See x_capture.h.
#include "pictures/x_capture.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "graphics/colours/colormap.h"
#include "graphics/colours/colormap_builtin.h"
#include "graphics/cvt_file_rec.h"
#include "graphics/ge_state.h"
#include "graphics/images/image_things.h"
#include "graphics/model_alloc.h"
#include "graphics/thing.h"
#include "pictures/font_access.h"
#include "pictures/raster_frame.h"

namespace slideconv {

// Set by CvtInitX together with the sizes below. The pixel conversions use it to ask for the black
// pixel and the default visual of the same screen.
int ScreenNum = 0;
int DispWidth = 0, DispHeight = 0, DispDepth = 0;

namespace {

// The first X error since takeXError last cleared it, or 0. The error handler writes it and the
// capture reads it.
int gXError = 0;

// Mirrors a byte by swapping its halves, then pairs of bits, then neighbours: 0x01 becomes 0x10,
// 0x40 and at last 0x80.
std::uint8_t reversedBits(std::uint8_t b) {
  b = static_cast<std::uint8_t>((b & 0xF0) >> 4 | (b & 0x0F) << 4);
  b = static_cast<std::uint8_t>((b & 0xCC) >> 2 | (b & 0x33) << 2);
  return static_cast<std::uint8_t>((b & 0xAA) >> 1 | (b & 0x55) << 1);
}

// The model takes 1-bit rows most significant bit first, a set bit the screen's black.
void monoToModel(XImage* im) {
  auto* data = reinterpret_cast<std::uint8_t*>(im->data);
  const std::size_t all = static_cast<std::size_t>(im->bytes_per_line) * im->height;
  // Bytes are swapped in pairs, so the length is rounded down to even: a row of 5 bytes swaps 4,
  // and no swap reaches into the next row.
  const int even = im->bytes_per_line & ~1;
  // Which repair is needed depends on both orders of the image. When bytes and bits are both most
  // significant first, the data already has the model's layout and none of the branches runs.
  if (im->byte_order == MSBFirst && im->bitmap_bit_order == LSBFirst) {
    for (std::size_t i = 0; i < all; ++i) data[i] = reversedBits(data[i]);
  } else if (im->byte_order == LSBFirst && im->bitmap_bit_order == MSBFirst) {
    for (int y = 0; y < im->height; ++y) {
      std::uint8_t* row = data + static_cast<std::size_t>(y) * im->bytes_per_line;
      for (int x = 0; x < even; x += 2) std::swap(row[x], row[x + 1]);
    }
  } else if (im->byte_order == LSBFirst && im->bitmap_bit_order == LSBFirst) {
    for (int y = 0; y < im->height; ++y) {
      std::uint8_t* row = data + static_cast<std::size_t>(y) * im->bytes_per_line;
      for (int x = 0; x < even; ++x) row[x] = reversedBits(row[x]);
    }
  }
  // On a screen whose black is pixel 0 a set bit means white, so everything is inverted. This is
  // separate from the bit order and applies to all four combinations.
  if (BlackPixel(Dpy, ScreenNum) == 0)
    for (std::size_t i = 0; i < all; ++i) data[i] = static_cast<std::uint8_t>(~data[i]);
}

struct Masks {
  unsigned long red, green, blue;
  int rs, gs, bs;
};

Masks masksOf(const XImage* im) {
  Masks m{im->red_mask, im->green_mask, im->blue_mask, 0, 0, 0};
  // An image taken from a pixmap comes without masks, as a pixmap has no visual, so the masks of
  // the screen's default visual stand in.
  if (m.red == 0 && m.green == 0 && m.blue == 0) {
    // The capture's own screen: screen 0 may have another depth and other masks.
    const Visual* v = DefaultVisualOfScreen(XScreenOfDisplay(Dpy, ScreenNum));
    m.red = v->red_mask, m.green = v->green_mask, m.blue = v->blue_mask;
  }
  // Each shift brings its component down to bit 0: a red mask of 0xF800 gives 11.
  m.rs = shift_from_mask(static_cast<std::uint32_t>(m.red));
  m.gs = shift_from_mask(static_cast<std::uint32_t>(m.green));
  m.bs = shift_from_mask(static_cast<std::uint32_t>(m.blue));
  return m;
}

// 32-bit pixels to red, green, blue in place, each word read in the image's own byte order.
void truecolourToModel(XImage* im) {
  const Masks m = masksOf(im);
  // Working in place is possible because the output never overtakes the input: pixel j is read
  // from byte 4j and written at byte 3j, and the whole word is in p before the first write. Going
  // from right to left would overwrite pixels not yet read.
  for (int y = 0; y < im->height; ++y) {
    auto* row = reinterpret_cast<std::uint8_t*>(im->data) +
                static_cast<std::size_t>(y) * im->bytes_per_line;
    // The second condition keeps the four bytes of a pixel inside the row, should the row be
    // shorter than the width calls for.
    for (int j = 0; j < im->width && 4 * j + 3 < im->bytes_per_line; ++j) {
      const std::uint8_t* q = row + 4 * j;
      // The word is put together byte by byte, so the result does not depend on the byte order of
      // the machine running this.
      const std::uint32_t p = im->byte_order == MSBFirst
                                  ? std::uint32_t{q[0]} << 24 | std::uint32_t{q[1]} << 16 |
                                        std::uint32_t{q[2]} << 8 | q[3]
                                  : std::uint32_t{q[3]} << 24 | std::uint32_t{q[2]} << 16 |
                                        std::uint32_t{q[1]} << 8 | q[0];
      row[3 * j] = static_cast<std::uint8_t>((p & m.red) >> m.rs);
      row[3 * j + 1] = static_cast<std::uint8_t>((p & m.green) >> m.gs);
      row[3 * j + 2] = static_cast<std::uint8_t>((p & m.blue) >> m.bs);
    }
  }
}

// 16-bit pixels as 24-bit rows of stride 4 x width, each component scaled to 0-255.
std::vector<std::uint8_t> highcolourToModel(XImage* im) {
  const Masks m = masksOf(im);
  // The largest value each component can have: five bits of red give 31, so a red of 16 becomes 16
  // * 255 / 31 = 131 after the fraction is dropped.
  const double rmax = static_cast<double>(m.red >> m.rs),
               gmax = static_cast<double>(m.green >> m.gs),
               bmax = static_cast<double>(m.blue >> m.bs);
  // Each row uses 3 bytes a pixel but is spaced at 4. CvtPixmapToWqImage steps through the result
  // with the same stride, so the two must change together.
  const std::size_t stride = 4 * static_cast<std::size_t>(im->width);
  std::vector<std::uint8_t> out(stride * im->height);
  // An empty mask has a maximum of 0; the test then gives 0 and avoids a division by zero.
  const auto scale = [](unsigned long v, double max) {
    return static_cast<std::uint8_t>(max > 0 ? static_cast<int>(v * 255.0 / max) : 0);
  };
  for (int y = 0; y < im->height; ++y)
    for (int j = 0; j < im->width; ++j) {
      // XGetPixel deals with the image's byte order, so no swapping is needed here.
      const unsigned long p = XGetPixel(im, j, y);
      std::uint8_t* d = out.data() + y * stride + 3 * static_cast<std::size_t>(j);
      d[0] = scale((p & m.red) >> m.rs, rmax);
      d[1] = scale((p & m.green) >> m.gs, gmax);
      d[2] = scale((p & m.blue) >> m.bs, bmax);
    }
  return out;
}

}  // namespace

// Reading also clears, so a caller that wants the errors of its own requests calls this once
// before them and once after.
int takeXError() {
  const int e = gXError;
  gXError = 0;
  return e;
}

// Xlib's default handler ends the process on a protocol error; this one reports the error, records
// it and returns. The caller learns of it through takeXError.
int my_X_error_handler(Display* display, XErrorEvent* event) {
  if (event->error_code == BadAlloc) {
    std::fputs("Insufficient resources for operation.\n", stderr);
    std::fputs("Probably not enough memory to allocate pixmap.\n", stderr);
  }
  char text[80] = {};
  XGetErrorText(display, event->error_code, text, sizeof text);
  std::fprintf(stderr, "Error code %s\n", text);
  // The first error is kept, because later ones may just follow from it.
  if (gXError == 0) gXError = event->error_code;
  return 0;
}

int shift_from_mask(std::uint32_t mask) {
  // Without this test the loop below would never end, as a zero mask has no set bit to find.
  if (mask == 0) return 0;
  int shift = 0;
  while (!(mask & 1u)) mask >>= 1, ++shift;
  return shift;
}

int CvtInitX(GEstate*, CvtFileRec* rec) {
  const char* name = rec->display_name;
  // A null name makes Xlib use the DISPLAY environment variable.
  Display* d = XOpenDisplay(name);
  if (d == nullptr) {
    std::fprintf(stderr, "Could not open X display \"%s\"\n", name != nullptr ? name : "");
    return kNoDisplay;
  }
  // The old connection is dropped only after the new one has opened, so a failed open leaves Dpy
  // as it was. A record with kCvtDisplayOpened set keeps the old connection open.
  if (Dpy != nullptr && Dpy != d && !(rec->flags3 & kCvtDisplayOpened)) XCloseDisplay(Dpy);
  Dpy = d;
  XSetErrorHandler(my_X_error_handler);
  ScreenNum = DefaultScreen(d);
  RootWin = RootWindow(d, ScreenNum);
  DispWidth = DisplayWidth(d, ScreenNum);
  DispHeight = DisplayHeight(d, ScreenNum);
  DispDepth = DefaultDepth(d, ScreenNum);
  return 0;
}

// Returns 0 with a null *out when there is no connection, colour map or visual, and for the direct
// visuals, whose pixels carry their components themselves.
int GetXColors(const XWindowAttributes* a, XColor** out) {
  *out = nullptr;
  if (Dpy == nullptr || a == nullptr || a->colormap == None || a->visual == nullptr) return 0;
  const int cls = a->visual->c_class;
  if (cls == TrueColor || cls == DirectColor) return 0;
  const int n = a->visual->map_entries;
  if (n <= 0) return n;
  auto* colours = static_cast<XColor*>(std::calloc(static_cast<std::size_t>(n), sizeof(XColor)));
  if (colours == nullptr) {
    std::fputs("xsnap:  out of memory attempting to allocate colors\n", stderr);
    return 0;
  }
  // XQueryColors looks up the pixel value found in each entry, so they are numbered first. Entry i
  // then holds the colour of pixel i.
  for (int i = 0; i < n; ++i) colours[i].pixel = static_cast<unsigned long>(i);
  XQueryColors(Dpy, a->colormap, colours, n);
  *out = colours;
  return n;
}

int CvtWinCmap(GEstate* ge, CvtFileRec* rec, const XWindowAttributes* a) {
  // Map 0 has to exist before the window's colours are added, because CvtPixmapToWqImage looks for
  // them at map 1. Call this before the capture if the image is to use them.
  if (ge->colormaps.count == 0) mlWqColormap(ge, rec);
  XColor* colours = nullptr;
  const int n = GetXColors(a, &colours);
  // ClrP points behind the first five characters of Clr. The loop writes each number there, so Clr
  // as a whole is the colour's name, and the size passed to snprintf leaves out those five.
  ClrP = Clr + 5;
  if (n > 2) {
    const GEcolormap empty{0, nullptr};
    const int m = addCmap(&ge->colormaps, &empty);
    // A negative m means no map was added; the loop is then skipped, but the colours are still
    // freed and counted.
    for (int i = 0; m >= 0 && i < n; ++i) {
      std::snprintf(ClrP, sizeof Clr - 5, "%d", i);
      LoadRGBCmapEntry(ge, rec, m, 8, colours[i].red, colours[i].green, colours[i].blue, 0, Clr);
    }
  }
  std::free(colours);
  return n;
}

Thing* CvtXimageToWq(GEstate* ge, CvtFileRec* rec, XImage* image) {
  // The record's image fields are filled in before CvtImage is called, as that call is handed no
  // sizes of its own. A depth of 16 is entered as 24, the form highcolourToModel produces.
  rec->res_x = rec->res_y = 75;
  rec->image_columns = image->width;
  rec->image_rows = image->height;
  rec->image_depth = image->depth == 16 ? 24 : image->depth;
  Thing* t = CvtImage(ge, rec, 0, 0);
  if (t == nullptr) return nullptr;
  rec->current_thing = t;
  t->attrs.thickness = 0;
  return t;
}

// Fetches the drawable, creates the IMAGE, brings the pixels into the model's form and copies them
// row by row. From the moment the XImage exists, each way out destroys it.
int CvtPixmapToWqImage(GEstate* ge, CvtFileRec* rec, Drawable drawable, int width, int height) {
  if (Dpy == nullptr || width <= 0 || height <= 0) return kXNoImage;
  // Discards an error left by earlier requests, so that it is not blamed on this capture.
  takeXError();
  XImage* image = XGetImage(Dpy, drawable, 0, 0, static_cast<unsigned>(width),
                            static_cast<unsigned>(height), AllPlanes, ZPixmap);
  // X reports errors with a delay; the sync waits until the server has answered everything, so the
  // check below misses none from this capture.
  XSync(Dpy, False);
  const int error = takeXError();
  if (image == nullptr) return error != 0 ? kXCaptureError : kXNoImage;
  if (error != 0) {
    XDestroyImage(image);
    return kXCaptureError;
  }
  Thing* t = CvtXimageToWq(ge, rec, image);
  GEimage* im = imageData(t);
  if (im == nullptr) {
    XDestroyImage(image);
    return kRasterNoMemory;
  }
  // Map 1 is the window's colours that CvtWinCmap added; without it the image reads map 0.
  im->cmap = image->depth == 1 || ge->colormaps.count < 2 ? 0 : 1;
  // The 1-bit and 32-bit conversions work inside the XImage, so this pointer stays right for them.
  // The 16-bit one builds a new buffer and replaces both pointer and stride.
  const std::uint8_t* src = reinterpret_cast<const std::uint8_t*>(image->data);
  std::size_t stride = static_cast<std::size_t>(image->bytes_per_line);
  std::vector<std::uint8_t> converted;
  if (image->depth == 1) {
    monoToModel(image);
  } else if (image->depth == 24 && image->bits_per_pixel == 32) {
    truecolourToModel(image);
  } else if (image->depth == 16) {
    converted = highcolourToModel(image);
    src = converted.data();
    stride = 4 * static_cast<std::size_t>(image->width);
  }
  // Source and target rows may differ in length, so the shorter one is copied, and the loop
  // likewise stops at the smaller number of rows. Neither buffer is overrun.
  const std::size_t take = std::min<std::size_t>(static_cast<std::size_t>(im->row_bytes), stride);
  for (int y = 0; y < image->height && y < im->rows; ++y)
    std::memcpy(im->pixels + static_cast<std::size_t>(y) * im->row_bytes, src + y * stride, take);
  if (im->depth == 4) im->depth = 8;
  // Comes after the copy because src may still point into the image's data.
  XDestroyImage(image);
  return 0;
}

}  // namespace slideconv
