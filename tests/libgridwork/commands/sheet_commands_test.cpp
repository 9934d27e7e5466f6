// The sheet commands through MoxbSSCall, in a four-sheet document: a sheet
// added after the last (and refused at 256), names set, refused and taken
// away, the sheet list, the kind of a reference text, and sheets moved and
// copied with their cells, the references to them and their column formats.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command_fixture.h"
#include "formula/compiler/formula_print.h"
#include "model/cell_kinds.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/row_table.h"
#include "model/ss_context.h"

namespace gridwork::testing {
namespace {

MoxData S(const char* s) { return WqMakeStrData(-1, s); }
MoxData I(int32_t v) { return WqMakeIntData(v); }

class SheetCommandTest : public CommandTest {
 protected:
  void SetUp() override {
    // The base set-up has to come first, since it provides ctx_. The number is the highest sheet
    // index, not a count: 3 gives sheets A to D.
    CommandTest::SetUp();
    mkplate(ctx_, 3);
  }
  // Calls the code; the status, the result in *out unless it is freed.
  int32_t Run(int code, std::initializer_list<MoxData> args, MoxData* out = nullptr) {
    MoxData result = 0;
    const int32_t status = Call(code, args, &result);
    // Freed whatever the status, so each call needs newly built values.
    for (MoxData a : args) WqFreeData(a);
    // A caller that passes out must free what it gets, an error as much as a result, since both
    // come back in the same slot.
    if (out != nullptr)
      *out = result;
    else
      WqFreeData(result);
    return status;
  }
  std::vector<std::string> Sheets() {
    MoxData list = 0;
    EXPECT_EQ(Run(1247, {}, &list), 0);
    std::vector<std::string> out;
    for (int32_t i = 0; i < WqArraySize(list); ++i) out.push_back(WqStrFromArray(list, i));
    WqFreeData(list);
    return out;
  }
  // A missing cell gives -1, which can't be confused with the values 1 to 4 that Number types.
  double Value(int column, int32_t row, int sheet) {
    const uint32_t id = GetCell(ctx_, column, row, sheet);
    return id != 0 ? CellPtr(ctx_, id)->value : -1;
  }
  // A missing cell and a cell without a formula give the same answer, so this can't tell them
  // apart.
  std::string Formula(int column, int32_t row, int sheet) {
    const uint32_t id = GetCell(ctx_, column, row, sheet);
    if (id == 0 || !CellIsFormula(ctx_, CellPtr(ctx_, id)->kind)) return "";
    return GetDspForm(ctx_, static_cast<uint32_t>(CellPtr(ctx_, id)->objId),
                      static_cast<int16_t>(column), row, static_cast<int16_t>(sheet));
  }
  // A1 of each sheet holds its number + 1.
  void Number() {
    // The value marks where a sheet came from: "C:A1" gives 'C' - 'A' + 1 = 3, and a 3 found
    // elsewhere later means that the old sheet C is there now.
    for (const char* s : {"A:A1", "B:A1", "C:A1", "D:A1"})
      Type(s, std::to_string(s[0] - 'A' + 1).c_str());
  }
  int Bold(const char* range) {
    MoxData args = WqMakeArray(1);
    args = WqAddStrToArray(args, 0, range);
    MoxData state = 0;
    EXPECT_EQ(Run(1027, {args}, &state), 0);
    const int bold = WqIntFromArray(state, 0);
    WqFreeData(state);
    return bold;
  }
};

TEST_F(SheetCommandTest, NoSheetCommandIsAnInvalidCode) {
  struct Case {
    int code;
    std::initializer_list<MoxData> args;
  };
  // The argument values are all built here, before the first call, and each row is used up by its
  // one Run. The calls share one document, so a later row sees the sheets that earlier rows named,
  // added or moved.
  const Case cases[] = {
      {1243, {I(1), S("Costs")}},
      {1244, {I(1)}},
      {1247, {}},
      {1245, {}},
      {1246, {I(1)}},
      {1250, {S("A1")}},
      {1252, {}},
      {1286, {I(0), I(1)}},
      {1295, {I(0), I(1), I(0)}},
  };
  for (const Case& c : cases) {
    MoxData out = 0;
    const int32_t status = Run(c.code, c.args, &out);
    // The value is read as an error only after a failure; on success it is an ordinary result or
    // null.
    EXPECT_EQ(status, 0) << c.code << " " << (status != 0 ? ErrorText(out) : "");
    WqFreeData(out);
  }
}

TEST_F(SheetCommandTest, ANewSheetFollowsTheLastAndTheTwoHundredFiftySeventhIsRefused) {
  MoxData text = 0;
  ASSERT_EQ(Run(1252, {}, &text), 0);
  ASSERT_TRUE(WqIsString(text));
  EXPECT_STREQ(WqStrPtrFromDataPtr(text), "E");
  WqFreeData(text);
  EXPECT_EQ(ctx_->docGlobals->sheetCount, 5);
  EXPECT_EQ(Sheets().back(), "E");

  // Highest index 255 fills the document to 256 sheets, so the next 1252 is the first that must
  // fail.
  mkplate(ctx_, 255);
  MoxData error = 0;
  EXPECT_EQ(Run(1252, {}, &error), 4135);
  EXPECT_EQ(ErrorText(error), "Allowed number of sheets is 256");
  EXPECT_EQ(ErrorArgument(error), "Cannot create any more sheets");
  WqFreeData(error);
  EXPECT_EQ(ctx_->docGlobals->sheetCount, 256);
}

TEST_F(SheetCommandTest, NamesAreSetRefusedAndTakenAway) {
  ASSERT_EQ(Run(1243, {I(2), S("Sales")}), 0);
  EXPECT_EQ(Sheets(), (std::vector<std::string>{"A", "B", "Sales", "D"}));
  MoxData error = 0;
  EXPECT_EQ(Run(1243, {I(3), S("Sales")}, &error), 4135);
  EXPECT_EQ(ErrorText(error), "Sheet name already exists");
  EXPECT_EQ(ErrorArgument(error), "Sales");
  WqFreeData(error);
  EXPECT_EQ(Run(1243, {I(2), S("Sales")}), 4135);  // its own name as well

  // Both arguments are kept as MoxData so that a row can pass the wrong type, such as a text for
  // the number.
  struct Refused {
    MoxData number, name;
    const char* text;
  };
  // With four sheets, 4 is the first number out of range. D is refused for sheet 1 because it is
  // another sheet's letter, while sheet 2 may take its own letter C further down.
  for (const Refused& r : {Refused{I(4), S("Costs"), "Invalid WorkSheet number"},
                           Refused{S("1"), S("Costs"), "Invalid WorkSheet number"},
                           Refused{I(1), I(5), "Invalid WorkSheet name"},
                           Refused{I(1), S("D"), "Invalid WorkSheet name"},
                           Refused{I(1), S("1ab"), "Invalid WorkSheet name"}}) {
    EXPECT_EQ(Run(1243, {r.number, r.name}, &error), 4135) << r.text;
    EXPECT_EQ(ErrorText(error), r.text);
    WqFreeData(error);
  }

  MoxData name = 0;
  ASSERT_EQ(Run(1244, {I(2)}, &name), 0);
  EXPECT_STREQ(WqStrFromArray(name, 0), "Sales");
  WqFreeData(name);
  ASSERT_EQ(Run(1243, {I(2), S("C")}), 0);  // its own letters take the name away
  EXPECT_EQ(Sheets(), (std::vector<std::string>{"A", "B", "C", "D"}));
  // Clears the whole word that holds kModified, so that ModifiedState can report only what the
  // next call does.
  ctx_->flags[ctxflag::kModified.word] = 0;
  ASSERT_EQ(Run(1243, {I(2), S("C")}), 0);  // unnamed already: nothing changes
  EXPECT_EQ(ModifiedState(ctx_), 0);
}

TEST_F(SheetCommandTest, SelectionTypesOfReferenceTexts) {
  ASSERT_EQ(Run(1243, {I(1), S("Sales")}), 0);
  struct Case {
    const char* text;
    int kind;  // 0: null
  };
  // A single cell and a block share kind 2, whole rows give 27 and whole columns 7. A list of two
  // cells is as much a null as a text that is no reference.
  for (const Case& c : {Case{"Sales:A1..B4", 2}, Case{"C5", 2}, Case{"4..6", 27}, Case{"C-D", 7},
                        Case{"A1,B2", 0}, Case{"nonsense!", 0}}) {
    MoxData kind = 0;
    ASSERT_EQ(Run(1250, {S(c.text)}, &kind), 0) << c.text;
    EXPECT_EQ(kind != 0 ? WqIntFromDataPtr(kind) : 0, c.kind) << c.text;
    WqFreeData(kind);
  }
  // The unreadable texts must not leave an error waiting for a later command.
  EXPECT_EQ(ctx_->display.pendingError.number, 0);
  MoxData shown = 0;
  ASSERT_EQ(Run(1245, {}, &shown), 0);
  EXPECT_EQ(WqIntFromDataPtr(shown), -1);
  WqFreeData(shown);
  ASSERT_EQ(Run(1246, {I(0)}), 0);
  ASSERT_EQ(Run(1245, {}, &shown), 0);
  EXPECT_EQ(WqIntFromDataPtr(shown), 0) << "0 while the strip is hidden, not 1";
  WqFreeData(shown);
}

TEST_F(SheetCommandTest, AMovedSheetTakesItsCellsReferencesAndColumnFormats) {
  Number();
  // A reference from a sheet that stays put to the one that moves; it must follow the sheet, not
  // the letter A.
  Type("D:B1", "=A:A1*10");
  MoxData characters = WqAddIntToArray(WqMakeArray(1), 0, 1);  // bold
  MoxData attrs = WqWriteArray(WqWriteArray(WqMakeArray(2), 0, 0), 1, characters);
  ASSERT_EQ(Run(1293, {S("A:B"), attrs}), 0);
  // B7 is empty, so its bold can only come from the column format. Without this check the later
  // ones could pass for the wrong reason.
  ASSERT_EQ(Bold("A:B7"), 1);
  ASSERT_EQ(Run(1243, {I(0), S("Costs")}), 0);

  // The target is counted before the sheet is taken out: moving 0 before 3 turns A B C D into B C
  // A D, so the sheet lands at index 2.
  ASSERT_EQ(Run(1286, {I(0), I(3)}), 0);
  // Default letters go by position: the sheets that were B and C are A and B.
  EXPECT_EQ(Sheets(), (std::vector<std::string>{"A", "B", "Costs", "D"}));
  EXPECT_EQ(Value(0, 0, 2), 1.0);
  EXPECT_EQ(Value(0, 0, 0), 2.0);
  EXPECT_EQ(Formula(1, 0, 3), "=Costs:A1*10");
  EXPECT_EQ(Bold("Costs:B7"), 1) << "the column format moved with the sheet";
  EXPECT_EQ(Bold("B:B7"), 0);
  // A move leaves nothing to undo.
  EXPECT_EQ(ctx_->docGlobals->undoKind, 0);

  // The source may be given by letter. D goes to the front and pushes Costs from index 2 to 3.
  ASSERT_EQ(Run(1286, {S("D"), I(0)}), 0);
  EXPECT_EQ(Sheets(), (std::vector<std::string>{"A", "B", "C", "Costs"}));
  EXPECT_EQ(Value(0, 0, 0), 4.0);
  EXPECT_EQ(Value(0, 0, 3), 1.0);

  MoxData error = 0;
  EXPECT_EQ(Run(1286, {I(0), S("Nowhere")}, &error), 4135);
  EXPECT_EQ(ErrorText(error), "Invalid sheets specified");
  WqFreeData(error);
}

TEST_F(SheetCommandTest, ACopiedSheetHoldsTheSourcesCellsBeforeTheTarget) {
  Number();
  Type("B:C3", "=A1+1");
  // The copy goes in front of sheet 0, so every old sheet moves up by one: the values of A1 now
  // run 2, 1, 2, 3, 4.
  ASSERT_EQ(Run(1295, {S("B"), I(0), I(0)}), 0);
  ASSERT_EQ(ctx_->docGlobals->sheetCount, 5);
  EXPECT_EQ(Value(0, 0, 0), 2.0);
  EXPECT_EQ(Formula(2, 2, 0), "=A1+1");
  EXPECT_EQ(Value(0, 0, 1), 1.0);  // the old first sheet
  EXPECT_EQ(Value(0, 0, 2), 2.0);  // the source, renumbered
  EXPECT_EQ(ctx_->docGlobals->undoKind, 0);
}

}  // namespace
}  // namespace gridwork::testing
