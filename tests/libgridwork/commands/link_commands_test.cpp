// The link commands through MoxbSSCall: a link made from a native file
// written by the test (A1..B2 hold 1 to 4), described, changed to itself
// (nothing happens), refused for a missing source name or an unreadable
// file, turned plain, deleted; and one fetched once from a loopback server.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "../../support/one_shot_server.h"
#include "command_fixture.h"
#include "commands/doc_commands.h"
#include "formula/compiler/ref_parse.h"
#include "host/testing/files_testing.h"
#include "host/testing/macro_testing.h"
#include "model/attr_accessors.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/doc_names.h"
#include "model/window_record.h"
#include "state/context_flags.h"

namespace gridwork::testing {
namespace {

// The values rise row by row, 1 and 2 above 3 and 4, so a swapped row and column would show. The
// name Corner covers B2 alone and so stands for 4. One test searches for the text of the A1 line
// and replaces it, so that line's spelling matters.
constexpr char kSource[] =
    "*BEGIN SPREADSHEETS VERSION=441/430 ENCODING=7BIT\n"
    "Spreadsheet Dump Rev 4.41 Line Length 80\n"
    "Named Range, Name: .Corner. Coordinate: A:B2\n"
    "(DN||) A!A1: 1\n"
    "(DN||) A!B1: 2\n"
    "(DN||) A!A2: 3\n"
    "(DN||) A!B2: 4\n"
    "*END SPREADSHEETS\n";

class LinkCommandsTest : public CommandFolderTest {
 protected:
  // The base class must set up first, since the context and the folder behind Path are used here.
  // The unnamed stream is destroyed at the end of its statement, so the file is closed before a
  // command reads it.
  void SetUp() override {
    CommandFolderTest::SetUp();
    ssSetDocumentPath(ctx_, Path("book.ms").c_str());
    source_ = Path("source.ms");
    std::ofstream(source_) << kSource;
  }
  // Packs the texts into the single array argument a link command takes and turns the outcome into
  // one string: the described result, or "error", the status and the error's description. A null
  // text leaves its index unset but still uses it up, so later arguments keep their places. The
  // option follows the last text and is left out when negative.
  std::string Run(int32_t code, std::initializer_list<const char*> texts, int option = -1) {
    MoxData a = WqMakeArray(0);
    int i = 0;
    for (const char* t : texts) {
      if (t != nullptr) a = WqAddStrToArray(a, i, t);
      ++i;
    }
    if (option >= 0) a = WqAddIntToArray(a, i, option);
    MoxData out = 0;
    const int32_t status = Call(code, {a}, &out);
    std::string seen = status == 0
                           ? hosttest::DescribeValue(out)
                           : "error " + std::to_string(status) + " " + hosttest::DescribeValue(out);
    WqFreeData(a);
    WqFreeData(out);
    return seen;
  }
  // Kind 1 lists the plain names and kind 2 the links; an empty list is described as null.
  std::string List(int kind) {
    MoxData a = WqAddIntToArray(WqMakeArray(0), 0, kind), out = 0;
    EXPECT_EQ(Call(1011, {a}, &out), 0);
    const std::string seen = hosttest::DescribeValue(out);
    WqFreeData(a);
    WqFreeData(out);
    return seen;
  }
  // A cell is parsed as a range and its first corner taken. SSCoord is filled row first, while
  // GetCell wants the column first, so its callers pass the fields by name.
  SSCoord At(const char* cell) {
    SSRange r{};
    EXPECT_NE(PrsCell(ctx_, cell, &r), 0) << cell;
    return SSCoord{r.firstRow, r.firstColumn, r.firstSheet};
  }
  // A missing cell gives -1, which cannot be confused with a linked value because the source holds
  // only positive numbers.
  double Number(const char* cell) {
    const SSCoord a = At(cell);
    const uint32_t id = GetCell(ctx_, a.column, a.row, a.sheet);
    return id != 0 ? CellPtr(ctx_, id)->value : -1;
  }
  // The cell's own protection (a missing cell has none).
  bool Protected(const char* cell) {
    const SSCoord a = At(cell);
    const uint32_t id = GetCell(ctx_, a.column, a.row, a.sheet);
    return id != 0 && SS_GET_CELL_PROT_CP(ctx_, CellPtr(ctx_, id)) != 0;
  }
  std::string source_;
};

TEST_F(LinkCommandsTest, ALinkFillsItsTargetAndDescribesItself) {
  // 1161 takes the source, the range in it, the link's name and the target. The target names one
  // cell and the link spreads to the size of the source: two by two from F10 ends at G11, which
  // leaves H12 outside and unprotected.
  ASSERT_EQ(Run(1161, {source_.c_str(), "A1..B2", "lnk", "F10"}), "null");
  EXPECT_EQ(Number("F10"), 1);
  EXPECT_EQ(Number("G10"), 2);
  EXPECT_EQ(Number("F11"), 3);
  EXPECT_EQ(Number("G11"), 4);
  EXPECT_TRUE(Protected("G11"));
  EXPECT_FALSE(Protected("H12"));
  EXPECT_EQ(ctx_->docGlobals->undoKind, 19);
  EXPECT_EQ(List(2), "[\"lnk\"]");
  const std::string info = Run(1012, {"lnk"});
  EXPECT_NE(info.find("F10..A:G11"), std::string::npos) << info;
  EXPECT_NE(info.find("\"" + source_ + "\", \"A1..B2\", 0]"), std::string::npos) << info;

  // Every argument as the link has it: no journal, nothing changed.
  ctx_->docGlobals->undoKind = 5;
  EXPECT_EQ(Run(1163, {"lnk", "lnk", "A1..B2", source_.c_str(), "F10"}), "null");
  EXPECT_EQ(ctx_->docGlobals->undoKind, 5);
  // A source range that cannot be resolved and a file that cannot be read have different codes,
  // and each error text names what was wrong. Both leave the marker at 5, so a refused change is
  // not journalled.
  const std::string missing = Run(1163, {"lnk", "lnk", "Nowhere", source_.c_str(), "F10"});
  EXPECT_EQ(missing.rfind("error 20557", 0), 0u) << missing;
  EXPECT_NE(missing.find("Nowhere"), std::string::npos);
  const std::string unreadable = Path("none.ms");
  const std::string seen = Run(1163, {"lnk", "lnk", "A1..B2", unreadable.c_str(), "F10"});
  EXPECT_EQ(seen.rfind("error 27716", 0), 0u) << seen;
  EXPECT_NE(seen.find(unreadable), std::string::npos);
  EXPECT_EQ(ctx_->docGlobals->undoKind, 5);

  // A source name the file defines, at a new target.
  EXPECT_EQ(Run(1163, {"lnk", "lnk", "Corner", source_.c_str(), "H1"}), "null");
  EXPECT_EQ(Number("H1"), 4);
  EXPECT_EQ(ctx_->docGlobals->undoKind, 21);
}

// Deleting takes the protection off the target and is journalled as 20. Localising moves the name
// from the list of links to the list of plain names, and the link count falls to zero with it.
TEST_F(LinkCommandsTest, DeletingUnprotectsAndLocalisingLeavesAPlainName) {
  ASSERT_EQ(Run(1161, {source_.c_str(), "A1..B2", "lnk", "F10"}), "null");
  ASSERT_EQ(Run(1161, {source_.c_str(), "A1..B2", "second", "A20"}), "null");
  EXPECT_EQ(ctx_->docGlobals->extLinkCount, 2);
  ASSERT_EQ(Run(1162, {"lnk"}), "null");
  EXPECT_FALSE(Protected("F10"));
  EXPECT_EQ(ctx_->docGlobals->undoKind, 20);
  EXPECT_EQ(List(2), "[\"second\"]");
  // The earlier commands may have marked the document, so the mark is cleared to show that 1265
  // sets it.
  SetModifiedState(ctx_, 0);
  ASSERT_EQ(Run(1265, {"second"}), "null");
  EXPECT_EQ(List(2), "null");
  EXPECT_EQ(List(1), "[\"second\"]");
  EXPECT_NE(ModifiedState(ctx_), 0);
  EXPECT_EQ(ctx_->docGlobals->extLinkCount, 0);
}

TEST_F(LinkCommandsTest, ThePlainNameFlagMarksTheDocumentModified) {
  ASSERT_EQ(Run(1161, {source_.c_str(), "A1..B2", "lnk", "F10"}), "null");
  SetModifiedState(ctx_, 0);
  // The array is built by hand because Run can add only one number, and this call needs two after
  // the texts. The five texts repeat the link as it stands, which by itself changes nothing, so
  // the final 1 alone causes the change.
  MoxData a = WqMakeArray(0);
  int i = 0;
  for (const char* t : {"lnk", "lnk", "A1..B2", source_.c_str(), "F10"})
    a = WqAddStrToArray(a, i++, t);
  a = WqAddIntToArray(a, 5, 0);
  a = WqAddIntToArray(a, 6, 1);
  ASSERT_EQ(Call(1163, {a}), 0);
  WqFreeData(a);
  EXPECT_EQ(List(1), "[\"lnk\"]");
  EXPECT_NE(ModifiedState(ctx_), 0) << "a close must not drop the change unasked";
}

TEST_F(LinkCommandsTest, UpdatingTheReferencesLoadsEveryLinkAgain) {
  ASSERT_EQ(Run(1161, {source_.c_str(), "A1..B2", "lnk", "F10"}), "null");
  std::string changed = kSource;
  // Seven characters, A!A1: 1, are replaced and the line's end stays, so only the first cell's
  // value becomes 10.
  changed.replace(changed.find("A!A1: 1"), 7, "A!A1: 10");
  std::ofstream(source_, std::ios::trunc) << changed;
  // The flag is lowered first, so finding it raised afterwards shows that the update asked for a
  // display.
  SetFlag(ctx_, ctxflag::kDisplayWanted, false);
  EXPECT_EQ(Run(1204, {}), "null");
  EXPECT_EQ(Number("F10"), 10);
  EXPECT_EQ(Number("G11"), 4);
  EXPECT_TRUE(TestFlag(ctx_, ctxflag::kDisplayWanted));
}

// rfind with position 0 tests whether the text begins with the given code. The unreadable file
// gives 10254 here, while changing an existing link to such a file gives 27716.
TEST_F(LinkCommandsTest, BadLinksAreRefusedWithTheirText) {
  const std::string none = Path("none.ms");
  const std::string unreadable = Run(1161, {none.c_str(), "A1..B2", "lnk", "F10"});
  EXPECT_EQ(unreadable.rfind("error 10254", 0), 0u) << unreadable;
  EXPECT_EQ(Run(1161, {source_.c_str(), "A1..B2", "1ab", "F10"}).rfind("error 20505", 0), 0u);
  // Two cells are not one target. The prefix has four digits, so it also matches five-digit codes
  // that begin with 2057.
  EXPECT_EQ(Run(1161, {source_.c_str(), "A1..B2", "lnk", "F10 G10"}).rfind("error 2057", 0), 0u);
  // That the name lnk can still be used shows that the refused calls above left no link behind.
  // Using it a second time with another target is refused.
  ASSERT_EQ(Run(1161, {source_.c_str(), "A1..B2", "lnk", "F10"}), "null");
  EXPECT_EQ(Run(1161, {source_.c_str(), "A1..B2", "lnk", "F20"}).rfind("error 20558", 0), 0u);
  EXPECT_EQ(List(2), "[\"lnk\"]") << "the existing link stays";
}

TEST_F(LinkCommandsTest, AUrlSourceIsFetchedOnceAndLeavesNoFile) {
  std::ifstream in(source_);
  const std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The journal's own file comes with the first journalled command.
  ASSERT_EQ(Run(1161, {source_.c_str(), "A1..B2", "local", "A20"}), "null");
  // The count is taken after the first link, so the journal's file is already in it and only a
  // file left by the fetch could change it.
  const size_t temps = hosttest::TaskTempFiles(DezoMyPid()).size();
  {
    testsupport::OneShotServer server(testsupport::OkReply(body));
    const std::string url = server.Url("/source.ms");
    ASSERT_EQ(Run(1161, {url.c_str(), "A1..B2", "web", "F10"}), "null");
  }
  // The server has gone out of scope by now, so the value comes from the document and not from
  // another fetch.
  EXPECT_EQ(Number("G11"), 4);
  EXPECT_EQ(hosttest::TaskTempFiles(DezoMyPid()).size(), temps);
}

}  // namespace
}  // namespace gridwork::testing
