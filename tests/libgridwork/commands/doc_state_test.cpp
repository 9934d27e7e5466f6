// Document state commands through MoxbSSCall: the status block after the
// default number text, the modified flags, file and access information, the
// sixteen macro document values, the help-cell test, the two withdrawn
// commands and the refused remote-procedure ones and the record mode; and
// a table over every code of the state, calculation, support
// and spelling-lock families, none of which is refused as unknown.
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>

#include "command_fixture.h"
#include "commands/doc_commands.h"
#include "formula/recalc/recalc.h"
#include "host/testing/interpreter_testing.h"
#include "interaction/key_bindings.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/messages/macro_errors.h"
#include "model/messages/message_numbers.h"
#include "model/ss_context.h"
#include "model/window_record.h"
#include "state/context_flags.h"

namespace gridwork::testing {
namespace {

// The handle WqAddIntToArray returns replaces the old one on each pass, so always carry on with
// the result. The caller frees the array, unless it writes it into another array, which then owns
// it.
MoxData Ints(std::initializer_list<int32_t> values) {
  MoxData a = WqMakeArray(0);
  int32_t i = 0;
  for (int32_t v : values) a = WqAddIntToArray(a, i++, v);
  return a;
}

class DocStateTest : public CommandFolderTest {
 protected:
  // The caller must free the returned array. EXPECT is used here and in Modified because the
  // ASSERT macros work only in functions that return void.
  MoxData Status() {
    MoxData status = 0;
    EXPECT_EQ(Call(1001, {}, &status), 0);
    return status;
  }
  int32_t Modified() {
    MoxData r = 0;
    EXPECT_EQ(Call(1006, {}, &r), 0);
    // The number is copied out before the array is freed. Element 0 is the one flag these tests
    // look at.
    const int32_t v = WqIntFromArray(r, 0);
    WqFreeData(r);
    return v;
  }
};

TEST_F(DocStateTest, GeneralNumberTextShowsInTheStatusBlock) {
  // Style 99 is not known, so the command falls back to style 2 with precision 15, and the status
  // block reports that pair as 0 in element 14.
  MoxData general = Ints({99, -1, 2, 0, 1});
  ASSERT_EQ(Call(1023, {general}), 0);
  MoxData status = Status();
  EXPECT_EQ(WqIntFromArray(status, 14), 0) << "style 2 precision 15 reads as 0";
  EXPECT_EQ(WqIntFromArray(status, 15), 15);
  EXPECT_EQ(WqIntFromArray(status, 13), 2) << "number alignment 2 is the third";
  EXPECT_EQ(WqIntFromArray(status, 12), 0);
  EXPECT_EQ(WqIntFromArray(status, 22), 1) << "wrap";
  EXPECT_TRUE(WqIsString(WqArrayElement(status, 17)));
  WqFreeData(status);

  // This call changes style and precision, but gives 9 for both alignments. The 2 read from
  // element 13 is therefore still the one from the call before.
  MoxData fixed = Ints({3, 2, 9, 9, 0});
  ASSERT_EQ(Call(1023, {fixed}), 0);
  status = Status();
  EXPECT_EQ(WqIntFromArray(status, 14), 3);
  EXPECT_EQ(WqIntFromArray(status, 15), 2);
  EXPECT_EQ(WqIntFromArray(status, 13), 2) << "alignment 9 leaves the default";
  WqFreeData(status);
  // Precision -1 keeps the default's precision.
  MoxData keep = Ints({4, -1, 9, 9, 0});
  // The 2 expected for the precision comes from the fixed text set just before, so these three
  // calls cannot be reordered.
  ASSERT_EQ(Call(1023, {keep}), 0);
  status = Status();
  EXPECT_EQ(WqIntFromArray(status, 14), 4);
  EXPECT_EQ(WqIntFromArray(status, 15), 2);
  // The two earlier status arrays were freed before the variable was used again, so only the last
  // one is left to free here.
  for (MoxData v : {general, fixed, keep, status}) WqFreeData(v);
}

TEST_F(DocStateTest, ModifiedFlagsFollowHitsAndSaves) {
  MoxData one = WqMakeIntData(1), zero = WqMakeIntData(0);
  ASSERT_EQ(Call(1016, {one}), 0);
  EXPECT_EQ(Modified(), 1);
  ASSERT_EQ(Call(1016, {zero}), 0);
  EXPECT_EQ(Modified(), 0);
  // The flag is raised again so that the 0 read after the save can come only from the save.
  ASSERT_EQ(Call(1016, {one}), 0);
  // A new document has no file, so it needs a path before it can be saved.
  ssSetDocumentPath(ctx_, Path("saved.ss").c_str());
  ASSERT_EQ(Call(1120, {}), 0);
  ASSERT_EQ(Call(1010, {}), 0);
  EXPECT_EQ(Modified(), 0) << "a save clears both flags";
  for (MoxData v : {one, zero}) WqFreeData(v);
}

TEST_F(DocStateTest, DocInfoReportsAndSetsFileAndAccess) {
  // Element 0 picks the direction: 1 reads the information, 2 sets it from the array in element 1.
  MoxData get = Ints({1});
  MoxData info = 0;
  ASSERT_EQ(Call(1009, {get}, &info), 0);
  ASSERT_EQ(WqArraySize(info), 8);
  EXPECT_EQ(WqIntFromArray(info, 2), 0) << "a new document has no file";
  WqFreeData(info);

  // Elements 2 to 6 of the inner array come back at the same positions of the answer: 1, 1, 2, 1,
  // 1. The inner array belongs to set and goes with it.
  MoxData set = WqWriteArray(Ints({2}), 1, Ints({0, 0, 1, 1, 2, 1, 1}));
  ASSERT_EQ(Call(1009, {set}, &info), 0);
  // The variable still held the handle freed above, so a 0 here shows that the output was written
  // and that setting returns no data.
  EXPECT_EQ(info, 0u);
  ASSERT_EQ(Call(1009, {get}, &info), 0);
  EXPECT_EQ(WqIntFromArray(info, 2), 1);
  EXPECT_EQ(WqIntFromArray(info, 3), 1);
  EXPECT_EQ(WqIntFromArray(info, 4), 2);
  EXPECT_EQ(WqIntFromArray(info, 5), 1);
  EXPECT_EQ(WqIntFromArray(info, 6), 1);
  WqFreeData(info);

  // The document already reports a file at this point, so the -1 shows that being embedded takes
  // precedence over the value just set.
  SetFlag(ctx_, ctxflag::kEmbedded);
  ASSERT_EQ(Call(1009, {get}, &info), 0);
  EXPECT_EQ(WqIntFromArray(info, 2), -1) << "an inset document";
  for (MoxData v : {get, set, info}) WqFreeData(v);
}

TEST_F(DocStateTest, MacroDocumentValuesTakeOnlyNumbers) {
  MoxData values = WqMakeArray(0);
  values = WqAddFloatToArray(values, 0, 1.5);
  values = WqAddFloatToArray(values, 1, 2.5);
  // Elements 3 to 7 become 30 to 70, which is why element 7 is later read as 70. Element 2 is left
  // unwritten.
  for (int32_t i = 3; i < 8; ++i) values = WqAddIntToArray(values, i, i * 10);
  values = WqAddStrToArray(values, 8, "ignored");
  values = WqAddIntToArray(values, 9, 99);
  values = WqAddIntToArray(values, 15, -7);
  ASSERT_EQ(Call(1026, {values}), 0);
  // This second array holds nothing but a text in element 0. The values checked below must survive
  // both the wrong type and the missing elements.
  MoxData texty = WqAddStrToArray(WqMakeArray(0), 0, "not a number");
  ASSERT_EQ(Call(1026, {texty}), 0);
  MoxData got = 0;
  ASSERT_EQ(Call(1025, {}, &got), 0);
  // The answer has 16 elements because indices 0 to 15 are reported, whichever of them were given.
  ASSERT_EQ(WqArraySize(got), 16);
  EXPECT_EQ(WqFloatFromArray(got, 0), 1.5) << "a text in element 0 leaves the double";
  EXPECT_EQ(WqFloatFromArray(got, 1), 2.5);
  EXPECT_EQ(WqIntFromArray(got, 7), 70);
  EXPECT_STREQ(WqStrPtrFromArray(got, 8), "") << "texts are not set by 1026";
  EXPECT_EQ(WqIntFromArray(got, 9), 99);
  EXPECT_EQ(WqIntFromArray(got, 15), -7);
  for (MoxData v : {values, texty, got}) WqFreeData(v);
}

TEST_F(DocStateTest, HelpCellIsAnErrorOrAnOddFormula) {
  // The cell argument names where an empty entry is typed, not the cell that is tested. The
  // current cell is then put on A1, and the command is asked from there.
  auto helpAt = [&](const char* cell) {
    Type(cell, "");
    ctx_->curWin->currentCell = SSCoord{0, 0, 0};
    MoxData r = 0;
    EXPECT_EQ(Call(1269, {}, &r), 0);
    const int32_t v = WqIntFromDataPtr(r);
    WqFreeData(r);
    return v;
  };
  EXPECT_EQ(helpAt("A:B1"), 0) << "empty";
  const SSCoord a1{0, 0, 0};
  // The error value is stored directly, so this case involves no formula.
  PutCell(ctx_, kPutCheckLimit, &a1, 206, 0.0, 0, 0, 1);
  EXPECT_EQ(helpAt("A:B1"), -1) << "an error value";
  Type("A:A1", "=1/0");
  // The formula needs its result before the command is asked, here an error and below the number
  // 5.
  ReCalc(ctx_);
  EXPECT_EQ(helpAt("A:B1"), -1) << "a formula with an error result";
  Type("A:A1", "=2+3");
  ReCalc(ctx_);
  EXPECT_EQ(helpAt("A:B1"), 0);
}

TEST_F(DocStateTest, WithdrawnDocumentStringsFailAndTheSheetGoesOn) {
  for (int32_t code : {1014, 1029}) {
    MoxData error = 0;
    EXPECT_EQ(Call(code, {}, &error), kMsgMacroFailed) << code;
    EXPECT_EQ(ErrorText(error), "attempt to call obsolete fund FSMakeFStrForSharedFile()");
    WqFreeData(error);
  }
  // The status is read after both failures to show that the document still answers commands.
  MoxData status = Status();
  EXPECT_EQ(WqArraySize(status), 28);
  WqFreeData(status);
}

TEST_F(DocStateTest, RemoteProcedureCodesAreRefusedWithTheirArgument) {
  for (int32_t code : {1059, 1060, 1061, 1062, 1088}) {
    MoxData error = 0;
    EXPECT_EQ(Call(code, {WqMakeStrData(-1, "ignored")}, &error), kMsgMacroFailed) << code;
    // The reason travels in the error's argument while its text stays empty, unlike the withdrawn
    // commands above.
    EXPECT_EQ(ErrorText(error), "") << code;
    EXPECT_EQ(ErrorArgument(error), "Spreadsheet RPC not supported") << code;
    WqFreeData(error);
  }
}

TEST_F(DocStateTest, RecordModeOneHasReturnRecordAndOthersDoNot) {
  // Learn mode is set on the host and not on the document, so the test has to switch it off again
  // at the end.
  hosttest::SetLearnMode(true);
  struct Case {
    MoxData args;
    bool records;
  };
  // The order gives the modes on, off, off, on, off. The second 1 shows that recording can be
  // resumed, and the empty array comes while it is on, so a missing element must turn it off.
  const Case cases[] = {{Ints({1}), true},
                        {Ints({0}), false},
                        {Ints({2}), false},
                        {Ints({1}), true},
                        {WqMakeArray(0), false}};
  for (const Case& c : cases) {
    // Lines left from an earlier case would make a case that records nothing look as if it had.
    hosttest::ClearRecordedLines();
    EXPECT_EQ(Call(1043, {c.args}), 0);
    EXPECT_EQ(TestFlag(ctx_, ctxflag::kRecordMode), c.records);
    RetKey(ctx_, 1);
    EXPECT_EQ(hosttest::RecordedLines().empty(), !c.records);
    WqFreeData(c.args);
  }
  hosttest::SetLearnMode(false);
}

TEST_F(DocStateTest, NoCodeOfTheseFamiliesIsUnknown) {
  const int32_t codes[] = {1001, 1004, 1006, 1009, 1014, 1016, 1023, 1025, 1026, 1029, 1056,
                           1107, 1269, 1296, 1118, 1119, 1151, 1261, 1262, 1270, 1271, 1283,
                           1287, 1235, 1275, 1298, 1299, 1288, 1289, 1313, 1314};
  // The structure check writes its report into the working folder.
  const std::filesystem::path home = std::filesystem::current_path();
  // The working folder belongs to the whole process, so it is put back after the loop. The checks
  // inside are EXPECTs, which never leave the test early.
  std::filesystem::current_path(dir_);
  for (int32_t code : codes) {
    MoxData out = 0;
    // The codes are called without arguments, so some may fail. Only the text for an unknown code
    // counts as a failure here.
    const int32_t status = Call(code, {}, &out);
    if (status == kMsgMacroFailed) {
      EXPECT_NE(ErrorText(out), "Invalid command code") << code;
    }
    WqFreeData(out);
  }
  std::filesystem::current_path(home);
}

}  // namespace
}  // namespace gridwork::testing
