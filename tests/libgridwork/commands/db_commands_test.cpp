// The database commands through MoxbSSCall: registering and renaming in
// place, the registry's lists and descriptions, extract, record delete and
// the database view with their refusals, and leaving the view.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "command_fixture.h"
#include "commands/db_commands.h"
#include "host/testing/macro_testing.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/messages/macro_errors.h"
#include "model/row_table.h"
#include "model/shared_strings.h"
#include "views/view_spans.h"

namespace gridwork::testing {
namespace {

// Drives the database commands through MoxbSSCall on a small sheet that SetUp lays out afresh for
// each test. SetUp writes headings and records but no criteria: a test puts its criterion under F1
// or G1, registers A5..B9 under a name, then issues commands by that name. Cells are written
// straight into the store, so a criterion such as ">25" goes in as plain text and is not parsed as
// an entry. Results are read back both from the cells, through Shown, and from the registry,
// through Info and Names.
class DatabaseCommandTest : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    // Name/Age records at A5..B9; criteria headings at F1..G1.
    const char* names[] = {"Name", "ann", "bob", "cy", "dee"};
    for (int i = 0; i < 5; ++i) {
      Text(0, 4 + i, names[i]);
      if (i > 0) Number(1, 4 + i, 10.0 * i);
    }
    Text(1, 4, "Age");
    Text(5, 0, "Name"), Text(6, 0, "Age");
  }
  // Takes a zero-based column, then the row, while SSCoord puts the row first: Text(5, 0, "Name")
  // fills F1. Kind 201 keeps its text as a shared string id, not in the value.
  void Text(int16_t column, int32_t row, const char* text) {
    const SSCoord at{row, column, 0};
    PutCell(ctx_, kPutCheckLimit, &at, 201, 0.0, static_cast<int32_t>(mkshared(ctx_, text)), 0, 0);
  }
  void Number(int16_t column, int32_t row, double value) {
    const SSCoord at{row, column, 0};
    PutCell(ctx_, kPutCheckLimit, &at, 200, value, 0, 0, 0);
  }
  // Gives "" for an absent cell and also for a kind other than 200 and 201. Numbers are cut to
  // whole ones, so 30.0 reads as "30".
  std::string Shown(int16_t column, int32_t row) {
    const uint32_t id = GetCell(ctx_, column, row, 0);
    if (id == 0) return "";
    const SSCell* c = CellPtr(ctx_, id);
    if (c->kind == 201) return SharedText(ctx_, static_cast<uint32_t>(c->objId));
    if (c->kind == 200) return std::to_string(static_cast<int>(c->value));
    return "";
  }
  // A command whose one argument is the array of the values.
  int32_t Run(int32_t code, std::initializer_list<MoxData> values, MoxData* result = nullptr) {
    MoxData a = WqMakeArray(0);
    int i = 0;
    for (MoxData v : values) a = WqAddDataToArray(a, i++, v);
    const int32_t status = Call(code, {a}, result);
    WqFreeData(a);
    return status;
  }
  static MoxData S(const char* text) { return WqMakeStrData(-1, text); }
  static MoxData I(int32_t value) { return WqMakeIntData(value); }
  // The description of one database as strings: name, data range, criteria range, output range and
  // the range last cleared by an extract. The checks are EXPECTs because gtest's fatal ASSERTs
  // cannot stand in a function that returns a value.
  std::vector<std::string> Info(const char* name) {
    MoxData info = 0;
    EXPECT_EQ(Run(1075, {S(name)}, &info), 0);
    std::vector<std::string> out;
    for (int i = 0; i < WqArraySize(info); ++i) out.push_back(WqStrPtrFromArray(info, i));
    WqFreeData(info);
    return out;
  }
  std::vector<std::string> Names() {
    MoxData names = 0;
    EXPECT_EQ(Call(1076, {}, &names), 0);
    EXPECT_TRUE(WqIsArray(names));
    std::vector<std::string> out;
    for (int i = 0; i < WqArraySize(names); ++i) out.push_back(WqStrPtrFromArray(names, i));
    WqFreeData(names);
    return out;
  }
  using Texts = std::vector<std::string>;
};

TEST_F(DatabaseCommandTest, RegisteringRenamingListingAndRemoving) {
  EXPECT_EQ(Names(), Texts{});  // an empty array, not null
  // An empty first value registers a new database; the blanks around the name are trimmed before
  // it is stored.
  ASSERT_EQ(Run(1069, {S(""), S("  People "), S("A5..B9"), S("F1..G2"), S("I1..J1")}), 0);
  ASSERT_EQ(Run(1069, {S(""), S("Other"), S("A5..B9"), S("F1..G2"), S("")}), 0);
  EXPECT_EQ(Names(), (Texts{"People", "Other"}));
  EXPECT_EQ(Info("People"), (Texts{"People", "A:A5..A:B9", "A:F1..A:G2", "A:I1..A:J1", ""}));
  EXPECT_EQ(Info("Other")[3], "");  // no output range stored, not the criteria
  // A first value that names a registered database edits that entry: its name, data range and
  // output all change, but it keeps its position before Other.
  ASSERT_EQ(Run(1069, {S("People"), S("Staff"), S("A5..B8"), S("F1..G2"), S("I1")}), 0);
  EXPECT_EQ(Names(), (Texts{"Staff", "Other"}));  // renamed in its place
  EXPECT_EQ(Info("Staff")[1], "A:A5..A:B8");

  MoxData info = 0;
  // The old name is gone after the rename, and the error carries the name that was looked up.
  EXPECT_EQ(Run(1075, {S("People")}, &info), 20488);
  EXPECT_EQ(ErrorArgument(info), "People");
  WqFreeData(info);
  EXPECT_EQ(Call(1075, {WqMakeArray(0)}), kMsgMacroFailed);  // no name
  // From here each call spoils one value and expects the status for that value: the name, the data
  // range, the criteria spanning two plates, the output.
  EXPECT_EQ(Run(1069, {S(""), S("1x"), S("A5..B9"), S("F1..G2"), S("")}), 20505);
  EXPECT_EQ(Run(1069, {S(""), S("New"), S("nothing"), S("F1..G2"), S("")}), 20534);
  mkplate(ctx_, 1);
  EXPECT_EQ(Run(1069, {S(""), S("New"), S("A5..B9"), S("A:F1..B:G2"), S("")}), kMsgMacroFailed);
  EXPECT_EQ(Run(1069, {S(""), S("New"), S("A5..B9"), S("F1..G2"), S("?")}), 20536);

  ASSERT_EQ(Run(1080, {S("Staff")}), 0);
  ASSERT_EQ(Run(1080, {S("Staff")}), 0);  // no such database: nothing happens
  // Also shows that none of the refused registrations of New left an entry behind.
  EXPECT_EQ(Names(), Texts{"Other"});
}

// The heading in I1 picks the column to extract, and I1..I3 leaves two rows below it for records.
// Ages are 10, 20, 30 and 40, so the criterion in G2 decides how many records must fit.
TEST_F(DatabaseCommandTest, ExtractReportsAFullOutputAndUnusableCriteria) {
  Text(8, 0, "Name");
  ASSERT_EQ(Run(1069, {S(""), S("People"), S("A5..B9"), S("F1..G2"), S("I1..I3")}), 0);
  Text(6, 1, ">25");  // cy and dee
  // The third value asks for a range to be cleared first and the fourth names it; with the third
  // at 0 an empty fourth is accepted.
  ASSERT_EQ(Run(1070, {S("People"), I(0), I(0), S("")}), 0);
  EXPECT_EQ(Shown(8, 1), "cy");
  EXPECT_EQ(Shown(8, 2), "dee");
  Text(6, 1, ">5");  // four records for two rows
  EXPECT_EQ(Run(1070, {S("People"), I(0), I(0), S("")}), 20497);
  Text(6, 1, ">");
  // An operator with nothing to compare against is an unusable criterion, not one that matches no
  // record.
  EXPECT_EQ(Run(1070, {S("People"), I(0), I(0), S("")}), 20535);
  EXPECT_EQ(Run(1070, {S("Nobody"), I(0), I(0), S("")}), 20488);
  EXPECT_EQ(Run(1070, {S("People"), I(0), I(1), S("no range")}), 20576);

  // Clearing with no range given clears nothing and forgets the cleared range.
  Text(6, 1, ">35");
  // Only dee, aged 40, passes. I3 still holds a name from an earlier extract, so it reads empty
  // only if the clearing took place.
  ASSERT_EQ(Run(1070, {S("People"), I(0), I(1), S("I2..I3")}), 0);
  EXPECT_EQ(Info("People")[4], "A:I2..A:I3");
  EXPECT_EQ(Shown(8, 1), "dee");
  EXPECT_EQ(Shown(8, 2), "");
  // I6 lies below the output range, where clearing that ran on down the column would destroy it.
  Text(8, 5, "keep");
  ASSERT_EQ(Run(1070, {S("People"), I(0), I(1), S("")}), 0);
  EXPECT_EQ(Info("People")[4], "");
  EXPECT_EQ(Shown(8, 5), "keep");
}

// The criterion under Name selects bob in row 7. The records below move up, so cy lands in row 7
// with its age, row 9 empties and the registered range ends one row earlier.
TEST_F(DatabaseCommandTest, DeleteRecordsShrinksTheStoredRange) {
  ASSERT_EQ(Run(1069, {S(""), S("People"), S("A5..B9"), S("F1..G2"), S("")}), 0);
  Text(5, 1, "bob");
  ASSERT_EQ(Run(1077, {S("People")}), 0);
  EXPECT_EQ(Info("People")[1], "A:A5..A:B8");
  EXPECT_EQ(Shown(0, 6), "cy");
  EXPECT_EQ(Shown(1, 6), "30");
  EXPECT_EQ(Shown(0, 8), "");
  // Row 4, column 0 is A5, the Name heading. The stored range is judged again when the command
  // runs, so a range that was good at registration is now refused with the status of a bad data
  // range.
  const SSCoord heading{4, 0, 0};  // no longer a database: a heading is gone
  PutCell(ctx_, kPutCheckLimit, &heading, 999, 0.0, 0, 0, 0);
  EXPECT_EQ(Run(1077, {S("People")}), 20534);
}

// Row index 3 lies above the records and column index 2 to the right of them, so both are hidden
// by the view; row index 7 is cy, which matches. Command 1165 answers 1 while the view is on and 0
// otherwise.
TEST_F(DatabaseCommandTest, TheDatabaseViewShowsTheSelectionAndLeavingItGivesTheViewBack) {
  ASSERT_NE(ctx_->curWin, nullptr);
  ASSERT_EQ(Run(1069, {S(""), S("People"), S("A5..B9"), S("F1..G2"), S("")}), 0);
  Text(6, 1, ">25");  // cy and dee, rows 8 and 9
  MoxData mode = 0;
  ASSERT_EQ(Call(1165, {}, &mode), 0);
  EXPECT_EQ(WqIntFromDataPtr(mode), 0);
  WqFreeData(mode);
  ASSERT_EQ(Run(1072, {S("People"), S("")}), 0);
  EXPECT_EQ(RowVisible(ctx_, 3, ssCurViewPtr(ctx_)), 0);
  EXPECT_EQ(RowVisible(ctx_, 7, ssCurViewPtr(ctx_)), 1);
  EXPECT_EQ(ColVisible(ctx_, 2, ssCurViewPtr(ctx_)), 0);
  ASSERT_EQ(Call(1165, {}, &mode), 0);
  EXPECT_EQ(WqIntFromDataPtr(mode), 1);
  WqFreeData(mode);

  // Leaving must bring back both rows and columns, so one of each that the view had hidden is
  // looked at again.
  ASSERT_EQ(Call(1166, {}), 0);
  EXPECT_EQ(RowVisible(ctx_, 3, ssCurViewPtr(ctx_)), 1);
  EXPECT_EQ(ColVisible(ctx_, 2, ssCurViewPtr(ctx_)), 1);
  ASSERT_EQ(Call(1165, {}, &mode), 0);
  EXPECT_EQ(WqIntFromDataPtr(mode), 0);
  WqFreeData(mode);

  EXPECT_EQ(Run(1072, {S("People"), S("1x")}), 20577);  // not a column list
  // A formula criterion with an unclosed string gets the same status as the bare operator in the
  // extract test.
  Text(6, 1, "=\"open");
  EXPECT_EQ(Run(1072, {S("People"), S("")}), 20535);
  EXPECT_EQ(Run(1072, {S("Nobody"), S("")}), 20488);
}

// The ranges come back in the order they were entered, not by position on the sheet: E2..F2 stays
// ahead of C1..C3.
TEST_F(DatabaseCommandTest, TheOutputRangesOfArrayFormulasInTableOrder) {
  MoxData none = SSMoxGetOutputArrays(ctx_);
  EXPECT_EQ(WqArraySize(none), 0);
  WqFreeData(none);
  for (const char* range : {"E2..F2", "C1..C3"}) {
    MoxData entry = WqAddStrToArray(WqAddStrToArray(WqMakeArray(0), 0, range), 1, "+1");
    ASSERT_EQ(Call(1223, {entry}), 0) << range;
    WqFreeData(entry);
  }
  MoxData both = SSMoxGetOutputArrays(ctx_);
  EXPECT_EQ(hosttest::DescribeValue(both), "[\"A:E2..A:F2\", \"A:C1..A:C3\"]");
  WqFreeData(both);
}

}  // namespace
}  // namespace gridwork::testing
