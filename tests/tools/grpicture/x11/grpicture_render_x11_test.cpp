// The page rendered end to end on the shared X server: grpicture --render at 300 dpi draws the
// shapes and the text box's glyphs, and the same file rendered at depth 1 sets exactly the bits of
// the pixels the 24-bit rendering paints; a metafile's text read by grpicture sits on its
// baseline.
#include "../grpicture_fixture.h"

#include <algorithm>

#include "../../../support/x11_fixture.h"

#include <X11/Xlib.h>

#include "../../../libslideconv/pictures/raster_fixture.h"
#include "graphics/extents.h"
#include "pictures/font_access.h"

namespace slideconv {
namespace {

using testing::GrpictureTest;
using testing::pngPixels;
using testing::RasterDoc;
using testing::Rgb;

constexpr int kDpi = 300;

// Pixel of a mil coordinate at 300 dpi: in grpicture's bitmap of the whole page, which starts at
// (0, 0), and in the rasteriser's own, which starts at the drawing's top left, (1000, 1000).
int px(int mils) { return static_cast<int>(kDpi * mils / 1000.0 + 0.5); }
int drawingPx(int mils) { return px(mils - 1000); }

// The render page read back, rendered in-process at 300 dpi and a depth, with fonts on the
// fixture's display.
struct Rendered : testing::ModelDoc {
  Rendered(const std::string& gr, int depth) {
    std::snprintf(rec->path_buf, sizeof rec->path_buf, "%s", gr.c_str());
    rec->path = rec->path_buf;
    result = grRead(ge, rec, nullptr, 0);
    if (result != 0) return;
    ge->current_page = 0;
    rec->res_x = rec->res_y = kDpi;
    rec->image_depth = depth;
    rec->lang_dir = GW_BINARY_DIR "/install/eng";
    const std::string name = gwtest::FixtureDisplayName();
    rec->display_name = name.c_str();
    result = cvtInitFonts(rec);
    if (result == 0) result = digitizeDrawing(ge, rec);
    cvt_close_font_cache(ge, rec);
  }
  // The image the rendering leaves, the paint list's last member.
  const GEimage* rendered() {
    const GEgroup* g = paintList();
    if (g == nullptr || g->count == 0) return nullptr;
    const Thing* t = g->members[g->count - 1];
    return t->kind == ThingKind::IMAGE ? imageData(t) : nullptr;
  }
  int result = 0;
};

class GrpictureRender : public GrpictureTest {
 protected:
  void SetUp() override {
    GrpictureTest::SetUp();
    display_ = gwtest::OpenFixtureDisplay();  // DISPLAY names the fixture's server from now on
    ASSERT_NE(display_, nullptr);
    static char install[] = GW_BINARY_DIR "/install";
    saved_ = DezoMorvexDir;
    DezoMorvexDir = install;
  }
  void TearDown() override {
    DezoMorvexDir = saved_;
    if (display_ != nullptr) XCloseDisplay(display_);
    GrpictureTest::TearDown();
  }
  Display* display_ = nullptr;
  char* saved_ = nullptr;
};

TEST_F(GrpictureRender, TheTextBoxDrawsGlyphsInItsColourInsideTheBoxOnly) {
  const std::string gr = out("page.gr"), png = out("page.png");
  testing::writeRenderPage(gr);
  std::string said;
  ASSERT_EQ(run({"--render", std::to_string(kDpi), gr, png}, &said), 0) << said;
  int width = 0;
  const std::vector<std::uint8_t> pixels = pngPixels(png, &width);
  ASSERT_FALSE(pixels.empty());
  const int height = static_cast<int>(pixels.size() / 4 / width);
  const auto at = [&](int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
    return std::vector<int>{pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
  };
  EXPECT_EQ(at(px(2000), px(1500)), (std::vector<int>{255, 0, 0, 255}));  // the rectangle
  EXPECT_EQ(at(px(3500), px(1500)), (std::vector<int>{0, 0, 0, 0}));      // outside every shape
  EXPECT_EQ(at(px(5000), px(2000)), (std::vector<int>{255, 0, 0, 255}));  // the gradient's centre
  EXPECT_EQ(at(px(4000), px(1000)), (std::vector<int>{0, 0, 255, 255}));  // and its corner

  // The box where the text runtime lays it out, with a pixel of slack for rounding.
  Rendered back(gr, 24);
  ASSERT_EQ(back.result, 0);
  Thing* box = nullptr;
  const GEgroup* page = groupData(&back.ge->pages[0].root);
  for (int i = 0; page && i < page->count; ++i)
    if (page->members[i]->kind == ThingKind::TEXTBOX) box = page->members[i];
  ASSERT_NE(box, nullptr);
  calcExtents(back.ge, box);
  const int x1 = px(box->ebounds.x1) - 1, x2 = px(box->ebounds.x2) + 1;
  const int y1 = px(box->ebounds.y1) - 1, y2 = px(box->ebounds.y2) + 1;
  ASSERT_LE(px(box->ebounds.y2), height);  // the bitmap holds the whole box
  int glyphs = 0;
  for (int y = px(5200); y < height; ++y)  // below the dashed line and its arrow head
    for (int x = 0; x < width; ++x) {
      const std::vector<int> c = at(x, y);
      if (c[3] == 0) continue;
      const bool inside = x >= x1 && x <= x2 && y >= y1 && y <= y2;
      ASSERT_TRUE(inside) << x << "," << y;
      ASSERT_EQ(c, (std::vector<int>{0, 255, 0, 255})) << x << "," << y;
      ++glyphs;
    }
  EXPECT_GT(glyphs, 100);
  const std::string shot = gwtest::ShotPath("grpicture_render_300");
  std::rename(png.c_str(), shot.c_str());
}

TEST_F(GrpictureRender, ADepthOneRenderingSetsTheBitsOfThePaintedPixels) {
  const std::string gr = out("page.gr");
  testing::writeRenderPage(gr);
  Rendered colour(gr, 24), mono(gr, 1);
  ASSERT_EQ(colour.result, 0);
  ASSERT_EQ(mono.result, 0);
  const GEimage* c = colour.rendered();
  const GEimage* m = mono.rendered();
  ASSERT_TRUE(c && m);
  ASSERT_EQ(m->depth, 1);
  ASSERT_EQ(c->width, m->width);
  ASSERT_EQ(c->rows, m->rows);
  int set = 0, text = 0;
  for (int y = 0; y < c->rows; ++y)
    for (int x = 0; x < c->width; ++x) {
      const bool painted = !(RasterDoc::at(c, x, y) == Rgb{255, 255, 255});
      ASSERT_EQ(RasterDoc::bit(m, x, y), painted) << x << "," << y;
      set += painted;
      text += painted && y > drawingPx(5200);
    }
  EXPECT_GT(set, 0);
  EXPECT_GT(text, 100);  // the glyphs are among them
}

TEST_F(GrpictureRender, AMetafileTextSitsOnItsBaseline) {
  // text_at.wmf: LibreOffice's 18-point "Baseline Hx" (no descenders) of a frame at 1 cm, 3.5 cm,
  // its baseline at 4.20 cm of the 10 cm x 6 cm page: pixel row 158.8 at 96 dpi.
  const std::string gr = out("text_at.gr"), png = out("text_at.png");
  std::string said;
  ASSERT_EQ(
      run({std::string(GW_SOURCE_DIR) + "/tests/libslideconv/pictures/fixtures/text_at.wmf", gr},
          &said),
      0)
      << said;
  ASSERT_EQ(run({"--render", "96", gr, png}, &said), 0) << said;
  int width = 0;
  const std::vector<std::uint8_t> pixels = pngPixels(png, &width);
  ASSERT_FALSE(pixels.empty());
  const int height = static_cast<int>(pixels.size() / 4 / width);
  int top = height, bottom = -1, dark = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const std::uint8_t* c = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
      if (c[3] == 0 || c[0] + c[1] + c[2] > 3 * 128) continue;
      top = std::min(top, y), bottom = std::max(bottom, y);
      ++dark;
    }
  EXPECT_GT(dark, 100);
  EXPECT_NEAR(bottom + 1, 4.2 / 2.54 * 96, 1.0);  // the glyphs stand on the baseline
  EXPECT_GT(top, 3.5 / 2.54 * 96);                // below the frame's top
  const std::string shot = gwtest::ShotPath("grpicture_metafile_text_96");
  std::rename(png.c_str(), shot.c_str());
}

}  // namespace
}  // namespace slideconv
