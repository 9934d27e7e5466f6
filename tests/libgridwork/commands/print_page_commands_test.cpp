// The commands behind the page setup, header and footer, print and preview
// dialogs, checked together: every code is built; the page setup's lengths,
// its kept flags and a save and reopen; the header and footer sizes after
// the margins; the manual page breaks set from a list, listed, refused by
// name and by kind, cleared and selected; the show-page-breaks toggle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../printing/print_fixture.h"
#include "commands/command_table.h"
#include "commands/doc_commands.h"
#include "host/macro_values.h"
#include "model/doc_globals.h"
#include "model/messages/message_numbers.h"
#include "model/print_profile.h"
#include "model/view_record.h"
#include "model/zarray.h"
#include "views/named_views.h"
#include "views/view_spans.h"

namespace gridwork::testing {
namespace {

// Runs the page commands against a document from the print fixture and checks both what they
// return and what they leave in the model. Run() is the common path: it keeps the status, copies
// error strings out and releases what the test doesn't ask for. Breaks() reads the stored numbers
// of the current view while List() asks command 1021 for their text, so storage and listing are
// checked apart. Result arrays belong to the test.
class PrintPageCommandsTest : public PrintTest {
 protected:
  MoxData Strs(std::initializer_list<const char*> texts) {
    MoxData a = WqMakeArray(0);
    int i = 0;
    for (const char* t : texts) a = WqAddStrToArray(a, i++, t);
    return a;
  }
  // The call's status, and its error text and argument on failure.
  int32_t Run(int32_t code, std::initializer_list<MoxData> args, MoxData* result = nullptr,
              std::string* text = nullptr, std::string* argument = nullptr) {
    MoxData out = 0;
    const int32_t status = Call(code, args, &out);
    if (status != 0) {
      if (text) *text = ErrorText(out);
      if (argument) *argument = ErrorArgument(out);
      WqFreeData(out);
      // The error has just been freed; without this reset a caller asking for the result would get
      // a dangling handle, or the branch below would free it twice.
      out = 0;
    }
    if (result)
      *result = out;
    else
      WqFreeData(out);
    return status;
  }
  std::vector<int32_t> Breaks() {
    const SSView* v = ssCurViewPtr(ctx_);
    std::vector<int32_t> out;
    const auto list = static_cast<uint32_t>(v->pageBreaks);
    // A handle of 0 means the view has no break array, so the loop must not ask for its size.
    for (int32_t i = 0; list && i < zSizeArray(ctx_, list); ++i)
      out.push_back(zReadArray(ctx_, list, nullptr, i, nullptr));
    return out;
  }
  std::string List(MoxData argument = 0) {
    MoxData out = 0;
    // The default argument 0 is passed on as a null value, which lists the view the other commands
    // have just changed.
    EXPECT_EQ(Run(1021, {argument}, &out), 0);
    const std::string text = WqStrFromArray(out, 0);
    WqFreeData(out);
    return text;
  }
  MoxData PageSetupArray() {
    MoxData out = 0;
    EXPECT_EQ(Run(1079, {}, &out), 0);
    return out;
  }
};

TEST_F(PrintPageCommandsTest, EveryCodeOfTheDialogsIsACommand) {
  for (int32_t code :
       {1021, 1063, 1066, 1078, 1079, 1090, 1091, 1112, 1115, 1146, 1147, 1200, 1214, 1215, 1257}) {
    const SSMoxCommand* c = ssMoxCommand(code);
    ASSERT_NE(c, nullptr) << code;
    EXPECT_NE(c->handler, nullptr) << code;
    std::string text;
    // The commands run without arguments, so many statuses are acceptable here; the one failure
    // looked for is the dispatcher not knowing the code.
    const int32_t status = Run(code, {}, nullptr, &text);
    EXPECT_FALSE(status == kMsgMacroFailed && text == "Invalid command code") << code;
  }
}

TEST_F(PrintPageCommandsTest, PageSetupLengthsFlagsAndASaveAndReopen) {
  MoxData a = PageSetupArray();
  a = WqAddFloatToArray(a, 0, 8.5);
  ASSERT_EQ(Run(1078, {a}), 0);
  EXPECT_EQ(PageSetup().pageWidth, 8500);
  MoxData back = PageSetupArray();
  EXPECT_DOUBLE_EQ(WqFloatFromArray(back, 0), 8.5);
  // Without element 14 the do-not-print-beyond flag stays as it was.
  PageSetup().printFlags |= pageflag::kNotBeyondLastCell;
  MoxData without = WqMakeArray(0);
  // Copies elements 0 to 13, leaving 14 to 16 out. They must be copies, since both arrays are
  // freed at the end.
  for (int i = 0; i < 14; ++i)
    without = WqWriteArray(without, i, WqCopyData(WqArrayElement(back, i)));
  ASSERT_EQ(Run(1078, {without}), 0);
  EXPECT_NE(PageSetup().printFlags & pageflag::kNotBeyondLastCell, 0u);
  // A negative or unreadable length stores nothing.
  const SSPageSetup before = PageSetup();
  // The change goes into a copy, because back is still a good array that the test frees
  // separately.
  MoxData bad = WqAddFloatToArray(WqCopyData(back), 2, -0.5);
  std::string text, argument;
  EXPECT_EQ(Run(1078, {bad}, nullptr, &text, &argument), kMsgMacroFailed);
  EXPECT_EQ(argument, "Left margin");
  EXPECT_EQ(PageSetup().leftMargin, before.leftMargin);

  // The 17 elements come back after a save and a reopen.
  a = WqAddFloatToArray(a, 2, 0.75);
  a = WqAddIntToArray(a, 6, 1);
  a = WqAddIntToArray(a, 15, 1);
  ASSERT_EQ(Run(1078, {a}), 0);
  MoxData saved = PageSetupArray();
  const std::string path = Path("setup.ss");
  ssSetDocumentPath(ctx_, path.c_str());
  ASSERT_EQ(Run(1010, {}), 0);
  // Makes memory differ from the file, which holds 750 for this margin; otherwise a reopen that
  // restored nothing would still pass.
  PageSetup().leftMargin = 100;
  MoxData open = Strs({path.c_str()});
  ASSERT_EQ(Run(1180, {open}), 0);
  MoxData reopened = PageSetupArray();
  ASSERT_EQ(WqArraySize(reopened), WqArraySize(saved));
  for (int i = 0; i < 17; ++i) {
    const MoxData x = WqArrayElement(saved, i), y = WqArrayElement(reopened, i);
    // An element that was null before the save has to be null afterwards too; only pairs that are
    // both present can be compared as numbers.
    EXPECT_EQ(x == 0, y == 0) << i;
    if (x && y) {
      EXPECT_DOUBLE_EQ(WqFloatFromArray(saved, i), WqFloatFromArray(reopened, i)) << i;
    }
  }
  for (MoxData v : {a, back, without, bad, saved, open, reopened}) WqFreeData(v);
}

TEST_F(PrintPageCommandsTest, HeaderAndFooterSizesStartWithTheMargins) {
  MoxData a = PageSetupArray();
  a = WqAddFloatToArray(a, 4, 1.0);
  a = WqAddFloatToArray(a, 5, 0.75);
  ASSERT_EQ(Run(1078, {a}), 0);
  MoxData sizes = 0;
  ASSERT_EQ(Run(1115, {}, &sizes), 0);
  // Elements 4 and 5 of the page setup, the top and bottom margins, come back as the first two of
  // the four sizes.
  EXPECT_DOUBLE_EQ(WqFloatFromArray(sizes, 0), 1.0);
  EXPECT_DOUBLE_EQ(WqFloatFromArray(sizes, 1), 0.75);
  EXPECT_EQ(WqArraySize(sizes), 4);
  WqFreeData(a);
  WqFreeData(sizes);
}

TEST_F(PrintPageCommandsTest, BreaksAreSetFromAListListedAndCleared) {
  EXPECT_EQ(List(), "");
  MoxData list = Strs({"B,10"});
  ASSERT_EQ(Run(1146, {list}), 0);
  // Row 10 is stored as its zero-based index 9. Column B, index 1, is stored as -(1 + 1) = -2, so
  // the sign tells a column from a row. The row comes first although the list named the column
  // first.
  EXPECT_EQ(Breaks(), (std::vector<int32_t>{9, -2}));
  EXPECT_EQ(List(), "10,B");
  // A second list replaces the first.
  MoxData other = Strs({"4 C"});
  ASSERT_EQ(Run(1146, {other}), 0);
  EXPECT_EQ(List(), "4,C");
  ASSERT_EQ(Run(1147, {}), 0);
  EXPECT_TRUE(Breaks().empty());
  EXPECT_EQ(List(), "");
  MoxData undo = 0;
  // 1181 answers 0 after two settings and a clearing of breaks, the same answer the last test
  // expects after the toggle.
  ASSERT_EQ(Run(1181, {}, &undo), 0);
  EXPECT_EQ(WqIntFromDataPtr(undo), 0);
  for (MoxData v : {list, other, undo}) WqFreeData(v);
}

TEST_F(PrintPageCommandsTest, ListsOfAnotherKindAndUnknownViewsAreRefusedByName) {
  std::string text, argument;
  MoxData cells = Strs({"A1..B2"});
  const int32_t status = Run(1146, {cells}, nullptr, &text, &argument);
  EXPECT_NE(status, 0);
  EXPECT_EQ(argument, "A1..B2");
  // The refusal must come before anything is stored, so the view still has no breaks.
  EXPECT_TRUE(Breaks().empty());
  MoxData unknown = WqMakeStrData(-1, "Nowhere");
  EXPECT_EQ(Run(1021, {unknown}, nullptr, &text, &argument), kMsgMacroFailed);
  EXPECT_EQ(text, "Unknow view name");
  EXPECT_EQ(argument, "Nowhere");
  // A saved view is found by its name, with or without the sheet prefix.
  SaveView(ctx_, 1, 1, "Plan", 1, 0);
  MoxData plan = WqMakeStrData(-1, "A:Plan");
  // The new view has no breaks, hence the empty text. That it was found at all is checked inside
  // List(), which expects status 0.
  EXPECT_EQ(List(plan), "");
  for (MoxData v : {cells, unknown, plan}) WqFreeData(v);
}

TEST_F(PrintPageCommandsTest, SelectingWithoutBreaksSaysSoAndTheToggleComesBack) {
  EXPECT_EQ(Run(1200, {}), kMsgNoPageBreaks);
  // The whole options word is kept, so the second toggle must restore it without disturbing
  // another bit.
  const uint32_t options = ctx_->docGlobals->options;
  ASSERT_EQ(Run(1066, {}), 0);
  EXPECT_NE(ctx_->docGlobals->options, options);
  ASSERT_EQ(Run(1066, {}), 0);
  EXPECT_EQ(ctx_->docGlobals->options, options);
  MoxData undo = 0;
  ASSERT_EQ(Run(1181, {}, &undo), 0);
  EXPECT_EQ(WqIntFromDataPtr(undo), 0);
  WqFreeData(undo);
}

}  // namespace
}  // namespace gridwork::testing
