// kd5menu's formula editor, pickers, subset editor and cell double click with the scripted dialog
// answerer against the OLAP server stand-in ("Sales server": Sales by Year and Region, 2024 East
// 125; the subset Coasts of Region is East and West), on a recording stand-in of the sheet's
// command entry that keeps the cells the macros read and write. The subset editor is the host's
// "KD5Subset.mbo", a task of its own whose list the answerer answers too.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "../support/kd5_server_fixture.h"
#include "../support/mox_call_text.h"
#include "host/interpreter.h"
#include "host/shlib.h"
#include "host/suite_libs.h"
#include "host/tasks.h"
#include "host/testing/dialogs_testing.h"
#include "host/testing/interpreter_testing.h"
#include "host/testing/macro_testing.h"
#include "host/testing/prefs_testing.h"
#include "macros/mox_install.h"

namespace {

namespace fs = std::filesystem;

// The sheet: entries by cell ("A:B3"), the open cell, the window's title, and every cell
// written and hook set, in order.
struct Sheet {
  std::map<std::string, std::string> entries;
  std::string open = "A:B3";
  std::string title = "plan.ms";
  std::vector<std::pair<std::string, std::string>> puts;
  std::vector<std::string> hooks;
} gSheet;

std::string TextOf(MoxData v) { return WqIsString(v) ? WqStrPtrFromDataPtr(v) : ""; }

// "A:B3" as [column, row, sheet] from 0 (one-letter columns are enough here), and back.
MoxData CellLoc(const std::string& cell) {
  const int sheet = cell[0] - 'A', column = cell[2] - 'A', row = std::stoi(cell.substr(3)) - 1;
  return WqAddIntToArray(WqAddIntToArray(WqAddIntToArray(0, 0, column), 1, row), 2, sheet);
}
std::string CellText(int column, int row, int sheet) {
  return std::string(1, static_cast<char>('A' + sheet)) + ":" + static_cast<char>('A' + column) +
         std::to_string(row + 1);
}

extern "C" MoxData Kd5SheetCall(MoxData args) {
  const int32_t code = WqIntFromArray(args, 2);
  const MoxData a3 = WqArrayElement(args, 3);
  switch (code) {
    case 1000: {  // the cell record: its entry at 4
      MoxData cell = WqMakeArray(14);
      return WqAddStrToArray(cell, 4, gSheet.entries[TextOf(a3)].c_str());
    }
    case 1036:  // [cell, value, update, force]
      gSheet.puts.emplace_back(WqStrFromArray(a3, 0), WqStrFromArray(a3, 1));
      gSheet.entries[WqStrFromArray(a3, 0)] = WqStrFromArray(a3, 1);
      return 0;
    case 1042:  // [kind, local, macro, no save]
      gSheet.hooks.push_back(std::to_string(WqIntFromArray(a3, 0)) + " " + WqStrFromArray(a3, 2));
      return 0;
    case 1267: {
      const int32_t op = WqIntFromDataPtr(a3);
      const MoxData a4 = WqArrayElement(args, 4);
      if (op == 11) return WqMakeStrData(-1, gSheet.open.c_str());
      if (op == 3) return CellLoc(TextOf(a4));
      if (op == 6)
        return WqMakeStrData(
            -1,
            CellText(WqIntFromArray(a4, 0), WqIntFromArray(a4, 1), WqIntFromArray(a4, 2)).c_str());
      return 0;
    }
    case 1305:
      return WqMakeStrData(-1, gSheet.title.c_str());
    default:
      return 0;
  }
}

const WqShlibFunc kStandIn[] = {{"MoxbSSCall", reinterpret_cast<void*>(&Kd5SheetCall)},
                                {nullptr, nullptr}};

std::string Call(const char* name, const std::vector<MoxData>& args = {}) {
  return gwtest::CallByNameText(name, args);
}
MoxData S(const char* text) { return WqMakeStrData(-1, text); }

class Folder {
 public:
  Folder() {
    char pattern[] = "/tmp/gw-kd5f-XXXXXX";
    path_ = mkdtemp(pattern) ? pattern : "";
  }
  ~Folder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

void Answer(std::vector<std::pair<std::string, std::string>> values, const char* exit) {
  hosttest::QueueDialogAnswer({std::move(values), exit});
}

class Kd5FormulaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(WqHostStart("kd5-formula-test"), 0);
    hosttest::ResetInterpreter();
    ASSERT_EQ(SSMoxInstall(), 0);
    WqSetModuleExports(WQ_APP_SPREADSHEET, kStandIn);
    gSheet = Sheet{};
    ASSERT_NE(server_.port(), 0) << server_.error();
    hosttest::ClearDialogAnswers();
    hosttest::ClearShownDialogs();
    hosttest::SetPreferenceByName("kd5_admin_dir@", admin_.path());
    hosttest::SetPreferenceByName("kd5_data_dir@", data_.path());
  }
  void TearDown() override {
    Call("RT_STOP_ENGINE@", {S("kd5gtwy")});
    Call("KD_CLEAR@");
    for (const char* key : {"kd5_admin_dir@", "kd5_data_dir@", "kd5_home_dir@"})
      hosttest::SetPreferenceByName(key, "");
    WqSetModuleExports(WQ_APP_SPREADSHEET, nullptr);
    hosttest::ClearDialogAnswers();
    hosttest::ResetInterpreter();
  }
  void Connect() {
    Answer({{"server_list", "0"}, {"username", "anna"}, {"password", "apple"}}, "OK");
    ASSERT_EQ(Call("KD5_CONNECT@"), "0 1");
  }
  // The position of a name in a list the macros show, as the answerer gives it.
  static std::string IndexIn(const char* listCall, const std::string& name,
                             std::vector<MoxData> args = {}) {
    const std::string all = Call(listCall, args);
    std::vector<std::string> names;
    for (size_t at = all.find('"'); at != std::string::npos;) {
      const size_t end = all.find('"', at + 1);
      names.push_back(all.substr(at + 1, end - at - 1));
      at = all.find('"', end + 1);
    }
    const auto it = std::find(names.begin(), names.end(), name);
    EXPECT_NE(it, names.end()) << name << " in " << all;
    return std::to_string(it - names.begin());
  }
  // Whether a message box of the kind showed the text alone.
  static bool Told(const char* kind, const std::string& text) {
    for (const auto& d : hosttest::ShownDialogs())
      if (d.kind == kind && d.texts == std::vector<std::string>{text}) return true;
    return false;
  }
  static std::vector<std::string> ShownResources() {
    std::vector<std::string> out;
    for (const auto& d : hosttest::ShownDialogs()) out.push_back(d.resource);
    return out;
  }

  Folder admin_, data_;
  gwtest::Kd5Server server_{gwtest::Kd5CubeFile(), admin_.path(), "Sales server"};
};

TEST_F(Kd5FormulaTest, MenuProceduresCheckTheConnectionAndTheDataDirectoryFirst) {
  for (const char* procedure :
       {"KD5_EDIT_FORMULA_DLG@", "KD5_PICK_CUBE@", "KD5_PICK_DIMENSION@", "KD5_PICK_ELEMENT@"})
    EXPECT_EQ(Call(procedure), "4193 [\"Not logged into KD5 Server\", \"KD5\"]") << procedure;
  Connect();
  hosttest::SetPreferenceByName("kd5_data_dir@", "");
  for (const char* procedure :
       {"KD5_EDIT_FORMULA_DLG@", "KD5_PICK_CUBE@", "KD5_PICK_DIMENSION@", "KD5_PICK_ELEMENT@"})
    EXPECT_EQ(Call(procedure),
              "4193 [\"Please specify KD5 Data Directory using Options dialog\", \"KD5\"]")
        << procedure;
  EXPECT_EQ(ShownResources(), std::vector<std::string>{"kd5_conn"});
}

// DB Ref: the cube, then each dimension's element from the subset editor's list; OK writes the
// formula, which the server answers 125.
TEST_F(Kd5FormulaTest, TheEditorWritesARetrievingReferenceChosenInTheSubsetEditor) {
  Connect();
  const std::string sales = IndexIn("KD5_GET_SERVER_CUBE_LIST$", "Sales server:Sales");
  const std::string y2024 = IndexIn("KD_ELEMLIST$", "2024", {S("Sales server:Year")});
  Answer({}, "dbref");
  Answer({{"cube_list", sales}}, "OK");
  Answer({}, "lb1");
  Answer({{"elements", y2024}}, "OK");  // the subset editor: Year
  Answer({}, "lb2");
  Answer({}, "OK");  // Region: East, offered first
  Answer({}, "OK");  // the reference
  Answer({}, "OK");  // the editor
  EXPECT_EQ(Call("KD5_EDIT_FORMULA_DLG@"), "0 1");
  const std::string formula = "=KD_DBR(\"Sales server:Sales\",\"2024\",\"East\")";
  ASSERT_EQ(gSheet.puts.size(), 1u);
  EXPECT_EQ(gSheet.puts[0], std::make_pair(std::string("A:B3"), formula));
  EXPECT_EQ(Call("KD_DBR@", {S("Sales server:Sales"), S("2024"), S("East")}), "0 125.0");
  EXPECT_EQ(gSheet.hooks, std::vector<std::string>{"3 kd5_formula_load_cell$"})
      << "a value typed over the cell goes to the cube";
  EXPECT_EQ(ShownResources(),
            (std::vector<std::string>{"kd5_conn", "kd5_form", "kd5_fcub", "kd5_fref", "kd5_subs",
                                      "kd5_fref", "kd5_subs", "kd5_fref", "kd5_form"}));
  const auto shown = hosttest::ShownDialogs();
  EXPECT_EQ(shown[2].title, "Select Cube to retrieve data from");
  EXPECT_EQ(shown[3].title, "Edit Reference to Cube: Sales server:Sales");
  EXPECT_EQ(shown[4].title, "KD5 Subset: Sales server:Year");
  EXPECT_EQ(shown[4].texts,
            (std::vector<std::string>{"Elements:", "2023", "2024", "All years", "OK", "Cancel"}));
  EXPECT_NE(std::find(shown[7].texts.begin(), shown[7].texts.end(), "Year:"), shown[7].texts.end());
  EXPECT_EQ(hosttest::DescribeValue(MoxGetSysVar("KD5FormulaStruct")),
            "[0, \"A:B3\", \"N\", \"kd_dbr\"]");
  // The editor's request went through the exchange and was answered there.
  EXPECT_EQ(Call("KD5_GET_DIM_INFO$", {S("Sales server:Region"), WqMakeIntData(0)}),
            "0 [\"Sales server:Region\", [\"East\", \"West\", \"North\", \"South\"], [\"\", [], "
            "\"East\"], [0, 0, 0]]");
  EXPECT_EQ(Call("IS_APPLICATION_RUNNING@", {S("KD5Subset.mbo")}), "0 0");
}

// An element left "undef" is asked for again; Cancel anywhere writes nothing.
TEST_F(Kd5FormulaTest, NothingIsWrittenUntilEveryDimensionHasItsElement) {
  Connect();
  const std::string sales = IndexIn("KD5_GET_SERVER_CUBE_LIST$", "Sales server:Sales");
  Answer({}, "dbref");
  Answer({{"cube_list", sales}}, "OK");
  Answer({}, "lb1");
  Answer({}, "Cancel");  // the subset editor
  Answer({{"eb2", "West"}}, "OK");
  Answer({}, "OK");      // the box naming the dimension
  Answer({}, "Cancel");  // the reference
  Answer({}, "Cancel");  // the editor
  EXPECT_EQ(Call("KD5_EDIT_FORMULA_DLG@"), "0 0");
  EXPECT_TRUE(gSheet.puts.empty());
  bool told = false;
  for (const auto& d : hosttest::ShownDialogs())
    told = told || std::find(d.texts.begin(), d.texts.end(),
                             "Choose an element of dimension Year") != d.texts.end();
  EXPECT_TRUE(told);
}

// The other builders add their pieces at the end: a send of a typed value, a cell reference
// with its row relative, a dimension's name; a reference the cell holds is offered again.
TEST_F(Kd5FormulaTest, TheBuildersAddSendsCellReferencesAndNames) {
  Connect();
  gSheet.entries["A:B3"] = "=KD_DBR(\"Sales server:Sales\",\"2023\",\"West\")";
  const std::string sales = IndexIn("KD5_GET_SERVER_CUBE_LIST$", "Sales server:Sales");
  Answer({{"formula_area", ""}}, "dbsend");
  Answer({{"send_value", "C7*2"}}, "OK");
  Answer({{"cube_list", sales}}, "OK");
  Answer({{"eb1", "2024"}}, "OK");  // Region stays the cell's West
  Answer({}, "cellref");
  Answer({{"cell_ref", "A:C7"}, {"ref_type", "2"}}, "OK");
  Answer({}, "names");
  Answer({{"name_tab", "1"}, {"name_cube", sales}}, "show");
  Answer({{"name_list", "1"}}, "OK");
  Answer({}, "OK");
  EXPECT_EQ(Call("KD5_EDIT_FORMULA_DLG@"), "0 1");
  ASSERT_EQ(gSheet.puts.size(), 1u);
  EXPECT_EQ(gSheet.puts[0].second,
            "=KD_DBS(C7*2,\"Sales server:Sales\",\"2024\",\"West\")$C7\"Sales server:Region\"");
  const auto shown = hosttest::ShownDialogs();
  ASSERT_GE(shown.size(), 4u);
  EXPECT_EQ(shown[3].title, "Select Cube to send data to");
}

// A rule worksheet's editor: operators, DB('cube', ...) and [elements].
TEST_F(Kd5FormulaTest, ARuleWorksheetGetsTheRulesEditor) {
  Connect();
  gSheet.title = "margins.MRU";
  const std::string sales = IndexIn("KD5_GET_SERVER_CUBE_LIST$", "Sales server:Sales");
  Answer({}, "op_lbr");
  Answer({}, "op_rbr");
  Answer({}, "op_eq");
  Answer({}, "dbref");
  Answer({{"cube_list", sales}}, "OK");
  Answer({{"eb1", "2024"}, {"eb2", "East"}}, "OK");
  Answer({}, "op_times");
  Answer({}, "cuberef");
  Answer({{"cube_list", sales}}, "OK");
  Answer({{"eb1", "2023"}, {"eb2", "East"}}, "OK");
  Answer({}, "OK");
  EXPECT_EQ(Call("KD5_EDIT_FORMULA_DLG@"), "0 1");
  ASSERT_EQ(gSheet.puts.size(), 1u);
  EXPECT_EQ(gSheet.puts[0].second, "[]=DB('Sales server:Sales', '2024', 'East')*['2023','East']");
  EXPECT_EQ(hosttest::ShownDialogs()[1].resource, "rul_form");
}

// The double click rewrites a KD_DIMNM or KD_SUBNM cell with the chosen element's index; a
// cancelled choice or another formula leaves the cell.
TEST_F(Kd5FormulaTest, ADoubleClickRewritesTheIndexOfTheChosenElement) {
  Connect();
  struct Case {
    const char* entry;
    const char* pick;  // the editor's answer: an index, or null for Cancel
    const char* written;
    std::vector<std::string> offered;
  };
  const Case cases[] = {
      {"=KD_DIMNM(\"Region\",1)",
       "2",
       "=KD_DIMNM(\"Region\",3)",
       {"Elements:", "East", "West", "North", "South", "OK", "Cancel"}},
      {"=KD_SUBNM(\"Region\",\"Coasts\",1)",
       "1",
       "=KD_SUBNM(\"Region\",\"Coasts\",2)",
       {"Elements:", "East", "West", "OK", "Cancel"}},
      {"=kd_dimnm(\"Region\", 4)", "0", "=KD_DIMNM(\"Region\",1)", {}},
      {"=KD_DIMNM(\"Region\",1)", nullptr, nullptr, {}},
      {"=KD_DIMIX(\"Region\",\"East\")", nullptr, nullptr, {}},
      {"125", nullptr, nullptr, {}},
  };
  for (const Case& c : cases) {
    gSheet.entries["A:B3"] = c.entry;
    gSheet.puts.clear();
    hosttest::ClearShownDialogs();
    if (c.pick)
      Answer({{"elements", c.pick}}, "OK");
    else
      Answer({}, "Cancel");
    Call("KD5_FORMULA_DBL_CLICK$");
    if (c.written) {
      ASSERT_EQ(gSheet.puts.size(), 1u) << c.entry;
      EXPECT_EQ(gSheet.puts[0].second, c.written);
    } else {
      EXPECT_TRUE(gSheet.puts.empty()) << c.entry;
    }
    if (!c.offered.empty()) {
      ASSERT_EQ(hosttest::ShownDialogs().size(), 1u) << c.entry;
      EXPECT_EQ(hosttest::ShownDialogs()[0].texts, c.offered) << c.entry;
    }
    hosttest::ClearDialogAnswers();
  }
}

// A value typed over a KD_DBR cell goes to the cube, and the formula is put back, which takes
// the entry; a formula typed there, or any entry into another cell, is left to the sheet. A
// text that is no number, or a send the server refuses, is told and the formula kept.
TEST_F(Kd5FormulaTest, TheLoadCellCallbackSendsTheValueAndKeepsTheFormula) {
  Connect();
  const std::string west = "=KD_DBR(\"Sales server:Sales\",\"2024\",\"West\")";
  const std::string nowhere = "=KD_DBR(\"Sales server:Sales\",\"2024\",\"Nowhere\")";
  const struct {
    std::string entry, typed, result, westAfter;
    bool putBack, told;
  } cases[] = {
      {west, "140", "0 1", "0 140.0", true, false},
      {west, " 150 ", "0 1", "0 150.0", true, false},
      {west, "=1+1", "0 0", "0 150.0", false, false},
      {west, "plenty", "0 1", "0 150.0", true, true},
      {nowhere, "160", "0 1", "0 150.0", true, true},
      {"=SUM(1,2)", "170", "0 0", "0 150.0", false, false},
      {"", "180", "0 0", "0 150.0", false, false},
  };
  for (const auto& c : cases) {
    gSheet.entries["A:C3"] = c.entry;
    gSheet.puts.clear();
    gSheet.hooks.clear();
    hosttest::ClearShownDialogs();
    if (c.told) Answer({}, "OK");
    MoxData info = WqAddStrToArray(WqMakeArray(0), 0, "A:C3");
    info = WqAddStrToArray(info, 1, c.typed.c_str());
    EXPECT_EQ(Call("KD5_FORMULA_LOAD_CELL$", {info}), c.result) << c.typed;
    EXPECT_EQ(Call("KD_DBR@", {S("Sales server:Sales"), S("2024"), S("West")}), c.westAfter)
        << c.typed;
    if (c.putBack) {
      ASSERT_EQ(gSheet.puts.size(), 1u) << c.typed;
      EXPECT_EQ(gSheet.puts[0].second, c.entry) << c.typed;
      EXPECT_EQ(gSheet.hooks, (std::vector<std::string>{"3 ", "3 kd5_formula_load_cell$"}))
          << c.typed;
    } else {
      EXPECT_TRUE(gSheet.puts.empty()) << c.typed;
    }
    EXPECT_EQ(ShownResources().size(), c.told ? 1u : 0u) << c.typed;
    hosttest::ClearDialogAnswers();
  }
  // The hook of a put, "document cell", sends nothing and asks nothing.
  EXPECT_EQ(Call("KD5_FORMULA_LOAD_CELL$", {S("/tmp/plan.ms A:C3")}), "0 0");
  EXPECT_TRUE(gSheet.puts.empty());
  EXPECT_TRUE(hosttest::ShownDialogs().empty());
}

// The pickers paste each chosen name and move on down or right; the insert functions paste the
// name a picking task chose into the open cell.
TEST_F(Kd5FormulaTest, PickersPasteNamesIntoSuccessiveCells) {
  Connect();
  std::vector<MoxData> none;
  const std::string region = IndexIn("KD5_GET_SERVER_DIM_LIST$", "Sales server:Region");
  const std::string year = IndexIn("KD5_GET_SERVER_DIM_LIST$", "Sales server:Year");
  Answer({{"dim_list", region}}, "paste");
  Answer({{"dim_list", year}, {"paste_dir", "1"}}, "paste");
  Answer({{"dim_list", region}}, "paste");
  Answer({}, "close");
  EXPECT_EQ(Call("KD5_PICK_DIMENSION@"), "0 1");
  EXPECT_EQ(gSheet.puts,
            (std::vector<std::pair<std::string, std::string>>{{"A:B3", "Sales server:Region"},
                                                              {"A:B4", "Sales server:Year"},
                                                              {"A:C4", "Sales server:Region"}}));
  gSheet.puts.clear();
  Answer({{"cube_list", region}}, "OK");
  Answer({{"dim_list", "2"}}, "paste");
  Answer({}, "close");
  EXPECT_EQ(Call("KD5_PICK_ELEMENT@"), "0 1");
  EXPECT_EQ(gSheet.puts, (std::vector<std::pair<std::string, std::string>>{{"A:B3", "North"}}));
  EXPECT_EQ(hosttest::DescribeValue(MoxGetSysVar("KD5InsertElementName@")), "\"North\"");
  gSheet.puts.clear();
  gSheet.open = "A:D9";
  EXPECT_EQ(Call("KD5_INSERT_ELEMENT_NAME$"), "0 1");
  EXPECT_EQ(gSheet.puts, (std::vector<std::pair<std::string, std::string>>{{"A:D9", "North"}}));
  EXPECT_EQ(Call("KD5_INSERT_CUBE_NAME$"), "0 0") << "nothing chosen, nothing pasted";
}

// The subset chain alone: the record exchanged names the dimension, its subset and the sheet
// task; one element chosen from the subset's list is answered in it.
TEST_F(Kd5FormulaTest, TheSubsetEditorAnswersThroughTheExchange) {
  Connect();
  Answer({{"elements", "1"}}, "OK");
  EXPECT_EQ(Call("KD5_EDIT_SUBSET$",
                 {S("Region"), WqMakeIntData(0), WqMakeIntData(1), S("Coasts"), S("East")}),
            "0 \"West\"");
  EXPECT_EQ(Call("KD5_GET_DIM_INFO$", {S("region"), WqMakeIntData(0)}),
            "0 [\"Region\", [\"East\", \"West\", \"North\", \"South\"], [\"Coasts\", "
            "[\"East\", \"West\"], \"West\"], [0, 0, 0]]");
  EXPECT_EQ(Call("KD5_GET_SUBSET_NAME_AND_ELEMS$",
                 {S("Region"), WqAddStrToArray(WqMakeArray(0), 0, "ALL")}),
            "0 [\"ALL\", [\"East\", \"West\", \"North\", \"South\"]]");
  EXPECT_EQ(Call("KD5_GET_DIM_INFO$", {S("nothing"), WqMakeIntData(7)}),
            "0 [\"nothing\", null, [\"ALL\"], [7]]");
  EXPECT_EQ(Call("BUILDER_APPLICATION@", {S("/x/cubeapp.mbo")}),
            "4135 [\"The application builder is not part of this system\", \"/x/cubeapp.mbo\"]");
}

// The membership form: elements added one after another keep their order, a member moved up
// goes first, and a name typed saves the subset through its definition, which reads back.
// Opened again by that name, a member removed and another added replace it without a question.
TEST_F(Kd5FormulaTest, TheSubsetEditorEditsAndSavesAMembershipInItsOrder) {
  Connect();
  Folder home;
  hosttest::SetPreferenceByName("kd5_home_dir@", home.path());
  Answer({{"available", "3"}}, "add");  // South
  Answer({{"available", "0"}}, "add");  // East
  Answer({{"available", "0"}}, "add");  // East again: no second member
  Answer({{"members", "1"}}, "up");
  Answer({{"name", "Mine"}}, "OK");
  EXPECT_EQ(Call("KD_SUBSET_PICK@", {S("Region"), S("")}),
            "0 [\"Mine\", [\"East\", \"South\"], \"East\"]");
  EXPECT_EQ(Call("KD5_READ_SUBSET_FILE_FOR_HEADERS$", {S("Region")}), "0 [\"Mine\"]");
  EXPECT_EQ(Call("KD_SUBNM@", {S("Region"), S("Mine"), WqMakeIntData(2)}), "0 \"South\"");
  const auto shown = hosttest::ShownDialogs();
  ASSERT_EQ(shown.size(), 6u);
  EXPECT_EQ(shown.back().resource, "kd5_sube");
  EXPECT_EQ(shown.back().title, "KD5 Subset: Region");
  EXPECT_EQ(std::count(shown.back().controls.begin(), shown.back().controls.end(), "children"), 0)
      << "the tree's button is the advanced mode's";

  Answer({{"members", "0"}}, "remove");
  Answer({{"available", "1"}}, "add");  // West
  Answer({}, "OK");
  EXPECT_EQ(Call("KD_SUBSET_PICK@", {S("Region"), S("Mine")}),
            "0 [\"Mine\", [\"South\", \"West\"], \"South\"]");
  EXPECT_EQ(Call("KD_SUBSIZ@", {S("Region"), S("Mine")}), "0 2");
  EXPECT_EQ(Call("KD5_READ_SUBSET_FILE_FOR_ELEMENT_LIST$", {S("Region"), S("Mine")}),
            "0 [\"South\", \"West\"]");
}

// Another subset given the name of a saved one asks first: no keeps the saved one and the form;
// a saved subset opened by name shows its members; ALL that lost a member, and a selection without
// a name, are unnamed and saved nowhere; Cancel answers null.
TEST_F(Kd5FormulaTest, TheSubsetEditorAsksBeforeReplacingAndKeepsUnnamedSelectionsUnsaved) {
  Connect();
  Folder home;
  hosttest::SetPreferenceByName("kd5_home_dir@", home.path());
  ASSERT_EQ(Call("KD_SUBSET_DEFINE@", {S("Region"), S("Pair"),
                                       WqAddStrToArray(WqAddStrToArray(0, 0, "North"), 1, "West")}),
            "0 1");
  Answer({{"available", "2"}}, "add");
  Answer({{"name", "pair"}}, "OK");
  Answer({}, "no");                  // replace Pair?
  Answer({{"saved", "1"}}, "open");  // Pair
  Answer({{"members", "1"}}, "up");
  Answer({}, "OK");
  EXPECT_EQ(Call("KD_SUBSET_PICK@", {S("Region"), S("")}),
            "0 [\"Pair\", [\"West\", \"North\"], \"West\"]");
  EXPECT_TRUE(Told("yesno", "Replace the saved subset pair?"));
  EXPECT_EQ(Call("KD5_READ_SUBSET_FILE_FOR_ELEMENT_LIST$", {S("Region"), S("Pair")}),
            "0 [\"West\", \"North\"]");

  Answer({{"members", "3"}}, "remove");
  Answer({}, "OK");
  EXPECT_EQ(Call("KD_SUBSET_PICK@", {S("Region"), S("ALL")}),
            "0 [\"(Unnamed)\", [\"East\", \"West\", \"North\"], \"East\"]");
  Answer({{"available", "1"}}, "add");
  Answer({}, "OK");
  EXPECT_EQ(Call("KD_SUBSET_PICK@", {S("Region"), S("")}),
            "0 [\"(Unnamed)\", [\"West\"], \"West\"]");
  EXPECT_EQ(Call("KD5_READ_SUBSET_FILE_FOR_HEADERS$", {S("Region")}), "0 [\"Pair\"]");
  Answer({{"available", "1"}}, "add");
  Answer({}, "Cancel");
  EXPECT_EQ(Call("KD_SUBSET_PICK@", {S("Region"), S("Pair")}), "0 null");
}

// What cannot be saved is told in an error box and the form stays: no members, a name without a
// home folder, ALL as a name for fewer elements.
TEST_F(Kd5FormulaTest, TheSubsetEditorTellsWhatCannotBeSavedAndStaysOpen) {
  Connect();
  struct Case {
    const char* name;
    bool addOne;
    const char* told;
  } cases[] = {
      {"Mine", false, "Choose at least one element of the subset"},
      {"Mine", true, "Home directory for local KD5 files not specified."},
      {"", true, "Give the subset a name to save it"},
  };
  for (const Case& c : cases) {
    hosttest::ClearShownDialogs();
    if (c.addOne) Answer({{"available", "0"}}, "add");
    Answer({{"name", c.name}}, "save");
    Answer({}, "OK");  // the error box
    Answer({}, "Cancel");
    EXPECT_EQ(Call("KD_SUBSET_PICK@", {S("Region"), S("")}), "0 null") << c.told;
    EXPECT_TRUE(Told("error", c.told)) << c.told;
  }
  Folder home;
  hosttest::SetPreferenceByName("kd5_home_dir@", home.path());
  hosttest::ClearShownDialogs();
  Answer({{"members", "0"}}, "remove");
  Answer({{"name", "ALL"}}, "save");
  Answer({}, "OK");  // the error box
  Answer({}, "Cancel");
  EXPECT_EQ(Call("KD_SUBSET_PICK@", {S("Region"), S("ALL")}), "0 null");
  EXPECT_TRUE(Told("error", "ALL is every element of a dimension: Region"));
}

// The advanced mode shows the dimension as its tree, each consolidated element above its
// components, and adds a consolidated element's components.
TEST_F(Kd5FormulaTest, TheAdvancedModeShowsTheTreeAndAddsComponents) {
  Connect();
  hosttest::SetPreferenceByName("KD5SubsetAdvMode", "1");
  // Rows: All products, Fruit, Apples, Pears, Plums.
  Answer({{"available", "1"}}, "children");  // Apples, Pears
  Answer({{"available", "4"}}, "add");       // Plums
  Answer({{"available", "1"}}, "add");       // Fruit
  Answer({}, "OK");
  EXPECT_EQ(Call("KD_SUBSET_PICK@", {S("Sales server:Product"), S("")}),
            "0 [\"(Unnamed)\", [\"Apples\", \"Pears\", \"Plums\", \"Fruit\"], \"Apples\"]");
  hosttest::SetPreferenceByName("KD5SubsetAdvMode", "");
  const auto shown = hosttest::ShownDialogs();
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(std::count(shown.back().controls.begin(), shown.back().controls.end(), "children"), 1);
}

}  // namespace
