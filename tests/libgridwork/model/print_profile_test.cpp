// Print defaults from the language and the print preferences, and their copy
// into a new document's page setup and header and footer pages.
#include "model/print_profile.h"

#include <gtest/gtest.h>

#include <string>

#include "host/testing/prefs_testing.h"

namespace gridwork {
namespace {

// Sets a language and preferences, calls ssSetPrintProfiles and reads the print globals it
// computes, in thousandths of an inch. The language supplies the page size, and a usable
// preference replaces a default. SSSetPageProps then copies the globals into a document's records,
// so documents filled earlier keep their values. TearDown clears the preferences and puts the
// language back before its own ssSetPrintProfiles call, so that the globals left for other tests
// do not depend on this one.
class PrintProfileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hosttest::ClearPreferences();
    savedLang_ = SSLangIsEnglish;
  }
  void TearDown() override {
    hosttest::ClearPreferences();
    SSLangIsEnglish = savedLang_;
    SSPrintHeaderMargin = 250;
    SSPrintFooterMargin = 250;
    ssSetPrintProfiles();
  }
  int32_t savedLang_ = -1;
};

TEST_F(PrintProfileTest, LanguageDefaultsWithoutPreferences) {
  SSLangIsEnglish = 1;
  ssSetPrintProfiles();
  EXPECT_EQ(SSPrintPageWidth, 8500);
  EXPECT_EQ(SSPrintPageHeight, 11000);
  EXPECT_EQ(SSPrintTopMargin, 1000);
  EXPECT_EQ(SSPrintBottomMargin, 1000);
  EXPECT_EQ(SSPrintLeftMargin, 500);
  EXPECT_EQ(SSPrintRightMargin, 500);
  EXPECT_EQ(SSPrintHeaderMargin, 250);
  EXPECT_EQ(SSPrintFooterMargin, 250);

  SSLangIsEnglish = 0;
  ssSetPrintProfiles();
  // This is A4: 210 mm / 25.4 is 8.268 inches, and 297 mm / 25.4 is 11.693.
  EXPECT_EQ(SSPrintPageWidth, 8268);
  EXPECT_EQ(SSPrintPageHeight, 11693);
}

TEST_F(PrintProfileTest, PreferencesInInchesBecomeMils) {
  SSLangIsEnglish = 1;
  struct Case {
    int32_t code;
    const char* text;
    int32_t* value;
    int32_t expected;
  };
  // An explicit 0 is a valid margin, unlike "abc" and the far too large 1e300, which both fall
  // back to 1000. Fractions of a mil are cut off: 8.2679 inches is 8267.9 and gives 8267.
  const Case cases[] = {
      {kPrefTopMargin, "0.75", &SSPrintTopMargin, 750},
      {kPrefTopMargin, "0", &SSPrintTopMargin, 0},
      {kPrefTopMargin, "abc", &SSPrintTopMargin, 1000},
      {kPrefTopMargin, "1e300", &SSPrintTopMargin, 1000},
      {kPrefPageWidth, "8.2679", &SSPrintPageWidth, 8267},
      {kPrefHeaderMargin, "0.4", &SSPrintHeaderMargin, 400},
  };
  for (const Case& c : cases) {
    hosttest::ClearPreferences();
    SSPrintHeaderMargin = 250;
    hosttest::SetPreference(c.code, c.text);
    ssSetPrintProfiles();
    EXPECT_EQ(*c.value, c.expected) << c.code << " " << c.text;
  }
}

TEST_F(PrintProfileTest, NewDocumentsTakeTheDefaultsOfTheirTime) {
  SSLangIsEnglish = 0;
  hosttest::SetPreference(kPrefLeftMargin, "0.6");
  hosttest::SetPreference(kPrefFooterMargin, "0.3");
  ssSetPrintProfiles();
  SSPageSetup before{};
  // Set before the call to show that writing the paper type leaves the other print flags alone.
  before.printFlags = pageflag::kLandscape;
  SSHdrsFtrs beforeHf{};
  SSSetPageProps(nullptr, &before, &beforeHf);
  EXPECT_EQ(before.leftMargin, 600);
  EXPECT_EQ(before.pageWidth, 8268);
  EXPECT_EQ((before.printFlags & pageflag::kPaperTypeMask) >> pageflag::kPaperTypeShift, 11u);
  EXPECT_NE(before.printFlags & pageflag::kLandscape, 0u);
  for (const SSHdrFtrPage& p : beforeHf.pages) {
    EXPECT_EQ(p.headerMargin, 250);
    EXPECT_EQ(p.footerMargin, 300);
  }

  SSLangIsEnglish = 1;
  hosttest::SetPreference(kPrefLeftMargin, "1");
  ssSetPrintProfiles();
  SSPageSetup after{};
  SSHdrsFtrs afterHf{};
  SSSetPageProps(nullptr, &after, &afterHf);
  EXPECT_EQ(after.leftMargin, 1000);
  EXPECT_EQ((after.printFlags & pageflag::kPaperTypeMask) >> pageflag::kPaperTypeShift, 1u);
  // The second round changed the globals, but the first document holds its own copy and keeps 600.
  EXPECT_EQ(before.leftMargin, 600);
}

}  // namespace
}  // namespace gridwork
