// Cell text lands in its own cell at every screen resolution and zoom: the
// sheet measures in mils at the display's resolution and the text object
// draws at the same one. On the fixture's 100-dpi and 75-dpi servers, at
// zoom 75, 100 and 150, a label's ink lies in its cell and a wrapped cell's
// lines lie in its box, with the cells around them left blank.
#include "paint_fixture.h"

#include <string>

#include "display/row_col_sizes.h"
#include "host/x11.h"
#include "interaction/zoom_switch.h"
#include "model/attr_pool.h"

namespace gridwork {
namespace {

struct Case {
  int dpi;
  int zoom;
};

class TextPlaceTest : public testing::PaintTest, public ::testing::WithParamInterface<Case> {
 protected:
  int Dpi() const override { return GetParam().dpi; }
};

TEST_P(TextPlaceTest, LabelAndWrappedTextLieInTheirOwnCells) {
  // The host opens one display for the process: a case of the other server
  // needs a process of its own, as ctest gives every test.
  if (gwtest::FixtureDisplayName(Dpi()) != DisplayString(Dpy))
    GTEST_SKIP() << "the host's display is not the " << Dpi() << "-dpi server";
  const int resolution = (DisplayHeight(Dpy, DefaultScreen(Dpy)) * 254 +
                          DisplayHeightMM(Dpy, DefaultScreen(Dpy)) * 5) /
                         (DisplayHeightMM(Dpy, DefaultScreen(Dpy)) * 10);
  ASSERT_EQ(resolution, Dpi());

  Text(0, 0, "Item");
  const uint32_t id = Text(2, 3, "alpha beta gamma delta epsilon zeta eta theta");
  ssSetCellAlign(ctx(), At(id), 0, 0, 1);
  SetRowHeight(ctx(), 3, 3, 0, 60);
  g()->zoom = GetParam().zoom;
  ssModifyDisplayForZoom(ctx(), 1);
  Pass();
  const std::string name =
      "text_place_" + std::to_string(Dpi()) + "dpi_zoom" + std::to_string(GetParam().zoom);
  const gwtest::Shot shot = Shot(name);

  // "Item" in A1 and nowhere around it.
  EXPECT_GT(BoxInk(shot, 0, 0), 15);
  EXPECT_EQ(BoxInk(shot, 1, 0), 0);
  EXPECT_EQ(BoxInk(shot, 1, 1), 0);
  // The wrapped lines fill C4 from its top; the eight cells around it stay
  // blank, so a text drawn at another scale than its box would show.
  const int top = Ink(shot, X(2), Y(3), W(2), H(3) / 3);
  const int middle = Ink(shot, X(2), Y(3) + H(3) / 3, W(2), H(3) / 3);
  EXPECT_GT(top, 20);
  EXPECT_GT(middle, 20);
  for (int r = 2; r <= 4; ++r) {
    for (int c = 1; c <= 3; ++c) {
      if (r == 3 && c == 2) continue;
      EXPECT_EQ(BoxInk(shot, r, c), 0) << "row " << r << " column " << c;
    }
  }
  g()->zoom = 100;
}

INSTANTIATE_TEST_SUITE_P(Screens, TextPlaceTest,
                         ::testing::Values(Case{100, 75}, Case{100, 100}, Case{100, 150},
                                           Case{75, 75}, Case{75, 100}, Case{75, 150}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return std::to_string(info.param.dpi) + "dpi_zoom" +
                                  std::to_string(info.param.zoom);
                         });

}  // namespace
}  // namespace gridwork
