// The thin client's bitmap of an X image: three bytes a pixel, rows from
// the top, whatever the image's pixel layout; the colour masks of the image
// (or, for a pixmap's image, which has none, the screen's) place each
// channel.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "host/macro_values.h"
#include "host/x11.h"

namespace {

struct Layout {
  const char* name;
  int bitsPerPixel;
  unsigned long red, green, blue;
};

// A 2 x 2 image of red, green / blue, white in the layout.
std::vector<char> Pixels(const Layout& l, XImage* image) {
  std::memset(image, 0, sizeof *image);
  image->width = 2;
  image->height = 2;
  image->format = ZPixmap;
  image->byte_order = LSBFirst;
  image->bitmap_unit = 32;
  image->bitmap_bit_order = LSBFirst;
  image->bitmap_pad = 32;
  image->depth = l.bitsPerPixel == 32 ? 24 : 16;
  image->bits_per_pixel = l.bitsPerPixel;
  image->bytes_per_line = 8;  // a padded row for either layout
  image->red_mask = l.red;
  image->green_mask = l.green;
  image->blue_mask = l.blue;
  std::vector<char> data(16, 0x55);
  image->data = data.data();
  EXPECT_NE(XInitImage(image), 0) << l.name;
  XPutPixel(image, 0, 0, l.red);
  XPutPixel(image, 1, 0, l.green);
  XPutPixel(image, 0, 1, l.blue);
  XPutPixel(image, 1, 1, l.red | l.green | l.blue);
  return data;
}

TEST(JavaBitmapTest, EveryPixelLayoutGivesRgbRowsFromTheTop) {
  for (const Layout& l : {Layout{"32-bit 8:8:8", 32, 0xff0000, 0xff00, 0xff},
                          Layout{"32-bit blue high", 32, 0xff, 0xff00, 0xff0000},
                          Layout{"16-bit 5:6:5", 16, 0xf800, 0x07e0, 0x001f}}) {
    XImage image;
    std::vector<char> data = Pixels(l, &image);
    const MoxData bitmap = getJavaBitmap(&image);
    ASSERT_TRUE(WqIsArray(bitmap)) << l.name;
    EXPECT_EQ(WqIntFromArray(bitmap, 0), 2) << l.name;
    EXPECT_EQ(WqIntFromArray(bitmap, 1), 2) << l.name;
    const MoxData pixels = WqArrayElement(bitmap, 2);
    ASSERT_EQ(WqDataLength(pixels), 12) << l.name;
    const std::string got(WqStrPtrFromDataPtr(pixels), 12);
    EXPECT_EQ(got, std::string("\xff\x00\x00\x00\xff\x00\x00\x00\xff\xff\xff\xff", 12)) << l.name;
    WqFreeData(bitmap);
  }
  EXPECT_EQ(getJavaBitmap(nullptr), 0);
}

}  // namespace
