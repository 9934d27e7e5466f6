// The formula listing of a small sheet against the committed golden file:
// the document's path first, 80-character lines with a tab in character 19,
// a 59-character formula on one line and a 60-character one with a
// continuation; no line for a formatted empty cell, a hidden row or a
// hidden column. A listing that cannot be written reports the file
// system's code.
#include "files/formula_listing.h"

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "../formula/recalc_fixture.h"
#include "formula/compiler/formula_print.h"
#include "model/doc_names.h"
#include "model/view_record.h"
#include "model/window_record.h"
#include "runtime/error_codes.h"

namespace gridwork::testing {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class FormulaListingTest : public RecalcTest {
 protected:
  void SetUp() override {
    RecalcTest::SetUp();
    char tmpl[] = "/tmp/gw-listing-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
    RecalcTest::TearDown();
  }
  // Shows rows and columns of the current view in the spans given.
  void ShowOnly(std::initializer_list<int32_t> rows, std::initializer_list<int32_t> columns) {
    const auto id = static_cast<uint32_t>(ctx()->curWin->view);
    const auto size = static_cast<int32_t>(sizeof(SSView) + 4 * (rows.size() + columns.size()));
    ASSERT_EQ(objResize(ctx(), id, size), 0);
    auto* v = static_cast<SSView*>(ObjPtr(ctx(), id));
    v->rowSpanCount = static_cast<int16_t>(rows.size() / 2);
    v->colSpanCount = static_cast<int16_t>(columns.size() / 2);
    int32_t* spans = ViewSpans(v);
    for (int32_t r : rows) *spans++ = r;
    for (int32_t c : columns) *spans++ = c;
  }
  std::string dir_;
};

// "=" + lead + "+1" repeated: a formula text of 1 + lead + 2 x times.
std::string Sum(const std::string& lead, int times) {
  std::string text = "=" + lead;
  for (int i = 0; i < times; ++i) text += "+1";
  return text;
}

TEST_F(FormulaListingTest, ListingMatchesTheGoldenFile) {
  ASSERT_NE(ctx()->curWin, nullptr);
  ASSERT_TRUE(ssSetDocText(ctx(), textbuf::kFullPath, "/home/user/books/costs.ms"));
  Set("A1", "12.5");
  Set("A2", "Total");
  const uint32_t f59 = Set("A3", Sum("11", 28));
  const uint32_t f60 = Set("A4", Sum("111", 28));
  Set("A5", "=A1*2");  // on a hidden row
  Set("B1", "7");      // in a hidden column
  Set("C2", "=A1/0");
  const SSCoord d1{0, 3, 0};
  PutCell(ctx(), kPutCheckLimit, &d1, 204, 0.0, 0, 0, 0);  // formatted empty
  ReCalc(ctx());
  ASSERT_EQ(GetDspForm(ctx(), static_cast<uint32_t>(Cell(f59)->objId), 0, 2, 0).size(), 59u);
  ASSERT_EQ(GetDspForm(ctx(), static_cast<uint32_t>(Cell(f60)->objId), 0, 3, 0).size(), 60u);
  ShowOnly({0, 3, 5, 32766}, {0, 0, 2, 701});

  const std::string path = dir_ + "/costs.lst";
  ASSERT_EQ(PrintFormulas(ctx(), 0, path.c_str()), 0);
  const std::string listing = ReadAll(path);
  EXPECT_EQ(listing, ReadAll(std::string(GW_SOURCE_DIR) +
                             "/tests/libgridwork/formula/fixtures/listing.golden"));
  std::istringstream lines(listing);
  std::string line;
  std::getline(lines, line);
  EXPECT_EQ(line, "/home/user/books/costs.ms");
  int count = 0;
  for (; std::getline(lines, line); ++count) {
    EXPECT_EQ(line.size(), 80u) << line;
    // A cell's line has its tab, a continuation blanks up to its text.
    EXPECT_EQ(line[19], line[0] == ' ' ? ' ' : '\t') << line;
  }
  EXPECT_EQ(count, 6);  // A1, A2, A3, A4 and its continuation, C2
}

TEST_F(FormulaListingTest, AListingThatCannotBeWrittenReportsTheFileSystemsCode) {
  const std::string missing = dir_ + "/no/such/folder/list";
  EXPECT_EQ(PrintFormulas(ctx(), 0, missing.c_str()), ErrnoErrOf(ENOENT));
  EXPECT_EQ(IdxViewedForms(ctx(), missing.c_str()), 0);
  // Past the file-size limit a write fails: too large, not success.
  for (int row = 0; row < 50; ++row) Set(SSCoord{row, 0, 0}, "=1+2");
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  rlimit limited = saved;
  limited.rlim_cur = 1024;
  setrlimit(RLIMIT_FSIZE, &limited);
  const int code = PrintFormulas(ctx(), 0, (dir_ + "/big.lst").c_str());
  setrlimit(RLIMIT_FSIZE, &saved);
  EXPECT_EQ(code, ErrnoErrOf(EFBIG));
}

}  // namespace
}  // namespace gridwork::testing
