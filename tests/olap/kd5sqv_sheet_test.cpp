// kd5sqv's views laid into a sheet task against the server stand-in: the preface, the headings
// and the data as values (KD_VIEW_DATA@) or as formulas that read the cube (KD_VIEW_SLICE@),
// with the view's number style; a layout the sheet cannot hold is refused before any command
// reaches the sheet; a saved query runs into the sheet, to a file and into a subset.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../libgridwork/model/sheet_task_fixture.h"
#include "../support/kd5_server_fixture.h"
#include "../support/mox_call_text.h"
#include "commands/mox_dispatch.h"
#include "host/interpreter.h"
#include "host/suite_libs.h"
#include "host/testing/dialogs_testing.h"
#include "host/testing/interpreter_testing.h"
#include "host/testing/prefs_testing.h"
#include "macros/mox_install.h"
#include "shell/export_table.h"

namespace gridwork::testing {
namespace {

using ::testing::HasSubstr;

MoxData S(const std::string& text) { return WqMakeStrData(-1, text.c_str()); }
MoxData I(int value) { return WqMakeIntData(value); }
MoxData List(const std::vector<std::string>& names) {
  MoxData a = WqMakeArray(0);
  for (size_t i = 0; i < names.size(); ++i)
    a = WqAddStrToArray(a, static_cast<int32_t>(i), names[i].c_str());
  return a;
}
MoxData Values(const std::vector<MoxData>& items) {
  MoxData a = WqMakeArray(0);
  for (size_t i = 0; i < items.size(); ++i) a = WqWriteArray(a, static_cast<int32_t>(i), items[i]);
  return a;
}
std::string Call(const char* name, const std::vector<MoxData>& args = {}) {
  return gwtest::CallByNameText(name, args);
}

// The commands that reach the sheet, counted on their way.
std::atomic<int> gSheetCalls{0};
MoxData CountingSheetCall(MoxData args) {
  ++gSheetCalls;
  return ::MoxbSSCall(args);
}

// The test cube file and a cube Grid of 200 x 200 elements with no values.
std::string CubeFile(const std::string& dir) {
  std::ifstream in(gwtest::Kd5CubeFile());
  std::ostringstream text;
  text << in.rdbuf();
  for (const char* dim : {"Across", "Down"}) {
    text << "\ndimension " << dim << "\n";
    for (int i = 1; i <= 200; ++i) text << "N " << dim[0] << i << "\n";
  }
  text << "cube Grid Across Down\n";
  const std::string path = dir + "/grid.cube";
  std::ofstream(path) << text.str();
  return path;
}

class Kd5SqvSheetTest : public SheetTaskTest {
 protected:
  void SetUp() override {
    SheetTaskTest::SetUp();
    hosttest::ResetInterpreter();
    hosttest::ClearShownDialogs();
    for (const WqShlibFunc* f = SSGetExportTable(); f->name; ++f)
      exports_.push_back(std::string(f->name) == "MoxbSSCall"
                             ? WqShlibFunc{f->name, reinterpret_cast<void*>(&CountingSheetCall)}
                             : *f);
    exports_.push_back({nullptr, nullptr});
    WqSetModuleExports(WQ_APP_SPREADSHEET, exports_.data());
    ASSERT_EQ(SSMoxInstall(), 0);
    server_ = std::make_unique<gwtest::Kd5Server>(CubeFile(dir_), dir_, "Sales server");
    ASSERT_NE(server_->port(), 0) << server_->error();
    hosttest::SetPreferenceByName("kd5_admin_dir@", dir_);
    home_ = dir_ + "/home";
    std::filesystem::create_directory(home_);
    hosttest::SetPreferenceByName("kd5_home_dir@", home_);
    run_ = Start({"-f", Write("view.ms",
                              "*BEGIN SPREADSHEETS VERSION=441/430 ENCODING=7BIT\n"
                              "Spreadsheet Dump Rev 4.41 Line Length 80\n*END SPREADSHEETS\n")});
    ASSERT_TRUE(run_.ready);
    MoxbSetMacroSheet(run_.uid);
    ASSERT_EQ(Call("KD_LOGIN@", {S("Sales server"), S("anna"), S("apple")}), "0 1");
  }
  void TearDown() override {
    Call("RT_STOP_ENGINE@", {S("kd5gtwy")});
    Call("KD_CLEAR_SUBSET_CACHES$");
    MoxbSetMacroSheet(0);
    SheetTaskTest::TearDown();
    server_.reset();
    for (const char* key : {"kd5_admin_dir@", "kd5_home_dir@"})
      hosttest::SetPreferenceByName(key, "");
    WqSetModuleExports(WQ_APP_SPREADSHEET, nullptr);
    hosttest::ResetInterpreter();
  }

  // A view of the cube: options, then the static, row and column lists and the pairs.
  std::string Define(const char* cube, const char* view, int style,
                     std::vector<std::string> statics, std::vector<std::string> rows,
                     std::vector<std::string> cols, std::vector<MoxData> pairs) {
    std::vector<MoxData> a{S(cube),  S(view), I(1), I(0),          I(0),       I(1),
                           I(style), I(2),    I(0), List(statics), List(rows), List(cols)};
    a.insert(a.end(), pairs.begin(), pairs.end());
    return Call("KD_VIEW_DEFINE@", a);
  }

  // A cell of the sheet as the cell command gives it: its value, or all it tells (its entry
  // text among them).
  std::string Command1000(const char* cell, int valueOnly) {
    MoxData a = WqAddIntToArray(WqWriteArray(WqMakeArray(0), 0, 0), 1, run_.uid);
    a = WqAddStrToArray(WqAddIntToArray(a, 2, 1000), 3, cell);
    return Call("MOXBSSCALL", {WqAddIntToArray(a, 4, valueOnly)});
  }
  std::string Value(const char* cell) { return Command1000(cell, 1); }
  std::string Cell(const char* cell) { return Command1000(cell, 0); }

  std::vector<WqShlibFunc> exports_;
  std::unique_ptr<gwtest::Kd5Server> server_;
  std::string home_;  // in the test's folder: set once the folder is made
  Run run_;
};

TEST_F(Kd5SqvSheetTest, AViewIsLaidIntoTheSheetAsValuesAndAsFormulas) {
  const char* cube = "Sales server:Sales";
  ASSERT_EQ(Define(cube, "By region", 17, {}, {"Region"}, {"Year"},
                   {S("Year"), S("ALL"), S("Region"), S("ALL")}),
            "0 1");
  // Preface rows 1-3 and a blank, the Year headings in row 5, the data from B6.
  EXPECT_EQ(Call("KD_VIEW_DATA@", {S(cube), S("By region")}), "0 \"A:B6..A:D9\"");
  const std::pair<const char*, const char*> shown[] = {
      {"A:A1", "\"Cube:\""},     {"A:B1", "\"Sales\""}, {"A:B2", "\"Sales server\""},
      {"A:B3", "\"kd5gtwy\""},   {"A:A6", "\"East\""},  {"A:A9", "\"South\""},
      {"A:D5", "\"All years\""}, {"A:B6", "100.0"},     {"A:C6", "125.0"},
      {"A:C7", "75.0"},          {"A:D6", "225.0"},     {"A:B8", "\"\""}};
  for (const auto& [cell, value] : shown) EXPECT_EQ(Value(cell), std::string("0 ") + value) << cell;
  // Style 17 is the server's fixed format: the data cells take the sheet's fixed style, 2 places.
  EXPECT_EQ(Call("SS_GET_RANGE_STYLE@", {S("A:C6")}), "0 [3, 2, 0]");

  EXPECT_EQ(Call("KD_VIEW_SLICE@", {S(cube), S("By region"), I(run_.uid), I(0)}),
            "0 \"A:B6..A:D9\"");
  EXPECT_THAT(Cell("A:C6"),
              HasSubstr("=KD_DBR(\\\"Sales server:Sales\\\",\\\"2024\\\",\\\"East\\\")"));
  EXPECT_THAT(Cell("A:A7"), HasSubstr("=KD_DIMNM(\\\"Sales server:Region\\\",2)"));
  EXPECT_THAT(Cell("A:C5"), HasSubstr("=KD_DIMNM(\\\"Sales server:Year\\\",2)"));

  // A named subset's headings read the subset; a static dimension stands in the preface.
  ASSERT_EQ(Define(cube, "Coasts", 16, {"Year"}, {"Region"}, {},
                   {S("Year"), List({"2024"}), S("Region"), S("Coasts")}),
            "0 1");
  EXPECT_EQ(Call("KD_VIEW_SLICE@", {S(cube), S("Coasts"), 0, I(0)}), "0 \"A:B6..A:B7\"");
  EXPECT_EQ(Value("A:A4"), "0 \"Year\"");
  EXPECT_THAT(Cell("A:B4"), HasSubstr("=KD_DIMNM(\\\"Sales server:Year\\\",2)"));
  EXPECT_THAT(Cell("A:A7"), HasSubstr("=KD_SUBNM(\\\"Sales server:Region\\\",\\\"Coasts\\\",2)"));

  EXPECT_EQ(Call("KD_VIEW_DATA@", {S(cube), S("Nothing")}),
            "4193 [\"No view 'Nothing' for cube 'Sales server:Sales'.\", \"KD5\"]");
  EXPECT_EQ(Call("KD_VIEW_DATA$", {S("Sales"), 0, I(1), I(1), I(1), I(1), 0, 0, 0}),
            "4193 [\"Cannot use realtime formulas unless browsing a table on a server\", \"KD5\"]");
}

// Real-time formulas read the gateway's channel of the server: RTS with the cube and the
// elements of the cell, and the view's real-time attributes after it as ATTRS.
TEST_F(Kd5SqvSheetTest, RealTimeFormulasReadTheGatewaysChannelWithTheViewsAttributes) {
  const char* cube = "Sales server:Sales";
  ASSERT_EQ(Define(cube, "By region", 16, {}, {"Region"}, {"Year"},
                   {S("Year"), S("ALL"), S("Region"), S("ALL")}),
            "0 1");
  EXPECT_EQ(Call("KD_VIEW_SLICE@", {S(cube), S("By region"), I(run_.uid), I(1)}),
            "0 \"A:B6..A:D9\"");
  const std::string east =
      "=RTS(\\\"rt\\\",\\\"kd5gtwy/Sales server\\\",\\\"Sales\\\",\\\"2024\\\",\\\"East\\\")";
  EXPECT_THAT(Cell("A:C6"), HasSubstr(east));
  EXPECT_THAT(Cell("A:C6"), ::testing::Not(HasSubstr("ATTRS"))) << "no attribute is set";
  EXPECT_THAT(Cell("A:C5"), HasSubstr("=KD_DIMNM(\\\"Sales server:Year\\\",2)"));
  // Bold and a 5-second timer, the view's real-time attributes.
  ASSERT_EQ(Define(cube, "Live", 16, {}, {"Region"}, {"Year"},
                   {S("Year"), S("ALL"), S("Region"), S("ALL")}),
            "0 1");
  std::ofstream(home_ + "/Sales server:Sales.kvu", std::ios::app) << "O,DR,1,0,0,,0,,,,5\n";
  EXPECT_EQ(Call("KD_VIEW_SLICE@", {S(cube), S("Live"), 0, I(1)}), "0 \"A:B6..A:D9\"");
  EXPECT_THAT(Cell("A:C6"), HasSubstr(east + "+ATTRS(\\\"timer\\\",5,\\\"bold\\\",1)"));
  for (const auto& shown : hosttest::ShownDialogs())
    EXPECT_NE(shown.resource, "kd5_stop") << "no stop button without a display";
}

// The stop button's task: Stop, pressed while the view is retrieved, ends the retrieval before
// its next chunk, and the view answers no data range.
TEST_F(Kd5SqvSheetTest, TheStopButtonEndsTheRetrievalBeforeItsNextChunk) {
  ASSERT_EQ(Define("Sales server:Grid", "Square", 16, {}, {"Down"}, {"Across"},
                   {S("Across"), S("ALL"), S("Down"), S("ALL")}),
            "0 1");
  // The status lines before the retrieval ask nothing: the answer is the stop button's.
  hosttest::QueueDialogAnswer({{}, "Stop"});
  EXPECT_EQ(Call("KD_VIEW_DATA@", {S("Sales server:Grid"), S("Square")}), "0 []");
  EXPECT_EQ(hosttest::DescribeValue(MoxGetSysVar("KD5KillButton")), "1");
  std::vector<hosttest::ShownDialog> stops;
  for (const auto& shown : hosttest::ShownDialogs())
    if (shown.resource == "kd5_stop") stops.push_back(shown);
  ASSERT_EQ(stops.size(), 1u);
  EXPECT_EQ(stops[0].texts, (std::vector<std::string>{"Retrieving 40000 Data Points...", "Stop"}));
  EXPECT_EQ(Value("A:B5"), "0 \"A1\"") << "the headings are laid before the data";
}

// A view laid for the browser keeps where its headings and data lie: a value typed into a data
// cell goes to the cube at the elements of its headings.
TEST_F(Kd5SqvSheetTest, ABrowsedViewSendsATypedValueToTheCube) {
  const char* cube = "Sales server:Sales";
  ASSERT_EQ(Define(cube, "By region", 16, {}, {"Region"}, {"Year"},
                   {S("Year"), S("ALL"), S("Region"), S("ALL")}),
            "0 1");
  MoxData view = 0;
  MoxData args = WqWriteArray(WqAddStrToArray(0, 0, cube), 1, S("By region"));
  ASSERT_EQ(MoxCallByNameMoxArgArray("KD5_READ_VIEW_FILE_FOR_ELEMENTS$", &view, args), 0);
  WqFreeData(args);
  EXPECT_EQ(Call("KD_VIEW_DATA$", {S(cube), view, I(0), I(0), I(1), I(1), I(run_.uid), I(0), I(1)}),
            "0 \"A:B6..A:D9\"");
  // C7 is 2024 (column heading in row 5) and West (row heading in column A).
  EXPECT_EQ(Call("KD5BROWSE_UPDATE_TABLE_VALUE$",
                 {Values({I(run_.uid), I(2), I(6), I(0), WqMakeFloatData(80)})}),
            "0 [\"Sales server:Sales\", \"2024\", \"West\"]");
  EXPECT_EQ(Call("KD_DBR@", {S(cube), S("2024"), S("West")}), "0 80.0");
  EXPECT_EQ(Call("KD5BROWSE_UPDATE_TABLE_VALUE$",
                 {Values({I(run_.uid), I(0), I(6), I(0), WqMakeFloatData(1)})}),
            "0 null")
      << "a heading cell is no data cell";
}

// Without headings the data starts under the preface, zeroes suppressed; a layout the client
// cannot browse ends with the Part's texts and the client's reason.
TEST_F(Kd5SqvSheetTest, HeadingsMayBeLeftOutAndAFailedRetrievalIsTold) {
  const char* cube = "Sales server:Sales";
  ASSERT_EQ(Call("KD_VIEW_DEFINE@",
                 {S(cube), S("Plain"), I(1), I(0), I(0), I(0), I(16), I(0), I(0), List({}),
                  List({"Region"}), List({"Year"}), S("Year"), S("ALL"), S("Region"), S("ALL")}),
            "0 1");
  EXPECT_EQ(Call("KD_VIEW_DATA@", {S(cube), S("Plain")}), "0 \"A:A5..A:C8\"");
  EXPECT_EQ(Value("A:A5"), "0 100.0");
  EXPECT_EQ(Value("A:B6"), "0 75.0");
  EXPECT_EQ(Value("A:A7"), "0 \"\"") << "North's zero is left out";
  std::ofstream(home_ + "/Sales server:Sales.kvu", std::ios::app)
      << "V,Extra\nS,rows,Region\nX,ALL\nS,cols,Year\nX,ALL\nS,unallocd,Product\nX,ALL\n";
  EXPECT_EQ(Call("KD_VIEW_DATA@", {S(cube), S("Extra")}),
            "4193 [\"Could not retrieve data for the specified view.\", \"Cannot find dimension "
            "Product in cube Sales\"]");
  EXPECT_EQ(Call("KD_VIEW_SLICE@", {S(cube), S("Extra"), 0, I(0)}),
            "4193 [\"Could not compose formulas for the specified view.\", \"Cannot find "
            "dimension Product in cube Sales\"]");
}

// 200 x 200 rows with the preface: refused with the count, and not one command reaches the sheet.
TEST_F(Kd5SqvSheetTest, ALayoutTheSheetCannotHoldIsRefusedBeforeAnyWrite) {
  ASSERT_EQ(Define("Sales server:Grid", "All down", 16, {}, {"Across", "Down"}, {},
                   {S("Across"), S("ALL"), S("Down"), S("ALL")}),
            "0 1");
  gSheetCalls = 0;
  EXPECT_EQ(Call("KD_VIEW_DATA@", {S("Sales server:Grid"), S("All down")}),
            "4193 [\"You have requested a layout that contains 40004 rows, and the spreadsheet "
            "can only handle 32767.  Please reformat your layout request.\", \"KD5\"]");
  EXPECT_EQ(gSheetCalls, 0);
  ASSERT_EQ(Define("Sales server:Grid", "Across", 16, {}, {}, {"Across", "Down"},
                   {S("Across"), List({"A1", "A2", "A3", "A4"}), S("Down"), S("ALL")}),
            "0 1");
  EXPECT_EQ(Call("KD_VIEW_DATA@", {S("Sales server:Grid"), S("Across")}),
            "4193 [\"You have requested a layout that contains 800 columns, and the spreadsheet "
            "can only handle 702.  Please reformat your layout request.\", \"KD5\"]");
  EXPECT_EQ(gSheetCalls, 0);
  // A view that leaves a dimension of the cube out.
  std::ofstream(home_ + "/Sales server:Grid.kvu", std::ios::app)
      << "V,Half\nS,rows,Across\nX,ALL\n";
  EXPECT_EQ(Call("KD_VIEW_DATA@", {S("Sales server:Grid"), S("Half")}),
            "4193 [\"Cannot find dimenion 'Down' in cube 'Sales server:Grid'.\", \"KD5\"]");
  EXPECT_EQ(gSheetCalls, 0);
}

TEST_F(Kd5SqvSheetTest, ASavedQueryRunsIntoTheSheetToAFileAndIntoASubset) {
  const char* cube = "Sales server:Sales";
  ASSERT_EQ(Call("KD_QUERY_DEFINE@", {S(cube), S("Big"), I(1), I(0), I(80), 0, S("Year"), S("ALL"),
                                      S("Region"), S("Coasts")}),
            "0 1");
  EXPECT_EQ(Call("KD_QUERY_LOOP@", {S(cube), S("Big"), 0}), "0 3");
  EXPECT_EQ(Value("A:A1"), "0 2023.0");
  EXPECT_EQ(Value("A:B1"), "0 \"East\"");
  EXPECT_EQ(Value("A:C1"), "0 100.0");
  const std::string file = dir_ + "/big.csv";
  EXPECT_EQ(Call("KD_QUERY_EXPORT@", {S(cube), S("Big"), S(file)}), "0 3");
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(),
            "\"2023\",\"East\",100\n\"2024\",\"East\",125\n\"All years\",\"East\",225\n");
  EXPECT_EQ(Call("KD_QUERY_SUBSET@", {S(cube), S("Big"), S("Year"), S("Strong")}),
            "0 [\"2023\", \"2024\", \"All years\"]");
  EXPECT_EQ(Call("KD5_READ_SUBSET_FILE_FOR_ELEMENT_LIST$", {S("Year"), S("Strong")}),
            "0 [\"2023\", \"2024\", \"All years\"]");
  EXPECT_EQ(Call("KD_QUERY_SUBSET@", {S(cube), S("Big"), S("Product"), S("x")}),
            "4193 [\"Dimension Product not in cube Sales server:Sales\", \"KD5\"]");
  EXPECT_EQ(Call("MY_KD5_CHILDREN$", {S("Sales server:Product"), S("All products")}),
            "0 [\"Fruit\", \"Plums\"]");
  EXPECT_EQ(Call("MY_KD5_PARENTS$", {S("Sales server:Product"), S("Pears")}), "0 [\"Fruit\"]");
}

}  // namespace
}  // namespace gridwork::testing
