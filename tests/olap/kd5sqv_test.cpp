// kd5sqv's subset functions over the OLAP client's subset cache, against the server stand-in:
// KD_SUBNM@ and KD_SUBSIZ@ need a connection, read a server's subset once and then from the
// cache, "ALL" is every element, an unnamed selection is "(Unnamed)", and the cache keeps what
// it is given until it is told to forget.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../support/kd5_server_fixture.h"
#include "../support/mox_call_text.h"
#include "../support/mox_test_modules.h"
#include "../support/sslib_standins.h"
#include "host/interpreter.h"
#include "host/testing/interpreter_testing.h"
#include "host/testing/macro_testing.h"
#include "host/testing/prefs_testing.h"
#include "macros/mox_install.h"

namespace {

// Pair of builders that turn C++ literals into interpreter values, so that a call in a test reads
// like the call a macro would make.
MoxData S(const char* text) { return WqMakeStrData(-1, text); }
MoxData I(int value) { return WqMakeIntData(value); }
// Runs a host function by its name and gives back the outcome as one line of text: a number, then
// the value. A call that works starts with 0, as in "0 2"; a raised error starts with 4193
// followed by the message and its second part. Comparing text lets one EXPECT_EQ check the status,
// the type and the nesting together.
std::string Call(const char* name, const std::vector<MoxData>& args = {}) {
  return gwtest::CallByNameText(name, args);
}
// Binary mode keeps the bytes as written, so line ends count in a comparison. A file that cannot
// be opened gives an empty string, which then shows up as a mismatch and not as a crash.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}
// Adds the names at indexes 0, 1, 2 and so on, taking the array back from each call because the
// add returns it. No names give an empty array, which the tests use for "no elements listed".
MoxData List(const std::vector<const char*>& names) {
  MoxData a = WqMakeArray(0);
  for (size_t i = 0; i < names.size(); ++i)
    a = WqAddStrToArray(a, static_cast<int32_t>(i), names[i]);
  return a;
}

// Googletest builds a new fixture object for each test, so each one runs with its own directory
// and its own server. Work that needs the interpreter is in SetUp and TearDown; the directory goes
// in the destructor, after TearDown has stopped the engine.
class Kd5SqvTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hosttest::ResetInterpreter();
    ASSERT_EQ(SSMoxInstall(), 0);
    gwtest::RegisterSslibStandIns();
    // Port 0 means the server did not start; its own error text goes into the failure message.
    ASSERT_NE(server_.port(), 0) << server_.error();
    // The admin directory is the one the server was built with, which is how the login by the name
    // "Sales server" is set up.
    hosttest::SetPreferenceByName("kd5_admin_dir@", dir_);
  }
  // Both calls go by name through the interpreter, so they have to come before the final reset.
  // Clearing the caches keeps subsets read in one test from answering in the next.
  void TearDown() override {
    Call("KD_CLEAR_SUBSET_CACHES$");
    Call("RT_STOP_ENGINE@", {S("kd5gtwy")});
    hosttest::SetPreferenceByName("kd5_admin_dir@", "");
    hosttest::ResetInterpreter();
  }
  ~Kd5SqvTest() override {
    // The error_code overload reports failure through its argument. The throwing one could end the
    // whole test program, because destructors are noexcept by default.
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  // mkdtemp writes the final name over the X characters, so the pattern must be a writable array
  // and not a literal. The returned string is a copy and outlives the array; on failure the result
  // is empty.
  static std::string TempDir() {
    char pattern[] = "/tmp/gw-kd5q-XXXXXX";
    return mkdtemp(pattern) ? pattern : "";
  }

  // Must stay declared above server_: members are initialised in order of declaration, and the
  // server's initialiser reads this path.
  std::string dir_ = TempDir();
  gwtest::Kd5Server server_{gwtest::Kd5CubeFile(), dir_, "Sales server"};
};

TEST_F(Kd5SqvTest, SubsetElementsComeFromTheServerOnceAndThenFromTheCache) {
  // The same error is expected from three entry points before the login. Nothing is cached yet, so
  // none of them can answer without a server.
  const std::string offline =
      "4193 [\"Cannot execute KD5 operations without a server connection.\", \"KD5\"]";
  EXPECT_EQ(Call("KD_SUBNM@", {S("Sales server:Region"), S("Coasts"), I(1)}), offline);
  EXPECT_EQ(Call("KD_SUBSIZ@", {S("Sales server:Region"), S("Coasts")}), offline);
  // This entry takes one list in place of separate arguments, and the index arrives in it as text,
  // "1".
  EXPECT_EQ(Call("kd5_func_subnm$", {List({"Sales server:Region", "Coasts", "1"})}), offline);
  ASSERT_EQ(Call("KD_LOGIN@", {S("Sales server"), S("anna"), S("apple")}), "0 1");
  // Subset names match without regard to case, and indexes count from 1: Coasts holds East and
  // West, so index 2 is West.
  EXPECT_EQ(Call("KD_SUBNM@", {S("Sales server:Region"), S("coasts"), I(2)}), "0 \"West\"");
  EXPECT_EQ(Call("KD_SUBSIZ@", {S("Sales server:Region"), S("Coasts")}), "0 2");
  // One past the end is an error that carries the index as text; it is not clamped to the last
  // element and gives no empty name.
  EXPECT_EQ(Call("KD_SUBNM@", {S("Sales server:Region"), S("Coasts"), I(3)}),
            "4193 [\"Index out of range\", \"3\"]");
  // Region has four elements in the order East, West, North, South, so ALL has size 4 and its
  // third element is North.
  EXPECT_EQ(Call("KD_SUBSIZ@", {S("Sales server:Region"), S("ALL")}), "0 4");
  EXPECT_EQ(Call("kd5_func_subnm$", {List({"Sales server:Region", "ALL", "3"})}), "0 \"North\"");
  EXPECT_EQ(Call("KD_GET_SUBSET$", {S("Sales server:Region"), S("Coasts")}),
            "0 [\"East\", \"West\"]");
  // The message names the dimension without its server. This check also shows that the server has
  // no Inland, so later answers for it must come from the cache.
  EXPECT_EQ(Call("KD_SUBSIZ@", {S("Sales server:Region"), S("Inland")}),
            "4193 [\"Unknown subset\", \"Region:Inland\"]");
  // The cache keeps what it is given, until it forgets.
  EXPECT_EQ(Call("KD5SUBSET_ADD_CACHE_INFORMATION$",
                 {S("Sales server:Region"), S("Inland"), List({"North", "South", "East"})}),
            "0 1");
  // Found although both the dimension and the subset are spelt in another case than when stored.
  // The third of North, South, East is East, so the given order is kept.
  EXPECT_EQ(Call("KD_SUBNM@", {S("Sales server:region"), S("INLAND"), I(3)}), "0 \"East\"");
  EXPECT_EQ(Call("KD5SUBSET_REMOVE_CACHE_INFORMATION$", {S("Sales server:Region"), S("Inland")}),
            "0 1");
  // After the removal the error is the same as before the add, so the earlier failed lookup and
  // the removed entry leave nothing behind.
  EXPECT_EQ(Call("KD_SUBSIZ@", {S("Sales server:Region"), S("Inland")}),
            "4193 [\"Unknown subset\", \"Region:Inland\"]");
  // The width is kept for the pair of dimension and subset. It goes with the general clearing
  // below, after which reading it gives null and not 0 or an error.
  EXPECT_EQ(
      Call("KD5SUBSET_STORE_SUBSET_MAX_WIDTH$", {S("Sales server:Region"), S("Coasts"), I(120)}),
      "0 1");
  EXPECT_EQ(Call("KD5SUBSET_RETRIEVE_SUBSET_MAX_WIDTH$", {S("Sales server:Region"), S("Coasts")}),
            "0 120");
  EXPECT_EQ(Call("KD_CLEAR_SUBSET_CACHES$"), "0 1");
  EXPECT_EQ(Call("KD5SUBSET_RETRIEVE_SUBSET_MAX_WIDTH$", {S("Sales server:Region"), S("Coasts")}),
            "0 null");
}

TEST_F(Kd5SqvTest, HierarchyListsAndTheRecordsReaders) {
  ASSERT_EQ(Call("KD_LOGIN@", {S("Sales server"), S("anna"), S("apple")}), "0 1");
  // The three hierarchy lists run in parallel, one entry per element in the dimension's order: two
  // fruits, Plums, Fruit, All products. Levels count up from the leaves, so Fruit over Apples and
  // Pears is 1, and All products over Fruit (1) and Plums (0) is 2.
  EXPECT_EQ(Call("KD5_RETRIEVE_DIMENSION_LEVEL_LIST$", {S("Sales server:Product")}),
            "0 [0, 0, 0, 1, 2]");
  // An element's parents are a list in themselves, and the top element has an empty one. Plums
  // sits at level 0 yet hangs directly under All products, so parent and child levels may differ
  // by more than one.
  EXPECT_EQ(Call("KD5_RETRIEVE_DIMENSION_PARENT_LIST$", {S("Sales server:Product")}),
            "0 [[\"Fruit\"], [\"Fruit\"], [\"All products\"], [\"All products\"], []]");
  EXPECT_EQ(Call("KD5_RETRIEVE_DIMENSION_CHILDREN_LIST$", {S("Sales server:Product")}),
            "0 [[], [], [], [\"Apples\", \"Pears\"], [\"Fruit\", \"Plums\"]]");
  EXPECT_EQ(Call("KD5UI_CALC_BROWSE_INIT_CANVAS_LAYOUT$", {0, 0, 0}),
            "4193 [\"The subset editor is not available: its canvas layout cannot be computed\", "
            "\"115\"]");
  // KD5_SUBSET_INFO$: SUBSET_NAME, SUBSET_ELEMENTS, SUBSET_SINGLE_ELEMENT.
  auto info = [](const char* name, std::vector<const char*> elements, const char* single) {
    MoxData a = WqMakeArray(0);
    a = WqAddStrToArray(a, 0, name);
    a = WqWriteArray(a, 1, List(elements));
    return single ? WqAddStrToArray(a, 2, single) : WqWriteArray(a, 2, 0);
  };
  EXPECT_EQ(Call("KD5SUBSET_GET_NAME$", {info("", {"East"}, nullptr)}), "0 \"(Unnamed)\"");
  EXPECT_EQ(Call("KD5SUBSET_GET_NAME$", {info("Coasts", {}, nullptr)}), "0 \"Coasts\"");
  // The record lists no elements for ALL, so they are looked up through the dimension argument;
  // this is why the test logs in first.
  EXPECT_EQ(Call("KD5SUBSET_GET_ELEMENTS$", {info("ALL", {}, nullptr), S("Sales server:Region")}),
            "0 [\"East\", \"West\", \"North\", \"South\"]");
  // An unnamed selection answers with its own list in its own order, West before East, not in the
  // order of the dimension.
  EXPECT_EQ(Call("KD5SUBSET_GET_ELEMENTS$", {info("", {"West", "East"}, nullptr), S("Region")}),
            "0 [\"West\", \"East\"]");
  // With no single element set, the first of the listed elements stands in for it. The next check
  // shows that a set one is used even when the list is empty.
  EXPECT_EQ(
      Call("KD5SUBSET_GET_SINGLE_ELEMENT$", {info("", {"West", "East"}, nullptr), S("Region")}),
      "0 \"West\"");
  EXPECT_EQ(Call("KD5SUBSET_GET_SINGLE_ELEMENT$", {info("", {}, "South"), S("Region")}),
            "0 \"South\"");
  EXPECT_EQ(Call("KD5_HAS_SVR_NAME$", {S("Sales server:Region")}), "0 1");
  EXPECT_EQ(Call("KD5_HAS_SVR_NAME$", {S("Region")}), "0 0");
}

// Subset definitions live in the home directory, one file per dimension: they read back equal,
// are replaced and removed by name, serve KD_SUBNM@ after the cache forgot them, and a name
// that would leave the folder is refused before any path is made.
TEST_F(Kd5SqvTest, SubsetDefinitionsReadBackAndStayInTheirFolder) {
  // A directory apart from dir_, so that the listing near the end of the test sees just what the
  // definitions wrote.
  const std::string home = TempDir();
  ASSERT_EQ(Call("KD_LOGIN@", {S("Sales server"), S("anna"), S("apple")}), "0 1");
  // Being logged in is not enough: without the home preference a definition is refused, and the
  // same call works once it is set.
  EXPECT_EQ(Call("KD_SUBSET_DEFINE@", {S("Region"), S("Inland"), List({"North"})}),
            "4193 [\"Home directory for local KD5 files not specified.\", \"KD5\"]");
  hosttest::SetPreferenceByName("kd5_home_dir@", home);
  EXPECT_EQ(Call("KD_SUBSET_DEFINE@", {S("Region"), S("Inland"), List({"North"})}), "0 1");
  // Defining Inland again replaces its elements but keeps its place: in the file below it is still
  // ahead of the subset added after it.
  EXPECT_EQ(Call("KD_SUBSET_DEFINE@", {S("Region"), S("Inland"), List({"North", "South"})}), "0 1");
  EXPECT_EQ(Call("KD_SUBSET_DEFINE@", {S("Region"), S("Ends, both"), List({"East", "South"})}),
            "0 1");
  // An empty name is accepted for a subset and stored as "(Unnamed)". Views and queries refuse an
  // empty name.
  EXPECT_EQ(Call("KD_SUBSET_DEFINE@", {S("Region"), S(""), List({"West"})}), "0 1");
  std::ifstream in(home + "/Region.sub");
  std::ostringstream text;
  text << in.rdbuf();
  // An S line opens a subset and the E lines after it are its elements. The name is whatever
  // follows the first comma, so "Ends, both" needs no quoting.
  EXPECT_EQ(text.str(),
            "S,Inland\nE,North\nE,South\nS,Ends, both\nE,East\nE,South\n"
            "S,(Unnamed)\nE,West\n");
  EXPECT_EQ(Call("KD5_READ_SUBSET_FILE_FOR_HEADERS$", {S("Region")}),
            "0 [\"Inland\", \"Ends, both\", \"(Unnamed)\"]");
  EXPECT_EQ(Call("KD5_READ_SUBSET_FILE_FOR_ELEMENTS$", {S("Region"), S("Ends, both")}),
            "0 [\"Ends, both\", [\"East\", \"South\"], null]");
  // Without this the next lookup could be answered from the cache and would prove nothing about
  // the file.
  EXPECT_EQ(Call("KD_CLEAR_SUBSET_CACHES$"), "0 1");
  EXPECT_EQ(Call("KD_SUBNM@", {S("Region"), S("Inland"), I(2)}), "0 \"South\"") << "from the file";
  // The file for Region exists but has no Coasts, so a subset missing from the file is still
  // looked for on the server.
  EXPECT_EQ(Call("KD_SUBSIZ@", {S("Region"), S("Coasts")}), "0 2") << "from the server";
  EXPECT_EQ(Call("KD5_REMOVE_SUBSET_ENTRY$", {S("Region"), S("Inland")}), "0 1");
  EXPECT_EQ(Call("KD5_READ_SUBSET_FILE_FOR_HEADERS$", {S("Region")}),
            "0 [\"Ends, both\", \"(Unnamed)\"]");
  EXPECT_EQ(Call("KD5_READ_SUBSET_FILE_FOR_ELEMENT_LIST$", {S("Region"), S("Inland")}),
            "4193 [\"Could not find instance Inland in file " + home + "/Region.sub.\", \"KD5\"]");
  // The names cover a step to the parent, a leading dot and both kinds of slash. The answer prints
  // a backslash doubled, so the expected text for that one name is doubled as well.
  for (const char* bad : {"../x", ".x", "a/b", "a\\b"})
    EXPECT_EQ(Call("KD_SUBSET_DEFINE@", {S(bad), S("s"), List({"East"})}),
              std::string("4193 [\"The name cannot stand in a file name\", \"") +
                  (std::string(bad) == "a\\b" ? "a\\\\b" : bad) + "\"]")
        << bad;
  // The reserved name is refused in lower case too, so no stored subset can hide the full
  // dimension.
  EXPECT_EQ(Call("KD_SUBSET_DEFINE@", {S("Region"), S("all"), List({"East"})}),
            "4193 [\"ALL is every element of a dimension\", \"Region\"]");
  std::vector<std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(home))
    files.push_back(e.path().filename());
  // The exact list also shows that the refused names and the rewrites left no other file behind.
  EXPECT_EQ(files, std::vector<std::string>{"Region.sub"});
  // This is where "../x" would have ended up had it been joined to the home path.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(home).parent_path() / "x.sub"));
  // TearDown blanks kd5_admin_dir@ but not this preference, so a test that sets it clears it
  // itself before removing the directory.
  hosttest::SetPreferenceByName("kd5_home_dir@", "");
  std::filesystem::remove_all(home);
}

// KD_VIEW_DEFINE@'s arguments: the cube, the view, the options (suppress zeroes, show
// automatically, borders, headings, number style, precision, minimum width), the static, row and
// column dimension lists, then dimension and element-list pairs.
std::vector<MoxData> ViewArgs(const char* cube, MoxData view, int style,
                              std::vector<const char*> statics, std::vector<const char*> rows,
                              std::vector<const char*> cols, std::vector<MoxData> pairs) {
  std::vector<MoxData> a{S(cube),  view, I(1),  I(0),          I(1),       I(1),
                         I(style), I(2), I(12), List(statics), List(rows), List(cols)};
  // The pairs go last and may be in any number, so a test can leave one out to see how that is
  // reported.
  a.insert(a.end(), pairs.begin(), pairs.end());
  return a;
}

// Views and queries live in the home directory, one file a cube: they read back as they were
// defined (the number style as a style of the server code kept), are replaced and removed by
// name, and a definition read back and written again gives the same file.
TEST_F(Kd5SqvTest, ViewAndQueryDefinitionsReadBackAndAreReplacedAndRemovedByName) {
  const std::string home = TempDir();
  hosttest::SetPreferenceByName("kd5_home_dir@", home);
  ASSERT_EQ(Call("KD_LOGIN@", {S("Sales server"), S("anna"), S("apple")}), "0 1");
  const char* cube = "Sales server:Sales";
  // The pairs are given with Year first, but the file below follows the layout: the row dimension,
  // then the column dimension.
  EXPECT_EQ(
      Call("KD_VIEW_DEFINE@", ViewArgs(cube, S("By region"), 20, {}, {"Region"}, {"Year"},
                                       {S("Year"), S("ALL"), S("Region"), List({"West", "East"})})),
      "0 1");
  // Year is a static dimension here. It is filed under "unallocd", and its one chosen element also
  // gets a line of its own, O,SE,2024.
  EXPECT_EQ(
      Call("KD_VIEW_DEFINE@", ViewArgs(cube, S("Coasts, 2024"), 17, {"Year"}, {"Region"}, {},
                                       {S("Region"), S("Coasts"), S("Year"), List({"2024"})})),
      "0 1");
  // The file name keeps the server part of the cube's name, colon included.
  const std::string file = home + "/Sales server:Sales.kvu";
  // An X line names the subset, and E lines follow just where the selection is unnamed. Styles 20
  // and 17 both come out as FO,2,2: the code 2, then the precision 2.
  EXPECT_EQ(ReadAll(file),
            "V,By region\nS,rows,Region\nX,(Unnamed)\nE,West\nE,East\nS,cols,Year\nX,ALL\n"
            "O,FO,2,2\nO,SZ,1\nO,SA,0\nO,SF,1\nO,SB,1\nO,MW,12\n"
            "V,Coasts, 2024\nS,rows,Region\nX,Coasts\nS,unallocd,Year\nX,(Unnamed)\nE,2024\n"
            "O,SE,2024\nO,FO,2,2\nO,SZ,1\nO,SA,0\nO,SF,1\nO,SB,1\nO,MW,12\n");
  EXPECT_EQ(Call("KD5_READ_VIEW_FILE_FOR_HEADERS$", {S(cube)}),
            "0 [\"By region\", \"Coasts, 2024\"]");
  // KD5_VIEW_INFO$ {VIEW_NAME, LAYOUT {ROWS, COLUMNS, UNALLOCD}, OPTS}; style 20 comes back as
  // 17, the style the server's code 2 gives.
  EXPECT_EQ(Call("KD5_READ_VIEW_FILE_FOR_ELEMENTS$", {S(cube), S("By region")}),
            "0 [\"By region\", [[[\"Region\", null, [\"(Unnamed)\", [\"West\", \"East\"], null]]], "
            "[[\"Year\", null, [\"ALL\", [], null]]], []], [1, 0, 1, 1, 17, 2, 12]]");
  EXPECT_EQ(Call("KD5_READ_VIEW_FILE_FOR_ELEMENTS$", {S(cube), S("Coasts, 2024")}),
            "0 [\"Coasts, 2024\", [[[\"Region\", null, [\"Coasts\", [], null]]], [], "
            "[[\"Year\", null, [\"(Unnamed)\", [\"2024\"], \"2024\"]]]], [1, 0, 1, 1, 17, 2, 12]]");

  // Written back as read, with real-time attributes added, the file keeps what it had.
  gwtest::TestModules modules;
  // The records give the macro field names for the arrays the readers return. REWRITE$ reads a
  // view, sets three attributes, writes it and reads it again, so its answer has been through the
  // file.
  ASSERT_NE(modules.Install(R"(module kd5sqvtest "t"
record RT_ATTRS_ (TEXT_BOLD, TEXT_ITALIC, TEXT_UNDERLINE, TEXT_COLOR, SHADE_STYLE, SHADE_COLOR,
                  CELL_BG_COLOR, CELL_FG_COLOR, TIMER_SECONDS)
record KD5_OPTION_INFO$ (SUPPRESS_ZEROES, SHOW_AUTOMATICALLY, SHOW_CELL_BORDERS,
                         SHOW_ROW_COL_HEADINGS, NUM_FORMAT, NUM_PRECISION, MIN_COL_WIDTH,
                         REALTIME_ATTRS : RT_ATTRS_)
record KD5_VIEW_INFO$ (VIEW_NAME, LAYOUT, OPTS : KD5_OPTION_INFO$)
function REWRITE$(CUBE, NAME)
  local V : KD5_VIEW_INFO$
  V = KD5_READ_VIEW_FILE_FOR_ELEMENTS$(CUBE, NAME)
  V.OPTS.REALTIME_ATTRS.TEXT_BOLD = 1
  V.OPTS.REALTIME_ATTRS.TEXT_COLOR = "Dark Red"
  V.OPTS.REALTIME_ATTRS.TIMER_SECONDS = 5
  KD5_WRITE_VIEW_ENTRY$(CUBE, V)
  V = KD5_READ_VIEW_FILE_FOR_ELEMENTS$(CUBE, NAME)
  return V.OPTS
end
)"),
            nullptr);
  // The seven options are unchanged and the nine attributes follow. Of those not set, some read
  // back as 0 and some as null; in the file the nulls are empty fields between commas.
  EXPECT_EQ(gwtest::CallText("REWRITE$", {S(cube), S("By region")}),
            "0 [1, 0, 1, 1, 17, 2, 12, [1, 0, 0, \"Dark Red\", 0, null, null, null, 5]]");
  // The sole difference from the first text is the O,DR line. The rewritten view keeps its place,
  // and the other view is untouched.
  EXPECT_EQ(ReadAll(file),
            "V,By region\nS,rows,Region\nX,(Unnamed)\nE,West\nE,East\nS,cols,Year\nX,ALL\n"
            "O,FO,2,2\nO,SZ,1\nO,SA,0\nO,SF,1\nO,SB,1\nO,MW,12\nO,DR,1,0,0,Dark Red,0,,,,5\n"
            "V,Coasts, 2024\nS,rows,Region\nX,Coasts\nS,unallocd,Year\nX,(Unnamed)\nE,2024\n"
            "O,SE,2024\nO,FO,2,2\nO,SZ,1\nO,SA,0\nO,SF,1\nO,SB,1\nO,MW,12\n");

  EXPECT_EQ(Call("KD5_REMOVE_VIEW_ENTRY$", {S(cube), S("By region")}), "0 1");
  EXPECT_EQ(Call("KD5_READ_VIEW_FILE_FOR_HEADERS$", {S(cube)}), "0 [\"Coasts, 2024\"]");
  EXPECT_EQ(Call("KD5_REMOVE_VIEW_ENTRY$", {S("Sales server:Stock"), S("x")}), "0 0")
      << "no file, nothing removed";

  // Queries: every dimension of the cube in its order, each a selection or a subset's name.
  std::vector<MoxData> query{S(cube), S("Big"),  I(1),     I(0),        I(100),
                             0,       S("Year"), S("ALL"), S("Region"), List({"East", "North"})};
  EXPECT_EQ(Call("KD_QUERY_DEFINE@", query), "0 1");
  EXPECT_EQ(ReadAll(home + "/Sales server:Sales.kqu"),
            "Q,Big\nO,OP,4\nO,SC,0\nO,SZ,1\nO,RA,100\nO,RB,\nS,Year\nX,ALL\nS,Region\n"
            "X,(Unnamed)\nE,East\nE,North\n");
  EXPECT_EQ(Call("KD5_READ_QUERY_FILE_FOR_ELEMENTS$", {S(cube), S("Big")}),
            "0 [\"Big\", \"Sales server:Sales\", [[\"ALL\", [], null], [\"(Unnamed)\", "
            "[\"East\", \"North\"], null]], 4, 0, 1, 100, null]");
  // Same name with other contents: the header list below still has one entry. Bounds given as null
  // are read back as null, not as 0.
  query = {S(cube), S("Big"), 0, 0, 0, 0, S("Year"), List({"2024"}), S("Region"), S("Coasts")};
  EXPECT_EQ(Call("KD_QUERY_DEFINE@", query), "0 1");
  EXPECT_EQ(Call("KD5_READ_QUERY_FILE_FOR_HEADERS$", {S(cube)}), "0 [\"Big\"]");
  EXPECT_EQ(Call("KD5_READ_QUERY_FILE_FOR_ELEMENTS$", {S(cube), S("Big")}),
            "0 [\"Big\", \"Sales server:Sales\", [[\"(Unnamed)\", [\"2024\"], null], "
            "[\"Coasts\", [], null]], 0, 0, 0, null, null]");
  EXPECT_EQ(Call("KD5_REMOVE_QUERY_ENTRY$", {S(cube), S("Big")}), "0 1");
  // Removing the last query leaves an empty list of names, not an error.
  EXPECT_EQ(Call("KD5_READ_QUERY_FILE_FOR_HEADERS$", {S(cube)}), "0 []");
  hosttest::SetPreferenceByName("kd5_home_dir@", "");
  std::filesystem::remove_all(home);
}

// Each check of a definition and of a file read back, with its message; a refused definition
// writes nothing, and no name leads out of the home directory.
TEST_F(Kd5SqvTest, DefinitionsAndTheirFilesAreCheckedWithTheirMessages) {
  const std::string home = TempDir();
  hosttest::SetPreferenceByName("kd5_home_dir@", home);
  ASSERT_EQ(Call("KD_LOGIN@", {S("Sales server"), S("anna"), S("apple")}), "0 1");
  const char* cube = "Sales server:Sales";
  // Builds the expected error text. The second part is "KD5" unless a check reports something else
  // there, as the file name check does with the refused name.
  auto err = [](const std::string& text, const char* arg = "KD5") {
    return "4193 [\"" + text + "\", \"" + arg + "\"]";
  };
  struct Case {
    std::vector<MoxData> args;
    std::string answer;
  };
  // Each call takes its arguments over: a fresh list each time.
  auto good = [] { return std::vector<MoxData>{S("Year"), S("ALL"), S("Region"), S("ALL")}; };
  // Each case departs from a valid definition in one respect, so the message shows which check
  // caught it.
  std::vector<Case> views;
  views.push_back({ViewArgs(cube, S(""), 16, {}, {"Region"}, {"Year"}, good()),
                   err("Saved Views must have a name")});
  views.push_back({ViewArgs(cube, I(5), 16, {}, {"Region"}, {"Year"}, good()),
                   err("Saved Views must be named with a string")});
  // The layout places two dimensions but one pair is given; the missing one is reported by its
  // number, counted from 1.
  views.push_back({ViewArgs(cube, S("v"), 16, {}, {"Region"}, {"Year"}, {S("Year"), S("ALL")}),
                   err("Dimension #2 is not specified.")});
  views.push_back({ViewArgs(cube, S("v"), 16, {}, {"Region"}, {"Year"},
                            {S("Year"), S("ALL"), S("Product"), S("ALL")}),
                   err("Cannot find dimension Product in layout lists.")});
  views.push_back({ViewArgs(cube, S("v"), 16, {}, {"Region"}, {"Year"},
                            {S("Year"), S("ALL"), S("Region"), I(3)}),
                   err("Cannot interpret argument for dimension 2 as a list of elements")});
  // Product is in both the layout and the pairs, so the layout check passes and the cube itself is
  // what does not know it.
  views.push_back({ViewArgs(cube, S("v"), 16, {}, {"Region"}, {"Product"},
                            {S("Product"), S("ALL"), S("Region"), S("ALL")}),
                   err("Cannot find dimension Product in cube Sales server:Sales.")});
  // East is valid and Mars is not: the elements are checked one by one and the message names the
  // unknown one.
  views.push_back({ViewArgs(cube, S("v"), 16, {}, {"Region"}, {"Year"},
                            {S("Year"), S("ALL"), S("Region"), List({"East", "Mars"})}),
                   err("Element Mars not found in dimension Region")});
  views.push_back({ViewArgs("../Sales", S("v"), 16, {}, {"Region"}, {"Year"}, good()),
                   err("The name cannot stand in a file name", "../Sales")});
  for (Case& c : views) EXPECT_EQ(Call("KD_VIEW_DEFINE@", c.args), c.answer);
  std::vector<Case> queries;
  // A query must give its dimensions in the cube's order, Year then Region; swapping them is an
  // error at the first position.
  queries.push_back({{S(cube), S("q"), 0, 0, 0, 0, S("Region"), S("ALL"), S("Year"), S("ALL")},
                     err("Dimension #1 in cube Sales server:Sales is Year, not Region.")});
  queries.push_back({{S(cube), S(""), 0, 0, 0, 0, S("Year"), S("ALL"), S("Region"), S("ALL")},
                     err("Saved Queries must have a name")});
  queries.push_back(
      {{S(cube), S("q"), 0, 0, 0, 0, S("Year"), List({"1999"}), S("Region"), S("ALL")},
       err("Element 1999 not found in dimension Year")});
  for (Case& c : queries) EXPECT_EQ(Call("KD_QUERY_DEFINE@", c.args), c.answer);
  EXPECT_TRUE(std::filesystem::is_empty(home)) << "a refused definition writes nothing";

  // Files that do not read as definitions.
  struct Bad {
    const char* lines;
    std::string answer;
  };
  // In order: an unknown line type, an unknown layout section, an element before any dimension, an
  // empty dimension name counted as number 2, a precision line with a word for a number, an
  // unknown option, and a readable file without the wanted view.
  const Bad badViews[] = {
      {"V,v\nS,rows,Region\nQ,x\n", err("Cannot parse v entry in Sales view file.")},
      {"V,v\nS,across,Region\n", err("Cannot parse v entry in Sales view file.")},
      {"V,v\nE,East\n", err("Bad view file format in subsets")},
      {"V,v\nS,rows,Region\nS,cols,\n", err("Cannot find dimension #2 in view layout.")},
      {"V,v\nS,rows,Region\nO,FO,two,2\n", err("Bad format of option information in view file")},
      {"V,v\nO,ZZ,1\n", err("Bad format of option information in view file")},
      {"V,w\n", "4193 [\"Could not find instance v in file " + home + "/Sales.kvu.\", \"KD5\"]"},
  };
  for (const Bad& b : badViews) {
    // The unnamed stream truncates the old file and is closed at the end of the statement, so the
    // read on the next line sees just this case's text.
    std::ofstream(home + "/Sales.kvu") << b.lines;
    EXPECT_EQ(Call("KD5_READ_VIEW_FILE_FOR_ELEMENTS$", {S("Sales"), S("v")}), b.answer) << b.lines;
  }
  // Three different faults, a word for a number, a view line and one field too many, share one
  // message for queries, unlike the view file's separate ones.
  for (const char* lines : {"Q,q\nO,OP,x\n", "Q,q\nV,v\n", "Q,q\nO,RA,1,2\n"}) {
    std::ofstream(home + "/Sales.kqu") << lines;
    EXPECT_EQ(Call("KD5_READ_QUERY_FILE_FOR_ELEMENTS$", {S("Sales"), S("q")}),
              err("Cannot parse q entry in Sales query file."))
        << lines;
  }
  // "../Sales" as a cube name would have put its file here, beside the home directory.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(home).parent_path() / "Sales.kvu"));
  hosttest::SetPreferenceByName("kd5_home_dir@", "");
  std::filesystem::remove_all(home);
}

}  // namespace
