// The chart modules sschart, ss_chdlg and sschdlg2 as the library carries
// and the interpreter runs them: their directories and texts, and the chart
// road against a recording stand-in of the sheet's command entry and of the
// graphics engine's functions (what each step sends, in order), the step
// dialogs through the scripted answerer, ssobject's chart procedures and
// the data-group checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "../../support/mox_call_text.h"
#include "../../support/mox_image_checker.h"
#include "host/modules.h"
#include "host/shlib.h"
#include "host/suite_libs.h"
#include "host/tasks.h"
#include "host/testing/dialogs_testing.h"
#include "host/testing/interpreter_testing.h"
#include "host/testing/macro_testing.h"
#include "macros/mox_install.h"

// Drives the three chart modules by calling their procedures by name and comparing both the
// returned text and the calls they made on the way. The fake sheet entry and the fake engine
// functions append to one vector, gSeen, so a test can check how sheet commands and engine calls
// interleave. Their replies come from gAnswers, by command number, and gEngineAnswers, by function
// name; a call with no reply set gives 0. The fixture resets the interpreter, installs the modules
// and only then puts the fakes in place. The directory, text and picture tests work from the
// module headers and data files and run no procedure.
extern "C" const MoxModuleHeader MOX_BIN_sschart;
extern "C" const MoxModuleHeader MOX_BIN_ss_chdlg;
extern "C" const MoxModuleHeader MOX_BIN_sschdlg2;

namespace {

// A value to hand the interpreter: null, an integer, a text or a list.
struct V {
  enum Kind { kNull, kInt, kText, kList } kind = kNull;
  int32_t i = 0;
  std::string s;
  std::vector<V> list;
  // An empty pair of braces picks this constructor and not the list one, so the {} series of the
  // "bar" case in the data-group test is null, not an empty list.
  V() = default;
  V(int v) : kind(kInt), i(v) {}
  V(const char* t) : kind(kText), s(t) {}
  // Braces around a single text pick this constructor, so Make({"A:B1"}) is a list of one text; a
  // bare text needs Make(V("A:B1")), which is what Text does.
  V(std::initializer_list<V> l) : kind(kList), list(l) {}
};

// Builds the value depth first: a list makes each element by recursion and writes it at its own
// index, so {1, {2, 3}} gives a two-element array whose second element is an array.
MoxData Make(const V& v) {
  switch (v.kind) {
    case V::kInt:
      return WqMakeIntData(v.i);
    case V::kText:
      return WqMakeStrData(static_cast<int32_t>(v.s.size()), v.s.c_str());
    case V::kList: {
      MoxData a = WqMakeArray(0);
      // Each write's result replaces a, so the array is carried on through what WqWriteArray
      // returns and not through the first handle.
      for (size_t k = 0; k < v.list.size(); ++k)
        a = WqWriteArray(a, static_cast<int32_t>(k), Make(v.list[k]));
      return a;
    }
    // kNull ends here as the value 0, which is also what the fakes return when no answer is set.
    // Make(0) is different: it goes through kInt and gives an integer zero, and the expected texts
    // tell the two apart as null and 0.
    default:
      return 0;
  }
}

// What the stand-ins saw, in one stream: "sheet <array>" for each command,
// "NAME(args)" for each engine function.
std::vector<std::string> gSeen;
// Keyed by the command number, which stands at index 2 of the array the sheet entry receives: in
// [null, 0, 1236, "Chart 1"] the key is 1236. The function gets the whole array, so an answer can
// depend on the command's own arguments.
std::map<int32_t, std::function<MoxData(MoxData)>> gAnswers;

// Records the call before it looks for an answer, so commands without one still take their place
// in gSeen.
extern "C" MoxData ChartModulesSheetCall(MoxData args) {
  gSeen.push_back("sheet " + hosttest::DescribeValue(args));
  auto it = gAnswers.find(WqIntFromArray(args, 2));
  return it == gAnswers.end() ? 0 : it->second(args);
}

// SetUp exports this table for the spreadsheet, which routes the modules' sheet commands to the
// recorder. The null pair closes the table.
const WqShlibFunc kStandIn[] = {{"MoxbSSCall", reinterpret_cast<void*>(&ChartModulesSheetCall)},
                                {nullptr, nullptr}};

// Only these names get the recording function in SetUp. A function that a test registers by
// itself, such as GR_DOTS_TO_UNITS@, leaves no line in gSeen unless its body adds one.
const char* const kEngine[] = {
    "GFX_SET_UNITS@",       "GFX_CHART_CREATE@",       "GFX_CHART_CREATE_GROUP@",
    "GFX_CHART_DRAW@",      "GFX_CHART_SET_EXTENT@",   "GFX_CHART_RENAME@",
    "GR_CHART_GET_EXTENT@", "GFX_CHART_GET_CHARTS@",   "GFX_CHART_DESTROY_GROUP@",
    "GFX_CHART_SET_TITLE@", "GFX_CHART_GET_TYPE_NAME@"};

// Each engine function records its call; these answer.
std::map<std::string, std::function<MoxData()>> gEngineAnswers;

// The separator goes before every element but the first, so 77 and "Chart 1" give 77, "Chart 1"
// and an empty span gives an empty text.
std::string Args(std::span<const MoxData> args) {
  std::string out;
  for (size_t k = 0; k < args.size(); ++k)
    out += (k ? ", " : "") + hosttest::DescribeValue(args[k]);
  return out;
}

// The recorded stream and the answers are file-level variables that outlive a fixture object, so
// SetUp must clear them; otherwise one test's answers would steer the next.
class ChartModulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hosttest::ResetInterpreter();
    // A failed install is fatal here, and GoogleTest then skips the test body but still runs
    // TearDown.
    ASSERT_EQ(SSMoxInstall(), 0);
    WqSetModuleExports(WQ_APP_SPREADSHEET, kStandIn);
    gSeen.clear();
    gAnswers.clear();
    gEngineAnswers.clear();
    for (const char* name : kEngine) {
      // The lambda keeps its own copy of the name, which serves both as the text put in the stream
      // and as the key into gEngineAnswers.
      const std::string n = name;
      hosttest::RegisterMoxFunction(n, [n](std::span<const MoxData> args) -> MoxData {
        gSeen.push_back(n + "(" + Args(args) + ")");
        // The answer is looked up when the call happens, not at registration, so a test may set or
        // change gEngineAnswers after SetUp has run.
        auto it = gEngineAnswers.find(n);
        return it == gEngineAnswers.end() ? 0 : it->second();
      });
    }
    hosttest::ClearDialogAnswers();
    hosttest::ClearShownDialogs();
  }
  void TearDown() override {
    // Takes the fake sheet entry out of the host's exports, so that nothing run after this test
    // reaches it.
    WqSetModuleExports(WQ_APP_SPREADSHEET, nullptr);
    hosttest::ClearDialogAnswers();
    hosttest::ClearShownDialogs();
    hosttest::ResetInterpreter();
  }

  // A chart object "Chart 1" whose graphics task is 77, of 4,000 by 3,000
  // mils, over a selection whose layout gives labels, one name and one
  // series.
  static void AnswerAsASheetWithAChart() {
    gAnswers[1004] = [](MoxData) { return Make({"A:A1..A:B5"}); };
    gAnswers[1009] = [](MoxData) { return Make({"/data/budget.ms", 0}); };
    gAnswers[1092] = [](MoxData) { return Make({"Chart 1"}); };
    // The third element, 77, is the task number that the procedures hand to each engine function
    // as its first argument.
    gAnswers[1236] = [](MoxData) { return Make({1, 0, 77}); };
    // The engine extent made from this size ends one lower on each side: 4000 by 3000 becomes 0,
    // 0, 3999, 2999.
    gAnswers[1234] = [](MoxData) { return Make({4000, 3000}); };
    // 1267 op 4: a text with ".." reads as a range of one column.
    gAnswers[1267] = [](MoxData args) -> MoxData {
      const MoxData text = WqArrayElement(args, 4);
      // The string check comes first because strstr needs a C string. "A:B2..A:B5" gets the range
      // answer, while "A:B2", a null or a number gets 0.
      if (!WqIsString(text) || std::strstr(WqStrPtrFromDataPtr(text), "..") == nullptr) return 0;
      return Make({1, 1, 1, 4, 0, 0});
    };
    gAnswers[1282] = [](MoxData args) -> MoxData {
      // Element 3 is the command's own argument array, and its first element selects the
      // operation. [17, "A:A1..A:B5", null] gets the layout, while [11, "Chart 1"] gets 0.
      if (WqIntFromArray(WqArrayElement(args, 3), 0) != 17) return 0;
      // The second list is the layout: labels, then the list of names, then the list of series.
      // They come back in the 1208 commands of the creation test, the labels on "axis x0" and the
      // other two on "data 1".
      return Make({{1, 1, 0, 0, 1}, {"A:A2..A:A5", {"A:B1"}, {"A:B2..A:B5"}}});
    };
  }
};

MoxData Text(const char* s) { return Make(V(s)); }

// A file that cannot be opened gives an empty vector and no error, so the callers must notice it
// themselves: one compares names against the result, the other checks the number of lines read.
std::vector<std::string> Lines(const char* file) {
  std::ifstream in(std::string(GW_SOURCE_DIR) + "/tests/libgridwork/macros/" + file);
  std::vector<std::string> out;
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// The entries field counts procedures whose names do not end in an underscore, and own counts
// those that do. An import may have more than one record, so records and distinct names are
// counted apart: sschart has 160 records for 154 names.
struct ModuleCase {
  const char* name;
  const MoxModuleHeader* header;
  size_t entries, own, importRecords, importNames;
  std::vector<std::pair<std::string, std::string>> variables;  // name, record type
};

TEST_F(ChartModulesTest, EachModuleHoldsItsProceduresImportsAndVariables) {
  const ModuleCase kCases[] = {
      // sschart's own procedures are one more than its list: the sheet's
      // SS_SELECT_DRAW_CHART_.
      {"sschart", &MOX_BIN_sschart, 65, 80, 160, 154, {{"PREVIOUS_", ""}}},
      {"ss_chdlg", &MOX_BIN_ss_chdlg, 118, 1, 205, 202, {{"PREVIOUS_", ""}}},
      {"sschdlg2",
       &MOX_BIN_sschdlg2,
       4,
       54,
       67,
       66,
       {{"COLORS_USED$", "SS_CHART_ATTRS_"},
        {"FILL_PATS_USED$", "SS_CHART_ATTRS_"},
        {"MARKERS_USED$", "SS_CHART_ATTRS_"}}},
  };
  std::map<std::string, std::set<std::string>> procedures, imports;
  for (const std::string& line : Lines("chart_module_names.txt")) {
    // Each line is module, kind and name, parted by tabs. The text between the first two tabs
    // chooses the map: "import" goes to imports, any other kind to procedures.
    const size_t a = line.find('\t'), b = line.find('\t', a + 1);
    (line.substr(a + 1, b - a - 1) == "import" ? imports : procedures)[line.substr(0, a)].insert(
        line.substr(b + 1));
  }
  procedures["sschart"].insert("SS_SELECT_DRAW_CHART_");
  for (const ModuleCase& c : kCases) {
    SCOPED_TRACE(c.name);
    // The checker returns its findings as texts, so an empty vector is a pass and a failure prints
    // what was found.
    EXPECT_EQ(gwtest::CheckModuleImage(c.header), std::vector<std::string>{});
    std::set<std::string> names;
    size_t own = 0;
    for (const MoxFunctionRec* f : gwtest::Functions(c.header)) {
      names.insert(f->name);
      // The last character decides, so SS_SELECT_DRAW_CHART_ counts as own and a name ending in $
      // or @ as an entry.
      if (f->name[std::strlen(f->name) - 1] == '_') ++own;
    }
    EXPECT_EQ(names, procedures[c.name]);
    // The names form a set while own counts records, so these sums hold only when no procedure
    // name is repeated in the directory.
    EXPECT_EQ(names.size() - own, c.entries);
    EXPECT_EQ(own, c.own);
    std::vector<std::string> records;
    for (const MoxImportRec* i : gwtest::Imports(c.header)) records.push_back(i->name);
    EXPECT_EQ(records.size(), c.importRecords);
    // Repeated records fold together in the set, which lets the comparison with the file's
    // distinct names hold whatever the number of records.
    EXPECT_EQ(std::set<std::string>(records.begin(), records.end()), imports[c.name]);
    EXPECT_EQ(imports[c.name].size(), c.importNames);
    std::vector<std::pair<std::string, std::string>> variables;
    for (const MoxVariableRec* v : gwtest::Variables(c.header->variables))
      variables.emplace_back(v->name, v->typeName ? v->typeName : "");
    // The expected variables are written in alphabetical order, so sorting makes the comparison
    // independent of the order in the module.
    std::sort(variables.begin(), variables.end());
    EXPECT_EQ(variables, c.variables);
    EXPECT_TRUE(gwtest::Variables(c.header->globals).empty());
  }
}

// A backslash followed by n becomes a newline, and any other character after a backslash stands
// for itself, so two backslashes give one. A backslash that ends the text is kept. This lets a
// text with line breaks sit on one line of the data file.
std::string Unescape(const std::string& s) {
  std::string out;
  for (size_t k = 0; k < s.size(); ++k) {
    if (s[k] == '\\' && k + 1 < s.size()) {
      out += s[k + 1] == 'n' ? '\n' : s[k + 1];
      ++k;
    } else {
      out += s[k];
    }
  }
  return out;
}

// The check runs one way: each text of the file must be a constant of its module, but a constant
// that the file lacks is not reported.
TEST_F(ChartModulesTest, TheModulesTextsStandInTheirConstantTables) {
  std::map<std::string, const MoxModuleHeader*> headers = {{"sschart", &MOX_BIN_sschart},
                                                           {"ss_chdlg", &MOX_BIN_ss_chdlg},
                                                           {"sschdlg2", &MOX_BIN_sschdlg2}};
  std::map<std::string, std::set<std::string>> constants;
  for (const auto& [name, h] : headers)
    for (size_t slot = 1; slot < h->constantCount; ++slot) {
      const unsigned char* box = gwtest::ConstantBox(h, slot);
      // Only boxes whose first byte is 0x02 hold a text, which starts at the third byte and runs
      // to its NUL; the other constants are passed over.
      if (box[0] == 0x02) constants[name].insert(reinterpret_cast<const char*>(box + 2));
    }
  size_t checked = 0;
  for (const std::string& line : Lines("chart_module_texts.txt")) {
    const size_t tab = line.find('\t');
    // The line is split at its first tab only, so a later tab remains part of the text.
    const std::string module = line.substr(0, tab), text = Unescape(line.substr(tab + 1));
    EXPECT_TRUE(constants[module].count(text)) << module << ": \"" << text << "\"";
    ++checked;
  }
  // Without this count an unreadable or shortened file would pass, since the loop would have fewer
  // texts to check or none.
  EXPECT_EQ(checked, 667u);
}

// Each picture of the type step's pixmap row is an X bitmap beside the
// resource (a missing one would show its file name instead).
TEST_F(ChartModulesTest, TheTypeStepHasAPictureForEachFamily) {
  const std::string dir = std::string(GW_SOURCE_DIR) + "/host/data/dialogs/";
  std::ifstream in(dir + "ch_step2.dlg");
  std::string line, choices;
  while (std::getline(in, line))
    if (line.rfind("pixmaps Button", 0) == 0) choices = line.substr(line.find("\" \"") + 3);
  // The search above leaves the text just after the first quote, space, quote sequence, and this
  // cuts it at the closing quote, leaving names parted by bars.
  choices = choices.substr(0, choices.find('"'));
  size_t count = 0;
  // The bound is inclusive so that the name after the last bar is read too. For "a|b" the starts
  // are 0 and 2, the next is 4, past the size of 3, and the count is 2. An empty text still counts
  // as one, so a missing pixmaps line fails the total.
  for (size_t from = 0; from <= choices.size(); ++count) {
    const size_t bar = std::min(choices.find('|', from), choices.size());
    const std::string name = choices.substr(from, bar - from);
    std::ifstream picture(dir + name + ".xbm");
    std::string first;
    std::getline(picture, first);
    // A missing picture leaves the line empty and fails here as well, with the name in the
    // message.
    EXPECT_EQ(first, "#define " + name + "_width 32") << name;
    from = bar + 1;
  }
  EXPECT_EQ(count, 15u);
}

TEST_F(ChartModulesTest, TheSheetsCloseCallReachesTheChartModule) {
  // Open state 1: the object's task state goes back to closed (1239).
  EXPECT_EQ(gwtest::CallByNameText("ss_do_close_chart$", {Make(77), Text("Chart 1"), Make(1)}),
            "0 0");
  EXPECT_EQ(gSeen, (std::vector<std::string>{"sheet [null, 0, 1239, [\"Chart 1\", 0, null, 77]]"}));
}

TEST_F(ChartModulesTest, TheChartKeyArmsTheDragOverTheSelection) {
  AnswerAsASheetWithAChart();
  EXPECT_EQ(gwtest::CallByNameText("ss_drag_create_chart@", {}), "0 \"Chart 1\"");
  // The key sends nothing to the engine. It asks for the selection (1004) and the object's name
  // (1092), then arms the drag (1081) with the name of the procedure to run afterwards,
  // ss_do_create_chart$, which the creation tests call directly.
  EXPECT_EQ(gSeen, (std::vector<std::string>{
                       "sheet [null, 0, 1004, [1, 0]]", "sheet [null, 0, 1092, 2]",
                       "sheet [null, 0, 1081, [\"Chart 1\", 2, \"Move and don't resize with "
                       "cells\", 0, 0, 0, 1, \"\", \"ss_do_create_chart$\"], \"A:A1..A:B5\", "
                       "null]"}));
  EXPECT_TRUE(hosttest::ShownDialogs().empty());
}

TEST_F(ChartModulesTest, TheChartKeyRefusesAMissingOrSingleCellSelection) {
  const struct {
    const char* selection;
    const char* message;
  } kCases[] = {{"", "Range not selected"}, {"A:B2", "Needs a range to create chart"}};
  for (const auto& c : kCases) {
    gSeen.clear();
    hosttest::ClearShownDialogs();
    // The lambda owns a copy of the text, and the answer is replaced on each pass: first an empty
    // selection, then a single cell.
    const std::string selection = c.selection;
    gAnswers[1004] = [selection](MoxData) { return Make({selection.c_str()}); };
    EXPECT_EQ(gwtest::CallByNameText("ss_drag_create_chart@", {}), "0 0");
    // The one command is the question for the selection; a refusal stops before a name is asked
    // for or a drag is armed. It is told through the error dialog, not an error number, hence the
    // "0 0" above.
    EXPECT_EQ(gSeen.size(), 1u) << c.selection;
    const auto shown = hosttest::ShownDialogs();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, "error");
    EXPECT_NE(std::find(shown[0].texts.begin(), shown[0].texts.end(), c.message),
              shown[0].texts.end());
  }
}

TEST_F(ChartModulesTest, TheDraggedRectangleMakesTheChartWithItsGroups) {
  AnswerAsASheetWithAChart();
  // The argument is one text holding the object's name, the range and a number. The name itself
  // contains a space, yet "Chart 1" and "A:A1..A:B5" must come out whole; the 42 appears in none
  // of the recorded calls.
  EXPECT_EQ(gwtest::CallByNameText("ss_do_create_chart$", {Text("Chart 1 A:A1..A:B5 42")}),
            "0 \"Chart 1\"");
  // The order matters: the object is made first (1084), its task number is fetched (1236) before
  // any engine call can use it, and the chart exists before its extent and group are set. Series,
  // name and labels are attached before GFX_CHART_DRAW@, so the drawing comes once the data is in
  // place.
  EXPECT_EQ(
      gSeen,
      (std::vector<std::string>{
          "sheet [null, 0, 1084, [\"Chart 1\", null, null, null, null, null, null, \"\"], \"bar\"]",
          "sheet [null, 0, 1236, \"Chart 1\"]", "GFX_SET_UNITS@(77, 1000)",
          "sheet [null, 0, 1234, \"Chart 1\"]", "GFX_CHART_CREATE@(77, \"Chart 1\", \"bar\")",
          "GFX_CHART_SET_EXTENT@(77, \"Chart 1\", 0, 0, 3999, 2999)",
          "sheet [null, 0, 1282, [17, \"A:A1..A:B5\", null]]",
          "sheet [null, 0, 1282, [11, \"Chart 1\"]]",
          "GFX_CHART_CREATE_GROUP@(77, \"Chart 1\", \"data 1\", \"bar\")",
          "sheet [null, 0, 1208, [\"Chart 1\", \"data 1\", 7, [\"A:B2..A:B5\"]]]",
          "sheet [null, 0, 1208, [\"Chart 1\", \"data 1\", 4, [\"A:B1\"]]]",
          "sheet [null, 0, 1208, [\"Chart 1\", \"axis x0\", 6, [\"A:A2..A:A5\"]]]",
          "sheet [null, 0, 1266, \"Chart 1\"]", "sheet [null, 0, 1236, \"Chart 1\"]",
          "GFX_CHART_DRAW@(77, \"Chart 1\")", "sheet [null, 0, 1222, \"Chart 1\"]"}));
  EXPECT_TRUE(hosttest::ShownDialogs().empty());
}

TEST_F(ChartModulesTest, AChartTheEngineRefusesTakesItsObjectAwayAndSaysWhy) {
  AnswerAsASheetWithAChart();
  // This replaces the recorder registered in SetUp, so the failing call itself leaves no line in
  // gSeen.
  hosttest::RegisterMoxFunction("GFX_CHART_CREATE@", [](std::span<const MoxData>) -> MoxData {
    MoxStrAbort(4135, "No such graphics task", "77");
  });
  EXPECT_EQ(gwtest::CallByNameText("ss_do_create_chart$", {Text("Chart 1 A:A1..A:B5 42")}), "0 0");
  ASSERT_FALSE(gSeen.empty());
  // By the time the engine fails the sheet object already exists, so the last command must be 1110
  // for that object. The procedure handles the error itself, which is why its result is "0 0" and
  // not 4135.
  EXPECT_EQ(gSeen.back(), "sheet [null, 0, 1110, \"Chart 1\"]");
  const auto shown = hosttest::ShownDialogs();
  ASSERT_EQ(shown.size(), 1u);
  // The dialog joins the two texts of the error with a colon and a space.
  EXPECT_NE(std::find(shown[0].texts.begin(), shown[0].texts.end(), "No such graphics task: 77"),
            shown[0].texts.end());
}

TEST_F(ChartModulesTest, StepByStepShowsTheDocumentsNameInItsTitles) {
  AnswerAsASheetWithAChart();
  // Step 1 as it comes, the type step, the layout, Back to the type, the
  // layout again, the titles, then OK on step 5: the drag is armed with the
  // bar type.
  for (const char* exit : {"Next", "Next", "Back", "Next", "Next"})
    hosttest::QueueDialogAnswer({{}, exit});
  hosttest::QueueDialogAnswer({{{"chartTitle", "Sales"}}, "Next"});
  hosttest::QueueDialogAnswer({{}, "OK"});
  EXPECT_EQ(gwtest::CallByNameText("ss_chart_step_by_step_dlg@", {}), "0 \"Chart 1\"");
  std::vector<std::string> titles, resources;
  for (const auto& d : hosttest::ShownDialogs()) {
    titles.push_back(d.title);
    resources.push_back(d.resource);
  }
  EXPECT_EQ(resources, (std::vector<std::string>{"ch_step1", "ch_step2", "ch_stp3a", "ch_step2",
                                                 "ch_stp3a", "ch_step4", "ch_step5"}));
  EXPECT_EQ(titles[0], "budget.ms - Step by Step: Step 1 of 5");
  // Index 4 is the second showing of step 3, so the step number follows the Back and does not
  // simply count the dialogs.
  EXPECT_EQ(titles[4], "budget.ms - Step by Step: Step 3 of 5");
  EXPECT_EQ(titles[6], "budget.ms - Step by Step: Step 5 of 5");
  const auto first = hosttest::ShownDialogs()[0];
  EXPECT_NE(std::find(first.texts.begin(), first.texts.end(), "Range:"), first.texts.end());
  EXPECT_EQ(gSeen.back(),
            "sheet [null, 0, 1081, [\"Chart 1\", 2, \"Move and don't resize with cells\", 0, 0, "
            "0, 1, \"\", \"ss_do_create_chart$\"], \"A:A1..A:B5\", null]");

  // The chart the drag then makes takes the typed title as its own text.
  gSeen.clear();
  // The interpreter is not reset between the two calls, so the title typed in the dialogs must
  // last until the drag's procedure runs.
  EXPECT_EQ(gwtest::CallByNameText("ss_do_create_chart$", {Text("Chart 1 A:A1..A:B5 42")}),
            "0 \"Chart 1\"");
  EXPECT_NE(std::find(gSeen.begin(), gSeen.end(),
                      "GFX_CHART_SET_TITLE@(77, \"Chart 1\", \"title\", \"Sales\")"),
            gSeen.end());
}

TEST_F(ChartModulesTest, ACancelledStepMakesNothing) {
  AnswerAsASheetWithAChart();
  // An empty exit name closes the dialog without pressing any button.
  hosttest::QueueDialogAnswer({{}, ""});
  EXPECT_EQ(gwtest::CallByNameText("ss_chart_step_by_step_dlg@", {}), "0 0");
  const auto shown = hosttest::ShownDialogs();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].title, "budget.ms - Step by Step: Step 1 of 5");
  // 1081 is the command that arms the drag, so its absence from each line shows that no chart can
  // follow.
  for (const std::string& s : gSeen) EXPECT_EQ(s.find("1081"), std::string::npos) << s;
}

TEST_F(ChartModulesTest, TheSheetsChartProceduresDrawResizeRenameAndMeasure) {
  gEngineAnswers["GFX_CHART_GET_CHARTS@"] = [] { return Make({"Chart 1"}); };
  gEngineAnswers["GR_CHART_GET_EXTENT@"] = [] { return Make({0, 0, 3999, 2999}); };
  // Three arguments lay the chart out again.
  EXPECT_EQ(gwtest::CallByNameText("ss_update_chart$", {Make(77), Text("Chart 1"), Make(0)}),
            "0 0");
  EXPECT_EQ(gSeen.back(), "GFX_CHART_DRAW@(77, \"Chart 1\")");
  // Five set the extent in mils and give the old one.
  gSeen.clear();
  // The width of 1000 and height of 2000 become the last positions 999 and 1999, while the result
  // is the earlier extent as GR_CHART_GET_EXTENT@ answers it.
  EXPECT_EQ(gwtest::CallByNameText("ss_update_chart$",
                                   {Make(77), Text("Chart 1"), Make(0), Make(1000), Make(2000)}),
            "0 [0, 0, 3999, 2999]");
  EXPECT_NE(std::find(gSeen.begin(), gSeen.end(),
                      "GFX_CHART_SET_EXTENT@(77, \"Chart 1\", 0, 0, 999, 1999)"),
            gSeen.end());
  // A chart the graphics document does not hold is left alone.
  gSeen.clear();
  EXPECT_EQ(gwtest::CallByNameText("ss_update_chart$", {Make(77), Text("Chart 9"), Make(0)}),
            "0 0");
  // "Chart 9" is not in the answered list, so the procedure stops after asking for it.
  EXPECT_EQ(gSeen, std::vector<std::string>{"GFX_CHART_GET_CHARTS@(77)"});
  // The object shows the chart with what else its graphic draws.
  hosttest::RegisterMoxFunction("measure_inset_object$", [](std::span<const MoxData>) {
    // The size of 4000 by 3000 agrees with the chart extent answered earlier, so the expected
    // result again ends at 3999 and 2999.
    return Make({{1000, 1, 0, "mils"}, {4000, 3000}});
  });
  EXPECT_EQ(gwtest::CallByNameText("ss_gfx_object_get_extent$", {Make(77), Text("Chart 1")}),
            "0 [0, 0, 3999, 2999]");
  gSeen.clear();
  EXPECT_EQ(gwtest::CallByNameText("ss_rename_chart$", {Make(77), Text("Chart 1"), Text("Sales")}),
            "0 null");
  // The rename goes straight to the engine, without first asking which charts the task holds.
  EXPECT_EQ(gSeen, std::vector<std::string>{"GFX_CHART_RENAME@(77, \"Chart 1\", \"Sales\")"});
}

TEST_F(ChartModulesTest, AnObjectPlacedOnARangeRedrawsOnlyAChart) {
  AnswerAsASheetWithAChart();
  gEngineAnswers["GFX_CHART_GET_CHARTS@"] = [] { return Make({"Chart 1"}); };
  hosttest::RegisterMoxFunction("GR_DOTS_TO_UNITS@", [](std::span<const MoxData> args) -> MoxData {
    // Ten units to a dot: 300 by 200 pixels become 3000 by 2000, and the extent expected below
    // ends at 2999 and 1999.
    return WqMakeIntData(WqIntFromDataPtr(args[1]) * 10);
  });
  // What SSInsertObjectAtCell passes: the name, 0, 0, width and height in pixels.
  EXPECT_EQ(gwtest::CallByNameText("ss_select_draw_chart_",
                                   {Text("Chart 1"), Make(0), Make(0), Make(300), Make(200)}),
            "0 1");
  EXPECT_NE(std::find(gSeen.begin(), gSeen.end(),
                      "GFX_CHART_SET_EXTENT@(77, \"Chart 1\", 0, 0, 2999, 1999)"),
            gSeen.end());
  EXPECT_EQ(gSeen.back(), "sheet [null, 0, 1222, \"Chart 1\"]");
  // A picture's task holds no chart of its name: nothing is set or drawn.
  gSeen.clear();
  EXPECT_EQ(gwtest::CallByNameText("ss_select_draw_chart_",
                                   {Text("Picture"), Make(0), Make(0), Make(300), Make(200)}),
            "0 0");
  // The 1236 answer is the same task, 77, for any name, so it is the chart list, which holds only
  // "Chart 1", that turns the picture away.
  EXPECT_EQ(gSeen, (std::vector<std::string>{"sheet [null, 0, 1236, \"Picture\"]",
                                             "GFX_CHART_GET_CHARTS@(77)"}));
}

TEST_F(ChartModulesTest, DataGroupChecksNameTheGroupAndTheReason) {
  // [name, type, series, legend, X axis, Y axis, explosion]
  const struct {
    // Each group breaks one rule: val-val has one series where two are needed, bar has a null
    // series, and the pie's explosion of 150 is above the limit of 100.
    V group;
    const char* message;
  } kCases[] = {
      {{"data 1", "val-val", {"A:B2..A:B5"}, "", "axis x0", "axis y0", ""},
       "Errors for group group data 1:\nRequires 2 data series"},
      {{"data 1", "bar", {}, "", "axis x0", "axis y0", ""},
       "Errors for group group data 1:\nNot enough data in the data group 'data 1'\n"},
      {{"data 1", "pie", {"A:B2..A:B5"}, "", "axis x0", "axis y0", "150"},
       "Errors for group group data 1:\nexplosion  % Explosion should be between -100 and 100 "},
  };
  // Here any text counts as a range of one column, so no case fails on its references and only the
  // rule under test can speak.
  gAnswers[1267] = [](MoxData) { return Make({1, 1, 1, 4, 0, 0}); };
  for (const auto& c : kCases) {
    hosttest::ClearShownDialogs();
    EXPECT_EQ(gwtest::CallByNameText("ss_validate_group_series_", {Make(c.group)}), "0 0");
    const auto shown = hosttest::ShownDialogs();
    ASSERT_EQ(shown.size(), 1u) << c.message;
    EXPECT_NE(std::find(shown[0].texts.begin(), shown[0].texts.end(), c.message),
              shown[0].texts.end())
        << c.message << " / " << (shown[0].texts.empty() ? "" : shown[0].texts[0]);
  }
}

}  // namespace
