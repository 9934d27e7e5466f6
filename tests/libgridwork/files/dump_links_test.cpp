// External links (shadow names and link directives), databases, hooks,
// callbacks and file comments of the native file.
#include <filesystem>
#include <fstream>

#include "dump_fixture.h"
#include "formula/names/named_ranges.h"
#include "model/attr_accessors.h"
#include "model/doc_names.h"
#include "model/zarray.h"
#include "state/macro_state.h"

namespace gridwork::testing {
namespace {

// Entry reads the name list by zero-based position, in the order the file gave the names. Folder
// gives tests a real directory for link sources, which the test that asks for it removes again.
class LinksFileTest : public DumpTest {
 protected:
  // Gives null past the end of the list, so a test can check that a name was not added as well as
  // inspect one that was.
  const SSNameEntry* Entry(int i) {
    const auto list = static_cast<uint32_t>(g()->handles[handle::kNames]);
    if (i >= zSizeArray(ctx(), list)) return nullptr;
    return NameEntry(ctx(), static_cast<uint32_t>(zReadArray(ctx(), list, nullptr, i, nullptr)));
  }
  // The process id keeps test processes running at the same time apart. Repeated calls in one
  // process give the same folder.
  std::string Folder() {
    const auto dir =
        std::filesystem::temp_directory_path() / ("names-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir.string();
  }
};

// One document goes through a load, a plain save, a save with relative links and a save with
// localized links, and the last text is loaded into a new context.
TEST_F(LinksFileTest, ShadowNamesNeedEveryFieldAndQueryDocumentsUseNoAttributes) {
  const std::string dir = Folder();
  // Both source files must exist before the load: the two aliases ask for attributes alike, and it
  // is the query data header here that turns the flag off.
  std::ofstream(dir + "/q.qd")
      << "*BEGIN QUERYDATA VERSION=441/320 ENCODING=NONE\n*END QUERYDATA\n";
  std::ofstream(dir + "/s.ms")
      << "*BEGIN SPREADSHEETS VERSION=441/430 ENCODING=7BIT\n*END SPREADSHEETS\n";
  // The folder of this path completes the bare name q.qd, and s.ms is later written relative to
  // it.
  ssSetDocText(ctx(), textbuf::kFullPath, (dir + "/doc.ms").c_str());
  // The temporary folder's length varies, so the lines are wrapped here and the saved text is
  // joined before it is searched.
  ASSERT_EQ(Load(Doc(Wrapped("Shadow Name, Spreadsheet: ~" + dir +
                             "/s.ms~ DocId: 3 Name: .Src. Alias: "
                             ".Here. Coordinate: A:B2..A:C3 UseExtAttrs: 1\n"
                             "Shadow Name, Spreadsheet: ~q.qd~ DocId: 4 Name: .Q. Alias: .Query. "
                             "Coordinate: A:D1 UseExtAttrs: 1\n"
                             "Shadow Name, Spreadsheet: ~" +
                             dir +
                             "/s.ms~ DocId: 5 Name: .Src. Alias: "
                             ".NoAttrs. Coordinate: A:E1\n"))),
            0);
  ASSERT_NE(Entry(1), nullptr);
  EXPECT_EQ(Entry(2), nullptr) << "a shadow name without UseExtAttrs is ignored";
  EXPECT_STREQ(Entry(0)->name, "Here");
  EXPECT_EQ(Entry(0)->linkSerial, 3);
  EXPECT_NE(Entry(0)->flags & nameflag::kUseExtAttrs, 0u);
  EXPECT_EQ(Entry(1)->flags & nameflag::kUseExtAttrs, 0u) << "the source is query data";
  EXPECT_EQ(g()->extLinkCount, 2);
  // No cell line is loaded, yet the used area reaches the linked range: A:B2..A:C3 ends in row 3,
  // which is index 2.
  EXPECT_GE(g()->lastRow, 2);
  const std::string saved = Joined(Save());
  EXPECT_EQ(Count(saved, "*LINK " + dir + "/s.ms"), 1);
  EXPECT_NE(saved.find("Shadow Name, Spreadsheet: ~" + dir +
                       "/s.ms~ DocId: 3 Name: .Src. Alias: "
                       ".Here. Coordinate: A:B2..A:C3 UseExtAttrs: 1\n"),
            std::string::npos);
  SetFlag(ctx(), ctxflag::kRelativeLinks);
  EXPECT_NE(Joined(Save()).find("Shadow Name, Spreadsheet: ~s.ms~ DocId: 3"), std::string::npos)
      << "written relative to the document";
  SetFlag(ctx(), ctxflag::kRelativeLinks, false);
  // Local links: plain names with "$" marks, and the targets unprotected;
  // such a file reads its names back.
  PutNumber(1, 1, 0, 5);
  // Column 1, row 1 is B2, the first cell of the linked range. It is protected so that the
  // localized save has something to clear.
  ssSetCellProt(ctx(), Cell(At(1, 1)), 1);
  SetFlag(ctx(), ctxflag::kLocalizeLinks);
  const std::string local = Save();
  const std::string localLines = Joined(local);
  SetFlag(ctx(), ctxflag::kLocalizeLinks, false);
  EXPECT_NE(localLines.find("Named Range, Name: .Here. Coordinate: $A:$B$2..$A:$C$3\n"),
            std::string::npos);
  // The save changes the live cell, not just the text it writes.
  EXPECT_EQ(SS_GET_CELL_PROT_CP(ctx(), Cell(At(1, 1))), 0);
  // With a new context the name can come from nowhere but the saved text. SetUpContext has to run
  // again because the separators belong to the context.
  ssFreeSSXObj(ctx_);
  ctx_ = initSS(task_);
  SetUpContext();
  ASSERT_EQ(Load(local), 0);
  SSRange r{};
  getRngFromNameId(ctx(), GetNameID(ctx(), "Here"), &r, SSCoord{});
  // $A:$B$2..$A:$C$3 starts in column B, index 1, and ends in row 3, index 2.
  EXPECT_EQ(r.firstColumn, 1);
  EXPECT_EQ(r.lastRow, 2);
  std::filesystem::remove_all(dir);
}

// Link lines are counted per link, not per distinct source file. UseExtAttrs: 0 is enough to keep
// a name; leaving the field out is what drops it.
TEST_F(LinksFileTest, TwoLinksToOneFileWriteTwoLinkLines) {
  const std::string line =
      "Shadow Name, Spreadsheet: ~/data/src.ms~ DocId: 1 Name: .A. Alias: .%s. "
      "Coordinate: A:A1 UseExtAttrs: 0\n";
  char a[200], b[200];
  std::snprintf(a, sizeof a, line.c_str(), "First");
  std::snprintf(b, sizeof b, line.c_str(), "Second");
  ASSERT_EQ(Load(Doc(Wrapped(std::string(a) + b))), 0);
  const std::string saved = Joined(Save());
  EXPECT_EQ(Count(saved, "*LINK /data/src.ms"), 2);
  EXPECT_NE(saved.find("Num ExtLinks: 2\n*LINK /data/src.ms\n*LINK /data/src.ms\n"),
            std::string::npos);
}

// Ranges without a sheet are saved with one, so A1..C9 becomes A:A1..A:C9. An empty range gives no
// note, while an unreadable one gives a note and is saved empty; neither keeps the block out.
TEST_F(LinksFileTest, DatabasesJoinTheRegistryAtTheirEndLine) {
  ASSERT_EQ(
      Load(Doc("Database, Name: ~Stock~\nDatabase Range: ~A1..C9~\nCriteria Range: ~E1..E2~\n"
               "Extract Range: ~~\nLast Extract Range: ~nowhere~\nEnd Database, Name: ~Stock~\n"
               "Database, Name: ~Open~\nDatabase Range: ~A:A1~\n")),
      0);
  const auto list = static_cast<uint32_t>(g()->handles[handle::kDataExtracts]);
  ASSERT_EQ(zSizeArray(ctx(), list), 1) << "a block without its end line stays out";
  EXPECT_EQ(TextAt(0, 0), "Not a range: Last Extract Range: ~nowhere~");
  const std::string saved = Save();
  EXPECT_NE(saved.find("Database, Name: ~Stock~\nDatabase Range: ~A:A1..A:C9~\n"
                       "Criteria Range: ~A:E1..A:E2~\nExtract Range: ~~\nLast Extract Range: ~~\n"
                       "End Database, Name: ~Stock~\n"),
            std::string::npos);
}

// Comment lines need a name in closed quotes, so two of the four are kept. Blanks around a hook's
// words collapse, a moxHook line becomes the hook DEFAULT, and a callback takes the first word
// after its colon.
TEST_F(LinksFileTest, HooksCallbacksAndComments) {
  ASSERT_EQ(Load("*BEGIN SPREADSHEETS VERSION=441/430 ENCODING=7BIT\n"
                 "** \"Author\" Ann Smith\n** \"Empty\" \n** \"NoClose text\n**x\n"
                 "*HOOK   open   run_open$\n*HOOK onlyname\n"
                 "Spreadsheet Dump Rev 4.41 Line Length 80\n"
                 "moxHook:old_hook$\nSELECT_CALLBACK: sel$ extra\nCR_CALLBACK: cr$\n"
                 "*END SPREADSHEETS\n"),
            0);
  const SSTextPairList& comments = g()->fileComments;
  ASSERT_EQ(comments.count, 2);
  EXPECT_STREQ(comments.entries[0].second, "Ann Smith");
  EXPECT_STREQ(comments.entries[1].second, "");
  const SSTextPairList& hooks = g()->hooks;
  ASSERT_EQ(hooks.count, 2) << "a hook without macro is dropped";
  EXPECT_STREQ(hooks.entries[0].first, "open");
  EXPECT_STREQ(hooks.entries[0].second, "run_open$");
  EXPECT_STREQ(hooks.entries[1].first, "DEFAULT");
  EXPECT_STREQ(g()->callbackMacros[callback::kSelect], "sel$");
  EXPECT_NE(ctx()->macro.callbackFlags[callback::kSelect] & callback::kFromFile, 0u)
      << "a name the file gives runs only as the document-macro setting allows";
  // Enabled but not kept: not written.
  ctx()->macro.callbackFlags[callback::kSelect] = callback::kEnabled | callback::kKept;
  ctx()->macro.callbackFlags[callback::kReturn] = callback::kEnabled;
  const std::string saved = Save();
  const auto lines = Lines(saved);
  EXPECT_EQ(lines[1], "** \"Author\" Ann Smith");
  EXPECT_EQ(lines[2], "** \"Empty\" ") << "an empty text keeps its blank";
  EXPECT_NE(
      saved.find("*HOOK open run_open$\n*HOOK DEFAULT old_hook$\nSELECT_CALLBACK: sel$\nCOLORMAP"),
      std::string::npos);
  EXPECT_EQ(Count(saved, "CR_CALLBACK"), 0);
}

// An overlong word costs its own line and not the load, which still returns 0 and leaves a note.
TEST_F(LinksFileTest, WordsWithoutAWidthAreRefusedPastTheirLimit) {
  const std::string macro(1100, 'm');
  const std::string lines[] = {
      "moxHook:" + macro,
      "CR_CALLBACK: " + macro,
      "Symbols -$- - - 1 0 46 44 1 12 12 1 1 2 P12," + std::string(300, 'B'),
  };
  for (const std::string& l : lines) {
    ASSERT_EQ(Load(Doc(Wrapped(l + "\n"))), 0);
    EXPECT_EQ(TextAt(0, 0).rfind("Text too long: " + l.substr(0, 8), 0), 0u) << l.substr(0, 20);
    // A new context for each line makes sure the note found in A1 belongs to that line.
    ssFreeSSXObj(ctx_);
    ctx_ = initSS(task_);
    SetUpContext();
  }
  // Neither macro is stored, not even cut to the limit.
  ASSERT_EQ(Load(Doc(Wrapped(lines[0] + "\n" + lines[1] + "\n"))), 0);
  EXPECT_EQ(g()->hooks.count, 0);
  EXPECT_EQ(g()->callbackMacros[callback::kReturn], nullptr);
}

}  // namespace
}  // namespace gridwork::testing
