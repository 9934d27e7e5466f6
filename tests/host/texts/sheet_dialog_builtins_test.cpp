// The host builtins of the sheet's dialogs: lengths, papers and colours, and
// the spelling dictionaries over a word list of the test's own in a home
// folder of its own.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "host/interpreter.h"
#include "host/testing/interpreter_testing.h"
#include "host/testing/macro_testing.h"
#include "host/testing/prefs_testing.h"

namespace {

MoxData Text(const std::string& s) {
  return WqMakeStrData(static_cast<int32_t>(s.size()), s.c_str());
}

// Each append hands back the array to go on with, so the result has to be assigned to a again; an
// empty list gives an empty array, not 0.
MoxData List(const std::vector<std::string>& items) {
  MoxData a = WqMakeArray(0);
  for (size_t k = 0; k < items.size(); ++k)
    a = WqAddStrToArray(a, static_cast<int32_t>(k), items[k].c_str());
  return a;
}

// "status value" of a call by name; the arguments are taken over.
std::string Call(const char* name, const std::vector<MoxData>& args) {
  // The arguments move into one array that is freed at the end, so a value passed to one call must
  // not be used for another.
  MoxData list = WqMakeArray(0);
  for (size_t i = 0; i < args.size(); ++i)
    list = WqWriteArray(list, static_cast<int32_t>(i), args[i]);
  MoxData result = 0;
  const int32_t status = MoxCallByNameMoxArgArray(name, &result, list);
  // The value is turned into text before it is freed; what leaves this function no longer depends
  // on it.
  const std::string out = std::to_string(status) + " " + hosttest::DescribeValue(result);
  WqFreeData(result);
  WqFreeData(list);
  return out;
}

TEST(SheetMeasureBuiltins, LengthsPapersAndColours) {
  hosttest::ResetInterpreter();
  const struct {
    const char* name;
    std::vector<MoxData> args;
    // Status, a blank, then the value. For cmyk_to_rgb@ each colour is 255 less its ink less
    // black, stopping at 0: inks 0, 100, 300 with black 50 give 205, 105 and 0. For round_2cm$,
    // 8.5 times 2.54 is 21.59.
    const char* expected;
  } kCases[] = {
      {"numberstylestr@", {WqMakeFloatData(8.5), WqMakeIntData(2), WqMakeIntData(2)}, "0 \"8.50\""},
      {"numberstylestr@", {WqMakeFloatData(21.59), WqMakeIntData(1), WqMakeIntData(0)}, "0 \"22\""},
      {"numberstylestr@", {WqMakeFloatData(0.5), WqMakeIntData(0), WqMakeIntData(0)}, "0 \"0.5\""},
      {"numberstylestr@",
       {WqMakeFloatData(1500), WqMakeIntData(3), WqMakeIntData(1)},
       "0 \"1.5e+03\""},
      {"numberstyleval@", {Text(" 0.4 ")}, "0 0.4"},
      {"numberstyleval@", {Text("32")}, "0 32"},
      {"numberstyleval@", {Text("12x")}, "0 null"},
      {"numberstyleval@", {Text("")}, "0 null"},
      {"round_2cm$", {WqMakeFloatData(8.5)}, "0 21.59"},
      {"wq_page_paper_name$", {WqMakeIntData(11)}, "0 \"A4\""},
      {"wq_page_paper_name$", {WqMakeIntData(99)}, "0 \"Custom\""},
      {"wq_page_paper_size$", {WqMakeIntData(1)}, "0 [8.5, 11.0]"},
      {"wq_page_paper_size$", {WqMakeIntData(0)}, "0 null"},
      {"cmyk_to_rgb@",
       {WqMakeIntData(255), WqMakeIntData(0), WqMakeIntData(0), WqMakeIntData(0)},
       "0 [0, 255, 255]"},
      {"cmyk_to_rgb@",
       {WqMakeIntData(0), WqMakeIntData(100), WqMakeIntData(300), WqMakeIntData(50)},
       "0 [205, 105, 0]"},
      {"task_is_java_based$", {WqMakeIntData(5)}, "0 0"},
      {"is_japanese_build@", {}, "0 0"},
      {"supports_audio@", {}, "0 0"},
  };
  for (const auto& c : kCases) EXPECT_EQ(Call(c.name, c.args), c.expected) << c.name;
  MoxData names = 0;
  // With no argument the same builtin answers with the whole list of paper names instead of one
  // name.
  MoxData none = WqMakeArray(0);
  ASSERT_EQ(MoxCallByNameMoxArgArray("wq_page_paper_name$", &names, none), 0);
  WqFreeData(none);
  EXPECT_EQ(WqArraySize(names), 17);
  EXPECT_STREQ(WqStrPtrFromArray(names, 0), "Custom");
  WqFreeData(names);
  // metric@ follows the wqUnits preference, so it is cleared first to see the default of 0, and
  // again afterwards so that the cm setting does not reach later tests.
  hosttest::ClearPreferences();
  EXPECT_EQ(Call("metric@", {}), "0 0");
  hosttest::SetPreferenceByName("wqUnits", "cm");
  EXPECT_EQ(Call("metric@", {}), "0 1");
  hosttest::ClearPreferences();
}

// Gives each test a new folder tree and points the host at it through WQHOME and WQ_DICT_DIR, so
// no words carry over from one test to the next.
class Dictionaries : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X's, so this has to be a writable array and is copied
    // to root_ only after the call.
    char dir[] = "/tmp/dictsXXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    root_ = dir;
    // Only the path is set here and the folder is not made, so writing a user dictionary must also
    // work when the home folder does not exist yet.
    home_ = root_ + "/home";
    lists_ = root_ + "/lists";
    ::mkdir(lists_.c_str(), 0755);
    // The temporary stream closes at the end of the statement, so the list is complete on disk
    // before the host reads it.
    std::ofstream(lists_ + "/american-english") << "the\ncat\nsat\non\nmat\nJohn\nit\n";
    ::setenv("WQHOME", home_.c_str(), 1);
    ::setenv("WQ_DICT_DIR", lists_.c_str(), 1);
    hosttest::ResetInterpreter();
    hosttest::ClearPreferences();
  }
  void TearDown() override {
    ::unsetenv("WQHOME");
    ::unsetenv("WQ_DICT_DIR");
    // Both folders lie under root_, so one removal takes them. This runs even if SetUp stopped
    // early; root_ is then empty and the command names no path.
    std::system(("rm -rf " + root_).c_str());
  }
  std::string root_, home_, lists_;
};

TEST_F(Dictionaries, TheUserDictionaryIsPrivateAndWrittenWhole) {
  const std::string user = home_ + "/user.dct";
  EXPECT_EQ(Call("text_get_user_dict_name@", {}), "0 \"" + user + "\"");
  EXPECT_EQ(Call("text_get_current_dicts@", {}),
            "0 [\"" + lists_ + "/american-english\", \"" + user + "\"]");
  EXPECT_EQ(Call("text_dict_create@", {Text("user.dct"), List({"Morvex", "gridwork"})}),
            "0 \"" + user + "\"");
  struct stat st {};
  ASSERT_EQ(::stat(user.c_str(), &st), 0);
  // The mask drops the file type bits and leaves the permissions: read and write for the owner,
  // nothing for others.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // Added again, a word stays once; replaced, only the new words remain.
  Call("text_dict_create@", {Text(user), List({"gridwork", "wqhost"})});
  std::ifstream in(user);
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The first call wrote Morvex and gridwork; the second, given the full path instead of the bare
  // name, adds only wqhost, at the end.
  EXPECT_EQ(all, "Morvex\ngridwork\nwqhost\n");
  // An empty word list still makes a file, with 0 bytes and the same permissions.
  Call("text_dict_create@", {Text("skip.dct"), List({}), WqMakeIntData(1)});
  ASSERT_EQ(::stat((home_ + "/skip.dct").c_str(), &st), 0);
  EXPECT_EQ(st.st_size, 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // No name reaches another folder.
  for (const char* bad : {"../x.dct", "/etc/passwd", "..", ""})
    EXPECT_EQ(Call("text_dict_create@", {Text(bad)}).substr(0, 5), "4135 ") << bad;
}

TEST_F(Dictionaries, TheCheckFindsTheFirstProblemFromAPosition) {
  const std::string list = lists_ + "/american-english";
  Call("text_dict_create@", {Text("user.dct"), List({"Morvex"})});
  const std::string user = home_ + "/user.dct";
  const struct {
    const char* text;
    int pos;
    // A problem is a kind, the 0-based start, the length and the word. In "The cat szt on the mat"
    // szt starts at 8 and has 3 letters. The kinds seen are 5 for an unknown word, 0 for a
    // repeated one and 4 for letters mixed with digits. Starting at 12, on the second sat, still
    // reports the repeat, so the word before the position counts.
    const char* expected;
  } kCases[] = {
      {"The cat sat on the mat", 0, "0 null"},
      {"The cat szt on the mat", 0, "0 [5, 8, 3, \"szt\"]"},
      {"The cat sat sat", 0, "0 [0, 12, 3, \"sat\"]"},
      {"The cat sat sat", 12, "0 [0, 12, 3, \"sat\"]"},
      {"John's cat, Morvex", 0, "0 null"},
      {"cat 2024 cat4", 0, "0 [4, 9, 4, \"cat4\"]"},
      {"xq the cat", 3, "0 null"},
      {"", 0, "0 null"},
  };
  for (const auto& c : kCases)
    EXPECT_EQ(Call("text_get_dict_strs$", {List({list, user}), Text(c.text), WqMakeIntData(c.pos)}),
              c.expected)
        << c.text;
  // A word added later is known at once (the dictionary is read again).
  Call("text_dict_create@", {Text("user.dct"), List({"szt"})});
  // The same word was reported as unknown in the table above, so a word list kept from those calls
  // would fail here.
  EXPECT_EQ(Call("text_get_dict_strs$", {List({list, user}), Text("szt"), WqMakeIntData(0)}),
            "0 null");
}

}  // namespace
