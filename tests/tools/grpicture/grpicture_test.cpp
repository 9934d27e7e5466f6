// The picture front end end to end: metafiles onto a page and into graphics text files that
// grRead reads back (LibreOffice's drawings at their size, their texts laid out where they stand),
// pictures through the text file and out again, the page rendered without a display, and the
// result codes of failures.
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "grpicture_fixture.h"

namespace slideconv {
namespace {

using testing::GrpictureTest;
using testing::pngPixels;

std::string fixture(const std::string& name) {
  return std::string(GW_SOURCE_DIR) + "/tests/libslideconv/pictures/fixtures/" + name;
}

// A graphics text file read back; the members of its first page's first group.
struct ReadBack : testing::ModelDoc {
  explicit ReadBack(const std::string& path) {
    std::snprintf(rec->path_buf, sizeof rec->path_buf, "%s", path.c_str());
    rec->path = rec->path_buf;
    result = grRead(ge, rec, nullptr, 0);
  }
  const GEgroup* group() const {
    if (ge->page_count < 1) return nullptr;
    const GEgroup* page = groupData(&ge->pages[0].root);
    return page && page->count == 1 ? groupData(page->members[0]) : nullptr;
  }

  int result;
};

TEST_F(GrpictureTest, MetafilesBecomeGroupsThatReadBack) {
  for (const char* drawing : {"drawing.wmf", "drawing.emf"}) {
    SCOPED_TRACE(drawing);
    const std::string gr = out(std::string(drawing) + ".gr");
    ASSERT_EQ(run({fixture(drawing), gr}), 0);
    ReadBack back(gr);
    ASSERT_EQ(back.result, 0);
    ASSERT_NE(back.group(), nullptr);
    // The rectangle, ellipse, line, triangle and text with their outlines and frames.
    EXPECT_GE(back.group()->count, 5);
    int text = 0;
    for (int i = 0; i < back.group()->count; ++i)
      text += back.group()->members[i]->kind == ThingKind::TEXTBOX;
    EXPECT_EQ(text, 1);
  }
}

// A page of 10 cm x 6 cm from LibreOffice, as EMF and as WMF, read onto the corner of a letter page
// (7.5 x 10 inches inside its margins): rendered at 96 dpi the page is 720 x 960 pixels with the
// red 3 cm x 2 cm rectangle's corner at 1 cm, 1 cm, pixel (38, 38).
TEST_F(GrpictureTest, LibreOfficeDrawingsRenderAtTheirSize) {
  for (const char* drawing : {"page.emf", "page.wmf"}) {
    SCOPED_TRACE(drawing);
    const std::string gr = out(std::string(drawing) + ".gr");
    const std::string png = out(std::string(drawing) + ".png");
    ASSERT_EQ(run({fixture(drawing), gr}), 0);
    std::string said;
    ASSERT_EQ(run({"--render", "96", gr, png}, &said), 0) << said;
    int width = 0;
    const std::vector<std::uint8_t> px = pngPixels(png, &width);
    ASSERT_FALSE(px.empty());
    const int height = static_cast<int>(px.size() / 4 / width);
    EXPECT_NEAR(width, 720, 1);
    EXPECT_NEAR(height, 960, 1);
    int left = width, top = height, right = -1, bottom = -1;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        const std::uint8_t* c = &px[(static_cast<std::size_t>(y) * width + x) * 4];
        if (c[0] != 255 || c[1] != 0 || c[2] != 0 || c[3] != 255) continue;
        left = std::min(left, x), top = std::min(top, y);
        right = std::max(right, x), bottom = std::max(bottom, y);
      }
    EXPECT_NEAR(left, 38, 2);
    EXPECT_NEAR(top, 38, 2);
    EXPECT_NEAR(right - left + 1, 113, 2);
    EXPECT_NEAR(bottom - top + 1, 76, 2);
  }
}

// A text frame at 1 cm, 3.5 cm of a LibreOffice WMF: read into the text file, its text box is laid
// out where the record's reference point is (1.25 cm, and the baseline at 4.20 cm, as LibreOffice
// wrote it), not at the page's corner.
TEST_F(GrpictureTest, AMetafileTextIsLaidOutWhereItStands) {
  const std::string gr = out("text_at.gr");
  ASSERT_EQ(run({fixture("text_at.wmf"), gr}), 0);
  std::ifstream in(gr);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // The text box as written: its corner, the offset of its reference point and its outline.
  const std::regex box(R"(\.TXT AT \((-?\d+),(-?\d+)\)\n(?:.*\n)*? *TXTXYOFF <(-?\d+) (-?\d+)>\n)"
                       R"( *T_PNTS \(0,-?\d+\)\(0,0\)\((\d+),0\))");
  std::smatch m;
  ASSERT_TRUE(std::regex_search(text, m, box)) << text;
  const int x = std::stoi(m[1]), y = std::stoi(m[2]);
  const int dx = std::stoi(m[3]), dy = std::stoi(m[4]), width = std::stoi(m[5]);
  EXPECT_GT(width, 500);         // the frame holds the laid-out text
  EXPECT_NEAR(x + dx, 492, 2);   // 1.25 cm
  EXPECT_NEAR(y + dy, 1654, 2);  // the baseline, 4.20 cm
}

std::vector<std::uint8_t> bytesOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Reference pixels in that form: RGB opaque, RGBA with alpha 0 or 255, or grey of one bit, whose
// white pixels the writer leaves clear.
std::vector<std::uint8_t> opaque(const std::vector<std::uint8_t>& rgb) {
  std::vector<std::uint8_t> out;
  for (std::size_t i = 0; i + 2 < rgb.size(); i += 3)
    out.insert(out.end(), {rgb[i], rgb[i + 1], rgb[i + 2], 255});
  return out;
}
std::vector<std::uint8_t> cleared(std::vector<std::uint8_t> rgba) {
  for (std::size_t i = 0; i + 3 < rgba.size(); i += 4)
    if (rgba[i + 3] == 0) rgba[i] = rgba[i + 1] = rgba[i + 2] = 0;
  return rgba;
}
std::vector<std::uint8_t> bitsOf(const std::vector<std::uint8_t>& grey) {
  std::vector<std::uint8_t> out;
  for (std::uint8_t g : grey) out.insert(out.end(), {0, 0, 0, std::uint8_t(g ? 0 : 255)});
  return out;
}

TEST_F(GrpictureTest, PicturesGoThroughTheTextFileAndBackOut) {
  struct Case {
    const char* picture;
    std::vector<std::uint8_t> pixels;
  };
  const Case cases[] = {
      {"rgb.png", opaque(bytesOf(fixture("rgb.raw")))},
      {"palette.png", cleared(bytesOf(fixture("palette.png.rgba")))},
      {"grey1.png", bitsOf(bytesOf(fixture("grey1.png.gray")))},
      {"pal8.bmp", opaque(bytesOf(fixture("pal8.bmp.rgb")))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.picture);
    const std::string gr = out(std::string(c.picture) + ".gr");
    const std::string png = out(std::string(c.picture) + ".out.png");
    ASSERT_EQ(run({fixture(c.picture), gr}), 0);
    std::string said;
    ASSERT_EQ(run({"--png", gr, png}, &said), 0) << said;
    EXPECT_EQ(spawn({"pngcheck", "-q", png}, &said), 0) << said;
    EXPECT_EQ(pngPixels(png), c.pixels);
  }
  // An 8-bit image out as JPEG: a whole file of the image's size.
  const std::string gr = out("palette.gr");
  const std::string jpg = out("palette.jpg");
  ASSERT_EQ(run({fixture("palette.png"), gr}), 0);
  ASSERT_EQ(run({"--jpeg", "90", gr, jpg}), 0);
  const std::vector<std::uint8_t> written = bytesOf(jpg);
  ASSERT_GT(written.size(), 4u);
  EXPECT_EQ(written[0], 0xFF);
  EXPECT_EQ(written[1], 0xD8);
  EXPECT_EQ(written[written.size() - 2], 0xFF);
  EXPECT_EQ(written.back(), 0xD9);
  // A 24-bit image is refused by the JPEG writer.
  const std::string gr24 = out("rgb.gr");
  ASSERT_EQ(run({fixture("rgb.png"), gr24}), 0);
  std::string said;
  EXPECT_EQ(run({"--jpeg", "90", gr24, out("rgb.jpg")}, &said), 1);
  EXPECT_NE(said.find("error"), std::string::npos) << said;
}

TEST_F(GrpictureTest, FailuresPrintTheirCode) {
  std::string said;
  // Cut inside its pixels: the PNG reader's 25608.
  std::vector<char> png;
  {
    std::ifstream in(fixture("rgb.png"), std::ios::binary);
    png.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  const std::string cut = out("cut.png");
  {
    std::ofstream f(cut, std::ios::binary);
    f.write(png.data(), std::streamsize(png.size() - 40));
  }
  EXPECT_EQ(run({cut, out("cut.gr")}, &said), 1);
  EXPECT_NE(said.find("error 25608"), std::string::npos) << said;
  EXPECT_EQ(run({fixture("wmf_size2.wmf"), out("size2.gr")}, &said), 1);
  EXPECT_NE(said.find("error 25666"), std::string::npos) << said;
  EXPECT_EQ(run({fixture("make_pictures.py"), out("none.gr")}, &said), 1);
  EXPECT_EQ(run({"--png", fixture("nonexistent.gr"), out("none.png")}, &said), 1);
  EXPECT_EQ(run({"--jpeg", "101", fixture("drawing.wmf"), out("none.jpg")}), 2);
  EXPECT_EQ(run({"just-one"}), 2);
}

TEST_F(GrpictureTest, RenderDrawsThePageIntoAPngWithoutADisplay) {
  const std::string gr = out("page.gr"), png = out("page.png");
  testing::writeRenderPage(gr);
  // No display: the text box is laid out and keeps its place on the page, without glyphs.
  const char* display = std::getenv("DISPLAY");
  const std::string kept = display ? display : "";
  unsetenv("DISPLAY");
  std::string said;
  const int rendered = run({"--render", "100", gr, png}, &said);
  if (display) setenv("DISPLAY", kept.c_str(), 1);
  ASSERT_EQ(rendered, 0) << said;
  EXPECT_NE(said.find("The connection is required for font access."), std::string::npos) << said;
  int width = 0;
  const std::vector<std::uint8_t> px = pngPixels(png, &width);
  ASSERT_FALSE(px.empty());
  const int height = static_cast<int>(px.size() / 4 / width);
  // Pixels of the page at 100 dpi (ten mils each); the bitmap is the whole page, from its corner
  // (0, 0), though the drawing starts at (1000, 1000) mils.
  EXPECT_NEAR(width, 1000, 1);
  const auto at = [&](int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
    return std::vector<int>{px[i], px[i + 1], px[i + 2], px[i + 3]};
  };
  EXPECT_EQ(at(200, 150), (std::vector<int>{255, 0, 0, 255}));  // inside the rectangle
  EXPECT_EQ(at(350, 150), (std::vector<int>{0, 0, 0, 0}));      // outside every shape
  EXPECT_EQ(at(500, 200), (std::vector<int>{255, 0, 0, 255}));  // the gradient's centre
  EXPECT_EQ(at(400, 100), (std::vector<int>{0, 0, 255, 255}));  // and its corner
  // Dashes of 8 and 4 pixels along the line's pixels x + y, with a brush of 2.
  EXPECT_EQ(at(154, 500), (std::vector<int>{0, 0, 0, 255}));
  EXPECT_EQ(at(157, 500)[3], 0);
  EXPECT_EQ(at(161, 500), (std::vector<int>{0, 0, 0, 255}));
  // The text box, measured as the file is read, reaches below its baseline (page row 600) with
  // the descenders; none of it is painted.
  EXPECT_NEAR(height, 750, 1);
  EXPECT_EQ(at(50, 50), (std::vector<int>{0, 0, 0, 0}));  // the page's corner, left blank
  for (int y = 520; y < height; ++y)
    for (int x = 0; x < width; ++x)
      ASSERT_EQ(px[(static_cast<std::size_t>(y) * width + x) * 4 + 3], 0) << x << "," << y;
  EXPECT_EQ(run({"--render", "0", gr, png}), 2);
}

}  // namespace
}  // namespace slideconv
