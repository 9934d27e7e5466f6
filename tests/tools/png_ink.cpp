// Reads a page PNG and answers where its ink is, for the end-to-end print
// checks (pixels darker than half grey count as ink):
//   png_ink FILE box X0 Y0 X1 Y1   the ink's bounds inside the box: "x0 y0 x1 y1", or "none"
//   png_ink FILE column X Y0 Y1    how many pixels of the column are ink
//   png_ink FILE row Y X0 X1       the row's runs, "L<n>" light and "D<n>" dark, left to right
//   png_ink FILE grey X Y          the pixel's grey level, 0 black to 255 white
//   png_ink FILE colour RRGGBB X0 Y0 X1 Y1
//                                  the bounds of the pixels of about that colour (each
//                                  component within 40) inside the box, or "none"
// Coordinates are pixels, bounds inclusive.
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Image {
  int width = 0, height = 0;
  std::vector<unsigned char> grey;  // one byte a pixel
  std::vector<unsigned char> rgb;   // three bytes a pixel
  bool Near(int x, int y, unsigned long colour) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return false;
    const unsigned char* p = rgb.data() + 3 * (static_cast<size_t>(y) * width + x);
    for (int i = 0; i < 3; ++i) {
      const int want = static_cast<int>((colour >> (16 - 8 * i)) & 0xff);
      if (std::abs(p[i] - want) > 40) return false;
    }
    return true;
  }
  int Grey(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return -1;
    return grey[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
  }
  bool Dark(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return false;
    return grey[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] < 128;
  }
};

bool Read(const char* path, Image* out) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path)) return false;
  image.format = PNG_FORMAT_GRAY;
  out->width = static_cast<int>(image.width);
  out->height = static_cast<int>(image.height);
  out->grey.resize(PNG_IMAGE_SIZE(image));
  const bool ok = png_image_finish_read(&image, nullptr, out->grey.data(), 0, nullptr) != 0;
  png_image_free(&image);
  if (!ok) return false;
  png_image colour{};
  colour.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&colour, path)) return false;
  colour.format = PNG_FORMAT_RGB;
  out->rgb.resize(PNG_IMAGE_SIZE(colour));
  const bool read = png_image_finish_read(&colour, nullptr, out->rgb.data(), 0, nullptr) != 0;
  png_image_free(&colour);
  return read;
}

int Arg(char** argv, int i) { return std::atoi(argv[i]); }

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: png_ink FILE box|column|row|grey|colour ...\n");
    return 2;
  }
  Image img;
  if (!Read(argv[1], &img)) {
    std::fprintf(stderr, "png_ink: %s: not a readable PNG\n", argv[1]);
    return 1;
  }
  const std::string query = argv[2];
  const bool colourBox = query == "colour" && argc == 8;
  if ((query == "box" && argc == 7) || colourBox) {
    const int a = colourBox ? 4 : 3;
    const unsigned long colour = colourBox ? std::strtoul(argv[3], nullptr, 16) : 0;
    int x0 = img.width, y0 = img.height, x1 = -1, y1 = -1;
    for (int y = Arg(argv, a + 1); y <= Arg(argv, a + 3); ++y)
      for (int x = Arg(argv, a); x <= Arg(argv, a + 2); ++x)
        if (colourBox ? img.Near(x, y, colour) : img.Dark(x, y)) {
          if (x < x0) x0 = x;
          if (y < y0) y0 = y;
          if (x > x1) x1 = x;
          if (y > y1) y1 = y;
        }
    if (x1 < 0)
      std::printf("none\n");
    else
      std::printf("%d %d %d %d\n", x0, y0, x1, y1);
    return 0;
  }
  if (query == "column" && argc == 6) {
    int n = 0;
    for (int y = Arg(argv, 4); y <= Arg(argv, 5); ++y) n += img.Dark(Arg(argv, 3), y) ? 1 : 0;
    std::printf("%d\n", n);
    return 0;
  }
  if (query == "row" && argc == 6) {
    std::string runs;
    int x = Arg(argv, 4);
    const int end = Arg(argv, 5), y = Arg(argv, 3);
    while (x <= end) {
      const bool dark = img.Dark(x, y);
      int n = 0;
      while (x <= end && img.Dark(x, y) == dark) ++x, ++n;
      runs += (runs.empty() ? "" : " ") + std::string(dark ? "D" : "L") + std::to_string(n);
    }
    std::printf("%s\n", runs.c_str());
    return 0;
  }
  if (query == "grey" && argc == 5) {
    std::printf("%d\n", img.Grey(Arg(argv, 3), Arg(argv, 4)));
    return 0;
  }
  std::fprintf(stderr, "png_ink: unknown query\n");
  return 2;
}
