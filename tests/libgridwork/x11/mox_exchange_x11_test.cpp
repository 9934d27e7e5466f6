// Incoming macro data meant for the edit line, over a real window: the first
// text found goes into both editors, its TABs and newlines as blanks, and no
// cell changes.
#include "edit_line_fixture.h"

#include "host/macro_values.h"
#include "restructure/mox_exchange.h"
#include "state/context_flags.h"

namespace gridwork {
namespace {

using testing::EditLineTest;

TEST_F(EditLineTest, MacroDataForTheEditLineFillsBothEditors) {
  Go(1, 1);
  SetFlag(ctx(), ctxflag::kTransferInOption);
  MoxData row = WqAddStrToArray(0, 0, "one\ttwo\nthree");
  row = WqAddStrToArray(row, 1, "other");
  MoxData rows = WqWriteArray(0, 0, row);
  rows = WqAddStrToArray(rows, 1, "next");
  EXPECT_EQ(SSDoReadMoxData(ctx(), rows, 0, 1, 0), 1);
  WqFreeData(rows);
  EXPECT_FALSE(TestFlag(ctx(), ctxflag::kTransferInOption));
  EXPECT_TRUE(EditIsOpen(ctx()->edit));
  EXPECT_STREQ(Line()->text, "one two three");
  EXPECT_STREQ(InCell()->text, "one two three");
  EXPECT_EQ(GetCell(ctx(), 1, 1, 0), 0u);
  EditShot("mox_data_edit_line");
}

}  // namespace
}  // namespace gridwork
