// The structure checker on documents made in the user's words: an empty
// document passes, a lost dependent fails, a formula on its own cell and
// range and name references are no errors while their registrations hold,
// an attribute index outside the pool is one; the report replaces a link
// planted under its name, is private to its owner, and a report that cannot
// be written gives 0.
#include "formula/structure_check.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "formula/names/named_ranges.h"
#include "formula/recalc/formula_cells.h"
#include "recalc_fixture.h"

namespace gridwork::testing {
namespace {

namespace fs = std::filesystem;

// Runs Verify on small documents and reads back the text report it writes into the current folder.
// The report's name is relative, so SetUp makes a fresh temporary folder the working folder and
// TearDown leaves it again. Check joins the two outcomes: the return value goes out through the
// pointer, the report's text is the result. The failing cases first build a consistent sheet, then
// take away a registration or alter a cell directly and look for the matching line.
class StructureCheckTest : public RecalcTest {
 protected:
  void SetUp() override {
    RecalcTest::SetUp();
    // The working folder belongs to the whole process, so the old one is kept for TearDown.
    saved_ = fs::current_path();
    // mkdtemp writes the generated name over the six X's, so this must be a writable array and not
    // a pointer to a literal.
    char tmpl[] = "/tmp/gw-verify-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    fs::current_path(dir_);
  }
  void TearDown() override {
    fs::current_path(saved_);
    std::error_code ignored;
    // The overload with an error code does not throw, so the base class is torn down even if the
    // folder cannot be deleted.
    fs::remove_all(dir_, ignored);
    RecalcTest::TearDown();
  }
  // Runs the check; the report's text.
  std::string Check(int* result) {
    *result = Verify(ctx(), 1);
    // If there is no report the stream does not open and the text comes back empty.
    std::ifstream in(kVerifyReportName);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  static bool Has(const std::string& report, const std::string& line) {
    return report.find(line) != std::string::npos;
  }
  fs::path saved_;
  std::string dir_;
};

TEST_F(StructureCheckTest, AnEmptyDocumentPasses) {
  int result = -1;
  const std::string report = Check(&result);
  EXPECT_EQ(result, 1);
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // test.
  EXPECT_EQ(report.rfind("SS structure entries of interest are:\n  calcMode = 0\n", 0), 0u)
      << report;
  EXPECT_TRUE(Has(report, "  ssP->top_left = A:A1 (col,row)(0,0)\n"));
  EXPECT_TRUE(Has(report, "  ssP->open_cell = A:A1 (col,row)(0,0)\n"));
  EXPECT_TRUE(Has(report, "Checking views, number views = 1\n****  view '' is id = "));
  EXPECT_TRUE(Has(report, "      rows visible:   0-32766\n"));
  EXPECT_TRUE(Has(report, "**** end view ****\n"));
  EXPECT_TRUE(Has(report, "\nNames List Follows - there are 0 entries in the name list\n"));
  // The closing line is 27 characters long with its line feed, so it has to be the last thing in
  // the report.
  EXPECT_EQ(report.substr(report.size() - 27), "Successful SS verification\n");
  EXPECT_FALSE(Has(report, "!!!!"));
  struct stat st {};
  ASSERT_EQ(stat(kVerifyReportName, &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // The report is the one entry in the folder: no working file stays beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(StructureCheckTest, ALostDependentFailsTheCheck) {
  const uint32_t a1 = Set("A1", "1");
  const uint32_t b1 = Set("B1", "=A1+1");
  ReCalc(ctx());
  // B1's formula still refers to A1, but A1 no longer lists B1 as a dependent.
  rem_bkptr(ctx(), a1, b1);
  int result = -1;
  const std::string report = Check(&result);
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(Has(report, "     formula -> +A1+1 <- (fid "));
  EXPECT_TRUE(Has(report, "!!!!missing back pointer\n"));
  EXPECT_EQ(report.substr(report.size() - 23), "Failed SS verification\n");
}

TEST_F(StructureCheckTest, DependentsAreListedFiveToALineWithVacatedEntriesAsZero) {
  const uint32_t a1 = Set("A1", "1");
  uint32_t deps[6];
  // SSCoord takes the row first, so the six formulas fill B2 to B7, one more than a report line
  // holds.
  for (int i = 0; i < 6; ++i) deps[i] = Set(SSCoord{i + 1, 1, 0}, "=A1*2");
  Set(SSCoord{3, 1, 0}, "5");  // B4's formula leaves: its entry is vacated
  ReCalc(ctx());
  int result = -1;
  const std::string report = Check(&result);
  EXPECT_EQ(result, 1) << report;
  const auto id = [&](int i) { return std::to_string(deps[i]); };
  EXPECT_TRUE(Has(report, "   backpointers " + id(0) + ", " + id(1) + ", 0, " + id(3) + ", " +
                              id(4) + "\n          cells A:B2   A:B3      A:B5   A:B6\n"))
      << report;
  // B7 is the sixth dependent and opens a second line; the four unused places print as 0 as well.
  EXPECT_TRUE(Has(report, "   backpointers " + id(5) + ", 0, 0, 0, 0\n"));
  (void)a1;
}

TEST_F(StructureCheckTest, SelfReferencesRangesAndNamesAreNoErrors) {
  Set("A1", "1");
  Set("A2", "2");
  const uint32_t id = NameLookup(ctx(), "inputs");
  SSRelRange r{};
  // With all flags absolute the name means A1..A2 whichever cell uses it.
  r.firstRow = 0, r.secondRow = 1;
  r.firstColumnAbs = r.firstRowAbs = r.firstSheetAbs = 1;
  r.secondColumnAbs = r.secondRowAbs = r.secondSheetAbs = 1;
  RedefName(ctx(), id, &r);
  Set("B1", "=SUM(A1..A2)+SUM(inputs)+A1");
  Set("C1", "=C1");  // circular, and checked like every formula state
  ReCalc(ctx());
  int result = -1;
  const std::string report = Check(&result);
  EXPECT_EQ(result, 1) << report;
  // The remark carries no "!!!!" mark and does not turn the result to 0.
  EXPECT_TRUE(Has(report, "self reference\n"));
  EXPECT_TRUE(Has(report, "    validating range A:A1..A:A2\n"));
  EXPECT_TRUE(Has(report, "    found name inputs (A:A1..A:A2)\n"));
  EXPECT_TRUE(Has(report, "there are 1 entries in the name list\n"));
  EXPECT_TRUE(Has(report, "   backpointers "));
  EXPECT_FALSE(Has(report, "!!!!")) << report;

  // Without the grid's records both references are errors.
  const SSRange range{0, 1, 0, 0, 0, 0};
  const uint32_t b1 = GetCell(ctx(), 1, 0, 0);
  // B1 keeps its formula while both registrations go. The range lists its rows first: {0, 1, 0, 0,
  // 0, 0} is A1..A2.
  ssRmvRngBackPtr(ctx(), b1, &range);
  ssRmvNameBackPtr(ctx(), id, b1);
  const std::string failed = Check(&result);
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(Has(failed, "    !!!!missing range backpointer in cell A:B1 - range:A:A1..A:A2\n"));
  EXPECT_TRUE(Has(failed, "    !!!! no backpointer in named range inputs\n"));
}

TEST_F(StructureCheckTest, AnAttributeOutsideThePoolIsAnError) {
  const uint32_t a1 = Set("A1", "1");
  // The count is the first index past the pool's end, since valid ones run from 0 to count - 1.
  CellPtr(ctx(), a1)->attr = static_cast<uint16_t>(ctx()->attrPools.attrs.count);
  int result = -1;
  const std::string report = Check(&result);
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(Has(report, "cell A:A1 id "));
  EXPECT_TRUE(Has(report, "state CS_CONSTANT (200)\n!!!! cell has style = 0\n"));
  // A valid index is put back before the fixture is torn down with this cell in it.
  CellPtr(ctx(), a1)->attr = ctx()->defAttrDex;
}

TEST_F(StructureCheckTest, ThePlantedLinkIsReplacedNotFollowed) {
  const std::string victim = dir_ + "/victim";
  // The temporary stream closes at the end of this statement, so the text is in the file before
  // the check runs.
  std::ofstream(victim) << "keep me\n";
  fs::create_symlink(victim, kVerifyReportName);
  int result = -1;
  Check(&result);
  EXPECT_EQ(result, 1);
  // is_symlink looks at the link itself, so this shows that a plain file now bears the report's
  // name.
  EXPECT_FALSE(fs::is_symlink(kVerifyReportName));
  std::ifstream in(victim);
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line, "keep me");
}

TEST_F(StructureCheckTest, AReportThatCannotBeWrittenGivesZero) {
  fs::current_path(saved_);
  fs::remove_all(dir_);
  const std::string gone = dir_;
  fs::create_directories(gone);
  fs::current_path(gone);
  // fs::remove deletes a folder only when it is empty. The process then stands in a deleted
  // folder, where no new file can be created.
  fs::remove(gone);  // the current folder no longer exists
  EXPECT_EQ(Verify(ctx(), 1), 0);
  fs::current_path(saved_);
}

}  // namespace
}  // namespace gridwork::testing
