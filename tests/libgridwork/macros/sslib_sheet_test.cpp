// The macro library against real sheets: windowless instances reading a
// document and passing it through a buffer, the undo texts after commands,
// the protection check of a cell entry, the sheets a macro may send to, and
// the add-in libraries it installs.
#include <gtest/gtest.h>

#include <string>

#include "../../support/mox_call_text.h"
#include "../model/sheet_task_fixture.h"
#include "host/interpreter.h"
#include "host/suite_libs.h"
#include "host/testing/dialogs_testing.h"
#include "host/testing/interpreter_testing.h"
#include "host/testing/prefs_testing.h"
#include "macros/mox_install.h"
#include "shell/export_table.h"

namespace gridwork::testing {
namespace {

// The length goes along with the pointer as an int32_t, so the text's size, not a terminator,
// decides how many bytes count.
MoxData Text(const std::string& s) {
  return WqMakeStrData(static_cast<int32_t>(s.size()), s.data());
}

// Joins the task fixture, which starts sheets, to a fresh interpreter holding the macro library.
// The spreadsheet's real export table is registered as the module's exports, so a procedure called
// here ends in the sheet code itself and its effects can be read back from a document.
class SslibSheetTest : public SheetTaskTest {
 protected:
  void SetUp() override {
    SheetTaskTest::SetUp();
    hosttest::ResetInterpreter();
    hosttest::ClearShownDialogs();
    WqSetModuleExports(WQ_APP_SPREADSHEET, SSGetExportTable());
    ASSERT_EQ(SSMoxInstall(), 0);
  }
  // The macro sheet is set back to 0 before the base fixture ends its tasks, so the library is not
  // left pointing at a sheet that has gone. The export table and the interpreter go last.
  void TearDown() override {
    MoxbSetMacroSheet(0);
    SheetTaskTest::TearDown();
    WqSetModuleExports(WQ_APP_SPREADSHEET, nullptr);
    hosttest::ResetInterpreter();
  }

  // The value of a cell of a windowless instance, through the cell command.
  static std::string CellOf(int32_t ssx, const char* cell) {
    // Builds [instance, own task, 1000, cell, 1] from a null value, which the first append turns
    // into an array. The instance in slot 0 picks the windowless document; slot 1 names the task
    // that holds it.
    MoxData args = WqAddIntToArray(WqAddIntToArray(0, 0, ssx), 1, WqMyTaskUID());
    args = WqAddStrToArray(WqAddIntToArray(args, 2, 1000), 3, cell);
    args = WqAddIntToArray(args, 4, 1);
    MoxData r = 0;
    const int32_t status = MoxCallByName("MOXBSSCALL", &r, 1, args);
    // The status leads the text, as in "0 4.5", so a failed call shows up in the comparison
    // instead of passing for a value. The text has to be made before the result is freed.
    std::string out = std::to_string(status) + " " + hosttest::DescribeValue(r);
    WqFreeData(r);
    return out;
  }

  // Uses EXPECT because gtest's ASSERT macros need a function returning void. A failed create is
  // therefore caught by the caller, which must check that the uid is above 0.
  static int32_t NewInstance() {
    MoxData r = 0;
    EXPECT_EQ(MoxCallByName("ssx_create$", &r, 1, WqMakeIntData(WqMyTaskUID())), 0);
    const int32_t uid = WqIntFromDataPtr(r);
    WqFreeData(r);
    return uid;
  }
};

TEST_F(SslibSheetTest, AWindowlessDocumentPassesThroughABuffer) {
  const int32_t first = NewInstance(), second = NewInstance();
  ASSERT_GT(first, 0);
  ASSERT_GT(second, 0);
  // Two characters are compared because just the status matters here; what the read returns after
  // "0 " is left open.
  EXPECT_EQ(gwtest::CallByNameText("ssx_read_file$",
                                   {WqMakeIntData(first), Text(GW_SOURCE_DIR "/examples/budget.ms"),
                                    0, WqMakeIntData(1)})
                .substr(0, 2),
            "0 ");
  // Called directly instead of through the text helper, since the buffer value itself is needed as
  // the argument of the next call.
  MoxData buffer = 0;
  ASSERT_EQ(MoxCallByName("ssx_write_buffer$", &buffer, 1, WqMakeIntData(first)), 0);
  EXPECT_EQ(
      gwtest::CallByNameText("ssx_read_buffer$", {WqMakeIntData(second), buffer}).substr(0, 2),
      "0 ");
  // Equal cells alone would also be found in two empty instances, so the two fixed values after
  // the loop prove that the document was really read.
  for (const char* cell : {"A:A2", "A:B2", "A:C3", "A:D2", "A:A7"})
    EXPECT_EQ(CellOf(second, cell), CellOf(first, cell)) << cell;
  EXPECT_EQ(CellOf(second, "A:B2"), "0 4.5");
  EXPECT_EQ(CellOf(second, "A:A7"), "0 \"Average\"");
  // A number in place of a buffer must raise an error that names the procedure, even though this
  // instance has already read a good buffer.
  EXPECT_EQ(gwtest::CallByNameText("ssx_read_buffer$", {WqMakeIntData(second), WqMakeIntData(12)}),
            "4135 [\"Invalid data for buffer to read\", \"ssx_read_buffer$\"]");
  for (int32_t uid : {first, second}) gwtest::CallByNameText("ssx_destroy$", {WqMakeIntData(uid)});
}

TEST_F(SslibSheetTest, UndoTypeFollowsTheLastCommand) {
  Run run = Start({"-f", Write("doc.ms",
                               "*BEGIN SPREADSHEETS VERSION=441/430 ENCODING=7BIT\n"
                               "Spreadsheet Dump Rev 4.41 Line Length 80\n"
                               "(DN||) A!A1: 1\n"
                               "P (DN||) A!B2: 5\n"
                               "*END SPREADSHEETS\n")});
  ASSERT_TRUE(run.ready);
  // The calls below pass no sheet, so this decides which document they act on.
  MoxbSetMacroSheet(run.uid);
  EXPECT_EQ(gwtest::CallByNameText("ss_undo_type@", {}), "0 \"Undo\"");
  // Inserting one row at A1 moves everything below it down by one: the protected 5 at B2 is at B3
  // from here on, which is why the last entry is tried there.
  EXPECT_EQ(gwtest::CallByNameText("ss_insert_rows@", {Text("A:A1"), WqMakeIntData(1)}), "0 null");
  EXPECT_EQ(gwtest::CallByNameText("ss_undo_type@", {}), "0 \"Undo Row Insert\"");
  EXPECT_EQ(gwtest::CallByNameText("ss_put_cell@", {Text("A:A5"), Text("7")}), "0 null");
  EXPECT_EQ(gwtest::CallByNameText("ss_undo_type@", {}), "0 \"Undo Cell Edit\"");
  // The protected cell (moved to B3 by the insert) takes an entry only when forced.
  EXPECT_EQ(gwtest::CallByNameText("ss_put_cell@", {Text("A:B3"), Text("6")}),
            "4135 [\"A:B3 is protected\", \"Cell address\"]");
  EXPECT_EQ(gwtest::CallByNameText("ss_print_range@", {Text("A:A1")}),
            "4135 [\"not implemented\", \"\"]");
}

// With "omForceSave" a modified document asks to be saved before it is
// mailed: cancel mails nothing. Without it, or unmodified, nothing is asked.
TEST_F(SslibSheetTest, MailingAModifiedDocumentAsksToSaveItFirstWithForceSave) {
  Run run = Start({"-f", Write("doc.ms",
                               "*BEGIN SPREADSHEETS VERSION=441/430 ENCODING=7BIT\n"
                               "Spreadsheet Dump Rev 4.41 Line Length 80\n"
                               "(DN||) A!A1: 1\n"
                               "*END SPREADSHEETS\n")});
  ASSERT_TRUE(run.ready);
  MoxbSetMacroSheet(run.uid);
  // Counts the save questions among the dialogs shown so far; it reads the running list, so the
  // list has to be cleared before a new count.
  const auto asked = [] {
    int quits = 0;
    for (const auto& d : hosttest::ShownDialogs()) quits += d.kind == "quit";
    return quits;
  };
  hosttest::SetPreferenceByName("omForceSave", "1");
  hosttest::ClearShownDialogs();
  gwtest::CallByNameText("ss_mail@", {});
  EXPECT_EQ(asked(), 0) << "an unmodified document";
  // This entry makes the document modified. It is an ASSERT because without the change the next
  // mailing would have nothing to ask about.
  ASSERT_EQ(gwtest::CallByNameText("ss_put_cell@", {Text("A:A2"), Text("7")}), "0 null");
  // The answer must be queued before the call, because the dialog is answered while ss_mail@ is
  // still running.
  hosttest::QueueDialogAnswer({{}, "cancel"});
  EXPECT_EQ(gwtest::CallByNameText("ss_mail@", {}), "0 0");
  EXPECT_EQ(asked(), 1);
  hosttest::SetPreferenceByName("omForceSave", "");
  // Without this the question counted above would be counted again. The document is still
  // modified, as cancelling saved nothing, so the preference is the one thing that differs.
  hosttest::ClearShownDialogs();
  gwtest::CallByNameText("ss_mail@", {});
  EXPECT_EQ(asked(), 0) << "without the preference";
}

// A command for another task's sheet goes only to the macro's own sheets.
TEST_F(SslibSheetTest, MessagesGoOnlyToTheMacrosOwnSheets) {
  Run mine = Start({"-f", Write("mine.ms",
                                "*BEGIN SPREADSHEETS VERSION=441/430 ENCODING=7BIT\n"
                                "Spreadsheet Dump Rev 4.41 Line Length 80\n*END SPREADSHEETS\n")});
  Run other = Start({"-f", Write("other.ms",
                                 "*BEGIN SPREADSHEETS VERSION=441/430 ENCODING=7BIT\n"
                                 "Spreadsheet Dump Rev 4.41 Line Length 80\n*END SPREADSHEETS\n")});
  ASSERT_TRUE(mine.ready && other.ready);
  MoxbSetMacroSheet(mine.uid);
  // Sends the same message to whichever task is given, so the two results below differ by the
  // target alone.
  const auto send = [](int32_t pid) {
    return gwtest::CallByNameText("ss_pmsg$",
                                  {WqMakeIntData(pid), WqMakeIntData(1001), 0, 0, WqMakeArray(0)});
  };
  EXPECT_EQ(send(mine.uid).substr(0, 2), "0 ");
  // The refusal carries the uid of the refused task as text in its second element.
  EXPECT_EQ(send(other.uid), "4124 [\"The task is not one of this macro's documents\", \"" +
                                 std::to_string(other.uid) + "\"]");
}

TEST_F(SslibSheetTest, OnlyPlainAddinNamesAreInstalled) {
  std::vector<std::string> installed;
  // Takes the place of the real installer: it notes the path it is given and answers 23, so no
  // library has to exist.
  hosttest::RegisterMoxFunction("INSTALL_C_LIBRARY@", [&installed](std::span<const MoxData> args) {
    installed.push_back(WqStrPtrFromDataPtr(args[0]));
    return WqMakeIntData(23);
  });
  // Two names contain a slash and one is a bare file name; just the bare one may reach the
  // installer.
  MoxData names =
      WqAddStrToArray(WqAddStrToArray(WqAddStrToArray(0, 0, "../lib/libevil.so"), 1, "a/b.so"), 2,
                      "libcubefuncs.so");
  EXPECT_EQ(gwtest::CallByNameText("ss_do_install_addin_fcns$",
                                   {names, WqMakeIntData(1), WqMakeIntData(0)}),
            "0 1");
  ASSERT_EQ(installed.size(), 1u);
  // "/wqshlib/libcubefuncs.so" is 24 characters long, so the tail is compared and the folder above
  // it is left open. The path must have at least that length, or substr throws.
  EXPECT_EQ(installed[0].substr(installed[0].size() - 24), "/wqshlib/libcubefuncs.so");
  const auto shown = hosttest::ShownDialogs();
  // One dialog for each refused name, in the order of the array.
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].texts,
            std::vector<std::string>{"Cannot install the add-in library ../lib/libevil.so"});
  // The installation also leaves its mark in a system variable that macros can read.
  EXPECT_EQ(gwtest::CallByNameText("SYSTEM_VAR@", {Text("KD5_ADDIN_INSTALLED")}), "0 1");
}

}  // namespace
}  // namespace gridwork::testing
