// The start-up switches that act on a document's links and end the task:
// g hands them to the host and leaves the file as it was; s applies the
// paths the host changed and saves; L makes them local and writes the
// document to another file, whose names are then plain.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "../model/sheet_task_fixture.h"
#include "commands/mox_dispatch.h"
#include "files/link_lists.h"
#include "formula/names/named_ranges.h"
#include "host/doc_links.h"
#include "host/interpreter.h"
#include "host/macro_values.h"
#include "host/testing/macro_testing.h"
#include "model/attr_accessors.h"
#include "model/cell_store.h"

namespace gridwork::testing {
namespace {

// A1..B2 hold 1 to 4.
constexpr char kSource[] =
    "*BEGIN SPREADSHEETS VERSION=441/430 ENCODING=7BIT\n"
    "Spreadsheet Dump Rev 4.41 Line Length 80\n"
    "(DN||) A!A1: 1\n"
    "(DN||) A!B1: 2\n"
    "(DN||) A!A2: 3\n"
    "(DN||) A!B2: 4\n"
    "*END SPREADSHEETS\n";

// Each test starts whole sheet tasks on files in the test's folder. LinkedBook makes the linked
// document, a second task runs one switch on it, and the outcome is read from the exit status, the
// file's text, the host's list or a further batch task.
class LinkSwitchesTest : public SheetTaskTest {
 protected:
  void SetUp() override {
    SheetTaskTest::SetUp();
    // MoxCallByName finds functions by name, so CallEntry has to be registered before Call is
    // used; TearDown clears the name again with a null pointer.
    MoxRegisterFunction("SS_LINK_SWITCH_CALL", &CallEntry);
  }
  void TearDown() override {
    MoxRegisterFunction("SS_LINK_SWITCH_CALL", nullptr);
    SheetTaskTest::TearDown();
  }
  static MoxData CallEntry(int32_t count, const MoxData* args) {
    return count > 0 ? MoxbSSCall(args[0]) : 0;
  }
  // The command as a macro sends it; the result described, or "error N".
  std::string Call(const Run& run, int32_t code, MoxData argument) {
    // Slot 0 holds 0, slot 1 the task's uid, slot 2 the command code, and slot 3 the argument if
    // there is one. Each call returns the array to go on with, so its result must be assigned
    // back.
    MoxData args = WqMakeArray(0);
    args = WqWriteArray(args, 0, 0);
    args = WqAddIntToArray(args, 1, run.uid);
    args = WqAddIntToArray(args, 2, code);
    if (argument != 0) args = WqAddDataToArray(args, 3, argument);
    MoxData out = 0;
    const int32_t status = MoxCallByName("SS_LINK_SWITCH_CALL", &out, 1, args);
    const std::string seen =
        status == 0 ? hosttest::DescribeValue(out) : "error " + std::to_string(status);
    WqFreeData(args);
    // Call frees the argument too: pass a freshly built value, or 0 for none, and don't use it
    // afterwards.
    WqFreeData(argument);
    WqFreeData(out);
    return seen;
  }
  static MoxData Strs(std::initializer_list<const char*> texts) {
    MoxData a = WqMakeArray(0);
    int32_t i = 0;
    for (const char* t : texts) a = WqAddStrToArray(a, i++, t);
    return a;
  }
  // A document whose link "lnk" fills F10..G11 from the source.
  std::string LinkedBook() {
    // The book's path does not exist yet, so the batch task starts on a new document. It is shut
    // down before the path is returned, and the next task opens a finished file that this one no
    // longer holds.
    const std::string source = Write("source.ms", kSource);
    const std::string book = PathOf("book.ms");
    Run run = Start({"-B", "-f", book});
    EXPECT_TRUE(run.ready);
    // Only the top left cell of the target is given; the two by two source makes it F10..G11.
    EXPECT_EQ(Call(run, 1161, Strs({source.c_str(), "A1..B2", "lnk", "F10"})), "null");
    EXPECT_EQ(Call(run, 1120, 0), "null");
    EXPECT_EQ(Call(run, 1010, 0), "null");
    ShutDown(run);
    return book;
  }
};

TEST_F(LinkSwitchesTest, LocalisingWritesPlainNamesToTheOutputFile) {
  const std::string book = LinkedBook();
  const std::string before = Read(book);
  // The link is stored as a Shadow Name line. Without this check the test could pass on a document
  // that never had a link.
  ASSERT_NE(before.find("Shadow Name"), std::string::npos) << before;

  const std::string out = PathOf("out.ms");
  Run local = Start({"-f", book, "-L", out});
  EXPECT_FALSE(local.ready) << "no window: the task ends";
  EXPECT_EQ(EndStatus(local), 0);
  EXPECT_EQ(Read(book), before) << "the document itself is left alone";

  Run check = Start({"-B", "-f", out});
  ASSERT_TRUE(check.ready);
  // The same query is asked with two kinds: nothing may be left under 2, and the name must now be
  // listed under 1.
  EXPECT_EQ(Call(check, 1011, WqAddIntToArray(WqMakeArray(0), 0, 2)), "null");
  EXPECT_EQ(Call(check, 1011, WqAddIntToArray(WqMakeArray(0), 0, 1)), "[\"lnk\"]");
  InTask(check, [](SSContext* ctx) {
    // Rows and columns count from 0, so row 9, column 5 is F10.
    for (int row = 9; row <= 10; ++row)
      for (int16_t column = 5; column <= 6; ++column) {
        const uint32_t id = GetCell(ctx, column, row, 0);
        // A failed ASSERT leaves only this lambda, but that is enough to keep id 0 from reaching
        // CellPtr.
        ASSERT_NE(id, 0u);
        EXPECT_EQ(SS_GET_CELL_PROT_CP(ctx, CellPtr(ctx, id)), 0) << row << " " << column;
        // F10 gives 0 * 2 + 0 + 1 = 1 and G11 gives 1 * 2 + 1 + 1 = 4, the values of A1 and B2.
        EXPECT_EQ(CellPtr(ctx, id)->value, (row - 9) * 2 + (column - 5) + 1);
      }
  });
}

TEST_F(LinkSwitchesTest, ReportedLinksGoToTheHostAndTheFileIsLeftAsItWas) {
  const std::string book = LinkedBook();
  const std::string before = Read(book);
  Run report = Start({"-f", book, "-g", "1"});
  EXPECT_FALSE(report.ready);
  EXPECT_EQ(EndStatus(report), 0);
  EXPECT_EQ(Read(book), before);

  // The list is found by the text given to -g and outlives the task that made it. The test has to
  // free it, and the pointer is not to be used after that.
  const SSLinkedDocList* list = WqDocLinkList("1");
  ASSERT_NE(list, nullptr) << "the list of the loaded document is the host's";
  ASSERT_EQ(list->linkedCount, 1);
  EXPECT_STREQ(list->linked[0].name, "lnk");
  EXPECT_STREQ(list->linked[0].sourceName, "A1..B2");
  EXPECT_STREQ(list->linked[0].path, PathOf("source.ms").c_str());
  EXPECT_EQ(list->linked[0].docType, 203);
  EXPECT_GT(list->linked[0].linkInfo, 0);
  EXPECT_EQ(list->embeddedCount, 0);
  WqFreeDocLinkList("1");
  EXPECT_EQ(WqDocLinkList("1"), nullptr);
}

// The host moves the link to another source in the list it was given; s
// applies it and saves, and the document then loads its values from there.
TEST_F(LinkSwitchesTest, ChangedPathsFromTheHostsListAreSaved) {
  const std::string book = LinkedBook();
  std::string moved = kSource;
  for (const char* digit : {"1", "2", "3", "4"}) {
    // The colon, space and line end make the match a cell's value, not a digit of an address or
    // header. The digit is two places after the match, so 1 to 4 become 5 to 8, and no new digit
    // is one that a later pass looks for.
    const size_t at = moved.find(std::string(": ") + digit + "\n");
    moved[at + 2] = static_cast<char>(digit[0] + 4);
  }
  const std::string other = Write("other.ms", moved);

  Run report = Start({"-f", book, "-g", "7"});
  ASSERT_EQ(EndStatus(report), 0);
  SSLinkedDocList* list = WqDocLinkList("7");
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->linkedCount, 1);
  // The path is changed in place in the host's own list, so -s finds the change under the same
  // number, 7.
  std::snprintf(list->linked[0].path, sizeof list->linked[0].path, "%s", other.c_str());

  Run change = Start({"-f", book, "-s", "7"});
  EXPECT_FALSE(change.ready);
  EXPECT_EQ(EndStatus(change), 0);
  // The list may go only once the changing task has ended, since that task looks it up by number.
  WqFreeDocLinkList("7");
  EXPECT_NE(Read(book).find("other.ms"), std::string::npos) << Read(book);

  Run check = Start({"-B", "-f", book});
  ASSERT_TRUE(check.ready);
  InTask(check, [](SSContext* ctx) {
    const uint32_t id = GetCell(ctx, 5, 9, 0);
    ASSERT_NE(id, 0u);
    // The source's A1 was 1 and is 5 in the other file, so 5 can't be the value stored before the
    // move.
    EXPECT_EQ(CellPtr(ctx, id)->value, 5) << "F10 from the other source";
  });
}

TEST_F(LinkSwitchesTest, ChangingByANumberTheHostDoesNotKeepEndsWithItsError) {
  const std::string book = LinkedBook();
  const std::string before = Read(book);
  Run change = Start({"-f", book, "-s", "no-such-list"});
  EXPECT_FALSE(change.ready);
  EXPECT_EQ(EndStatus(change), WQ_ERR_NO_LINK_LIST);
  EXPECT_EQ(Read(book), before);
}

}  // namespace
}  // namespace gridwork::testing
