// Headers and footers through their commands and on printed pages: the
// record read and given back unchanged, the sizes the dialogs check, which
// set a page takes and where its edges are, the parts of a line placed
// apart, header lines kept within the top 4000 mils, the codes of pages
// printed out of a longer job.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/host_text.h"
#include "host/macro_values.h"
#include "layer_fixture.h"
#include "model/doc_globals.h"
#include "model/print_profile.h"
#include "model/view_record.h"
#include "model/window_record.h"
#include "model/zarray.h"
#include "printing/hdrftr_draw.h"
#include "runtime/font_metrics.h"

namespace gridwork::testing {
namespace {

// A macro value as text, for comparing whole arrays.
std::string Dump(MoxData v) {
  // An element that was never set comes out as null and an empty string as "", so the two stay
  // apart in a comparison. Strings get quotes, which keeps the text "1" different from the number
  // 1.
  if (v == 0) return "null";
  if (WqIsArray(v)) {
    std::string out = "[";
    for (int32_t i = 0; i < WqArraySize(v); ++i) out += (i ? "," : "") + Dump(WqArrayElement(v, i));
    return out + "]";
  }
  if (WqIsString(v)) return std::string("\"") + WqStrPtrFromDataPtr(v) + "\"";
  return WqStrPtrFromDataPtr(v);
}

// The static helpers build a record from the inside out: Part, then Line, Set and Record.
// SetRecord and GetRecord pass it through the commands, and Pages, Find and WidthOf serve the
// checks on printed pages.
class HdrFtrPrintTest : public LayerTest {
 protected:
  // A part array as the dialogs build it.
  static MoxData Part(const char* text, const char* face = "Helvetica", double size = 10) {
    // The index fixes the meaning: 0 text, 1 face, 2 size in points, 3 colour. Tests add 4 for
    // bold and 7 for underline. A null text leaves element 0 unset, which is how an empty part is
    // written.
    MoxData a = WqMakeArray(0);
    if (text) a = WqAddStrToArray(a, 0, text);
    a = WqAddStrToArray(a, 1, face);
    a = WqAddFloatToArray(a, 2, size);
    a = WqAddStrToArray(a, 3, "Black");
    return a;
  }
  static MoxData Line(MoxData left, MoxData centre, MoxData right) {
    MoxData l = WqMakeArray(0);
    l = WqWriteArray(l, 0, left);
    l = WqWriteArray(l, 1, centre);
    return WqWriteArray(l, 2, right);
  }
  static MoxData Lines(const std::vector<MoxData>& lines) {
    MoxData a = WqMakeArray(0);
    for (size_t i = 0; i < lines.size(); ++i)
      a = WqWriteArray(a, static_cast<int32_t>(i), lines[i]);
    return a;
  }
  static MoxData Set(std::vector<MoxData> headers, std::vector<MoxData> footers,
                     double headerMargin = 0.25) {
    // Margins are in inches. An empty vector leaves element 2 or 3 out altogether instead of
    // storing an array of no lines.
    MoxData page = WqMakeArray(0);
    page = WqAddFloatToArray(page, 0, headerMargin);
    page = WqAddFloatToArray(page, 1, 0.25);
    if (!headers.empty()) page = WqWriteArray(page, 2, Lines(headers));
    if (!footers.empty()) page = WqWriteArray(page, 3, Lines(footers));
    return page;
  }
  // A record of flags {even-odd, first, final} and the sets BASE, EVEN,
  // ODD, FIRST, FINAL (null: none).
  static MoxData Record(std::vector<int> flags, std::vector<MoxData> sets) {
    // Flags take elements 0 to 2, so three must be given; the sets follow from 3. FIRST, at index
    // 3 of the list, lands in element 6. A null set leaves its element unset without shifting
    // those behind it.
    MoxData r = WqMakeArray(0);
    for (int i = 0; i < 3; ++i) r = WqAddIntToArray(r, i, flags[static_cast<size_t>(i)]);
    for (size_t i = 0; i < sets.size(); ++i)
      if (sets[i]) r = WqWriteArray(r, static_cast<int32_t>(3 + i), sets[i]);
    return r;
  }
  static MoxData Centre(const char* text) { return Line(Part(nullptr), Part(text), Part(nullptr)); }
  int32_t SetRecord(MoxData record) {
    // The record is freed whether or not the command succeeds, so a caller must not touch it
    // afterwards. A test that still needs its record calls command 1090 itself.
    const int32_t status = Call(1090, {record});
    WqFreeData(record);
    return status;
  }
  MoxData GetRecord() {
    // The array returned belongs to the caller, who frees it.
    MoxData out = 0;
    EXPECT_EQ(Call(1091, {}, &out), 0);
    return out;
  }
  // Enough rows for `pages` pages down.
  void Pages(int pages) {
    // For three pages this fills A1, A51 and A101 and gives rows 0 to 149 a height of 12. The
    // cells stretch the used area down the sheet, and the explicit heights keep the page breaks
    // from depending on the default row height.
    const int rowsPerPage = 50;
    for (int p = 0; p < pages; ++p) Type(("A" + std::to_string(p * rowsPerPage + 1)).c_str(), "x");
    SSView* v = static_cast<SSView*>(ObjPtr(ctx_, static_cast<uint32_t>(ctx_->curWin->view)));
    SSRowHeight tall{0, 12, 1};
    for (int r = 0; r < pages * rowsPerPage; ++r) {
      tall.row = static_cast<uint16_t>(r);
      zWriteArray(ctx_, static_cast<uint32_t>(v->rowHeights), -1, &tall);
    }
  }
  // Pages count from 0, so Find(1, ...) looks at the second page. The whole text must match, and
  // null means it was not printed there.
  const hosttest::PrintedText* Find(size_t page, const std::string& text) {
    for (const hosttest::PrintedText& t : Page(page).texts)
      if (t.text == text) return &t;
    return nullptr;
  }
  // Measures with the face and size that Part uses by default, unstyled. An expected position
  // built on it holds just for parts left at those defaults.
  static int32_t WidthOf(const std::string& text) {
    return ImgTextWidth("Helvetica", 10, 0, 0, text.c_str(), static_cast<int>(text.size()));
  }
};

// Two records read back are compared, not the one first sent, so the check is that reading and
// writing settle on a stable form. The stored structure is then examined directly, since a loss on
// both trips would leave the two dumps equal.
TEST_F(HdrFtrPrintTest, TheRecordReadBackAndGivenBackStaysTheSame) {
  MoxData centre = Part("Page #P of #C");
  centre = WqAddIntToArray(centre, 4, 1);  // bold
  centre = WqAddIntToArray(centre, 7, 2);  // double underline
  ASSERT_EQ(SetRecord(Record({0, 1, 0}, {Set({Line(Part("#F", "Times", 12), centre, Part(nullptr))},
                                             {Centre("x")}),
                                         0, 0, Set({Centre("first")}, {})})),
            0);
  const MoxData first = GetRecord();
  // Called directly because SetRecord would free the record, which is still needed for the
  // comparison.
  ASSERT_EQ(Call(1090, {first}), 0);
  const MoxData second = GetRecord();
  EXPECT_EQ(Dump(first), Dump(second));
  const SSHdrsFtrs& h = ctx_->docGlobals->hdrsFtrs;
  EXPECT_EQ(h.flags, hdrftr::kSpecialFirst);
  const SSHdrFtrPage& base = h.pages[hdrftr::kBase];
  ASSERT_EQ(base.headerCount, 1);
  EXPECT_STREQ(base.headerLines[0].parts[1].text, "Page #P of #C");
  // Bold is bit 0 and the underline kind starts at bit 3: 1 | 2 << 3 gives 17.
  EXPECT_EQ(base.headerLines[0].parts[1].style, 1u | 2u << 3);
  EXPECT_EQ(base.headerLines[0].parts[0].pointSize, 12);
  EXPECT_EQ(base.headerLines[0].parts[2].text, nullptr);
  // 0.25 inch is stored as 250 mils.
  EXPECT_EQ(base.headerMargin, 250);
  EXPECT_STREQ(h.pages[hdrftr::kFirst].headerLines[0].parts[1].text, "first");
  WqFreeData(first);
  WqFreeData(second);
}

TEST_F(HdrFtrPrintTest, APartOfSizeZeroGetsTwelveAndOneWithoutSizeKeepsNone) {
  // This part has no element 2 at all, unlike the other two, whose sizes 0 and -3 are present but
  // not usable. The absent size stays 0 in the structure; the others become 12.
  const MoxData noSize = WqAddStrToArray(WqMakeArray(0), 0, "a");
  ASSERT_EQ(SetRecord(Record(
                {0, 0, 0},
                {Set({Line(Part("z", "Helvetica", 0), Part("n", "Helvetica", -3), noSize)}, {})})),
            0);
  const SSHdrFtrLine& line = ctx_->docGlobals->hdrsFtrs.pages[hdrftr::kBase].headerLines[0];
  EXPECT_EQ(line.parts[0].pointSize, 12);
  EXPECT_EQ(line.parts[1].pointSize, 12);
  EXPECT_EQ(line.parts[2].pointSize, 0);
}

// Elements 2 and 3 are the header and footer heights in inches. Two header lines raise the first
// by twice the line height and leave the second at its margin, because the set has no footer
// lines.
TEST_F(HdrFtrPrintTest, TheSizesAreTheMarginsWithoutLinesAndGrowByEachLine) {
  MoxData sizes = 0;
  ASSERT_EQ(Call(1115, {}, &sizes), 0);
  EXPECT_EQ(Dump(sizes), "[1,1,0.25,0.25]");
  WqFreeData(sizes);
  ASSERT_EQ(SetRecord(Record({0, 0, 0}, {Set({Centre("a"), Centre("b")}, {})})), 0);
  int ascent = 0;
  const int line = ImgTextHeight("Helvetica", 10, 0, 0, &ascent);
  ASSERT_EQ(Call(1115, {}, &sizes), 0);
  EXPECT_DOUBLE_EQ(WqFloatFromArray(sizes, 2), (250 + 2 * line) / 1000.0);
  EXPECT_DOUBLE_EQ(WqFloatFromArray(sizes, 3), 0.25);
  WqFreeData(sizes);
}

TEST_F(HdrFtrPrintTest, ACentredHeaderShowsItsPageCentredBetweenTheMargins) {
  Pages(3);
  ASSERT_EQ(SetRecord(Record({0, 0, 0}, {Set({Centre("Page #P of #C")},
                                             {Line(Part("#F"), Part(nullptr), Part(nullptr))})})),
            0);
  ASSERT_EQ(PrintAll(), 0);
  ASSERT_EQ(Printed().pages.size(), 3u);
  const hosttest::PrintedText* header = Find(1, "Page 2 of 3");
  ASSERT_NE(header, nullptr);
  const int32_t w = WidthOf("Page 2 of 3");
  // The text area runs from 500 to 8000, so its middle is 4250, and half the text width is taken
  // off that. A text 700 wide would start at 3900.
  EXPECT_EQ(header->x, (8000 - 500) / 2 + 500 - w / 2);
  // The footer's name: a new document is "Untitled".
  const hosttest::PrintedText* footer = Find(1, "Untitled");
  ASSERT_NE(footer, nullptr);
  EXPECT_EQ(footer->x, 500);
  int ascent = 0;
  const int line = ImgTextHeight("Helvetica", 10, 0, 0, &ascent);
  // The y of a text is its baseline. The footer line ends 250 mils above the paper's lower edge at
  // 11000, and the baseline lies above that end by the part of the line below the ascent.
  EXPECT_EQ(footer->y, 11000 - 250 - (line - ascent));
}

// A lone page is both first and final, so with both flags set the order of choice shows. The
// second half turns on even-odd sets and double-sided printing with unequal margins, so that a
// swap moves the text from 500 to 1500.
TEST_F(HdrFtrPrintTest, TheFirstPageSetWinsOnASinglePageAndDoubleSidedEvenPagesSwapTheMargins) {
  Type("A1", "x");
  ASSERT_EQ(SetRecord(Record({0, 1, 1},
                             {0, 0, 0, Set({Centre("first")}, {}), Set({Centre("final")}, {})})),
            0);
  ASSERT_EQ(PrintAll(), 0);
  EXPECT_NE(Find(0, "first"), nullptr);
  EXPECT_EQ(Find(0, "final"), nullptr);

  Pages(3);
  PageSetup().leftMargin = 500;
  PageSetup().rightMargin = 1500;
  PageSetup().printFlags |= pageflag::kDoubleSided;
  const auto left = [&](const char* text) {
    return Line(Part(text), Part(nullptr), Part(nullptr));
  };
  // The sets given are BASE and EVEN, with no ODD. Page 3 therefore shows the text of BASE, while
  // page 2 takes EVEN.
  ASSERT_EQ(SetRecord(Record({1, 0, 0}, {Set({left("odd")}, {}), Set({left("even")}, {})})), 0);
  ASSERT_EQ(PrintAll(), 0);
  ASSERT_GE(Printed().pages.size(), 3u);
  ASSERT_NE(Find(1, "even"), nullptr);
  EXPECT_EQ(Find(1, "even")->x, 1500);
  ASSERT_NE(Find(2, "odd"), nullptr);
  EXPECT_EQ(Find(2, "odd")->x, 500);
}

TEST_F(HdrFtrPrintTest, AHeaderLineEndingAtTheFourInchMarkIsDrawnAndOneAMilLowerIsNot) {
  Type("A1", "x");
  int ascent = 0;
  const int line = ImgTextHeight("Helvetica", 10, 0, 0, &ascent);
  // With a line of 160 mils the margins are 3841 and 3842. The first plus the line height gives
  // 4001 and is still drawn; the second gives 4002 and is dropped.
  for (const int margin : {4001 - line, 4002 - line}) {
    SCOPED_TRACE(margin);
    ASSERT_EQ(SetRecord(Record({0, 0, 0}, {Set({Centre("top")}, {}, margin / 1000.0)})), 0);
    ASSERT_EQ(PrintAll(), 0);
    EXPECT_EQ(Find(0, "top") != nullptr, margin == 4001 - line);
  }
}

// The printed output holds two pages, found at 0 and 1, yet #S must show 2 and 3: the number
// follows the place in the whole job, not in the output.
TEST_F(HdrFtrPrintTest, PagesPrintedOutOfALongerJobKeepTheirSequenceNumbers) {
  Pages(5);
  ASSERT_EQ(SetRecord(Record({0, 0, 0}, {Set({Centre("#S")}, {})})), 0);
  ASSERT_EQ(Print(PageRequest(Out(), 2, 3)), 0);
  ASSERT_EQ(Printed().pages.size(), 2u);
  EXPECT_NE(Find(0, "2"), nullptr);
  EXPECT_NE(Find(1, "3"), nullptr);
}

TEST_F(HdrFtrPrintTest, TheCentrePartMovesAsideForItsNeighbours) {
  // The format names no face, while the expected positions use Helvetica widths, so the check also
  // relies on a null face being laid out as Helvetica.
  SSHdrFtrText format{nullptr, 0, 0, 10, 0};
  const int32_t left = 500, right = 8000;
  struct Case {
    const char* l;
    const char* c;
    const char* r;
  };
  const std::string wide(80, 'w');
  PageStream stream(Path("parts.spool"));
  ASSERT_TRUE(stream.ok());
  // HTmFwrite is called here without a print job around it, so the test sets the printing state
  // itself and clears it once both lines are drawn.
  ctx_->print.printing = 1;
  // A centre text wider than the room left of the centre starts a mil
  // after the left text.
  HdrFtrPart a[3] = {{"left", &format, 0}, {wide.c_str(), &format, 0}, {nullptr, &format, 0}};
  HTmFwrite(ctx_, 1000, left, right, 200, a);
  // A right text that would overlap the centre part moves it left into the
  // free gap, and follows it.
  HdrFtrPart b[3] = {{"l", &format, 0}, {"centre", &format, 0}, {wide.c_str(), &format, 0}};
  HTmFwrite(ctx_, 2000, left, right, 200, b);
  ctx_->print.printing = 0;
  const hosttest::PrintedSpool spool = stream.End();
  ASSERT_EQ(spool.pages.size(), 1u);
  const std::vector<hosttest::PrintedText>& t = spool.pages[0].texts;
  // The null right part of the first line records nothing. Texts 0 and 1 are therefore the first
  // line, and 2 to 4 the left, centre and right parts of the second.
  ASSERT_EQ(t.size(), 5u);
  EXPECT_EQ(t[1].x, left + WidthOf("left") + 1);
  // The free gap lies between the left text's end and the centred position; the overlap is how far
  // the centre part reaches past the right text's start. Moving by the smaller keeps the centre
  // off the left text. With the centre at 4000 to 4500, the left ending at 600 and the right
  // starting at 4300, it moves 200 to 3800.
  const int32_t free = (right - left) / 2 + left - WidthOf("centre") / 2 - (left + WidthOf("l"));
  const int32_t overlap = (right - left) / 2 + left - WidthOf("centre") / 2 + WidthOf("centre") -
                          (right - WidthOf(wide));
  EXPECT_EQ(t[3].x, (right - left) / 2 + left - WidthOf("centre") / 2 - std::min(free, overlap));
  // The right text starts exactly where the moved centre part ends, without the extra mil that the
  // first line has after its left text.
  EXPECT_EQ(t[4].x, t[3].x + WidthOf("centre"));
}

}  // namespace
}  // namespace gridwork::testing
