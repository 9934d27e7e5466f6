// A chart drawn by the engine and painted through the inset road: bars of
// the palette's red at the places the layout gives, heights in the values'
// proportion, and the same pixels after the document is saved and read.
#include "../chart_engine_fixture.h"
// The fixture comes first: it brings gtest in before any X11 header.
#include "pixmap_fixture.h"

#include <X11/Xlib.h>

#include <cstring>
#include <utility>

#include "host/insets.h"
#include "host/window_desc.h"
#include "host/x11.h"

namespace wqtest {
namespace {

class ChartPaintTest : public PixmapPaintTest<ChartEngineTest, 500, 400> {
 protected:
  // Paints the whole drawing at (0, 0), scale 1, and reads it back.
  gwtest::Shot Paint(int32_t uid) {
    const auto size = Measure(uid);
    const int32_t rect[4] = {0, 0, static_cast<int32_t>(size.first),
                             static_cast<int32_t>(size.second)};
    const int32_t none[4] = {0, 0, 0, 0};
    MoxData error = 0;
    EXPECT_EQ(Call("paint_inset_object$",
                   {DrawableValue(static_cast<uint32_t>(pixmap_)), Description(uid),
                    Record(rect, none, 1000, 1000)},
                   &error),
              0)
        << hosttest::DescribeValue(error) << " " << size.first << " x " << size.second;
    WqFreeData(error);
    return Grab();
  }
};

TEST_F(ChartPaintTest, BarsStandWhereTheLayoutPutsThemAndComeBackAfterASave) {
  const int32_t uid = NewGraphic();
  const std::string chart = NewChart(uid, "Sales", "bar");
  ASSERT_EQ(Send(uid, chart, {1, 2, 3, 4}), 0);
  const gwtest::Shot shot = Paint(uid);
  gwtest::WritePng(shot, gwtest::ShotPath("chart_bars"));
  // The default extent is 4,000 x 3,000 mils with one group: the plot from
  // (500, 300) to (2900, 2700); four slots of 600, bars of 480 from 60 in.
  const int top = Y(300), bottom = Y(2700);
  for (int j = 0; j < 4; ++j) {
    const int centre = X(500 + 600 * j + 60 + 240);
    EXPECT_EQ(shot.at(centre, bottom - 2), 0xff0000u) << "bar " << j;
    // The bar's top: the last red pixel going up from the axis.
    int y = bottom - 2;
    while (y > 0 && shot.at(centre, y - 1) == 0xff0000u) --y;
    const int height = bottom - y;
    EXPECT_NEAR(height, (bottom - top) * (j + 1) / 4.0, 2.0) << "bar " << j;
  }
  // The frame's four edges lie inside the drawing.
  const auto size = Measure(uid);
  const int right = X(static_cast<int32_t>(size.first)) - 1,
            lowest = Y(static_cast<int32_t>(size.second)) - 1;
  for (const auto& [x, y] : {std::pair{0, Y(1500)}, std::pair{right, Y(1500)},
                             std::pair{X(2000), 0}, std::pair{X(2000), lowest}})
    EXPECT_EQ(shot.at(x, y), 0x000000u) << "the frame at " << x << ", " << y;
  // The value axis's top label stands left of the axis, clear of it.
  const auto dark = [&](int x0, int x1) {
    int n = 0;
    for (int y = Y(200); y <= Y(350); ++y)
      for (int x = x0; x <= x1; ++x) n += (shot.at(x, y) & 0xc0c0c0u) == 0;
    return n;
  };
  EXPECT_GT(dark(X(500) - 12, X(500) - 3), 0) << "the label \"4\"";
  EXPECT_EQ(dark(X(500) + 2, X(500) + 12), 0) << "nothing of it right of the axis";
  // White comes back from the model's inks one step short of 255.
  EXPECT_EQ(shot.at(X(500 + 30), Y(1400)) & 0xf0f0f0u, 0xf0f0f0u) << "left of the first bar";
  EXPECT_EQ(shot.at(X(2000), Y(200)) & 0xf0f0f0u, 0xf0f0f0u) << "above the bars";

  // New values draw anew at the same size (the kept rendering is not reused).
  ASSERT_EQ(Send(uid, chart, {8, 2, 3, 4}), 0);
  const gwtest::Shot edited = Paint(uid);
  EXPECT_EQ(edited.at(X(500 + 300), top + 2), 0xff0000u) << "the first bar is the tallest";
  EXPECT_NE(edited.at(X(500 + 1800 + 300), top + 2), 0xff0000u);
  ASSERT_EQ(Send(uid, chart, {1, 2, 3, 4}), 0);

  // Saved and read into another graphics task, it paints the same pixels.
  MoxData text = 0;
  ASSERT_EQ(Call("WRITE_GRAPHIC_FILE@", {WqMakeIntData(uid)}, &text), 0);
  const int32_t again = NewGraphic();
  ASSERT_EQ(
      Call("READ_GRAPHIC_FILE@",
           {WqMakeIntData(again), WqMakeBinaryData(WqDataLength(text), WqStrPtrFromDataPtr(text))}),
      0);
  WqFreeData(text);
  const gwtest::Shot reread = Paint(again);
  EXPECT_EQ(reread.count(0, 0, 500, 400, 0xff0000u), shot.count(0, 0, 500, 400, 0xff0000u));
  EXPECT_EQ(reread.rgb, shot.rgb);
}

TEST_F(ChartPaintTest, AxisTitlesStandUnderTheLabelsAndAboveTheValueAxis) {
  const int32_t uid = NewGraphic();
  const std::string chart = NewChart(uid, "Sales", "bar");
  ASSERT_EQ(Send(uid, chart, {1, 2, 3, 4}), 0);
  // Dark pixels where each title goes (the default extent, 4,000 x 3,000).
  const auto dark = [](const gwtest::Shot& s, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) n += (s.at(x, y) & 0xc0c0c0u) == 0;
    return n;
  };
  const gwtest::Shot none = Paint(uid);
  EXPECT_EQ(dark(none, X(1400), Y(2750), X(2000), Y(2870)), 0);
  EXPECT_EQ(dark(none, X(100), Y(100), X(400), Y(210)), 0);
  auto doc = Bound<void* (*)(int32_t)>("WqGetGFXfromUID")(uid);
  auto heap = Bound<void* (*)(void*, size_t)>("gloc");
  auto update =
      Bound<int (*)(int32_t, const char*, const char*, int32_t, void*)>("ssbgChartUpdateGroup");
  for (const auto& [axis, text] :
       {std::pair{"axis x0", "Quarter"}, std::pair{"axis y0", "Sales"}}) {
    auto* r = static_cast<chartrec::AxisTitleRecord*>(heap(doc, sizeof(chartrec::AxisTitleRecord)));
    std::memset(r, 0, sizeof *r);
    r->flags = chartrec::kAxisTitleGiven;
    std::strcpy(r->text, text);
    ASSERT_EQ(update(uid, chart.c_str(), axis, chartrec::kAxisTitle, r), 0) << axis;
  }
  const gwtest::Shot titled = Paint(uid);
  gwtest::WritePng(titled, gwtest::ShotPath("chart_axis_titles"));
  // The plot ends a line higher for the X axis's title, centred below the
  // category labels; the Y axis's stands above the value axis at the left.
  EXPECT_GT(dark(titled, X(1400), Y(2750), X(2000), Y(2870)), 20) << "\"Quarter\"";
  EXPECT_GT(dark(titled, X(100), Y(100), X(400), Y(210)), 20) << "\"Sales\"";
  EXPECT_EQ(titled.at(X(500 + 1800 + 300), Y(2499) - 2), 0xff0000u)
      << "bars down to the new bottom";
  EXPECT_NE(titled.at(X(500 + 1800 + 300), Y(2600)), 0xff0000u);
}

TEST_F(ChartPaintTest, AnIconIsItsKindFramedAtTheRecordsRectangle) {
  // A description of 2 x 1 inches at (0.5, 0.25) in hundredths of an inch.
  MoxData units = WqAddIntToArray(WqAddIntToArray(0, 0, 100), 1, 1);
  MoxData rect = 0;
  const double r[4] = {50, 25, 200, 100};
  for (int i = 0; i < 4; ++i) rect = WqAddFloatToArray(rect, i, r[i]);
  MoxData description = WqWriteArray(WqWriteArray(WqMakeArray(0), 0, units), 1, rect);
  description = WqAddIntToArray(description, 5, 1);
  std::vector<uint8_t> record(WQ_INSET_RECORD_SIZE, 0);
  ASSERT_EQ(WqExtractInsetFromMOX(description, record.data()), 0);
  ASSERT_EQ(WqVerifyInset(record.data(), 1, 0), 0);
  WqFreeData(description);
  auto render = Bound<int (*)(void*, MoxData, void*, int32_t, TaskId)>("WqRenderIconObject");
  uint32_t drawable = static_cast<uint32_t>(pixmap_);
  ASSERT_EQ(render(&drawable, 0, record.data(), 3, DezoMyPid()), 0);
  EXPECT_EQ(render(&drawable, 0, record.data(), 1, DezoMyPid()), 1) << "only icons";
  const gwtest::Shot shot = Grab();
  gwtest::WritePng(shot, gwtest::ShotPath("chart_icon"));
  const int x = X(500), y = Y(250), w = X(2000), h = Y(1000);
  EXPECT_EQ(shot.at(x, y + h / 2), 0x000000u) << "the frame";
  EXPECT_EQ(shot.at(x + w - 1, y + h / 2), 0x000000u);
  EXPECT_EQ(shot.at(x + 3, y + 3), 0xffffffu) << "inside";
  EXPECT_EQ(shot.at(x + w + 2, y + h / 2), 0x00ff00u) << "outside";
  EXPECT_GT(shot.count(x + 1, y + 1, w - 2, h - 2, 0x000000u), 20) << "the label";
}

}  // namespace
}  // namespace wqtest
