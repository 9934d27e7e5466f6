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
#include "../support/sslib_standins.h"
#include "host/interpreter.h"
#include "host/testing/interpreter_testing.h"
#include "host/testing/macro_testing.h"
#include "host/testing/prefs_testing.h"
#include "macros/mox_install.h"

namespace {

MoxData S(const char* text) { return WqMakeStrData(-1, text); }
MoxData I(int value) { return WqMakeIntData(value); }
std::string Call(const char* name, const std::vector<MoxData>& args = {}) {
  return gwtest::CallByNameText(name, args);
}
MoxData List(const std::vector<const char*>& names) {
  MoxData a = WqMakeArray(0);
  for (size_t i = 0; i < names.size(); ++i)
    a = WqAddStrToArray(a, static_cast<int32_t>(i), names[i]);
  return a;
}

class Kd5SqvTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hosttest::ResetInterpreter();
    ASSERT_EQ(SSMoxInstall(), 0);
    gwtest::RegisterSslibStandIns();
    ASSERT_NE(server_.port(), 0) << server_.error();
    hosttest::SetPreferenceByName("kd5_admin_dir@", dir_);
  }
  void TearDown() override {
    Call("KD_CLEAR_SUBSET_CACHES$");
    Call("RT_STOP_ENGINE@", {S("kd5gtwy")});
    hosttest::SetPreferenceByName("kd5_admin_dir@", "");
    hosttest::ResetInterpreter();
  }
  ~Kd5SqvTest() override {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  static std::string TempDir() {
    char pattern[] = "/tmp/gw-kd5q-XXXXXX";
    return mkdtemp(pattern) ? pattern : "";
  }

  std::string dir_ = TempDir();
  gwtest::Kd5Server server_{gwtest::Kd5CubeFile(), dir_, "Sales server"};
};

TEST_F(Kd5SqvTest, SubsetElementsComeFromTheServerOnceAndThenFromTheCache) {
  const std::string offline =
      "4193 [\"Cannot execute KD5 operations without a server connection.\", \"KD5\"]";
  EXPECT_EQ(Call("KD_SUBNM@", {S("Sales server:Region"), S("Coasts"), I(1)}), offline);
  EXPECT_EQ(Call("KD_SUBSIZ@", {S("Sales server:Region"), S("Coasts")}), offline);
  EXPECT_EQ(Call("kd5_func_subnm$", {List({"Sales server:Region", "Coasts", "1"})}), offline);
  ASSERT_EQ(Call("KD_LOGIN@", {S("Sales server"), S("anna"), S("apple")}), "0 1");
  EXPECT_EQ(Call("KD_SUBNM@", {S("Sales server:Region"), S("coasts"), I(2)}), "0 \"West\"");
  EXPECT_EQ(Call("KD_SUBSIZ@", {S("Sales server:Region"), S("Coasts")}), "0 2");
  EXPECT_EQ(Call("KD_SUBNM@", {S("Sales server:Region"), S("Coasts"), I(3)}),
            "4193 [\"Index out of range\", \"3\"]");
  EXPECT_EQ(Call("KD_SUBSIZ@", {S("Sales server:Region"), S("ALL")}), "0 4");
  EXPECT_EQ(Call("kd5_func_subnm$", {List({"Sales server:Region", "ALL", "3"})}), "0 \"North\"");
  EXPECT_EQ(Call("KD_GET_SUBSET$", {S("Sales server:Region"), S("Coasts")}),
            "0 [\"East\", \"West\"]");
  EXPECT_EQ(Call("KD_SUBSIZ@", {S("Sales server:Region"), S("Inland")}),
            "4193 [\"Unknown subset\", \"Region:Inland\"]");
  // The cache keeps what it is given, until it forgets.
  EXPECT_EQ(Call("KD5SUBSET_ADD_CACHE_INFORMATION$",
                 {S("Sales server:Region"), S("Inland"), List({"North", "South", "East"})}),
            "0 1");
  EXPECT_EQ(Call("KD_SUBNM@", {S("Sales server:region"), S("INLAND"), I(3)}), "0 \"East\"");
  EXPECT_EQ(Call("KD5SUBSET_REMOVE_CACHE_INFORMATION$", {S("Sales server:Region"), S("Inland")}),
            "0 1");
  EXPECT_EQ(Call("KD_SUBSIZ@", {S("Sales server:Region"), S("Inland")}),
            "4193 [\"Unknown subset\", \"Region:Inland\"]");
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
  EXPECT_EQ(Call("KD5_RETRIEVE_DIMENSION_LEVEL_LIST$", {S("Sales server:Product")}),
            "0 [0, 0, 0, 1, 2]");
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
  EXPECT_EQ(Call("KD5SUBSET_GET_ELEMENTS$", {info("ALL", {}, nullptr), S("Sales server:Region")}),
            "0 [\"East\", \"West\", \"North\", \"South\"]");
  EXPECT_EQ(Call("KD5SUBSET_GET_ELEMENTS$", {info("", {"West", "East"}, nullptr), S("Region")}),
            "0 [\"West\", \"East\"]");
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
  const std::string home = TempDir();
  ASSERT_EQ(Call("KD_LOGIN@", {S("Sales server"), S("anna"), S("apple")}), "0 1");
  EXPECT_EQ(Call("KD_SUBSET_DEFINE@", {S("Region"), S("Inland"), List({"North"})}),
            "4193 [\"Home directory for local KD5 files not specified.\", \"KD5\"]");
  hosttest::SetPreferenceByName("kd5_home_dir@", home);
  EXPECT_EQ(Call("KD_SUBSET_DEFINE@", {S("Region"), S("Inland"), List({"North"})}), "0 1");
  EXPECT_EQ(Call("KD_SUBSET_DEFINE@", {S("Region"), S("Inland"), List({"North", "South"})}), "0 1");
  EXPECT_EQ(Call("KD_SUBSET_DEFINE@", {S("Region"), S("Ends, both"), List({"East", "South"})}),
            "0 1");
  EXPECT_EQ(Call("KD_SUBSET_DEFINE@", {S("Region"), S(""), List({"West"})}), "0 1");
  std::ifstream in(home + "/Region.sub");
  std::ostringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(),
            "S,Inland\nE,North\nE,South\nS,Ends, both\nE,East\nE,South\n"
            "S,(Unnamed)\nE,West\n");
  EXPECT_EQ(Call("KD5_READ_SUBSET_FILE_FOR_HEADERS$", {S("Region")}),
            "0 [\"Inland\", \"Ends, both\", \"(Unnamed)\"]");
  EXPECT_EQ(Call("KD5_READ_SUBSET_FILE_FOR_ELEMENTS$", {S("Region"), S("Ends, both")}),
            "0 [\"Ends, both\", [\"East\", \"South\"], null]");
  EXPECT_EQ(Call("KD_CLEAR_SUBSET_CACHES$"), "0 1");
  EXPECT_EQ(Call("KD_SUBNM@", {S("Region"), S("Inland"), I(2)}), "0 \"South\"") << "from the file";
  EXPECT_EQ(Call("KD_SUBSIZ@", {S("Region"), S("Coasts")}), "0 2") << "from the server";
  EXPECT_EQ(Call("KD5_REMOVE_SUBSET_ENTRY$", {S("Region"), S("Inland")}), "0 1");
  EXPECT_EQ(Call("KD5_READ_SUBSET_FILE_FOR_HEADERS$", {S("Region")}),
            "0 [\"Ends, both\", \"(Unnamed)\"]");
  EXPECT_EQ(Call("KD5_READ_SUBSET_FILE_FOR_ELEMENT_LIST$", {S("Region"), S("Inland")}),
            "4193 [\"Could not find instance Inland in file " + home + "/Region.sub.\", \"KD5\"]");
  for (const char* bad : {"../x", ".x", "a/b", "a\\b"})
    EXPECT_EQ(Call("KD_SUBSET_DEFINE@", {S(bad), S("s"), List({"East"})}),
              std::string("4193 [\"The name cannot stand in a file name\", \"") +
                  (std::string(bad) == "a\\b" ? "a\\\\b" : bad) + "\"]")
        << bad;
  EXPECT_EQ(Call("KD_SUBSET_DEFINE@", {S("Region"), S("all"), List({"East"})}),
            "4193 [\"ALL is every element of a dimension\", \"Region\"]");
  std::vector<std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(home))
    files.push_back(e.path().filename());
  EXPECT_EQ(files, std::vector<std::string>{"Region.sub"});
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(home).parent_path() / "x.sub"));
  hosttest::SetPreferenceByName("kd5_home_dir@", "");
  std::filesystem::remove_all(home);
}

}  // namespace
