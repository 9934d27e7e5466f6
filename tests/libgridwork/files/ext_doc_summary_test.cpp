// Another document's summary read from its native file, the questions built
// on it, and the revision-2 header test.
#include "files/ext_doc_summary.h"

#include <unistd.h>

#include <fstream>
#include <string>

#include "commands/doc_commands.h"
#include "dump_fixture.h"
#include "host/files.h"
#include "host/macro_values.h"

namespace gridwork::testing {
namespace {

// Each test writes a document to a temporary file and asks questions about it by path, without
// loading it into the context. The summary call, the link and name questions and the describe
// command are run against the same body text, so their answers can be compared. Files are
// remembered in written_ as they are made and unlinked in TearDown. The last test needs no file
// and passes header lines straight to docIsRev2.
class ExtDocTest : public DumpTest {
 protected:
  void TearDown() override {
    for (const std::string& p : written_) ::unlink(p.c_str());
    DumpTest::TearDown();
  }
  std::string File(const std::string& text) {
    char path[WQ_PATH_MAX + 1] = "";
    EXPECT_NE(WqTempFile("gwsum%%%%%%.ms", path), nullptr);
    // The unnamed stream is closed at the end of this statement, so the text is on disk before the
    // path is handed out.
    std::ofstream(path) << text;
    written_.push_back(path);
    return path;
  }
  std::vector<std::string> written_;
};

// Line order matters here. The cell line near the end is where the summary stops, which is why a
// name follows it, and the embedded document sits in the middle to show that reading resumes after
// its END line.
const char* const kBody =
    "Named Range, Name: .plain. Coordinate: A:A1..A:B2\n"
    "Shadow Name, Spreadsheet: ~/docs/two.ms~ DocId: 3 Name: .total. Alias: .mine. "
    "Coordinate: A:C1..A:C1 UseExtAttrs: 0\n"
    "Num ExtLinks: 1\n"
    "*BEGIN SPREADSHEETS VERSION=441/430 ENCODING=7BIT\n"
    "Named Range, Name: .inner. Coordinate: A:A1\n"
    "*END SPREADSHEETS\n"
    "View Start, Name: ~Sales~\n"
    "View, Name: ~Current~\n"
    "Graphic Obj Start: ~Chart 1~\nObject Type: Chart\nObject Path: /x.ch\nGraphic Obj End: ~Chart "
    "1~\n"
    "Graphic Obj Start: ~Tune~\nObject Type: Audio\nObject Path: /a/tune.au\nGraphic Obj End: "
    "~Tune~\n"
    "(G||) A!A1: 5\n"
    "Named Range, Name: .late. Coordinate: A:A1\n";

TEST_F(ExtDocTest, TheSummaryHoldsWhatComesBeforeTheCells) {
  SSExtDocSummary s{};
  int count = -1;
  // The mask chooses which of the three lists are filled; a return of 1 means the file was read.
  ASSERT_EQ(SSGetExtDocInfo(ctx(), File(Doc(Wrapped(kBody))).c_str(), &s,
                            kSummaryNames | kSummaryViews | kSummaryObjects, nullptr, kDocTypeSheet,
                            &count, 0),
            1);
  ASSERT_EQ(s.nameCount, 2) << "neither the embedded document's name nor one after the cells";
  EXPECT_STREQ(s.names[0].name, "plain");
  EXPECT_EQ(s.names[0].flags, 0u);
  EXPECT_STREQ(s.names[1].name, "mine") << "a shadow name under its alias";
  EXPECT_STREQ(s.names[1].sourcePath, "/docs/two.ms");
  EXPECT_STREQ(s.names[1].sourceName, "total");
  // Flag 1 tells a shadow name from an ordinary one, which has 0. The path comes without the ~
  // marks around it in the file.
  EXPECT_EQ(s.names[1].flags, 1u);
  // The body has two view lines, but the older "View, Name:" form for ~Current~ is not listed.
  ASSERT_EQ(s.viewCount, 1);
  EXPECT_STREQ(s.views[0], "Sales");
  ASSERT_EQ(s.objectCount, 2);
  EXPECT_EQ(s.objects[0].type, 2);
  EXPECT_EQ(s.objects[0].path, nullptr) << "a chart is listed without its path";
  EXPECT_EQ(s.objects[1].type, 1);
  EXPECT_STREQ(s.objects[1].path, "/a/tune.au");
  // The strings checked above must be read before this call, which also sets the count back to
  // zero.
  ssExtDocInfoFree(&s);
  EXPECT_EQ(s.nameCount, 0);
}

TEST_F(ExtDocTest, LinkCountsAndNames) {
  const std::string linked = File(Doc(Wrapped(kBody)));
  const std::string plain =
      File(Doc("Named Range, Name: .plain. Coordinate: A:A1\nNum ExtLinks: 0\n"));
  EXPECT_EQ(SSFileHasLinks(linked.c_str()), 1);
  EXPECT_EQ(FileContainsISRs(ctx(), linked.c_str(), 0, kDocTypeSheet), 1);
  EXPECT_EQ(SSFileHasLinks(plain.c_str()), 0);
  // A file that does not exist answers 0, the same as a document without links, so this result
  // does not tell the two apart.
  EXPECT_EQ(SSFileHasLinks("/nonexistent/x.ms"), 0);
  // The shadow name is found under its alias; the name after the cells is not found, in line with
  // the summary.
  EXPECT_EQ(extNameExists(ctx(), linked.c_str(), "mine"), 1);
  EXPECT_EQ(extNameExists(ctx(), linked.c_str(), "late"), 0);
  EXPECT_EQ(extNameExists(ctx(), File("not a document\n").c_str(), "plain"), 0);
}

TEST_F(ExtDocTest, TheDescribeCommandAnswersFromTheSummary) {
  const std::string path = File(Doc(Wrapped(kBody)));
  MoxData wants = WqMakeArray(0);
  // Slots 0, 1 and 2 ask for names, objects and views; i != 1 gives 1, 0, 1. The answer uses the
  // same slots.
  for (int i = 0; i < 3; ++i) wants = WqAddIntToArray(wants, i, i != 1);  // no objects
  MoxData request = WqMakeArray(0);
  request = WqAddStrToArray(request, 0, path.c_str());
  request = WqAddDataToArray(request, 1, wants);
  const MoxData result = SSMoxExtDocInfo(nullptr, request);
  ASSERT_EQ(WqArraySize(result), 3);
  const MoxData names = WqArrayElement(result, 0);
  ASSERT_EQ(WqArraySize(names), 2);
  // Each name is an array of its own: the name first, then the coordinate as written in the file.
  EXPECT_STREQ(WqStrPtrFromArray(WqArrayElement(names, 1), 0), "mine");
  EXPECT_STREQ(WqStrPtrFromArray(WqArrayElement(names, 1), 1), "A:C1..A:C1");
  // An omitted list leaves 0 in its slot, so the views stay at index 2.
  EXPECT_EQ(WqArrayElement(result, 1), 0u) << "objects were not asked for";
  EXPECT_STREQ(WqStrPtrFromArray(WqArrayElement(result, 2), 0), "Sales");
  WqFreeData(result);
  WqFreeData(request);
  WqFreeData(wants);
}

// The line must match in its first number and in the final 2, though text after that 2 is
// tolerated. The middle word does not decide the match: 0000 and 1000 leave the flag at 0, while
// 0042 sets it.
TEST(DocIsRev2, TheOldSignatureAndItsWords) {
  struct Case {
    const char* line;
    int result, flag;
  } const cases[] = {
      {"2278791755874641370 0000 2", 1, 0}, {"2278791755874641370 1000 2x", 1, 0},
      {"2278791755874641370 0042 2", 1, 1}, {"2278791755874641370 0000 3", 0, 0},
      {"1278791755874641370 0000 2", 0, 0},
  };
  for (const Case& c : cases) {
    // Reset for each case, so a flag left by the previous line cannot pass for this one's.
    int flag = 0;
    EXPECT_EQ(docIsRev2(nullptr, c.line, &flag), c.result) << c.line;
    EXPECT_EQ(flag, c.flag) << c.line;
  }
}

}  // namespace
}  // namespace gridwork::testing
