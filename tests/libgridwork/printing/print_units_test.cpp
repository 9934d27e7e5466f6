// Print units and sizes, the devices' characteristics, the page-to-device
// mapping and clip of the drawing surface, and where the page's text
// writer puts a text in its box (read back from the print stream).
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "display/paint/cell_text_measure.h"
#include "display/paint/draw_surface.h"
#include "host/host_text.h"
#include "host/testing/print_testing.h"
#include "host/testing/texts_testing.h"
#include "model/attr_accessors.h"
#include "model/view_record.h"
#include "model/window_record.h"
#include "print_fixture.h"
#include "printing/pagination.h"
#include "printing/print_job.h"
#include "printing/print_range.h"
#include "printing/print_sizes.h"
#include "printing/print_units.h"
#include "printing/text_placement.h"
#include "runtime/se_device.h"
#include "runtime/text_layout.h"

namespace gridwork::testing {
namespace {

// Checks the arithmetic of printing in three groups: sizes in mils, device pixels, and positions
// on the page or preview. The tests set fields of the shared ctx_->print state directly and call
// the conversion functions, whose results depend on those fields. For text placement, Written
// records one text into a spool file and returns the page read back from it, so the position
// compared is the one that reached the print stream.
class PrintUnitsTest : public PrintTest {
 protected:
  // The view as printView, metrics measured in the default font.
  void SetUpPrintView() {
    SSPrintState& p = ctx_->print;
    p.printView = static_cast<SSView*>(ObjPtr(ctx_, static_cast<uint32_t>(ctx_->curWin->view)));
    SetUpCharFontsAndSizes(ctx_, SS_GET_DEF_FONT_INFO(ctx_), 128, 1, &p.defaultFontWord);
  }
  // Records PTmFwrite's texts into a spool and reads them back.
  hosttest::PrintedPage Written(int justification, int valign, const char* text, int32_t x,
                                int32_t y, int32_t width, int32_t height) {
    // The order matters: the spool is opened and a page started before the text is written,
    // printing is on just around the write, and SEterm closes the spool before it is read back.
    const std::string spool = Path("spool");
    EXPECT_EQ(SEinit(spool.c_str()), 0);
    se_newpage(0, 8500, 11000, 500, 0, 0, 0, nullptr, nullptr, 0, 0, 0);
    ctx_->print.printing = 1;
    // PTmFwrite takes y before x, the reverse of this helper's own parameters.
    PTmFwrite(ctx_, nullptr, y, x, width, justification, text, SS_GET_DEF_FONT_INFO(ctx_)->word,
              253, valign, height, nullptr);
    ctx_->print.printing = 0;
    EXPECT_EQ(SEterm(), 0);
    const hosttest::PrintedSpool s = hosttest::ReadPrintSpool(spool);
    EXPECT_TRUE(s.ok) << s.reason;
    // Without a page an empty one is returned, so indexing stays in bounds and the caller's check
    // for one text fails instead.
    return s.pages.empty() ? hosttest::PrintedPage{} : s.pages[0];
  }
};

TEST_F(PrintUnitsTest, RowsAndColumnsPrintInMilsWithThePads) {
  SetUpPrintView();
  SSPrintState& p = ctx_->print;
  EXPECT_EQ(p.pixelMils, 13);
  // The pads equal three pixels of 13 mils, 39, and the inset is half a pad rounded down, 19.
  EXPECT_EQ(p.rowPad, 39);
  EXPECT_EQ(p.columnPad, 39);
  EXPECT_EQ(p.cellInset, 19);
  EXPECT_EQ(p.gridLineWidth, 4);
  EXPECT_EQ(p.digitWidth, SSNonZoomImgTextWidth(ctx_, SS_GET_DEF_FONT_INFO(ctx_), "0", 1));
  SSView* v = p.printView;
  // Row 3 is 12 points high and row 4 has height 0. Both records are written at index -1, and the
  // second leaves the first in place, as both heights are read below.
  SSRowHeight twelve{3, 12, 1}, zero{4, 0, 1};
  zWriteArray(ctx_, static_cast<uint32_t>(v->rowHeights), -1, &twelve);
  zWriteArray(ctx_, static_cast<uint32_t>(v->rowHeights), -1, &zero);
  EXPECT_EQ(SSGetRowPixelHeight(ctx_, 3, nullptr), 206);  // ceil(166.67) + 39
  // A row of height 0 still takes the pad.
  EXPECT_EQ(SSGetRowPixelHeight(ctx_, 4, nullptr), 39);
  // A fixed digit width makes the result independent of the font: 9 digits x 70 + 39 = 669.
  p.digitWidth = 70;
  v->colWidths[2] = 9;
  int32_t out = 0;
  EXPECT_EQ(SSGetColPixelWidth(ctx_, 2, &out), 669);
  EXPECT_EQ(out, 669);
  EXPECT_EQ(SSIypointtomil(ctx_, 72, 0), 1000);
  EXPECT_EQ(SSIymiltopoints(ctx_, 1000), 72);
  // One mil is 0.072 points, which comes out as 0.
  EXPECT_EQ(SSIymiltopoints(ctx_, 1), 0);
  p.printView = nullptr;
}

TEST_F(PrintUnitsTest, DevicePixelsAndTheOneColourPrinter) {
  SSgetMilPixInfo(ctx_, 1, 0);
  EXPECT_EQ(PrintFeatures.resolutionMils, 1000);
  EXPECT_EQ(PrintFeatures.resolutionPixels, 300);
  EXPECT_EQ(Zis_mono_setup, 0);
  ctx_->print.deviceKind = 3;
  // 12 points are a sixth of an inch, 50 pixels at 300 per 1000 mils. Device kind 1 gives 3 more
  // for the same size.
  EXPECT_EQ(SSIypointtopix(ctx_, 12, 0), 50);
  ctx_->print.deviceKind = 1;
  EXPECT_EQ(SSIypointtopix(ctx_, 12, 0), 53);
  // Kind 1 is still set, yet 50 pixels give 50 x 72 / 300 = 12 points: the way back does not take
  // the 3 extra pixels into account.
  EXPECT_EQ(SSIypixtopoints(ctx_, 50, 0), 12);
  hosttest::SetPrinterOneColour(true);
  EXPECT_EQ(*SSgetMilPixInfo(ctx_, 1, 0), 2);
  hosttest::SetPrinterOneColour(false);
  EXPECT_EQ(*SSgetMilPixInfo(ctx_, 1, 0), 0);
  // A device the host cannot describe is logged and the printer's values
  // serve; the task goes on.
  hosttest::QuietTracer(true);
  hosttest::ClearTracedLines();
  // The record is emptied first, so the 300 found afterwards must have been filled in by the call
  // for device 77.
  PrintFeatures = TmDcharRec{};
  SSgetMilPixInfo(ctx_, 77, 0);
  EXPECT_EQ(PrintFeatures.resolutionPixels, 300);
  bool logged = false;
  for (const std::string& line : hosttest::TracedLines())
    logged = logged || line.find("TmDchar for device_setup=77 returns") != std::string::npos;
  EXPECT_TRUE(logged);
  hosttest::QuietTracer(false);
}

TEST_F(PrintUnitsTest, PagesMapToTheDeviceAtTheScaleAndClipsSpanTheirCorners) {
  SSPrintState& p = ctx_->print;
  p.printing = 1;
  PageSetup().leftMargin = 1000;
  EXPECT_EQ(SSPrtMapX(ctx_, 3000), 3000);
  p.scaleX = 50;
  // Scaling keeps the left margin fixed: 1000 + (3000 - 1000) x 50 / 100 = 2000, and a point on
  // the margin stays at 1000.
  EXPECT_EQ(SSPrtMapX(ctx_, 3000), 2000);
  EXPECT_EQ(SSPrtMapX(ctx_, 1000), 1000);
  // A plain length scales without the margin, and the half is dropped: 500.5 becomes 500.
  EXPECT_EQ(SSPrtScaleX(ctx_, 1001), 500);
  // The preview's mapping: 75 percent from an origin of 100.
  p.printing = 0;
  p.scaleX = 75;
  p.previewOriginX = 100;
  // 100 + 1000 x 75 / 100 = 850. The left margin of 1000 is still set but plays no part in the
  // preview.
  EXPECT_EQ(SSPrtMapX(ctx_, 1000), 850);
  // Fitting to pages with a previewScale of 75 maps the point to the same place.
  p.previewFitToPages = 1;
  p.previewScale = 75;
  EXPECT_EQ(SSPrtMapX(ctx_, 1000), 850);
  p.scaleX = 100;
  // Both corners are the same point, and the clip includes both, so it is 1 wide and 1 high rather
  // than empty.
  SSPrtSetClipWithXY(ctx_, 10, 20, 10, 20);
  EXPECT_EQ(p.clipRect.width, 1);
  EXPECT_EQ(p.clipRect.height, 1);
  EXPECT_NE(p.drawFlags & prtdraw::kClipSet, 0u);
  SSPrtResetClip(ctx_);
  EXPECT_EQ(p.clipRect.width, 32000);
  EXPECT_EQ(p.drawFlags & prtdraw::kClipSet, 0u);
}

TEST_F(PrintUnitsTest, TextsAlignInTheirBoxWithBaselinesFiveMilsUp) {
  const uint32_t font = SS_GET_DEF_FONT_INFO(ctx_)->word;
  const SSFontRec word{font};
  // The text is measured with the same font word that Written uses, so the expected positions hold
  // whatever the font's sizes are.
  const int32_t tw = SSNonZoomImgTextWidth(ctx_, &word, "Wx", 2);
  int32_t ascent = 0, descent = 0;
  const int32_t th = SSNonZoomImgTextHeight(ctx_, &word, &ascent, &descent);
  ASSERT_GT(tw, 0);
  // Justification 2 aligns right and 1 centres; valign 1 is top, 2 middle and 3 bottom. With a
  // text 200 wide in the box from 2000 to 3000, x would be 2800 when right aligned and 2400 when
  // centred.
  struct Case {
    int justification, valign;
    int32_t x, y;
  } cases[] = {
      {2, 1, 2000 + 1000 - tw, ascent - 5},
      {1, 2, 2000 + (1000 - tw) / 2, (400 - th) / 2 + ascent - 5},
      {0, 3, 2000, 400 - descent - 5},
      {7, 0, 2000, 400 - descent - 5},  // any other value: left, bottom
  };
  for (const Case& c : cases) {
    const hosttest::PrintedPage page = Written(c.justification, c.valign, "Wx", 2000, 0, 1000, 400);
    ASSERT_EQ(page.texts.size(), 1u);
    EXPECT_EQ(page.texts[0].x, c.x) << c.justification;
    EXPECT_EQ(page.texts[0].y, c.y) << c.valign;
  }
  // A text wider than its box starts at its left edge whatever its
  // justification.
  for (int justification : {0, 1, 2}) {
    // The box is one mil narrower than the text. Plain right alignment would give 1999, so that
    // case shows the stop at the left edge.
    const hosttest::PrintedPage page = Written(justification, 1, "Wx", 2000, 0, tw - 1, 400);
    ASSERT_EQ(page.texts.size(), 1u);
    EXPECT_EQ(page.texts[0].x, 2000);
  }
}

}  // namespace
}  // namespace gridwork::testing
