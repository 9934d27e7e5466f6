// Macro values written as native files and loaded back through link mode;
// the conversions by document type; the decimal-comma swap.
#include "files/macro_data_file.h"

#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <string>

#include "dump_fixture.h"
#include "files/splice_loader.h"
#include "host/files.h"
#include "host/interpreter.h"
#include "host/macro_values.h"
#include "model/ss_context.h"

namespace gridwork::testing {
namespace {

// The fixture owns one temporary file that each test fills and reads back. MoxDataToSSFile writes
// a macro value as a native sheet whose cells are covered by the name data_range; Written returns
// the text for matching, and LinkLoad pulls the same range into the open document as a link would.
// The conversion tests use ConvertToWq, which creates a temporary file of its own and returns its
// path.
class MacroDataTest : public DumpTest {
 protected:
  void SetUp() override {
    DumpTest::SetUp();
    char path[WQ_PATH_MAX + 1] = "";
    ASSERT_NE(WqTempFile(nullptr, path), nullptr);
    path_ = path;
  }
  void TearDown() override {
    ::unlink(path_.c_str());
    // LinkLoad leaves the link flag set on the context, so it is cleared here before the base
    // fixture tears down.
    SetFlag(ctx(), ctxflag::kLinkLoad, false);
    DumpTest::TearDown();
  }
  std::string Written() {
    std::ifstream in(path_);
    return Joined(std::string(std::istreambuf_iterator<char>(in), {}));
  }
  // Loads data_range of the written file into a link at the cell.
  int LinkLoad(int column, int row) {
    SetFlag(ctx(), ctxflag::kLinkLoad);
    SSLinkSortRecord rec{};
    // The target starts as a single cell, with rows and columns counted from zero: column 3, row 4
    // is D5.
    rec.target =
        SSRange{row, row, static_cast<int16_t>(column), 0, static_cast<int16_t>(column), 0};
    rec.sourceName = "data_range";
    char path[WQ_PATH_MAX + 1];
    std::snprintf(path, sizeof path, "%s", path_.c_str());
    const int rc = SplLoadWimbel(ctx(), path, &rec, 1, 0, 1);
    EXPECT_EQ(rec.sourceFound, 1);
    return rc;
  }
  std::string path_;
};

TEST_F(MacroDataTest, OneNumberIsTheCellA1) {
  const MoxData v = WqMakeIntData(42);
  ASSERT_EQ(MoxDataToSSFile(ctx(), v, path_.c_str()), 0);
  WqFreeData(v);
  const std::string text = Written();
  EXPECT_NE(text.find("Num ExtLinks: 0\nSpreadsheet Dump Rev 3.11 Line Length 80\nCOLORMAP\n"
                      "White 0 0 0 0 0 0 \n"),
            std::string::npos);
  // The footer follows the A1 line at once, which shows that no other cell was written.
  EXPECT_NE(text.find("Headers And Footers End\nBottom Right Corner A:A1\n"
                      "Named Range, Name: .data_range. Coordinate: A:A1..A:A1\n"
                      "(DN||) A!A1: 42\n*END SPREADSHEETS\n"),
            std::string::npos)
      << text;
  EXPECT_EQ(LinkLoad(3, 4), 0);
  EXPECT_EQ(Cell(At(3, 4))->value, 42);
}

TEST_F(MacroDataTest, RowsOfDifferentLengthsAndValuesOfOtherKinds) {
  MoxData v = WqMakeArray(0);
  MoxData row = WqMakeArray(0);
  WqAddIntToArray(row, 0, 1);
  WqAddStrToArray(row, 1, "two");
  WqAddIntToArray(row, 2, 3);
  WqAddArrayToArray(v, 0, row);
  // The handle is freed straight after the row is added, yet its values still reach the file, so v
  // does not depend on the caller's handle.
  WqFreeData(row);
  row = WqMakeArray(0);
  WqAddIntToArray(row, 0, 4);
  MoxData nested = WqMakeArray(1);
  WqAddArrayToArray(row, 1, nested);  // no cell
  WqFreeData(nested);
  WqAddArrayToArray(v, 1, row);
  WqFreeData(row);
  ASSERT_EQ(MoxDataToSSFile(ctx(), v, path_.c_str()), 0);
  WqFreeData(v);
  const std::string text = Written();
  // The corner is taken from the longest row: three values in the first row and two rows give C2.
  EXPECT_NE(text.find("Bottom Right Corner A:C2\n"), std::string::npos);
  // The footer right after A2 shows that the nested array at B2 left no line, not even an empty
  // one.
  EXPECT_NE(text.find("(DN||) A!A1: 1\n('||) A!B1: two\n(DN||) A!C1: 3\n(DN||) A!A2: 4\n*END"),
            std::string::npos);
  // Loading at A11 puts "two" at B11 and 4 at A12; B12, where the nested array would fall, has no
  // cell.
  EXPECT_EQ(LinkLoad(0, 10), 0);
  EXPECT_EQ(TextAt(1, 10), "two");
  EXPECT_EQ(Cell(At(0, 11))->value, 4);
  EXPECT_EQ(At(1, 11), 0u);
}

MoxData g_lastArg = 0;
MoxData Echo(int32_t count, const MoxData* args) {
  // Keeps a copy of the argument for the test to inspect after the call; the test frees it.
  g_lastArg = count > 0 ? WqCopyData(args[0]) : 0;
  return WqMakeIntData(7);
}

TEST_F(MacroDataTest, ConversionsByDocumentType) {
  char temp[WQ_PATH_MAX + 1] = "";
  EXPECT_EQ(ConvertToWq(ctx(), "/x", temp, 0, nullptr), kMsgCannotConvertLink);
  EXPECT_EQ(ConvertToWq(ctx(), "/x", temp, 555, nullptr), kMsgCannotConvertLink);
  MoxRegisterFunction("make_value$", &Echo);
  // A path starting with "!" names a registered function to call. The text goes in as its
  // argument, and the returned 7 becomes cell A1 of the temporary file.
  ASSERT_EQ(ConvertToWq(ctx(), "!make_value$", temp, -1, "arg text"), 0);
  MoxRegisterFunction("make_value$", nullptr);
  EXPECT_STREQ(WqStrPtrFromDataPtr(g_lastArg), "arg text");
  WqFreeData(g_lastArg);
  std::ifstream in(temp);
  const std::string text(std::istreambuf_iterator<char>(in), {});
  EXPECT_NE(text.find("(DN||) A!A1: 7\n"), std::string::npos);
  WqDeleteTempfile(temp);
  // No import macro installed: the conversion fails, the temporary goes
  // with the task.
  EXPECT_EQ(ConvertToWq(ctx(), "/x.wk", temp, 100, nullptr), kMsgCannotConvertLink);
}

TEST_F(MacroDataTest, AMacroDataFileConvertsToASheetFile) {
  // Passing 0 as the array starts a new one, so the returned handle has to be kept.
  MoxData v = WqAddIntToArray(0, 0, 1);
  v = WqAddStrToArray(v, 1, "a");
  // The row is wrapped in an outer array, making one row of two values, which is why the corner
  // below is B1.
  v = WqWriteArray(WqMakeArray(0), 0, v);
  int32_t length = 0;
  void* bytes = MoxWriteDataToBuf(v, &length);
  // The value can go before the file is written because the buffer holds its own serialized bytes,
  // released separately by MoxDestroyDataBuf.
  WqFreeData(v);
  std::ofstream(path_, std::ios::binary).write(static_cast<const char*>(bytes), length);
  MoxDestroyDataBuf(bytes);

  char temp[WQ_PATH_MAX + 1] = "";
  ASSERT_EQ(ConvertToWq(ctx(), path_.c_str(), temp, 210, nullptr), 0);
  std::ifstream in(temp);
  const std::string text(std::istreambuf_iterator<char>(in), {});
  EXPECT_NE(text.find("Bottom Right Corner A:B1\n"), std::string::npos);
  EXPECT_NE(text.find("(DN||) A!A1: 1\n('||) A!B1: a\n*END SPREADSHEETS"), std::string::npos);
  WqDeleteTempfile(temp);

  // A file that is no macro-data file fails with the read's error and
  // leaves no converted file.
  std::ofstream(path_, std::ios::trunc) << "not a value";
  // The result is a message base plus the errno of the read: EINVAL for contents that are no
  // value, ENOENT below for a file that is absent.
  EXPECT_EQ(ConvertToWq(ctx(), path_.c_str(), temp, 210, nullptr), 10252 + EINVAL);
  EXPECT_STREQ(temp, "");
  EXPECT_EQ(ConvertToWq(ctx(), "/nonexistent/data", temp, 210, nullptr), 10252 + ENOENT);
}

}  // namespace
}  // namespace gridwork::testing
