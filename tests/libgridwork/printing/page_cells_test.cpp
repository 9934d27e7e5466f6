// What a printed page shows of its cells, read back from the print stream:
// numbers too wide for their column, title columns on the pages across,
// hidden columns left out, a text taller than its row clipped to it; and
// where an object's printed rectangle lies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formula/compiler/vocabulary.h"
#include "model/attr_accessors.h"
#include "model/view_record.h"
#include "model/window_record.h"
#include "objects/object_lists.h"
#include "objects/sheet_object.h"
#include "print_fixture.h"
#include "printing/print_job.h"
#include "printing/print_objects.h"
#include "printing/print_sizes.h"
#include "state/print_state.h"
#include "views/view_spans.h"

namespace gridwork::testing {
namespace {

class PageCellsTest : public PrintTest {
 protected:
  SSView* View() {
    return static_cast<SSView*>(ObjPtr(ctx_, static_cast<uint32_t>(ctx_->curWin->view)));
  }
  std::vector<std::string> Texts(size_t page) {
    std::vector<std::string> out;
    for (const hosttest::PrintedText& t : Printed().pages.at(page).texts) out.push_back(t.text);
    return out;
  }
};

TEST_F(PageCellsTest, ANumberTooWideForItsColumnEndsInTheValueTooBigMark) {
  View()->colWidths[0] = 5;
  Type("A1", "123456789");
  ASSERT_EQ(PrintAll(), 0);
  const std::string marks(2, TooBigChar);
  EXPECT_EQ(Texts(0), (std::vector<std::string>{"123" + marks}));
}

TEST_F(PageCellsTest, TitleColumnsLeadEveryPageAcrossAndHiddenColumnsAreLeftOut) {
  for (int c = 0; c < 26; ++c)
    Type((std::string(1, static_cast<char>('A' + c)) + "1").c_str(),
         ("c" + std::to_string(c)).c_str());
  SSView* v = View();
  v->titleColCount = 2;
  v->titleCols[0] = 0;
  v->titleCols[1] = 1;
  HideCols(ctx_, 0, 1);  // titles live outside the spans
  HideCols(ctx_, 20, 20);
  ASSERT_EQ(PrintAll(), 0);
  ASSERT_GE(Printed().pages.size(), 2u);
  const std::vector<std::string> first = Texts(0), second = Texts(1);
  ASSERT_GE(second.size(), 3u);
  EXPECT_EQ(first[0], "c0");
  EXPECT_EQ(first[1], "c1");
  EXPECT_EQ(first[2], "c2");
  EXPECT_EQ(second[0], "c0");
  EXPECT_EQ(second[1], "c1");
  // The second page's own columns follow the first page's last one.
  const std::string lastOfFirst = first.back();
  EXPECT_EQ(std::stoi(second[2].substr(1)), std::stoi(lastOfFirst.substr(1)) + 1);
  for (size_t p = 0; p < Printed().pages.size(); ++p)
    for (const std::string& t : Texts(p)) EXPECT_NE(t, "c20");
  // The titles print where the first page's do.
  EXPECT_EQ(Printed().pages[1].texts[0].x, Printed().pages[0].texts[0].x);
}

TEST_F(PageCellsTest, ATextTallerThanItsRowIsClippedToTheRow) {
  Type("A1", "tall");
  Type("A2", "fits");
  SSRowHeight small{0, 4, 1};
  zWriteArray(ctx_, static_cast<uint32_t>(View()->rowHeights), -1, &small);
  ASSERT_EQ(PrintAll(), 0);
  const hosttest::PrintedPage& page = Printed().pages.at(0);
  ASSERT_EQ(page.texts.size(), 2u);
  const hosttest::PrintedText& tall = page.texts[0];
  // The row's top (margin and inset) and its printed height.
  EXPECT_EQ(tall.clip[1], 1000 + 19);
  EXPECT_EQ(tall.clip[3], 56 + 39);  // ceil(4 x 1000 / 72) + rowPad
  EXPECT_EQ(tall.clip[2], 32000);
  EXPECT_EQ(page.texts[1].clip[3], 0);  // shorter text is not clipped
}

TEST_F(PageCellsTest, AnObjectCornerHalfWayIntoItsCellLiesAfterTheColumnsBeforeIt) {
  SSPrintState& p = ctx_->print;
  SSView* v = View();
  p.printView = v;
  p.digitWidth = 10;
  p.columnPad = 0;
  p.rowPad = 39;
  v->colWidths[0] = v->colWidths[1] = 70;
  v->colWidths[2] = 100;
  auto* object = static_cast<SSObject*>(TaskCalloc(OwnerTask(ctx_), 1, sizeof(SSObject)));
  object->type = objtype::kGraphics;
  object->flags = objflag::kPrint;
  object->anchor = SSRange{0, 0, 2, 0, 2, 0};
  object->topXOff = 0.5;
  object->botXOff = 1.0;
  object->botYOff = 1.0;
  ASSERT_EQ(ssDoAddObjToList(ctx_, object, 0), 1);
  ASSERT_EQ(FormatAllGraphicObjs(ctx_, v, nullptr), 1);
  EXPECT_EQ(object->printRect.x, 1900);
  // From half-way to the far edge, one mil more than the half.
  EXPECT_EQ(object->printRect.width, 500 + 1);
  // A range print measures from the range's first cell; a text that is no
  // reference fails the layout.
  ASSERT_EQ(FormatAllGraphicObjs(ctx_, v, "B1"), 1);
  EXPECT_EQ(object->printRect.x, 1900 - 700);
  EXPECT_EQ(FormatAllGraphicObjs(ctx_, v, "no such place"), 0);
  p.printView = nullptr;
}

}  // namespace
}  // namespace gridwork::testing
