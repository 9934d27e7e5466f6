// The object module ssobject as the interpreter runs it, against a
// recording stand-in of the sheet's command entry and of the engines it
// reaches by name: the command procedures' arrays, a setting changed alone,
// renaming and its refusals, the instances made and loaded by kind (icons
// included), the start macro under the document-macro setting, the object
// dialogs through the scripted answerer, and the module's directory.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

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
#include "host/shlib.h"
#include "host/suite_libs.h"
#include "host/tasks.h"
#include "host/testing/dialogs_testing.h"
#include "host/testing/interpreter_testing.h"
#include "host/testing/macro_testing.h"
#include "host/testing/prefs_testing.h"
#include "macros/mox_install.h"

namespace {

// A value to hand the interpreter: null, an integer, a text or a list.
struct V {
  // The default kind is null, so V() stands for the interpreter's null. A plain 0 is an exact
  // match for the int constructor and becomes the integer 0, which the expected texts tell apart:
  // null prints as null, the integer as 0.
  enum Kind { kNull, kInt, kText, kList } kind = kNull;
  int32_t i = 0;
  std::string s;
  std::vector<V> list;
  V() = default;
  // These constructors are implicit so that a case table can mix numbers, texts and lists in
  // braces. Braces around a single text prefer the list constructor: Make({"Pic"}) gives a list of
  // one text, while Make(V("Pic")) gives the text itself.
  V(int v) : kind(kInt), i(v) {}
  V(const char* t) : kind(kText), s(t) {}
  V(std::initializer_list<V> l) : kind(kList), list(l) {}
};

// Turns a V into interpreter data, calling itself for the elements of a list, so lists may nest to
// any depth, as the answers to 1236 and 1238 and the extent test's units and size need.
MoxData Make(const V& v) {
  switch (v.kind) {
    case V::kInt:
      return WqMakeIntData(v.i);
    case V::kText:
      return WqMakeStrData(static_cast<int32_t>(v.s.size()), v.s.c_str());
    case V::kList: {
      // Begins with no elements and grows by one at each write. The value a write returns replaces
      // the array, so the next write goes on from it. An empty list gives an array of length zero,
      // not null.
      MoxData a = WqMakeArray(0);
      for (size_t k = 0; k < v.list.size(); ++k)
        a = WqWriteArray(a, static_cast<int32_t>(k), Make(v.list[k]));
      return a;
    }
    // Null is the data value 0, which is also what a command without an answer gets back.
    default:
      return 0;
  }
}

// What the stand-ins saw, in one stream: "sheet <array>" for each command,
// "utility <array>" for the windowless-instance utility, "NAME(args)" for
// each function registered by Record.
std::vector<std::string> gSeen;
// Answers of the sheet by command number; a test fills in those its procedures ask for and SetUp
// empties the map. The function gets the whole argument array, so an answer may depend on the
// object named in it.
std::map<int32_t, std::function<MoxData(MoxData)>> gAnswers;

// Notes the command before looking for an answer, so commands nobody answers are seen too. The
// command number is element 2: in [null, 0, 1231, "Pic"] it is 1231.
extern "C" MoxData SsobjectSheetCall(MoxData args) {
  gSeen.push_back("sheet " + hosttest::DescribeValue(args));
  auto it = gAnswers.find(WqIntFromArray(args, 2));
  // A command with no entry answers null and raises no error, which is enough for the procedures
  // that just send.
  return it == gAnswers.end() ? 0 : it->second(args);
}

// Gives 31 whatever it is asked. That number turns up as the instance in the expected results, so
// a 31 there shows that the instance came from this function and not from CREATE_GRAPHIC@.
extern "C" MoxData SsobjectUtility(MoxData args) {
  gSeen.push_back("utility " + hosttest::DescribeValue(args));
  return WqMakeIntData(31);
}

const WqShlibFunc kStandIn[] = {{"MoxbSSCall", reinterpret_cast<void*>(&SsobjectSheetCall)},
                                {"ssXUtil", reinterpret_cast<void*>(&SsobjectUtility)},
                                {nullptr, nullptr}};

// Joins the described arguments with a comma and a space, so two arguments 77 and "Pic" read as
// 77, "Pic"; no arguments give an empty text and the record reads NAME().
std::string Args(std::span<const MoxData> args) {
  std::string out;
  for (size_t k = 0; k < args.size(); ++k)
    out += (k ? ", " : "") + hosttest::DescribeValue(args[k]);
  return out;
}

// Registers a stand-in that records its calls and gives `answer`.
void Record(
    const std::string& name, std::function<MoxData()> answer = [] { return MoxData{0}; }) {
  // The lambda copies the name and the answer because it is called long after Record has returned.
  // The answer is a function, not a value, so that a new value is made at every call.
  hosttest::RegisterMoxFunction(name, [name, answer](std::span<const MoxData> args) {
    gSeen.push_back(name + "(" + Args(args) + ")");
    return answer();
  });
}

MoxData Text(const char* s) { return Make(V(s)); }

// Picks the sheet commands out of the stream in the order sent and drops the six characters of
// "sheet ", so "sheet [null, 0, 1098]" becomes "[null, 0, 1098]". Calls of the utility and of
// recorded functions are left out.
std::vector<std::string> Sheet() {
  std::vector<std::string> out;
  for (const std::string& s : gSeen)
    if (s.rfind("sheet ", 0) == 0) out.push_back(s.substr(6));
  return out;
}

// Compares whole entries, so the text must hold the name and the arguments exactly as they were
// recorded.
bool Saw(const std::string& call) {
  return std::find(gSeen.begin(), gSeen.end(), call) != gSeen.end();
}

class SsobjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hosttest::ResetInterpreter();
    // Installed after the reset, so that the module goes into the interpreter the test will use. A
    // failed installation ends the set-up here, as no procedure could then be called by name.
    ASSERT_EQ(SSMoxInstall(), 0);
    WqSetModuleExports(WQ_APP_SPREADSHEET, kStandIn);
    gSeen.clear();
    gAnswers.clear();
    hosttest::ClearDialogAnswers();
    hosttest::ClearShownDialogs();
  }
  void TearDown() override {
    WqSetModuleExports(WQ_APP_SPREADSHEET, nullptr);
    hosttest::ClearDialogAnswers();
    hosttest::ClearShownDialogs();
    // The start macro test leaves this setting at "always"; setting it empty and forgetting the
    // remembered answers keeps that permission from reaching another test.
    hosttest::SetPreferenceByName("docMacros", "");
    hosttest::ForgetDocumentMacroAnswers();
    hosttest::ResetInterpreter();
  }

  // A sheet holding the picture "Pic" (graphics, placement 1, printed) and
  // "Chart 1" (a chart whose graphics task is 77); 1086 describes either.
  static void AnswerAsASheetWithTwoObjects() {
    gAnswers[1240] = [](MoxData) { return Make({"Pic", "Chart 1"}); };
    // The object's name is element 3 of the command. A name other than "Chart 1" gets the
    // picture's record. As the tests below show, elements 2, 3, 4 and 6 are placement, hidden,
    // locked and print, and elements 7 and 8 are the path and the start macro.
    gAnswers[1086] = [](MoxData args) {
      const std::string name = WqStrFromArray(args, 3);
      if (name == "Chart 1") return Make({"Chart 1", 2, 1, 0, 0, 0, 1, V(), "", 0, V(), V(), ""});
      return Make({"Pic", 1, 1, 0, 1, 1, 1, "/data/pic.png", "my_start@", 0, V(), V(), ""});
    };
    // The chart's graphics task is the last element; the chart renaming test expects this 77 as
    // the first argument of GFX_CHART_RENAME@.
    gAnswers[1236] = [](MoxData) { return Make({0, -1, 77}); };
    // Two cells and then four offsets, the same order as the fields of SS_OBJECT_LOC@ checked in
    // the last test.
    gAnswers[1238] = [](MoxData) { return Make({{1, 2, 0}, {3, 5, 0}, 0, 0, 0, 0}); };
  }
};

// One procedure, the arguments it is called with, and the description of the single sheet command
// it must send.
struct Case {
  const char* procedure;
  std::vector<V> args;
  const char* sent;
};

TEST_F(SsobjectTest, CommandProceduresPackTheirArgumentsAsTheCommandsReadThem) {
  // The shapes differ by command: some take the bare name, others an inner array, and
  // ss_get_objects@ passes its two numbers flat. A name left out is sent as null.
  // ss_insert_button@ does not pass on its fifth argument, while ss_format_button@ fills the
  // missing fourth one with null and puts a 1 after the inner array, which is how the same command
  // 1064 tells the two apart.
  const Case kCases[] = {
      {"ss_obj_move_front@", {"Pic"}, "[null, 0, 1231, \"Pic\"]"},
      {"ss_obj_move_backward_dlg@", {}, "[null, 0, 1233, null]"},
      {"ss_set_object_taskid@", {"Pic", 12, 0}, "[null, 0, 1239, [\"Pic\", 12, 0]]"},
      {"ss_rename_gr_object_", {"Pic", "Logo"}, "[null, 0, 1218, [\"Pic\", \"Logo\"]]"},
      {"ss_obj_get_property_", {"Pic"}, "[null, 0, 1227, [\"Pic\"]]"},
      {"ss_obj_set_property_", {"Pic", 2}, "[null, 0, 1226, [\"Pic\", 2]]"},
      {"ss_embed_inset@",
       {"/data/a.mg", 201, V(), V(), -1, V()},
       "[null, 0, 1301, [\"/data/a.mg\", 201, null, null, -1, null]]"},
      {"ss_link_to_inset@",
       {"/data/a.ms", 203, "m@", V(), V()},
       "[null, 0, 1300, [\"/data/a.ms\", 203, \"m@\", null, null]]"},
      {"ss_insert_button@",
       {"Go", "Go!", "go@", V(), 1},
       "[null, 0, 1064, [\"Go\", \"Go!\", \"go@\", null]]"},
      {"ss_format_button@",
       {"Go", "Stop", "stop@"},
       "[null, 0, 1064, [\"Go\", \"Stop\", \"stop@\", null], 1]"},
      {"ss_get_objects@", {2, 1}, "[null, 0, 1096, 2, 1]"},
      {"ss_draw_objects@", {}, "[null, 0, 1098]"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.procedure);
    std::vector<MoxData> args;
    for (const V& a : c.args) args.push_back(Make(a));
    gSeen.clear();
    // The text is the error code, a space and the result, so "0 " at the start means no error,
    // whatever the result is. A refusal would begin "4135 ".
    EXPECT_EQ(gwtest::CallByNameText(c.procedure, args).substr(0, 2), "0 ");
    // Comparing the whole list also fails a procedure that sends a second command.
    EXPECT_EQ(Sheet(), std::vector<std::string>{c.sent});
  }
}

// Each setter reads the object's information and writes it back with one
// field changed: the picture's path, macro and other settings stay.
TEST_F(SsobjectTest, ASettingChangesAloneTheRestGoesBackAsRead) {
  AnswerAsASheetWithTwoObjects();
  const struct {
    const char* procedure;
    V value;
    // The first ten fields of the record as written back; the three that do not vary are added
    // where it is compared.
    const char* written;
  } kCases[] = {
      {"ss_set_object_hidden@", 1,
       "\"Pic\", 1, 1, 1, 1, 1, 1, \"/data/pic.png\", \"my_start@\", 0"},
      {"ss_set_object_locked@", 0,
       "\"Pic\", 1, 1, 0, 0, 1, 1, \"/data/pic.png\", \"my_start@\", 0"},
      {"ss_set_object_print@", 0, "\"Pic\", 1, 1, 0, 1, 1, 0, \"/data/pic.png\", \"my_start@\", 0"},
      {"ss_set_object_path@", "/data/new.png",
       "\"Pic\", 1, 1, 0, 1, 1, 1, \"/data/new.png\", \"my_start@\", 0"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.procedure);
    gSeen.clear();
    EXPECT_EQ(gwtest::CallByNameText(c.procedure, {Text("Pic"), Make(c.value)}).substr(0, 2), "0 ");
    // The read has to come before the write, as the written record is made from it. Hiding the
    // picture turns its fourth field from 0 to 1 and leaves the other twelve as they were read.
    EXPECT_EQ(Sheet(),
              (std::vector<std::string>{
                  "[null, 0, 1086, \"Pic\"]",
                  "[null, 0, 1087, \"Pic\", [" + std::string(c.written) + ", null, null, \"\"]]"}));
  }
}

TEST_F(SsobjectTest, RenamingRefusesAUsedOrInvalidNameBeforeTheSheetHearsOfIt) {
  AnswerAsASheetWithTwoObjects();
  // "chart 1" clashes with the existing "Chart 1", so names are compared without regard to case.
  // The error carries the refused name as its second part.
  EXPECT_EQ(gwtest::CallByNameText("ss_rename_object@", {Text("Pic"), Text("chart 1")}),
            "4135 [\"Object name already in use\", \"chart 1\"]");
  // Names that are empty, blank, hold a dot, a plus or a dollar sign, or are a long run of digits.
  const char* const kInvalid[] = {
      "",    "   ",    "a.b",
      "x+y", "Total$", "0123456789012345678901234567890123456789012345678901234567890"};
  for (const char* name : kInvalid) {
    SCOPED_TRACE(name);
    // The message quotes the name after its spaces are trimmed, so the blank name gives the same
    // text as the empty one: "!: not a valid object name".
    const std::string trimmed = std::string(name) == "   " ? "" : name;
    EXPECT_EQ(gwtest::CallByNameText("ss_rename_object@", {Text("Pic"), Text(name)}),
              "4135 [\"!" + trimmed + ": not a valid object name\", \"\"]");
  }
  // The stream has not been cleared since the start of the test, so this covers the name in use as
  // well as the invalid ones. Reading the names is allowed; the rename command 1218 is not.
  for (const std::string& call : Sheet()) EXPECT_EQ(call.find(", 1218,"), std::string::npos);
  // Its own name in another case is no clash.
  gSeen.clear();
  EXPECT_EQ(gwtest::CallByNameText("ss_rename_object@", {Text("Pic"), Text("PIC")}).substr(0, 2),
            "0 ");
  // The last command is compared, not the whole list, because the procedure may first ask the
  // sheet for its objects.
  EXPECT_EQ(Sheet().back(), "[null, 0, 1218, [\"Pic\", \"PIC\"]]");
}

TEST_F(SsobjectTest, AChartTakesItsNewNameInItsGraphicToo) {
  AnswerAsASheetWithTwoObjects();
  // Answers 1 so that the renaming in the graphic counts as done and the procedure goes on to the
  // sheet.
  Record("GFX_CHART_RENAME@", [] { return WqMakeIntData(1); });
  EXPECT_EQ(
      gwtest::CallByNameText("ss_rename_object@", {Text("Chart 1"), Text(" Sales ")}).substr(0, 2),
      "0 ");
  // The 77 comes from the sheet's answer to 1236, and " Sales " has lost its spaces before either
  // side sees it.
  const auto rename =
      std::find(gSeen.begin(), gSeen.end(), "GFX_CHART_RENAME@(77, \"Chart 1\", \"Sales\")");
  const auto sheet =
      std::find(gSeen.begin(), gSeen.end(), "sheet [null, 0, 1218, [\"Chart 1\", \"Sales\"]]");
  // Both entries must be found before their order is compared: a missing sheet entry would be
  // end() and would pass as the later one.
  ASSERT_NE(rename, gSeen.end());
  ASSERT_NE(sheet, gSeen.end());
  // The graphic is renamed first and the sheet afterwards.
  EXPECT_LT(rename, sheet);
}

// The instance of each kind: graphics and pictures in a graphics task,
// sheets as windowless instances, icons in a graphic; the absent
// applications answer their error, which reaches the sheet.
TEST_F(SsobjectTest, InstancesAreMadeByKind) {
  // 55 marks an instance made in a graphics task, as 31 marks one made by the utility.
  Record("CREATE_GRAPHIC@", [] { return WqMakeIntData(55); });
  const std::string units = "[1000, 1, 0, \"mils\"]";
  const struct {
    V appType, docType, iconOnly;
    // On success the result holds two empty texts, the application type and the instance, itself a
    // list of its kind, its number, null and the units. Document type 203 keeps application type 3
    // in both of its cases, but with the icon flag its instance changes from [3, 31] to [2, 55].
    // With no document type, the application type given is used as it is.
    std::string result;
  } kCases[] = {
      {V(), 201, 0, "0 [\"\", \"\", 2, [2, 55, null, " + units + "]]"},
      {V(), 206, 0, "0 [\"\", \"\", 2, [2, 55, null, " + units + "]]"},
      {V(), 203, 0, "0 [\"\", \"\", 3, [3, 31, null, " + units + "]]"},
      {V(), 203, -1, "0 [\"\", \"\", 3, [2, 55, null, " + units + "]]"},
      {5, V(), 0, "0 [\"\", \"\", 5, [2, 55, null, " + units + "]]"},
      {V(), 200, 0,
       "4135 [\"The word processor is not part of this system\", \"WPX_CREATE_INSTANCE@\"]"},
      {V(), 207, 0,
       "4135 [\"The word processor is not part of this system\", \"WPX_CREATE_INSTANCE@\"]"},
      {V(), 213, 0,
       "4135 [\"The application builder is not part of this system\", \"CREATE_BUILDER@\"]"},
      {V(), 211, 0,
       "4135 [\"The data query tool is not part of this system\", \"DBASE_SS_FROM_DATA$\"]"},
      {V(), 999, 0, "4135 [\"No application for the document type\", \"999\"]"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.result);
    EXPECT_EQ(
        gwtest::CallByNameText("ss_insert_inset$", {Make(4), Text("/data/doc"), Make(c.appType),
                                                    Make(c.docType), Make(c.iconOnly)}),
        c.result);
  }
  // The stream is not cleared between the cases, so this looks back over all of them. The 4 is the
  // first argument passed to ss_insert_inset$ above.
  EXPECT_TRUE(Saw("utility [1, 4]")) << "a sheet's instance for the calling top task";
}

TEST_F(SsobjectTest, AnIconInsertReadsTheKindsIconNotTheDocument) {
  std::string icon;
  // Registered directly and not through Record, so it leaves nothing in the stream and the check
  // for an empty stream below speaks of the sheet and the utility. It writes to a local of this
  // test, so it may be called only while this body runs.
  hosttest::RegisterMoxFunction("READ_GRAPHIC_FILE@", [&icon](std::span<const MoxData> args) {
    icon = WqStrPtrFromDataPtr(args[1]);
    return WqMakeIntData(1);
  });
  // Application types with the file of their icon. The last one, 42, stands for a type with no
  // icon of its own and falls back to unkobj.mg.
  const std::pair<int, const char*> kIcons[] = {
      {3, "ssobj.mg"},   {2, "geobj.mg"},  {7, "sqlobj.mg"}, {6, "eqnobj.mg"}, {1, "wpobj.mg"},
      {9, "htmlobj.mg"}, {11, "peobj.mg"}, {5, "auobj.mg"},  {42, "unkobj.mg"}};
  for (const auto& [appType, name] : kIcons) {
    SCOPED_TRACE(name);
    gSeen.clear();
    EXPECT_EQ(gwtest::CallByNameText("ss_ins_read_file$", {Make(55), Text("/data/budget.ms"),
                                                           Make(appType), Make(203), 0, Make(-1)}),
              "0 1");
    // Compares just the end of the path, since the directory before it depends on the
    // installation. The 7 is the length of "/icons/": for "geobj.mg", eight characters long, the
    // last fifteen are compared.
    EXPECT_EQ(icon.substr(icon.size() - std::strlen(name) - 7), std::string("/icons/") + name);
    EXPECT_TRUE(gSeen.empty()) << "the document is not read";
    // Each icon is a graphics document of its own in the installation.
    struct stat st {};
    EXPECT_EQ(::stat((std::string(GW_SOURCE_DIR) + "/host/data/icons/" + name).c_str(), &st), 0);
  }
  // Not as an icon, the sheet reads the document into its instance.
  gSeen.clear();
  EXPECT_EQ(gwtest::CallByNameText("ss_ins_read_file$", {Make(31), Text("/data/budget.ms"), Make(3),
                                                         Make(203), 0, Make(0)}),
            "0 31");
  // The instance 31 and the document's path go to the utility, and the icon reader is not
  // involved.
  EXPECT_EQ(gSeen, std::vector<std::string>{"utility [3, 31, \"/data/budget.ms\", null, 0]"});
}

// The start macro comes from the document: it runs only as the host's
// document-macro setting allows, with the object's file and title.
TEST_F(SsobjectTest, AStartMacroRunsOnlyAsTheDocumentMacroSettingAllows) {
  // Gives the path of the document that holds the object.
  gAnswers[1009] = [](MoxData) { return Make({"/data/budget.ms", 0}); };
  Record("my_start@", [] { return WqMakeIntData(88); });
  // The macro, the document type, the file, its directory, the title and two zeros. The macro
  // itself receives one list in another order, with the document type last: ["/tmp/copy.mg",
  // "/data", "budget->Pic", 0, 201].
  const std::vector<V> call = {"my_start@", 201, "/tmp/copy.mg", "/data", "budget->Pic", 0, 0};
  // Makes the values anew for each call instead of handing the same data to the interpreter twice.
  auto args = [&] {
    std::vector<MoxData> a;
    for (const V& v : call) a.push_back(Make(v));
    return a;
  };
  // The refusal is tried first because the stream is not cleared in between; after a permitted run
  // the macro's entry would be there and the check that it was not called could not hold.
  hosttest::SetPreferenceByName("docMacros", "never");
  EXPECT_EQ(gwtest::CallByNameText("ss_start_inset_obj$", args()),
            "4135 [\"The object's start macro did not run\", \"my_start@\"]");
  EXPECT_FALSE(Saw("my_start@([\"/tmp/copy.mg\", \"/data\", \"budget->Pic\", 0, 201])"));
  // Stays in force for the rest of the test, so the refusal of delete_file@ further down comes
  // from the name and not from the setting.
  hosttest::SetPreferenceByName("docMacros", "always");
  // 88 is the macro's own answer, passed back as the result.
  EXPECT_EQ(gwtest::CallByNameText("ss_start_inset_obj$", args()), "0 88");
  EXPECT_TRUE(Saw("my_start@([\"/tmp/copy.mg\", \"/data\", \"budget->Pic\", 0, 201])"));
  // A name the host answers itself is never run from a document.
  EXPECT_EQ(gwtest::CallByNameText("ss_start_inset_obj$",
                                   {Text("delete_file@"), Make(201), Text("/tmp/x"), Text("/data"),
                                    Text("t"), Make(0), Make(0)}),
            "4135 [\"The object's start macro did not run\", \"delete_file@\"]");
  // Without a macro, a kind no application here edits says so.
  EXPECT_EQ(
      gwtest::CallByNameText("ss_start_inset_obj$", {0, Make(200), Text("/tmp/x"), Text("/data"),
                                                     Text("budget->Doc"), Make(0), Make(0)}),
      "4135 [\"No application here edits this kind of document\", \"budget->Doc\"]");
}

TEST_F(SsobjectTest, PlayingASoundSaysThereIsNoAudio) {
  // The call itself succeeds with the result 0; the lack of audio is told in an error box and not
  // raised as an error.
  EXPECT_EQ(gwtest::CallByNameText("ss_play_audio@", {Text("/data/ring.au")}), "0 0");
  const auto shown = hosttest::ShownDialogs();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].kind, "error");
  EXPECT_EQ(shown[0].texts,
            std::vector<std::string>{"This machine does not support audio playback"});
  // An audio object's application is the same answer.
  hosttest::ClearShownDialogs();
  EXPECT_EQ(
      gwtest::CallByNameText("ss_open_app$", {Text("/data/ring.au"), Text("t"), Make(5), Make(8)}),
      "0 0");
  EXPECT_EQ(hosttest::ShownDialogs().size(), 1u);
}

TEST_F(SsobjectTest, TheObjectExtentIsTheChartWithWhatItsGraphicDraws) {
  // Left, top, right and bottom of the chart, with the last two inclusive.
  Record("GR_CHART_GET_EXTENT@", [] { return Make({100, 200, 3999, 2999}); });
  V size = {4500, 2000};
  hosttest::RegisterMoxFunction("measure_inset_object$", [&size](std::span<const MoxData>) {
    return Make({{1000, 1, 0, "mils"}, size});
  });
  // A graphic of 4500 by 2000 from the origin covers 0, 0 to 4499, 1999. Joined with the chart,
  // the smaller left and top are 0 and 0, the larger right is 4499 from the graphic and the larger
  // bottom is 2999 from the chart.
  EXPECT_EQ(gwtest::CallByNameText("ss_gfx_object_get_extent$", {Make(77), Text("Chart 1")}),
            "0 [0, 0, 4499, 2999]");
  size = {0, 0};  // an empty graphic: the chart alone
  // Were a size of zero joined in as a box at the origin, it would pull left and top to 0; the
  // result keeps the chart's 100 and 200.
  EXPECT_EQ(gwtest::CallByNameText("ss_gfx_object_get_extent$", {Make(77), Text("Chart 1")}),
            "0 [100, 200, 3999, 2999]");
}

// The list dialogs act on the chosen object; cancelled, nothing is sent.
TEST_F(SsobjectTest, TheObjectListDialogsActOnTheChosenObject) {
  AnswerAsASheetWithTwoObjects();
  const struct {
    const char* procedure;
    // The name of the list in the dialog, under which the answer is queued. Two of the dialogs
    // write it with a capital letter and two without, and the answer has to use the same spelling.
    const char* list;
    const char* title;
    const char* sent;
  } kCases[] = {
      {"ss_delete_objects_dlg@", "Objects", "Delete Object", "[null, 0, 1110, \"Chart 1\"]"},
      {"ss_open_objects_dlg@", "Objects", "Open Object", "[null, 0, 1281, \"Chart 1\"]"},
      {"ss_select_object_dlg@", "objects", "Select Object", "[null, 0, 1256, \"Chart 1\"]"},
      {"ss_find_object_dlg@", "objects", "Find Object", "[null, 0, 1221, \"Chart 1\"]"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.procedure);
    hosttest::ClearShownDialogs();
    // Item "1", counted from zero, is the second name the sheet gives for 1240, "Chart 1". The
    // second part of the answer is the button pressed.
    hosttest::QueueDialogAnswer({{{c.list, "1"}}, "action"});
    gSeen.clear();
    EXPECT_EQ(gwtest::CallByNameText(c.procedure, {}).substr(0, 2), "0 ");
    ASSERT_EQ(hosttest::ShownDialogs().size(), 1u);
    EXPECT_EQ(hosttest::ShownDialogs()[0].title, c.title);
    EXPECT_EQ(Sheet().back(), c.sent);
    // The same choice with no button is a cancelled dialog, so the button is all that differs from
    // the run before.
    hosttest::QueueDialogAnswer({{{c.list, "1"}}, ""});
    gSeen.clear();
    EXPECT_EQ(gwtest::CallByNameText(c.procedure, {}), "0 0");
    // Reading the list of objects still goes to the sheet before the dialog opens, so the check is
    // for the one command that must not be sent.
    for (const std::string& s : Sheet()) EXPECT_NE(s, c.sent);
  }
}

// A refused name is told in a box and the dialog asks again.
TEST_F(SsobjectTest, TheRenameDialogTellsARefusedNameAndAsksAgain) {
  AnswerAsASheetWithTwoObjects();
  // The answers are used up in the order queued: the dialog with a name in use, the error box, and
  // the dialog again with a free name. Item "0" is "Pic".
  hosttest::QueueDialogAnswer({{{"sheets", "0"}, {"new_name", "Chart 1"}}, "OK"});
  hosttest::QueueDialogAnswer({{}, "OK"});
  hosttest::QueueDialogAnswer({{{"sheets", "0"}, {"new_name", "Logo"}}, "OK"});
  EXPECT_EQ(gwtest::CallByNameText("ss_rename_objects_dlg@", {}), "0 1");
  const auto shown = hosttest::ShownDialogs();
  // Three dialogs were shown, one for each queued answer; the count is asserted first because the
  // entries are then read by index.
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].title, "Rename Object");
  EXPECT_EQ(shown[1].kind, "error");
  EXPECT_EQ(shown[1].texts, std::vector<std::string>{"Object name already in use"});
  EXPECT_EQ(Sheet().back(), "[null, 0, 1218, [\"Pic\", \"Logo\"]]");
}

TEST_F(SsobjectTest, ThePropertiesDialogWritesTheSettingsBack) {
  AnswerAsASheetWithTwoObjects();
  // The procedure is called without a name and learns from this answer which object it is for, as
  // the title shows.
  gAnswers[1191] = [](MoxData) { return Make({"Pic"}); };
  gAnswers[1267] = [](MoxData) { return Make("A:B3..A:D6"); };
  // Only these three settings are changed in the dialog; the others keep the values read from the
  // sheet.
  hosttest::QueueDialogAnswer(
      {{{"hidden", "1"}, {"object_move", "1"}, {"start_macro", " go@ "}}, "ok"});
  EXPECT_EQ(gwtest::CallByNameText("ss_object_properties_dlg@", {}).substr(0, 2), "0 ");
  const auto shown = hosttest::ShownDialogs();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].title, "Linked Object Properties for << Pic  >>");
  // Hidden goes from 0 to 1. The placement choice "1" is counted from zero and stored counted from
  // one, so placement goes from 1 to 2. The macro is stored without its spaces as "go@", and path,
  // locked and print are unchanged.
  EXPECT_EQ(Sheet().back(),
            "[null, 0, 1087, \"Pic\", [\"Pic\", 1, 2, 1, 1, 1, 1, \"/data/pic.png\", \"go@\", 0, "
            "null, null, \"\"]]");
}

TEST_F(SsobjectTest, ANewDocumentIsEmbeddedUnderANewFileName) {
  gSeen.clear();
  EXPECT_EQ(gwtest::CallByNameText("ss_insert_new_ss_dlg@", {}).substr(0, 2), "0 ");
  const auto sent = Sheet();
  ASSERT_EQ(sent.size(), 1u);
  const std::string prefix = "[null, 0, 1301, [\"";
  // The file name is new at each run, so the command is checked in parts. The test stops here if
  // the beginning differs, because the path is cut out by the length of this prefix.
  ASSERT_EQ(sent[0].rfind(prefix, 0), 0u) << sent[0];
  // The path runs from the end of the prefix to the next quotation mark.
  const std::string path =
      sent[0].substr(prefix.size(), sent[0].find('"', prefix.size()) - prefix.size());
  EXPECT_EQ(sent[0].substr(prefix.size() + path.size()), "\", 203, null, null, -1, null]]");
  EXPECT_EQ(path.substr(path.size() - 3), ".ms");
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  // The file is readable and writable by its owner alone.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // The file exists but is empty: the procedure makes it under its new name before the sheet is
  // told to embed it.
  EXPECT_EQ(st.st_size, 0);
}

TEST_F(SsobjectTest, DirectoryAndRecordTypes) {
  EXPECT_EQ(gwtest::CheckModuleImage(&MOX_BIN_ssobject), std::vector<std::string>{});
  std::ifstream in(GW_SOURCE_DIR "/tests/libgridwork/macros/ssobject_names.txt");
  std::vector<std::string> expected;
  // One name per line; empty lines are skipped.
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) expected.push_back(line);
  // Also catches a list that could not be opened, which would leave no names at all.
  ASSERT_EQ(expected.size(), 96u);
  std::vector<std::string> names;
  for (const MoxFunctionRec* f : gwtest::Functions(&MOX_BIN_ssobject)) names.push_back(f->name);
  // The order counts as well as the names, so a new procedure has to be added to the list at its
  // place in the directory.
  EXPECT_EQ(names, expected);
  EXPECT_TRUE(gwtest::Variables(MOX_BIN_ssobject.variables).empty());
  std::map<std::string, std::vector<std::string>> types;
  // The first text is the name of the type and the rest are its fields.
  for (const auto& t : gwtest::RecordTypes(&MOX_BIN_ssobject))
    types[t[0]] = std::vector<std::string>(t.begin() + 1, t.end());
  EXPECT_EQ(types["SS_OBJECT_"].size(), 18u);
  // A field with a record type of its own is written as name, colon and type; the others by name
  // alone.
  EXPECT_EQ(types["SS_OBJECT_LOC@"],
            (std::vector<std::string>{"TOP_LEFT:SS_CELL_LOC@", "BOT_RIGHT:SS_CELL_LOC@", "XOFF1",
                                      "YOFF1", "XOFF2", "YOFF2"}));
  EXPECT_EQ(types["SS_INSET_SOURCE@"].back(), "CELL_RANGE_IN_VIEW:[SS_VIEW_RANGE@");
  EXPECT_EQ(types["RECOGNIZE_INFO@"],
            (std::vector<std::string>{"DOCTYPE", "APPTYPE", "FILTERMACRO", "LAUNCHMACRO"}));
  EXPECT_EQ(types["GR_INSET@"].size(), 15u);
  // Looked up with count because indexing the map would add a missing name. None of these names is
  // indexed above for the same reason.
  for (const char* t : {"SS_OBJECT_POS_", "SS_VIEW_RANGE@", "GR_AREA@", "WQ_INSET_OBJECT@",
                        "WQ_UNITS@", "SS_OBJ_INFO@", "SS_OBJECT_STATE_", "SS_CELL_LOC@"})
    EXPECT_TRUE(types.count(t)) << t;
}

}  // namespace
