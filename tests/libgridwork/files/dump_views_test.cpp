// Views, window records and the sheets table of the native file.
#include "dump_fixture.h"
#include "model/row_table.h"
#include "model/sheet_cells.h"
#include "model/view_record.h"
#include "model/window_record.h"
#include "model/zarray.h"
#include "views/named_views.h"

namespace gridwork::testing {
namespace {

// These tests feed native-file text to Load, inspect the views, window records and sheets it
// produces, and often compare what Save writes back. ViewNamed reaches a view's record in memory,
// while Block cuts that view's lines out of a saved text, so both sides of the round trip can be
// checked. The memory side counts rows and columns from zero; the text counts rows from one and
// names columns by letters. A view pointer is looked up again after a load.
class ViewFileTest : public DumpTest {
 protected:
  // GetView yields an index into the view list held under handle::kViews; the element there is an
  // object id, which ObjPtr turns into the record. A negative index becomes nullptr, so a test can
  // assert on it before touching a field.
  SSView* ViewNamed(const char* name, int sheet = 0) {
    const int i = GetView(ctx(), name, sheet);
    if (i < 0) return nullptr;
    const auto list = static_cast<uint32_t>(g()->handles[handle::kViews]);
    return static_cast<SSView*>(
        ObjPtr(ctx(), static_cast<uint32_t>(zReadArray(ctx(), list, nullptr, i, nullptr))));
  }
  std::vector<std::string> Block(const std::string& text, const std::string& name) {
    std::vector<std::string> out;
    bool in = false;
    for (const auto& l : Lines(text)) {
      // The start and end lines are both kept, so block[0] is the start line and the last element
      // the end line. A name that does not occur gives an empty vector.
      if (l == "View Start, Name: ~" + name + "~") in = true;
      if (in) out.push_back(l);
      if (l == "View End, Name: ~" + name + "~") break;
    }
    return out;
  }
};

TEST_F(ViewFileTest, NineWidthsWriteEightAndOnePairsAndReadBack) {
  SSView* v = ViewNamed("");
  // Columns 0, 2, ... 16 get the widths 5 to 13. The gaps make each width a pair of its own, and
  // nine pairs are one more than a line takes.
  for (int c = 0; c < 9; ++c) v->colWidths[c * 2] = static_cast<uint8_t>(5 + c);
  SSSetRowHeight(ctx(), v, 4, 30, 1);
  SSSetRowHeight(ctx(), v, 9, 14, 1);  // the default height, set by hand
  const std::string saved = Save();
  const auto block = Block(saved, "A:");
  int widthLines = 0;
  for (const auto& l : block) widthLines += l.rfind("View Column Widths: ", 0) == 0;
  EXPECT_EQ(widthLines, 2);
  EXPECT_NE(saved.find("View Column Widths: A:5 C:6 E:7 G:8 I:9 K:10 M:11 O:12 \n"
                       "View Column Widths: Q:13 \n"),
            std::string::npos);
  // Rows are written from one, and each of these heights carries 32768 on top: row 4 at height 30
  // becomes 5:32798 (32768 + 30), row 9 at 14 becomes 10:32782. The hand-set default height is
  // therefore kept, not dropped as redundant.
  EXPECT_NE(saved.find("View Row Heights: 5:32798 10:32782 \n"), std::string::npos);
  // The text is loaded into a new context, so the widths and heights checked below can come from
  // the file alone and not from the calls above.
  ssFreeSSXObj(ctx_);
  ctx_ = initSS(task_);
  SetUpContext();
  ASSERT_EQ(Load(saved), 0);
  v = ViewNamed("");
  EXPECT_EQ(v->colWidths[16], 13);
  // Column B was not among the pairs; 255 marks a column without a width of its own.
  EXPECT_EQ(v->colWidths[1], 255);
  EXPECT_EQ(v->lastWidthColumn, 16);
  EXPECT_EQ(zSizeArray(ctx(), static_cast<uint32_t>(v->rowHeights)), 2);
}

TEST_F(ViewFileTest, ViewWithoutSpanLinesShowsEverything) {
  ASSERT_EQ(Load(Doc("View Start, Name: ~A:Mine~\nView Default Column Width 300\n"
                     "View Default Row Height: 2\nView End, Name: ~A:Mine~\n"
                     "View Start, Name: ~A:Spans~\nView Rows Visible: A:3-9\n"
                     "View Columns Visible: A:B-D\nView Columns Visible: A:F\n"
                     "View End, Name: ~A:Spans~\n")),
            0);
  SSView* v = ViewNamed("Mine");
  ASSERT_NE(v, nullptr);
  // Out-of-range defaults are clamped, not refused: width 300 drops to 254, just below the 255
  // that means unset, and height 2 rises to 6.
  EXPECT_EQ(v->defColWidth, 254);
  EXPECT_EQ(v->defRowHeight, 6);
  ASSERT_EQ(v->rowSpanCount, 1);
  ASSERT_EQ(v->colSpanCount, 1);
  // Spans are first and last pairs, rows before columns. With one row span, [1] is the last
  // visible row and [3] the last visible column; 701 is column ZZ, since A to ZZ are 26 + 26 * 26
  // = 702 columns.
  EXPECT_EQ(ViewSpans(v)[1], 32766);
  EXPECT_EQ(ViewSpans(v)[3], 701);
  v = ViewNamed("Spans");
  ASSERT_EQ(v->rowSpanCount, 1);
  ASSERT_EQ(v->colSpanCount, 2);
  const int32_t* s = ViewSpans(v);
  // Rows 3-9 become 2 and 8, columns B-D become 1 and 3, and the single column F becomes the pair
  // 5, 5. The second column line adds a span and does not replace the first.
  EXPECT_EQ(std::vector<int32_t>(s, s + 6), (std::vector<int32_t>{2, 8, 1, 3, 5, 5}));
  const auto block = Block(Save(), "A:Spans");
  // Counted from the end: the end line, column F, columns B-D, then the rows. A span of one column
  // is written without a dash.
  EXPECT_EQ(block[block.size() - 4], "View Rows Visible: A:3-9");
  EXPECT_EQ(block[block.size() - 2], "View Columns Visible: A:F");
}

TEST_F(ViewFileTest, TitlesKeepTenInOrderAndBreaksTheirList) {
  std::string body = "View Start, Name: ~A:~\n";
  // Eleven rows, unsorted and with 5 twice; 99 comes last and so is the one that finds the list
  // full.
  for (int r : {30, 5, 12, 5, 40, 1, 2, 3, 4, 6, 99})
    body += "View Title Row: " + std::to_string(r) + "\n";
  body +=
      "View Title Column: C\nView Title Column: A\nView Title Column: 9\n"
      "View Page Breaks: 10 20 30 \nView Page Breaks: 40 \nView End, Name: ~A:~\n";
  ASSERT_EQ(Load(Doc(body)), 0);
  SSView* v = ViewNamed("");
  ASSERT_EQ(v->titleRowCount, 10) << "an 11th title row is ignored";
  // The list is kept sorted and zero-based, and a duplicate stays: the two 5s appear as 4, 4.
  EXPECT_EQ(std::vector<uint16_t>(v->titleRows, v->titleRows + 10),
            (std::vector<uint16_t>{0, 1, 2, 3, 4, 4, 5, 11, 29, 39}));
  EXPECT_EQ(v->titleColCount, 2);
  // C was read before A, yet A stands first, so title columns are sorted as well. The line with 9
  // adds no column and leaves the note checked below.
  EXPECT_EQ(v->titleCols[0], 0);
  // A second page-break line extends the list: three breaks plus one.
  EXPECT_EQ(zSizeArray(ctx(), static_cast<uint32_t>(v->pageBreaks)), 4);
  EXPECT_EQ(TextAt(0, 0), "Not a column specification: View Title Column: 9");
}

TEST_F(ViewFileTest, LockAndPasswordTravelTogether) {
  g()->sheets[0].flags |= kPlateLocked;
  // Two bytes are copied so that the terminating NUL goes along with the letter.
  std::memcpy(g()->sheets[0].lock, "x", 2);
  const auto block = Block(Save(), "A:");
  ASSERT_GE(block.size(), 3u);
  EXPECT_EQ(block[1], "View Locked");
  EXPECT_EQ(block[2], "View Password: ~x~");
  // Flag and lock are cleared before loading, so a lock found afterwards must have come from the
  // text.
  g()->sheets[0].flags &= ~kPlateLocked;
  std::memset(g()->sheets[0].lock, 0, sizeof g()->sheets[0].lock);
  ASSERT_EQ(Load(Doc("View Start, Name: ~A:~\nView Password: ~secret~\nView End, Name: ~A:~\n")),
            0);
  EXPECT_EQ(g()->sheets[0].lock[0], 0) << "the password line alone does nothing";
  ASSERT_EQ(Load(Doc("View Start, Name: ~A:~\nView Locked\nView Password: ~abcdefghijkl~\n"
                     "View End, Name: ~A:~\n")),
            0);
  EXPECT_NE(g()->sheets[0].flags & kPlateLocked, 0u);
  // Twelve letters are cut to the ten that the lock keeps.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(g()->sheets[0].lock)), "abcdefghij");
  // A damaged password line makes a note without the password.
  const std::string nul(1, '\0');
  // The NUL is joined as a std::string of length one; as a plain C string it would end at once and
  // add nothing. The note also leaves out "se", the part of the password before the NUL.
  ASSERT_EQ(Load(Doc("View Start, Name: ~A:~\nView Password: ~se" + nul +
                     "cret~\nView End, Name: ~A:~\n")),
            0);
  EXPECT_EQ(TextAt(0, 0), "Text cut at a NUL byte: View Password:");
}

TEST_F(ViewFileTest, OlderBlockNamedCurrentIsPassedOverFromRevisionFour) {
  ASSERT_EQ(
      Load(Doc("View, Name: ~Current~\nDefault Column Width 20\nEnd View, Name: ~Current~\n")), 0);
  // The block asked for 20, but the default view still has 10.
  EXPECT_EQ(ViewNamed("")->defColWidth, 10);
  // The same block under revision 3.11 is applied to the default view, including its single-column
  // width and its flag.
  ASSERT_EQ(Load(Doc("View, Name: ~Current~\nDefault Column Width 20\nPropigate widths: 0\n"
                     "Column Widths: B:7\nRow Heights: 3:20\nEnd View, Name: ~Current~\n",
                     "3.11")),
            0);
  const SSView* v = ViewNamed("");
  EXPECT_EQ(v->defColWidth, 20);
  EXPECT_EQ(v->colWidths[1], 7);
  EXPECT_EQ(v->viewFlags & kPropagateWidths, 0u);
}

TEST_F(ViewFileTest, WindowRecordsFromOneToFour) {
  // A sheet's default view makes the sheet; without it a placement on B
  // would be moved to A after the load.
  ASSERT_EQ(Load(Doc("View Start, Name: ~B:~\nView End, Name: ~B:~\n"
                     "View Start, Name: ~B:Side~\nView End, Name: ~B:Side~\n"
                     "Window Start: 1\nWindow Open Cell: A:C3\nWindow View: ~A:~\n"
                     "Window Width mills: 5000\nWindow No Sheets: 1\nWindow End: 1\n"
                     "Window Start: 2\nWindow Top Left: B:D4\nWindow View: ~B:Side~\n"
                     "Window Edit In Cell:0\nWindow End: 2\n"
                     "Window Start: 5\nWindow Width mills: 9\nWindow End: 5\n")),
            0);
  ASSERT_EQ(ctx()->winInfoCount, 2) << "a record numbered 5 is ignored with its lines";
  EXPECT_EQ(g()->windowCount, 2);
  EXPECT_EQ(ctx()->winInfo[0].width, 5000);
  EXPECT_NE(ctx()->winInfo[0].flags & kWinInfoTabsHidden, 0u);
  // Sheets count from zero, so B is 1.
  EXPECT_EQ(ctx()->winInfo[1].topLeft.sheet, 1);
  EXPECT_EQ(ctx()->winInfo[1].inCellShown, 0);
  EXPECT_EQ(ctx()->windows[0].currentCell.row, 2) << "window 0 takes its placement";
  EXPECT_TRUE(WinFlag(&ctx()->windows[0], SSWinFlag::kTabsHidden));
  const std::string saved = Save();
  EXPECT_EQ(Count(saved, "Window Start: "), 2) << "the placement not opened is written again";
  // Record 2 gave no open cell; it is written with A:A1 in that place.
  EXPECT_NE(saved.find("Window Start: 2\nWindow Open Cell: A:A1\nWindow Top Left: B:D4\n"
                       "Window View: ~B:Side~\n"),
            std::string::npos);
}

TEST_F(ViewFileTest, SheetsTableNamesExistingSheets) {
  // A second sheet is added so that the line for B has something to name; Q still has no sheet,
  // and its line is passed over. The later bare "Sheet A:" does not erase Costs, and the 40-letter
  // name is cut to 32.
  mkplate(ctx(), 1);
  ASSERT_EQ(Load(Doc("SHEETS TABLE\nSheet A: ~Costs~\nSheet B: ~" + std::string(40, 'n') +
                     "~\nSheet Q: ~Far~\nSheet A:\nEND SHEETS TABLE\n")),
            0);
  EXPECT_STREQ(g()->sheets[0].name, "Costs");
  EXPECT_EQ(std::strlen(g()->sheets[1].name), 32u);
  EXPECT_NE(Save().find("SHEETS TABLE\nSheet A: ~Costs~\nSheet B: ~" + std::string(32, 'n') +
                        "~\nEND SHEETS TABLE\n"),
            std::string::npos);
}

}  // namespace
}  // namespace gridwork::testing
