// LibreOffice decks (tests/libslideconv/fixtures/make_rendered_decks.py) converted by the slideconv
// front end and rendered by grpicture --render on the shared X server, page by page, checked at
// places taken from the decks' sources (centimetres from the slide's corner): the texts are drawn
// inside their boxes as their alignment says, the three faces differ, every fill paints its shape,
// a radial gradient is round, a slide shows its background and its master's objects, preset shapes
// draw their outlines, a shape turned by 270 degrees stands upright and the slices of an EMF pie
// reach its centre. The example deck of the README converts and renders the same way.
#include "../grpicture_fixture.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "../../../support/x11_fixture.h"

namespace slideconv {
namespace {

using testing::GrpictureTest;
using testing::pngPixels;

constexpr int kDpi = 60;

int px(double cm) { return static_cast<int>(cm / 2.54 * kDpi + 0.5); }

struct Box {
  double x, y, w, h;  // centimetres
};

// One rendered page: RGBA pixels, transparent where nothing was painted.
struct Page {
  std::vector<std::uint8_t> pixels;
  int width = 0, height = 0;

  struct Rgba {
    int r, g, b, a;
  };
  Rgba at(int x, int y) const {
    const std::uint8_t* c = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
    return {c[0], c[1], c[2], c[3]};
  }
  bool dark(int x, int y) const {
    const Rgba c = at(x, y);
    return c.a != 0 && c.r + c.g + c.b < 3 * 100;
  }
  // The dark pixels inside a box shrunk by `inset` pixels (the shape's outline left out):
  // their count and bounding box.
  struct Ink {
    int count = 0, x1 = 1 << 30, y1 = 1 << 30, x2 = -1, y2 = -1;
    std::vector<int> rows;  // dark pixels a row
  };
  Ink ink(const Box& b, int inset = 4) const {
    Ink k;
    const int x1 = px(b.x) + inset, y1 = px(b.y) + inset;
    const int x2 = px(b.x + b.w) - inset, y2 = px(b.y + b.h) - inset;
    k.rows.assign(static_cast<std::size_t>(std::max(y2 - y1, 0)), 0);
    for (int y = y1; y < y2; ++y)
      for (int x = x1; x < x2; ++x)
        if (dark(x, y)) {
          ++k.count;
          ++k.rows[static_cast<std::size_t>(y - y1)];
          k.x1 = std::min(k.x1, x), k.y1 = std::min(k.y1, y);
          k.x2 = std::max(k.x2, x), k.y2 = std::max(k.y2, y);
        }
    return k;
  }
};

class GrpictureDecks : public GrpictureTest {
 protected:
  void SetUp() override {
    GrpictureTest::SetUp();
#ifndef SLIDECONV_TOOL
    GTEST_SKIP() << "no slideconv front end in this build";
#endif
    display_ = gwtest::OpenFixtureDisplay();  // DISPLAY names the fixture's server from now on
    ASSERT_NE(display_, nullptr);
  }
  void TearDown() override {
    if (display_ != nullptr) XCloseDisplay(display_);
    GrpictureTest::TearDown();
  }

  // Converts the deck and renders it: the pages, or none when a step failed.
  std::vector<Page> Render(const std::string& deck, int pages) {
    const std::string name = deck.substr(deck.rfind('/') + 1);
    const std::string gr = out(name + ".gr"), png = out(name + ".png");
    std::string said;
#ifdef SLIDECONV_TOOL
    if (spawn({SLIDECONV_TOOL, deck, gr}, &said) != 0) {
      ADD_FAILURE() << said;
      return {};
    }
#endif
    if (run({"--render", std::to_string(kDpi), gr, png}, &said) != 0) {
      ADD_FAILURE() << said;
      return {};
    }
    std::vector<Page> rendered;
    for (int n = 1; n <= pages; ++n) {
      const std::string file = n == 1 ? png : out(name + "-" + std::to_string(n) + ".png");
      Page p;
      p.pixels = pngPixels(file, &p.width);
      EXPECT_FALSE(p.pixels.empty()) << file;
      if (p.pixels.empty()) return {};
      p.height = static_cast<int>(p.pixels.size() / 4 / p.width);
      rendered.push_back(std::move(p));
      if (n == 1) std::rename(file.c_str(), gwtest::ShotPath("deck_" + name).c_str());
    }
    return rendered;
  }
  static std::string Fixture(const std::string& deck) {
    return GW_SOURCE_DIR "/tests/libslideconv/fixtures/" + deck;
  }

  Display* display_ = nullptr;
};

TEST_F(GrpictureDecks, TextsAreDrawnInsideTheirBoxesAsTheirAlignmentSays) {
  const std::vector<Page> pages = Render(Fixture("placed.ppt"), 3);
  ASSERT_EQ(pages.size(), 3u);
  // A whole page: 28 x 21 cm.
  EXPECT_NEAR(pages[0].width, px(28), 2);
  EXPECT_NEAR(pages[0].height, px(21), 2);
  enum Across { kLeft, kCentre, kRight };
  const struct {
    int page;
    Box box;
    Across across;
    const char* what;
  } texts[] = {
      {0, {2, 4, 24, 3}, kCentre, "centred title"}, {0, {2, 9, 24, 4}, kCentre, "subtitle"},
      {1, {2, 1, 24, 3}, kRight, "right title"},    {2, {2, 1, 24, 3}, kLeft, "left title"},
      {2, {2, 6, 10, 4}, kCentre, "rounded box"},   {2, {14, 6, 10, 2}, kLeft, "free text"},
      {2, {2, 12, 10, 4}, kRight, "right box"},
  };
  for (const auto& t : texts) {
    SCOPED_TRACE(t.what);
    const Page::Ink k = pages[t.page].ink(t.box);
    ASSERT_GT(k.count, 20);  // words were drawn
    const int left = px(t.box.x), right = px(t.box.x + t.box.w);
    switch (t.across) {
      case kLeft:
        EXPECT_LT(k.x1 - left, px(1.0));  // the box's margin and the outline's inset
        break;
      case kCentre:
        EXPECT_NEAR((k.x1 + k.x2) / 2, (left + right) / 2, px(0.3));
        break;
      case kRight:
        EXPECT_LT(right - k.x2, px(1.0));
        break;
    }
  }
  // The ellipse's words in its middle, between the outline's sides.
  const Page::Ink middle = pages[2].ink({16, 13, 6, 2}, 0);
  EXPECT_GT(middle.count, 20);
  EXPECT_NEAR((middle.x1 + middle.x2) / 2, px(19), px(0.3));
  // The bulleted body: four lines, each a band of rows of its own.
  const Page::Ink body = pages[1].ink({2, 5, 24, 13});
  int bands = 0;
  for (std::size_t i = 0; i < body.rows.size(); ++i)
    bands += body.rows[i] > 0 && (i == 0 || body.rows[i - 1] == 0);
  EXPECT_EQ(bands, 4);
}

TEST_F(GrpictureDecks, TheSansSerifAndFixedFacesDiffer) {
  const std::vector<Page> pages = Render(Fixture("faces.ppt"), 1);
  ASSERT_EQ(pages.size(), 1u);
  // The same words in each face, on lines at 5, 9 and 13 cm: widths far enough apart.
  std::vector<int> widths;
  for (double y : {5.0, 9.0, 13.0}) {
    const Page::Ink k = pages[0].ink({2, y, 24, 2.5}, 0);
    ASSERT_GT(k.count, 100) << y;
    widths.push_back(k.x2 - k.x1);
  }
  const auto apart = [](int a, int b) { return std::abs(a - b) > std::max(a, b) / 20; };
  EXPECT_TRUE(apart(widths[0], widths[1])) << widths[0] << " " << widths[1];
  EXPECT_TRUE(apart(widths[1], widths[2])) << widths[1] << " " << widths[2];
  EXPECT_TRUE(apart(widths[0], widths[2])) << widths[0] << " " << widths[2];
  EXPECT_GT(widths[2], widths[0]);  // the fixed face is the widest
}

TEST_F(GrpictureDecks, EveryFillPaintsItsShape) {
  const std::vector<Page> pages = Render(Fixture("fills.ppt"), 2);
  ASSERT_EQ(pages.size(), 2u);
  const Page& p = pages[0];
  const auto painted = [&](double x, double y) {
    const Page::Rgba c = p.at(px(x), px(y));
    return c.a != 0 && !(c.r == 255 && c.g == 255 && c.b == 255);
  };
  // The radial gradient in the 5 x 4 cm ellipse at 6, 5 is round: at 1.2 cm from the centre it
  // has one colour across and down.
  const Page::Rgba across = p.at(px(8.5 + 1.2), px(7)), down = p.at(px(8.5), px(7 + 1.2));
  EXPECT_NEAR(across.g, down.g, 12);
  EXPECT_NEAR(across.r, down.r, 12);
  EXPECT_GT(p.at(px(8.5), px(7)).r, p.at(px(8.5), px(7)).g + 100);  // red at the centre
  const struct {
    double x, y;
    const char* what;
  } fills[] = {{3.5, 13, "pattern"},  {10.5, 13, "tiled picture"}, {17.5, 13, "picture ellipse"},
               {8.5, 7, "radial"},    {14.5, 7, "ellipsoid"},      {20, 7, "square"},
               {25, 7, "rectangular"}};
  for (const auto& f : fills) EXPECT_TRUE(painted(f.x, f.y)) << f.what;
  // The 8 x 8 pattern alternates its navy and yellow squares.
  std::set<int> squares;
  for (int x = px(2); x < px(5); ++x) {
    const Page::Rgba c = p.at(x, px(13));
    squares.insert(c.r << 16 | c.g << 8 | c.b);
  }
  EXPECT_EQ(squares, (std::set<int>{0x000080, 0xffff00}));
  // The tiled picture shows its picture's colours, more than one.
  std::set<int> colours;
  for (int x = px(8); x < px(13); x += 3) {
    const Page::Rgba c = p.at(x, px(13));
    colours.insert(c.r << 16 | c.g << 8 | c.b);
  }
  EXPECT_GT(colours.size(), 3u);
  // The half-transparent rectangle lets the blue one under it show through.
  int blue = 0, other = 0;
  for (int y = px(12.7); y < px(13.8); ++y)
    for (int x = px(22.7); x < px(24.8); ++x) {
      const Page::Rgba c = p.at(x, y);
      (c.b > 150 && c.r < 100 ? blue : other) += 1;
    }
  EXPECT_GT(blue, 10);
  EXPECT_GT(other, 10);
  // The second slide over its own background, under its master's band, logo and footer text.
  const Page& own = pages[1];
  const auto near = [](Page::Rgba c, int r, int g, int b) {
    return c.a != 0 && std::abs(c.r - r) < 12 && std::abs(c.g - g) < 12 && std::abs(c.b - b) < 12;
  };
  EXPECT_TRUE(near(own.at(px(14), px(12)), 0xff, 0xee, 0xcc)) << "background";
  EXPECT_TRUE(near(own.at(px(20), px(20.5)), 0x33, 0x66, 0x33)) << "band";
  EXPECT_TRUE(near(own.at(px(26), px(1.5)), 0xff, 0xd7, 0x00)) << "logo";
  EXPECT_TRUE(near(own.at(px(25.3), px(0.7)), 0x00, 0x00, 0x80)) << "logo";
  int black = 0;
  for (int y = px(19.3); y < px(20.7); ++y)
    for (int x = px(1); x < px(13); ++x) black += near(own.at(x, y), 0, 0, 0);
  EXPECT_GT(black, 20) << "footer text";
  EXPECT_TRUE(near(p.at(px(14), px(17)), 255, 255, 255)) << "the first slide's white";
}

TEST_F(GrpictureDecks, TurnedShapesStandAndPieSlicesReachTheCentre) {
  const std::vector<Page> pages = Render(Fixture("figures.ppt"), 2);
  ASSERT_EQ(pages.size(), 2u);
  const Page& p = pages[0];
  // Each preset shape draws its outline: the corners of its frame keep the page's white, its
  // middle is blue.
  const auto blue = [&](double x, double y) {
    const Page::Rgba c = p.at(px(x), px(y));
    return c.a != 0 && c.b > 150 && c.r < 100;
  };
  const struct {
    Box box;
    const char* what;
  } presets[] = {{{1, 5, 4, 3}, "triangle"},     {{6, 5, 4, 3}, "diamond"},
                 {{11, 5, 4, 3}, "hexagon"},     {{16, 5, 4, 3}, "star"},
                 {{1, 10, 5, 3}, "right arrow"}, {{7, 10, 5, 3}, "rounded rectangle"}};
  for (const auto& s : presets) {
    const Box& b = s.box;
    EXPECT_TRUE(blue(b.x + b.w / 2, b.y + b.h * 0.6)) << s.what;
    EXPECT_FALSE(blue(b.x + 0.1, b.y + 0.1)) << s.what;
    EXPECT_FALSE(blue(b.x + b.w - 0.1, b.y + 0.1)) << s.what;
  }
  // The orange arrow, 6 x 2 cm before its 270-degree turn: upright on the page.
  int x1 = p.width, y1 = p.height, x2 = -1, y2 = -1;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      const Page::Rgba c = p.at(x, y);
      if (c.a != 0 && c.r > 180 && c.g > 70 && c.g < 140 && c.b < 60)
        x1 = std::min(x1, x), y1 = std::min(y1, y), x2 = std::max(x2, x), y2 = std::max(y2, y);
    }
  ASSERT_GE(x2, x1);
  EXPECT_GT(y2 - y1, 2 * (x2 - x1));
  EXPECT_NEAR(y2 - y1, px(6), px(0.3));
  // Near the centre of each slice's angle the slice's own colour, not the page: the EMF pie of
  // 6 cm at 18, 10 (red up, green lower left, blue lower right) and LibreOffice's pie chart.
  const auto colourAt = [](const Page& page, double cx, double cy, double r, double degrees) {
    const double a = degrees * 3.14159265358979 / 180;
    return page.at(px(cx + r * std::cos(a)), px(cy - r * std::sin(a)));
  };
  const Page::Rgba up = colourAt(p, 21, 13, 0.6, 90), left = colourAt(p, 21, 13, 0.6, 234),
                   right = colourAt(p, 21, 13, 0.6, 324);
  EXPECT_GT(up.r, 200);
  EXPECT_LT(up.g + up.b, 100);
  EXPECT_GT(left.g, 200);
  EXPECT_LT(left.r + left.b, 100);
  EXPECT_GT(right.b, 200);
  EXPECT_LT(right.r + right.g, 100);
  for (double degrees : {180.0, 300.0, 30.0}) {
    const Page::Rgba c = colourAt(pages[1], 13, 10.5, 0.8, degrees);
    EXPECT_TRUE(c.a != 0 && c.r + c.g + c.b < 3 * 230) << degrees;
  }
}

// A chart placeholder's chart is not drawn, and a page with no room inside its margins (this deck
// has a slide size of 0) has nothing to draw: both are said, and the rendering fails.
TEST_F(GrpictureDecks, AChartPageWithoutRoomSaysWhy) {
  const std::string gr = out("chart97.gr");
  std::string said;
#ifdef SLIDECONV_TOOL
  ASSERT_EQ(spawn({SLIDECONV_TOOL, Fixture("chart97.ppt"), gr}, &said), 0) << said;
#endif
  EXPECT_EQ(run({"--render", std::to_string(kDpi), gr, out("chart97.png")}, &said), 1);
  EXPECT_NE(said.find("page 1: its chart is left out (the rasteriser draws no charts)"),
            std::string::npos)
      << said;
  EXPECT_NE(said.find("page 1: nothing to draw inside the page (0 x 0 thousandths of an inch"),
            std::string::npos)
      << said;
}

TEST_F(GrpictureDecks, TheExampleDeckConvertsAndRenders) {
  const std::vector<Page> pages = Render(GW_SOURCE_DIR "/examples/slides.ppt", 2);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_GT(pages[0].ink({2, 4, 24, 3}).count, 20);   // its title
  EXPECT_GT(pages[1].ink({2, 5, 14, 13}).count, 20);  // its bullets
  EXPECT_GT(pages[1].ink({17, 7, 8, 4}).count, 10);   // the figure in its box
}

}  // namespace
}  // namespace slideconv
