// The filter road through the native methods with a scripted JNI: results of
// the filter entry, the messages of bad input, the class-id decision, and the
// JNI rules (every exception cleared, missing methods silent). The fake
// filter libraries are the ones the JVM tests use.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "driver/filter_table.h"
#include "fake_jni.h"

// Runs the native import and summary methods as Java would call them, but with FakeJava as the
// environment. Import passes the paths in, lets a fake filter library do the work, and returns an
// Outcome with the result text, the recorded callback lines and the state of the exceptions. The
// tests vary the input file, the filter directory or the callbacks present, and compare those
// lines. The filter directory is set outside the test object, so SetUp and TearDown set it around
// each test.
extern "C" jstring JNICALL Java_oleFilter_runFilter(JNIEnv*, jobject, jstring, jstring);
extern "C" jstring JNICALL Java_oleFilter_runSummary(JNIEnv*, jobject, jstring);

namespace compdoc::testing {
namespace {

const std::string kFixtures = COMPDOC_FIXTURE_DIR;
const std::string kOut = std::string(GW_BINARY_DIR) + "/compdoc_road_out";

// Holds copies, so it can still be read after the FakeJava that produced it has gone.
struct Outcome {
  std::string result;
  std::vector<std::string> lines;
  int faults;
  bool pending;
};

class FilterRoad : public ::testing::Test {
 protected:
  void SetUp() override { driver::SetFilterDirForTesting(std::string(COMPDOC_FAKE_DIR) + "/ok"); }
  void TearDown() override { driver::SetFilterDirForTesting(""); }

  Outcome Import(const std::string& in, const std::string& out, FakeJava& java) {
    // Arms an exception for the moment the fake filter sends this text, so an import with
    // callbacks also tests that a throwing callback is cleared.
    java.ThrowOnText("fake: please throw");
    jstring r = Java_oleFilter_runFilter(java.env(), java.object(), java.NewString(in),
                                         java.NewString(out));
    std::string text = reinterpret_cast<const char*>(java.env()->GetStringUTFChars(r, nullptr));
    return {text, java.lines, java.faults, java.pending};
  }
  // The number in the output name picks the code the fake filter returns; the default asks for 0,
  // success.
  Outcome Import(const std::string& in, const std::string& out = kOut + "-0.gr") {
    FakeJava java;
    java.SetString("system_dir", "/opt/suite");
    return Import(in, out, java);
  }
};

bool Has(const Outcome& r, const std::string& line) {
  return std::find(r.lines.begin(), r.lines.end(), line) != r.lines.end();
}

// For messages whose end isn't fixed by the test, such as a reason after the comma.
bool HasPrefix(const Outcome& r, const std::string& prefix) {
  return std::any_of(r.lines.begin(), r.lines.end(),
                     [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
}

TEST_F(FilterRoad, FilterResultBecomesTheResultText) {
  // Only 0 and 9 have texts of their own; other codes, small or large, read as a plain failure.
  const std::pair<int, const char*> cases[] = {{0, "Import completed."},
                                               {9, "Fast save import aborted."},
                                               {1, "Import failed."},
                                               {25604, "Import failed."}};
  for (const auto& [code, text] : cases) {
    Outcome r = Import(kFixtures + "/slides.ppt", kOut + "-" + std::to_string(code) + ".gr");
    EXPECT_EQ(r.result, text) << code;
    auto loaded = std::find(r.lines.begin(), r.lines.end(), "log: Common Functions loaded");
    auto cls = std::find(r.lines.begin(), r.lines.end(),
                         "log: Class ID: 64818d10-4f9b-11cf-86ea-00aa00b929e8");
    // The library line must come before the class id. If it is missing, loaded is end() and the
    // first comparison fails as well.
    EXPECT_TRUE(loaded < cls && cls != r.lines.end());
    EXPECT_TRUE(Has(r, "size: 461312"));
    EXPECT_TRUE(Has(r, "log: fake: 21 services in order"));
    EXPECT_TRUE(Has(r, "log: fake: 7 elements"));  // the filter opened the input again
    EXPECT_TRUE(Has(r, "log: fake: system dir /opt/suite"));
    // Sent after the callback that threw, so the filter went on working past the exception.
    EXPECT_TRUE(Has(r, "log: fake: after the throw"));
    EXPECT_EQ(r.faults, 0);
    EXPECT_FALSE(r.pending);
  }
}

TEST_F(FilterRoad, BadInputGivesTheStorageMessages) {
  std::string text = std::string(GW_BINARY_DIR) + "/compdoc_road_plain.txt";
  // The temporary stream closes at the end of this statement, so all 11 bytes, the newline
  // included, are on disk before the import.
  std::ofstream(text) << "plain text\n";
  Outcome r = Import(text);
  EXPECT_EQ(r.result, "Import failed.");
  // Compares the whole list: the size is reported before the file is found to be invalid, and no
  // class id line follows.
  EXPECT_EQ(r.lines, (std::vector<std::string>{
                         "log: Common Functions loaded", "size: 11",
                         "error: MS OLE Error detected... Invalid OLE FILE",
                         "error: The file " + text + " is not a valid compound file."}));
  r = Import(kFixtures + "/missing.ppt");
  EXPECT_TRUE(Has(r, "error: " + kFixtures + "/missing.ppt could not be found."));
  r = Import(kFixtures + "/bad_loop_dir.cfb");
  EXPECT_TRUE(Has(r, "error: The docfile has been corrupted."));
  EXPECT_EQ(r.result, "Import failed.");
}

TEST_F(FilterRoad, ClassIdDecidesTheFilter) {
  Outcome r = Import(kFixtures + "/unknown_clsid.cfb");
  EXPECT_TRUE(Has(r, "error: Unsupported OLE Document type."));
  EXPECT_EQ(r.result, "Import failed.");

  r = Import(kFixtures + "/zero_clsid_ppt.cfb");  // guessed from "PowerPoint Document"
  EXPECT_TRUE(Has(r, "log: Class ID: 64818d10-4f9b-11cf-86ea-00aa00b929e8"));
  EXPECT_EQ(r.result, "Import completed.");

  r = Import(kFixtures + "/zero_clsid_none.cfb");  // a storage named WordDocument is no guess
  EXPECT_TRUE(Has(r, "log: Class ID: (null)"));
  // Without a class id and without a guess the import fails with no error line; only the result
  // text tells.
  EXPECT_FALSE(HasPrefix(r, "error:"));
  EXPECT_EQ(r.result, "Import failed.");

  r = Import(kFixtures + "/nested.cfb");  // spreadsheet: its library is not installed
  EXPECT_TRUE(HasPrefix(r, "error: Could not load libsheetconv.so, "));
}

TEST_F(FilterRoad, LibraryAndEntryProblems) {
  // Two different failures: here the library can't be loaded, while the next directory has one
  // that loads but lacks the entry function.
  driver::SetFilterDirForTesting(std::string(COMPDOC_FAKE_DIR) + "/none");
  Outcome r = Import(kFixtures + "/slides.ppt");
  EXPECT_TRUE(HasPrefix(r, "error: Could not load libslideconv.so, "));
  driver::SetFilterDirForTesting(std::string(COMPDOC_FAKE_DIR) + "/nosym");
  for (int i = 0; i < 2; ++i) {  // looked up again by the next run
    r = Import(kFixtures + "/slides.ppt");
    EXPECT_TRUE(HasPrefix(r, "error: Could not get function wqppt_main in libslideconv.so, "));
    EXPECT_EQ(r.result, "Import failed.");
  }
}

TEST_F(FilterRoad, ClassWithoutCallbacksRunsSilently) {
  FakeJava java;
  for (const char* m :
       {"ofSetError", "ofSetLoggingStr", "ofAddSummary", "ofSetStatus", "ofSetTaskName",
        "ofSetTaskStatus", "ofSetTotalBytes", "ofGetFilterBehavior", "ofSetCodePage"})
    java.RemoveMethod(m);
  java.SetString("system_dir", "/opt/suite");
  Outcome r = Import(kFixtures + "/slides.ppt", kOut + "-0.gr", java);
  // The result comes back as the method's return value, so it doesn't depend on the callbacks.
  EXPECT_EQ(r.result, "Import completed.");
  EXPECT_TRUE(r.lines.empty());
  // The armed exception can't fire, as no callback is reached, so all nine come from lookups. The
  // exact count also shows that each name is looked up only once.
  EXPECT_EQ(java.exceptions_raised, 9);  // each missing method raised, and was cleared
  EXPECT_EQ(r.faults, 0);
  EXPECT_FALSE(r.pending);
}

TEST_F(FilterRoad, SummaryAnswersEmptyAndSendsLines) {
  FakeJava java;
  // Called directly and not through Import, so no exception is armed here.
  jstring r = Java_oleFilter_runSummary(java.env(), java.object(),
                                        java.NewString(kFixtures + "/slides.ppt"));
  EXPECT_STREQ(java.env()->GetStringUTFChars(r, nullptr), "");
  // ASSERT, because the lines below index the first three entries.
  ASSERT_GE(java.lines.size(), 3u);
  EXPECT_EQ(java.lines[0], "size: 461312");
  EXPECT_EQ(java.lines[1], "codepage: 65001");
  EXPECT_EQ(java.lines[2], "summary: Title:                              'Fixture deck'");
  EXPECT_EQ(java.faults, 0);
}

}  // namespace
}  // namespace compdoc::testing
