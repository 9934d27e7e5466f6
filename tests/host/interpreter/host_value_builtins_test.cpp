// The host's further builtins through compiled calls, as the mail modules
// call them: the other names of the language's builtins, array orders,
// numbers as texts, the error's object, catalogue texts, the time, files'
// facts, the preferences saved, the screen and URLs fetched.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "../../support/mox_test_modules.h"
#include "../../support/one_shot_server.h"
#include "host/prefs.h"
#include "host/tasks.h"
#include "host/testing/clock_testing.h"
#include "host/testing/interpreter_testing.h"
#include "host/testing/prefs_testing.h"
#include "interpreter_fixture.h"

namespace {

namespace fs = std::filesystem;

// Fixture that evaluates single macro expressions against the host's builtins. Each test gets a
// temporary folder of its own, and whatever it changed in the preferences, the clock or the
// preferences file's variable is put back afterwards.
class HostValueBuiltinsTest : public InterpreterTest {
 protected:
  // The base SetUp comes first, since it resets the interpreter and counts the live values that
  // TearDown compares with.
  void SetUp() override {
    InterpreterTest::SetUp();
    std::string tmpl = fs::temp_directory_path() / "host_values_XXXXXX";
    // mkdtemp writes the chosen name over the X's in place, so dir_ may be taken from the string
    // only after this call.
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
  }
  // Undoes state that belongs to the whole process and would otherwise reach the next test. The
  // base TearDown runs last, because it checks for leaked values.
  void TearDown() override {
    hosttest::ClearPreferences();
    hosttest::UseRealClock();
    ::unsetenv("WQ_PREFS_FILE");
    // With an error code, a folder that cannot be removed does not throw out of TearDown.
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
    InterpreterTest::TearDown();
  }
  // Wraps the expression in a one-function module, calls it and returns "status value", so that a
  // failure reads as its number and its two texts. The reset at the end gives the next expression
  // a fresh interpreter; preferences outlast it, which the proxy test relies on.
  std::string Eval(const std::string& expression) {
    modules_.Install("module b \"p\"\nfunction T@()\n return " + expression + "\nend");
    const std::string out = gwtest::CallText("t@");
    hosttest::ResetInterpreter();
    return out;
  }
  // A text as the macro source writes it.
  static std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

  gwtest::TestModules modules_;
  std::string dir_;
};

// Besides the orders, the table fixes the edges: deleting at an index outside the array changes
// nothing, truncating to more than the length keeps the array, INT@ cuts towards zero (-2.7 gives
// -2), and a number of decimals rounds and pads (2.346 with 2 gives "2.35", "1.5" with 3 gives
// "1.500").
TEST_F(HostValueBuiltinsTest, OtherNamesOrdersAndNumbers) {
  // SORT_INDEXED@ returns positions, not values: [30, 10, 20, 10] gives [1, 3, 2, 0], where the
  // equal tens keep their order. A second argument of 1 turns the order round, and the third picks
  // the column by which rows are compared, so column 1 puts [2, "x"] before [1, "y"].
  const std::pair<const char*, const char*> cases[] = {
      {"[UPPERCASE@(\"aBc1\"), LOWERCASE@(\"AbC\")]", "0 [\"ABC1\", \"abc\"]"},
      {"SORT@([3, \"b\", 1])", "0 [1, 3, \"b\"]"},
      {"SORT@([[1, \"y\"], [2, \"x\"]], 0, 1)", "0 [[2, \"x\"], [1, \"y\"]]"},
      {"SORT_INDEXED@([30, 10, 20, 10])", "0 [1, 3, 2, 0]"},
      {"SORT_INDEXED@([30, 10, 20], 1)", "0 [0, 2, 1]"},
      {"SORT_INDEXED@([[\"b\", 1], [\"a\", 2]], 0, 0)", "0 [1, 0]"},
      {"[SORT_INDEXED@([]), SORT_INDEXED@(null)]", "0 [[], []]"},
      {"SORT_INDEXED@([[1], [2]])",
       "4135 [\"Values of these kinds cannot be ordered\", \"an array\"]"},
      {"[TRUNC_ARRAY@([1, 2, 3], 2), TRUNC_ARRAY@([1], 5)]", "0 [[1, 2], [1]]"},
      {"[ARRAY_INDEX@([\"a\", \"b\"], \"b\"), ARRAY_INDEX@([], 1)]", "0 [1, -1]"},
      {"[ARRAY_DELETE@([1, 2, 3], 1), ARRAY_DELETE@([1, 2, 3, 4], 1, 2)]", "0 [[1, 3], [1, 4]]"},
      {"[ARRAY_DELETE@([1, 2], 5), ARRAY_DELETE@([1, 2], -1), ARRAY_DELETE@(null, 0)]",
       "0 [[1, 2], [1, 2], []]"},
      {"[INT@(-2.7), INT@(\"42\")]", "0 [-2, 42]"},
      {"[NUM_TO_STRING@(7), NUM_TO_STRING@(2.5), NUM_TO_STRING@(\"3\")]",
       "0 [\"7\", \"2.5\", \"3\"]"},
      {"[NUM_TO_STRING@(2.346, 2), NUM_TO_STRING@(-1, 0), NUM_TO_STRING@(\"1.5\", 3)]",
       "0 [\"2.35\", \"-1\", \"1.500\"]"},
      {"NUM_TO_STRING@(\"x\")", "4135 [\"A number is expected\", \"x\"]"},
      {"NUM_TO_STRING@(1, 16)", "4135 [\"The number of decimals is out of range\", \"16\"]"},
  };
  for (const auto& [expression, expected] : cases)
    EXPECT_EQ(Eval(expression), expected) << expression;
}

TEST_F(HostValueBuiltinsTest, TheErrorsObjectTheCataloguesTextsAndTheTime) {
  // Installed directly because Eval can hold just one return expression, and this needs a trap;
  // the reset that Eval would do therefore follows by hand. The object is the third argument of
  // ERROR@, the string its second.
  modules_.Install(
      "module e \"p\"\nfunction T@()\n try\n  ERROR@(4135, \"Bad name\", \"ann\")\n catch\n"
      "  return [ERROR_OBJECT@(), ERROR_STRING@()]\n end\nend");
  EXPECT_EQ(gwtest::CallText("t@"), "0 [\"ann\", \"Bad name\"]");
  hosttest::ResetInterpreter();

  EXPECT_EQ(Eval("GET_MESSAGE@(10243)"), "0 \"The host keeps no link list under this number\"");
  EXPECT_EQ(Eval("GET_MESSAGE@(\"x\")"), "4135 [\"A message number is expected\", \"x\"]");

  // The time is a count of days with the hour as a fraction: 1 March 1999 is day 36220 counted
  // from 30 December 1899, and 18 of 24 hours make .75.
  hosttest::SetLocalClock(1999, 3, 1, 18, 0, 0);
  EXPECT_EQ(Eval("CURRENT_TIME@()"), "0 36220.75");
}

TEST_F(HostValueBuiltinsTest, FilesFactsAndTheSuitesFolders) {
  const std::string file = dir_ + "/a.txt";
  std::ofstream(file) << "x";
  // Set explicitly, so that the mode does not depend on the umask of the process running the test.
  ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
  // Puts the file an hour into the past for the age computed further down.
  fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::hours(1));

  const std::string missing = Quoted(dir_ + "/none");
  // Modes appear in decimal: 416 is 0640, 384 is 0600, and 2559 is 04777, which has a bit beyond
  // 0777. The order of the rows matters, as the one that sets 384 changes the file for those after
  // it. A missing file gives null or -1 and no error, and a leading dot, as in ".rc", starts a
  // name and not an extension.
  const std::pair<std::string, std::string> cases[] = {
      {"DATE_LAST_MODIFIED@(" + missing + ")", "0 null"},
      {"DATE_LAST_MODIFIED@(\"\")", "4135 [\"A path is expected\", \"DATE_LAST_MODIFIED@\"]"},
      {"FILE_PERMISSIONS@(" + Quoted(file) + ")", "0 416"},
      {"[FILE_PERMISSIONS@(" + Quoted(file) + ", 384), FILE_PERMISSIONS@(" + Quoted(file) + ")]",
       "0 [384, 384]"},
      {"FILE_PERMISSIONS@(" + missing + ")", "0 -1"},
      {"FILE_PERMISSIONS@(" + missing + ", 384)", "0 -1"},
      {"FILE_PERMISSIONS@(" + Quoted(file) + ", 2559)",
       "4135 [\"Permissions are bits of 0777\", \"2559\"]"},
      {"PARSE_PATHNAME@(\"/a/b.c/d.ms\")", "0 [\"/a/b.c\", \"d\", \".ms\"]"},
      {"[PARSE_PATHNAME@(\"/x\"), PARSE_PATHNAME@(\".rc\")]",
       "0 [[\"/\", \"x\", \"\"], [\"\", \".rc\", \"\"]]"},
      {"CUSTOM_DIR@(\"..\")",
       "4135 [\"A folder of the installation is named by a plain name\", \"CUSTOM_DIR@\"]"},
  };
  for (const auto& [expression, expected] : cases)
    EXPECT_EQ(Eval(expression), expected) << expression;
  EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write)
      << "an out-of-range mode changes nothing";

  // An hour before now, to the minute.
  const std::string minutes =
      Eval("INTEGER@((CURRENT_TIME@() - DATE_LAST_MODIFIED@(" + Quoted(file) + ")) * 1440 + 0.5)");
  // The difference is in days, so one hour is 1/24 * 1440 = 60 minutes. The half added rounds to
  // the nearest minute and leaves room for the seconds the test itself takes.
  EXPECT_EQ(minutes, "0 60");

  // Without an installation folder the current one is expected as the root.
  const std::string install = DezoMorvexDir ? DezoMorvexDir : ".";
  EXPECT_EQ(Eval("[CUSTOM_DIR@(), CUSTOM_DIR@(\"hooks\")]"),
            "0 [" + Quoted(install + "/custom") + ", " + Quoted(install + "/custom/hooks") + "]");
  ::setenv("WQHOME", dir_.c_str(), 1);
  EXPECT_EQ(Eval("WQHOME_DIR@()"), "0 " + Quoted(dir_));
  ::unsetenv("WQHOME");
}

TEST_F(HostValueBuiltinsTest, PreferencesAreSavedToTheirFileWholeAndForTheUserAlone) {
  // The variable naming the file is not set yet, and saving then answers 0 without an error.
  EXPECT_EQ(Eval("SAVE_PREFERENCES@()"), "0 0") << "no preferences file: nothing saved";

  const std::string path = dir_ + "/prefs";
  // Old contents with other values, to show that saving replaces the file and does not append to
  // it.
  std::ofstream(path) << "5269 2\nomDateFmt old\n";
  ::setenv("WQ_PREFS_FILE", path.c_str(), 1);
  hosttest::SetPreference(5269, "3");
  hosttest::SetPreferenceByName("omDateFmt", "%d/%m");
  // The file holds one preference a line, so the line break in this value must be saved as a
  // space.
  hosttest::SetPreferenceByName("omSignatureFile", "two\nlines");
  EXPECT_EQ(Eval("SAVE_PREFERENCES@()"), "0 1");
  std::stringstream saved;
  saved << std::ifstream(path).rdbuf();
  EXPECT_EQ(saved.str(), "5269 3\nomDateFmt %d/%m\nomSignatureFile two lines\n");
  EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write);

  // Emptied first, so that the values read below can have come only from the file.
  hosttest::ClearPreferences();
  ASSERT_TRUE(hosttest::LoadPreferencesFile(path));
  EXPECT_STREQ(GetProfileByCode(5269), "3");
  EXPECT_STREQ(GetProfileByStr("omDateFmt"), "%d/%m");

  ::setenv("WQ_PREFS_FILE", (dir_ + "/no/such/folder/prefs").c_str(), 1);
  // A folder that does not exist makes saving an error naming the path, unlike the quiet 0 when no
  // file is set.
  EXPECT_EQ(Eval("SAVE_PREFERENCES@()"),
            "4135 [\"The preferences cannot be saved\", \"" + dir_ + "/no/such/folder/prefs\"]");
}

TEST_F(HostValueBuiltinsTest, TheScreenAndTheAbsentAudio) {
  // Arrays compare element by element, so a 1 means that the two single calls agree with the pair,
  // whatever size the screen has.
  EXPECT_EQ(Eval("[GET_DISPLAY_WIDTH@(), GET_DISPLAY_HEIGHT@()] = DISPLAY_SIZE@()"), "0 1");
  EXPECT_EQ(Eval("[RING@(), ALL_WINDOWS_BUSY@(1), ALL_WINDOWS_BUSY@(0)]"), "0 [null, null, null]");
  EXPECT_EQ(Eval("PLAY_AUDIO@(\"a.au\")"),
            "4135 [\"Audio is not part of this system\", \"PLAY_AUDIO@\"]");
  // What the list holds is left open; it need only be an array.
  EXPECT_EQ(Eval("IS_ARRAY@(LIST_OF_WINDOWS@())"), "0 1");
}

TEST_F(HostValueBuiltinsTest, UrlsAreFetchedWithTheirStatusHeadersAndData) {
  const std::string file = dir_ + "/a b.txt";
  // The length is given because the literal contains a zero byte, at which a plain construction
  // from it would stop.
  std::ofstream(file, std::ios::binary) << std::string("one\0two", 7);
  EXPECT_EQ(Eval("SUBARRAY@(URL_FETCH@(" + Quoted("file://" + dir_ + "/a%20b.txt") + "), 0, 2)"),
            "0 [200, \"OK\"]");
  // Element 3 is the data. Its length of 7 shows that the zero byte did not cut it short, and %20
  // in the URL found the file with a space in its name.
  EXPECT_EQ(Eval("LEN@(URL_FETCH@(" + Quoted("file://" + dir_ + "/a%20b.txt") + ")[3])"), "0 7");
  {
    // A 404 is an answer, not a failure: the call has status 0 and the caller finds the code, the
    // reason, the headers and the body in the array.
    testsupport::OneShotServer server(
        "HTTP/1.1 404 Not Found\r\nContent-Type: text/plain\r\nContent-Length: 4\r\n\r\ngone");
    EXPECT_EQ(Eval("URL_FETCH@(" + Quoted(server.Url("/x")) + ")"),
              "0 [404, \"Not Found\", [\"Content-Type: text/plain\", \"Content-Length: 4\"], "
              "\"gone\"]");
    EXPECT_EQ(server.request().rfind("GET /x HTTP/1.1\r\n", 0), 0u) << server.request();
  }
  {
    // A server may not send the fetch on to a local file.
    testsupport::OneShotServer server(
        "HTTP/1.1 302 Found\r\nLocation: file:///etc/passwd\r\nContent-Length: 0\r\n\r\n");
    const std::string out = Eval("URL_FETCH@(" + Quoted(server.Url("/r")) + ")");
    EXPECT_EQ(out.find("root:"), std::string::npos) << out;
    // Just the beginning is compared, which leaves the wording after the error number open.
    EXPECT_EQ(out.rfind("4135 [\"", 0), 0u) << out;
  }
  const std::pair<std::string, std::string> refused[] = {
      {"URL_FETCH@(\"ftp://127.0.0.1/x\")",
       "4135 [\"Only file, http and https URLs can be fetched\", \"ftp://127.0.0.1/x\"]"},
      {"URL_FETCH@(\"\")", "4135 [\"A URL is expected\", \"URL_FETCH@\"]"},
      {"URL_FETCH@(3)", "4135 [\"A URL is expected\", \"URL_FETCH@\"]"},
  };
  for (const auto& [expression, expected] : refused)
    EXPECT_EQ(Eval(expression), expected) << expression;
  const std::string none = Eval("URL_FETCH@(" + Quoted("file://" + dir_ + "/none") + ")");
  EXPECT_EQ(none.rfind("4135 [\"The URL cannot be fetched: ", 0), 0u) << none;
}

// The preferences' proxy takes http fetches, and https ones as a tunnel,
// whatever the environment names; without its host, and for a file, the
// fetch goes straight; a port or host that cannot be one is refused before
// anything goes out.
TEST_F(HostValueBuiltinsTest, WebFetchesGoThroughTheProxyOfThePreferences) {
  // The server's URL starts with this fixed address, so what is left after cutting it off is the
  // port as text, the form the preference takes.
  const auto portOf = [](const testsupport::OneShotServer& server) {
    return server.Url("").substr(std::strlen("http://127.0.0.1:"));
  };
  // Names under .invalid never resolve, so an answer can come only by way of the proxy. The quotes
  // belong to the macro source.
  const char* const web = "\"http://budget.example.invalid/q?x=1\"";
  ::setenv("no_proxy", "*", 1);
  {
    testsupport::OneShotServer proxy(testsupport::OkReply("proxied"));
    hosttest::SetPreferenceByName("wqURLHost", "127.0.0.1");
    hosttest::SetPreferenceByName("wqURLPort", portOf(proxy));
    EXPECT_EQ(Eval(std::string("URL_FETCH@(") + web + ")[3]"), "0 \"proxied\"");
    // A proxy is sent the whole URL in the request line, where a server asked directly gets the
    // path alone. It arrives here although no_proxy exempts every host.
    EXPECT_EQ(proxy.request().rfind("GET http://budget.example.invalid/q?x=1 HTTP/1.1\r\n", 0), 0u)
        << proxy.request();
  }
  {
    testsupport::OneShotServer proxy("HTTP/1.1 403 Forbidden\r\nContent-Length: 0\r\n\r\n");
    // Only the port changes, as the host set in the block above still stands.
    hosttest::SetPreferenceByName("wqURLPort", portOf(proxy));
    const std::string out = Eval("URL_FETCH@(\"https://budget.example.invalid/q\")");
    EXPECT_EQ(out.rfind("4135 [\"The URL cannot be fetched: ", 0), 0u) << out;
    // For https the proxy is first asked for a tunnel to port 443. Its 403 ends the fetch with an
    // error.
    EXPECT_EQ(proxy.request().rfind("CONNECT budget.example.invalid:443 HTTP/1.1\r\n", 0), 0u)
        << proxy.request();
  }
  // The proxy set is not there: a file is read all the same.
  std::ofstream(dir_ + "/f.txt") << "local";
  EXPECT_EQ(Eval("URL_FETCH@(" + Quoted("file://" + dir_ + "/f.txt") + ")[3]"), "0 \"local\"");
  ::unsetenv("no_proxy");
  {
    testsupport::OneShotServer server(testsupport::OkReply("direct"));
    // An empty host means no proxy. The port is then not looked at, so 99999 does no harm, and
    // http_proxy from the environment is not used instead.
    hosttest::SetPreferenceByName("wqURLHost", "");
    hosttest::SetPreferenceByName("wqURLPort", "99999");
    ::setenv("http_proxy", "http://127.0.0.1:9", 1);
    EXPECT_EQ(Eval("URL_FETCH@(" + Quoted(server.Url("/d")) + ")[3]"), "0 \"direct\"");
    ::unsetenv("http_proxy");
    EXPECT_EQ(server.request().rfind("GET /d HTTP/1.1\r\n", 0), 0u) << server.request();
  }
  // Each row pairs the host and port to set with the error text and the value it must name. 0 and
  // 65536 lie just outside the range, "80x" has a tail after its digits, and the two hosts carry a
  // user name or a scheme.
  const std::pair<const char*, const char*> refused[][2] = {
      {{"127.0.0.1", "0"}, {"The proxy port (wqURLPort) must be a number from 1 to 65535", "0"}},
      {{"127.0.0.1", "65536"},
       {"The proxy port (wqURLPort) must be a number from 1 to 65535", "65536"}},
      {{"127.0.0.1", "80x"},
       {"The proxy port (wqURLPort) must be a number from 1 to 65535", "80x"}},
      {{"me@127.0.0.1", "8080"}, {"The proxy host (wqURLHost) is not a host name", "me@127.0.0.1"}},
      {{"socks5://127.0.0.1", "8080"},
       {"The proxy host (wqURLHost) is not a host name", "socks5://127.0.0.1"}},
  };
  for (const auto& [prefs, error] : refused) {
    hosttest::SetPreferenceByName("wqURLHost", prefs.first);
    hosttest::SetPreferenceByName("wqURLPort", prefs.second);
    EXPECT_EQ(Eval(std::string("URL_FETCH@(") + web + ")"),
              std::string("4135 [\"") + error.first + "\", \"" + error.second + "\"]")
        << prefs.first << " " << prefs.second;
  }
}

}  // namespace
