// The spelling checker's walk, the sheet lock and structured comments
// through MoxbSSCall; the lock and the comments also through a save and a
// reload of the native file.
#include <gtest/gtest.h>

#include <string>

#include "command_fixture.h"
#include "commands/doc_commands.h"
#include "formula/compiler/ref_text.h"
#include "host/testing/macro_testing.h"
#include "model/cell_kinds.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/messages/macro_errors.h"
#include "model/messages/message_numbers.h"
#include "model/row_table.h"
#include "model/shared_strings.h"
#include "model/window_record.h"

namespace gridwork::testing {
namespace {

// Checks three services that meet in the sheet state: 1314 walks and updates texts, 1313 sets and
// reads a sheet's lock, and 1288 and 1289 store and fetch comments. The helpers turn results into
// text, so that a whole answer is compared as one string, with quotes around strings and a bare
// null for no value. Lock leaves its sheet argument to the caller, who may use it for several
// calls and must free it at the end. The lock also decides whether a spelling update may write,
// and the last test takes lock and comments through a file.
class SpellLockTest : public CommandFolderTest {
 protected:
  void SetUp() override {
    CommandFolderTest::SetUp();
    mkplate(ctx_, 3);  // the four sheets of a new document
  }
  // [operation, cell, text]: the result, or the error with its status.
  std::string Spell(int32_t operation, const char* cell, const char* text = nullptr,
                    int32_t* status = nullptr) {
    MoxData args = WqAddIntToArray(WqMakeArray(0), 0, operation);
    args = WqAddStrToArray(args, 1, cell);
    if (text) args = WqAddStrToArray(args, 2, text);
    MoxData out = 0;
    const int32_t st = Call(1314, {args}, &out);
    if (status) *status = st;
    // A failure reads as argument, bar, text, so an answer that ends in a bar is an error whose
    // text part is empty.
    std::string seen =
        st == 0 ? hosttest::DescribeValue(out) : ErrorArgument(out) + "|" + ErrorText(out);
    WqFreeData(args);
    WqFreeData(out);
    return seen;
  }
  // Takes the column first, although SSCoord starts with the row: Ref(3, 2) is D3.
  std::string Ref(int column, int row) {
    return getstrcord(ctx_, SSCoord{row, static_cast<int16_t>(column), 0});
  }
  // 1313 on the sheet (a number, or a text when given).
  int32_t Lock(MoxData sheet, int32_t flag, const char* password, MoxData* out = nullptr) {
    // 1 asks 1313 to set the lock; LockState passes 0 to read it.
    MoxData set = WqMakeIntData(1);
    MoxData info = WqAddIntToArray(WqMakeArray(0), 0, flag);
    if (password) info = WqAddStrToArray(info, 1, password);
    MoxData result = 0;
    const int32_t status = Call(1313, {set, sheet, info}, &result);
    for (MoxData v : {set, info}) WqFreeData(v);
    if (out)
      *out = result;
    else
      WqFreeData(result);
    return status;
  }
  // The answer is a pair: whether the sheet is locked, then whether a password is needed. [1, 0]
  // is a lock that opens without one.
  std::string LockState(int32_t sheet) {
    MoxData get = WqMakeIntData(0), which = WqMakeIntData(sheet), out = 0;
    EXPECT_EQ(Call(1313, {get, which}, &out), 0);
    const std::string seen = hosttest::DescribeValue(out);
    for (MoxData v : {get, which, out}) WqFreeData(v);
    return seen;
  }
  void Comment(const char* name, const char* text, int32_t expected = 0) {
    MoxData n = WqMakeStrData(-1, name), t = WqMakeStrData(-1, text), error = 0;
    EXPECT_EQ(Call(1288, {n, t}, &error), expected) << name;
    // Depends on the expected status, not the actual one, so lastError_ keeps its old text after a
    // call that was meant to succeed.
    if (expected != 0) lastError_ = ErrorText(error);
    for (MoxData v : {n, t, error}) WqFreeData(v);
  }
  std::string GetComment(const char* name) {
    MoxData n = WqMakeStrData(-1, name), out = 0;
    EXPECT_EQ(Call(1289, {n}, &out), 0);
    const std::string seen = hosttest::DescribeValue(out);
    for (MoxData v : {n, out}) WqFreeData(v);
    return seen;
  }
  std::string lastError_;
};

TEST_F(SpellLockTest, LookingForTextsLeavesTheCellCursor) {
  Type("A:B2", "apple");
  Type("A:C2", "12");
  Type("A:D3", "pear");
  const SSCoord home{0, 0, 0};
  // A known start for the cursor, so that the check after the searches shows that none of them
  // moved it.
  ctx_->curWin->currentCell = home;
  EXPECT_EQ(Spell(1, "A1"), "[\"apple\", \"" + Ref(1, 1) + "\"]");
  // Operation 1 looks forward and leaves out the cell it starts from. From B2 it passes the number
  // in C2 and stops at D3.
  EXPECT_EQ(Spell(1, "B2"), "[\"pear\", \"" + Ref(3, 2) + "\"]");
  EXPECT_EQ(Spell(2, "D3"), "[\"apple\", \"" + Ref(1, 1) + "\"]");
  // Operation 4 counts the starting cell itself, unlike 1 and 2, so B2 answers with its own text.
  EXPECT_EQ(Spell(4, "B2"), "[\"apple\", \"" + Ref(1, 1) + "\"]");
  EXPECT_EQ(Spell(1, "D3"), "[\"END\", \"" + Ref(0, 0) + "\"]") << "the last text";
  const SSCoord now = ctx_->curWin->currentCell;
  EXPECT_EQ(now.row, 0);
  EXPECT_EQ(now.column, 0);
  int32_t status = 0;
  EXPECT_EQ(Spell(1, "no cell", nullptr, &status), "Invalid cell string passed|");
  EXPECT_EQ(status, 1);
  // An operation the command doesn't know is no failure: the bare null comes from the status 0
  // branch of Spell.
  EXPECT_EQ(Spell(7, "A1"), "null");
}

TEST_F(SpellLockTest, UpdatingStoresTextAndRespectsTheSheetLock) {
  Type("A:B2", "aple");
  EXPECT_EQ(Spell(3, "B2", "12"), "\"12\"");
  const SSCell* cell = CellPtr(ctx_, GetCell(ctx_, 1, 1, 0));
  EXPECT_EQ(cell->kind, Kind(SSCellKind::kText)) << "a word that reads like a number stays text";
  EXPECT_STREQ(SharedText(ctx_, static_cast<uint32_t>(cell->objId)), "12");

  MoxData sheet = WqMakeIntData(0);
  ASSERT_EQ(Lock(sheet, 1, nullptr), 0);
  int32_t status = 0;
  Spell(3, "B2", "apple", &status);
  EXPECT_EQ(status, 1);
  // Looked up again instead of read through cell, so the check doesn't rely on the earlier pointer
  // after another update was tried.
  EXPECT_STREQ(
      SharedText(ctx_, static_cast<uint32_t>(CellPtr(ctx_, GetCell(ctx_, 1, 1, 0))->objId)), "12")
      << "a locked sheet keeps the cell";
  ASSERT_EQ(Lock(sheet, 0, nullptr), 0);
  // Operation 5 moves the cursor on purpose, where the searches must leave it alone.
  EXPECT_EQ(Spell(5, "B2"), "\"" + Ref(1, 1) + "\"");
  EXPECT_EQ(ctx_->curWin->currentCell.row, 1) << "showing a cell makes it current";
  EXPECT_EQ(ctx_->curWin->currentCell.column, 1);
  WqFreeData(sheet);
}

TEST_F(SpellLockTest, PasswordsCountTheirFirstTenCharacters) {
  MoxData sheet = WqMakeIntData(0);
  ASSERT_EQ(Lock(sheet, 1, "abcdefghijkl"), 0);
  // Twelve characters go in and ten are kept. The conversion to std::string stops at a zero byte,
  // so one must follow the tenth character.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(ctx_->docGlobals->sheets[0].lock)),
            "abcdefghij");
  EXPECT_EQ(LockState(0), "[1, 1]");
  // The lock belongs to one sheet; its neighbour stays open.
  EXPECT_EQ(LockState(1), "[0, 0]");
  MoxData error = 0;
  // Differs only in the tenth character, the last one that counts.
  EXPECT_EQ(Lock(sheet, 0, "abcdefghiX", &error), 1);
  EXPECT_EQ(ErrorArgument(error), "Password Authentication Failed");
  EXPECT_EQ(hosttest::DescribeValue(error).find("abc"), std::string::npos)
      << "the password never reaches an error";
  WqFreeData(error);
  // A failed try leaves lock and password as they were.
  EXPECT_EQ(LockState(0), "[1, 1]");
  // The ten kept characters are enough, and the full twelve work as well below, because the text
  // given is cut the same way before it is compared.
  EXPECT_EQ(Lock(sheet, 0, "abcdefghij"), 0);
  EXPECT_EQ(LockState(0), "[0, 0]");
  ASSERT_EQ(Lock(sheet, 1, "abcdefghijkl"), 0);
  EXPECT_EQ(Lock(sheet, 0, "abcdefghijkl"), 0);
  // Without a password any password unlocks, and one can be added.
  ASSERT_EQ(Lock(sheet, 1, nullptr), 0);
  EXPECT_EQ(LockState(0), "[1, 0]");
  // The sheet is still locked here, so a second set call adds the password without unlocking
  // first.
  ASSERT_EQ(Lock(sheet, 1, "new"), 0);
  EXPECT_EQ(LockState(0), "[1, 1]");
  EXPECT_EQ(Lock(sheet, 0, "new"), 0);
  WqFreeData(sheet);
}

TEST_F(SpellLockTest, LockNamesItsSheetAndInformation) {
  MoxData byName = WqMakeStrData(-1, "B:");
  ASSERT_EQ(Lock(byName, 1, nullptr), 0);
  EXPECT_EQ(LockState(1), "[1, 0]");
  struct Case {
    MoxData sheet;
    const char* argument;
  } cases[] = {{WqMakeStrData(-1, "no sheet"), "Invalid Sheet:"},
               {WqMakeIntData(99), "Invalid Sheet"},
               {WqMakeIntData(-1), "Invalid Sheet"}};
  for (const Case& c : cases) {
    MoxData error = 0;
    EXPECT_EQ(Lock(c.sheet, 1, nullptr, &error), 1);
    EXPECT_EQ(ErrorArgument(error), c.argument);
    WqFreeData(error);
    WqFreeData(c.sheet);
  }
  // The information must be an array, so a plain number is refused even though the sheet is a good
  // one.
  MoxData set = WqMakeIntData(1), notInfo = WqMakeIntData(3), error = 0;
  EXPECT_EQ(Call(1313, {set, byName, notInfo}, &error), 1);
  EXPECT_EQ(ErrorArgument(error), "Invalid Sheet Information");
  for (MoxData v : {byName, set, notInfo, error}) WqFreeData(v);
}

TEST_F(SpellLockTest, CommentsKeepTheirOrderWhenOneGoes) {
  Comment("a", "first");
  Comment("b", "second");
  Comment("c", "third");
  Comment("a", "");
  // A reference to the live list, so each later look at count sees the calls made in between.
  const SSTextPairList& list = ctx_->docGlobals->fileComments;
  ASSERT_EQ(list.count, 2);
  // The remaining entries close up: b moves from index 1 to 0 and c from 2 to 1.
  EXPECT_STREQ(list.entries[0].first, "b");
  EXPECT_STREQ(list.entries[1].first, "c");
  EXPECT_EQ(GetComment("a"), "null");
  // Setting a name that exists replaces its text in place; the count of 2 below shows that no
  // second c was added.
  Comment("c", "changed");
  EXPECT_EQ(GetComment("c"), "\"changed\"");
  Comment("missing", "");
  EXPECT_EQ(list.count, 2);
  Comment("", "text", kMsgMacroFailed);
  EXPECT_EQ(lastError_, "Structured comment requires a name");
  Comment("x", "two\nlines", kMsgMacroFailed);
  EXPECT_EQ(list.count, 2) << "a comment line break would split its file line";
}

TEST_F(SpellLockTest, LockAndCommentsComeBackFromTheFile) {
  MoxData sheet = WqMakeIntData(0);
  ASSERT_EQ(Lock(sheet, 1, "secret"), 0);
  Comment("b", "b's text");
  // The path must be set before the three calls, which pass none. Their order matters too: the
  // document has to be in the file before it is read back.
  ssSetDocumentPath(ctx_, Path("locked.ss").c_str());
  ASSERT_EQ(Call(1120, {}), 0);
  ASSERT_EQ(Call(1010, {}), 0);
  ASSERT_EQ(Call(1085, {}), 0);
  EXPECT_EQ(LockState(0), "[1, 1]");
  EXPECT_EQ(GetComment("b"), "\"b's text\"");
  // The password itself came back, not just the mark that there is one.
  EXPECT_EQ(Lock(sheet, 0, "secret"), 0);
  WqFreeData(sheet);
}

}  // namespace
}  // namespace gridwork::testing
