// Reading the preferences into the process-wide settings, and arming the
// deadlines of the timed activities. The settings are shared by the whole
// test binary, so each test puts back what it changed.
#include "model/preferences.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "host/memory.h"
#include "host/tasks.h"
#include "host/testing/prefs_testing.h"
#include "model/doc_globals.h"
#include "model/print_profile.h"
#include "model/ss_context.h"
#include "model/window_record.h"
#include "state/macro_state.h"

namespace gridwork {
namespace {

// The settings these tests change, taken before and put back after.
struct SavedSettings {
  // These initializers copy the globals when the object is built. The fixture holds one as a
  // member, so the copy is taken before SetUp and before the test body can change a setting.
  int32_t autoSavePeriod = SSAutoSavePeriod;
  int16_t autoSaveEnabled = SSAutoSaveEnabled;
  int32_t linkPollPeriod = SSLinkPollPeriod;
  int16_t linkPollEnabled = SSLinkPollEnabled;
  int16_t gridStyle = SSGridStyle;
  int16_t cursorMovement = SSCursorMovement;
  int16_t backCalc = SSBackCalcEnabled;
  int16_t onDisplay = SSCalcOnDisplay;
  int16_t visibleOnly = SSCalcVisibleCellsOnly;
  int16_t editLine = SSShowEditline;
  int16_t inCellEditLine = SSShowInCellEditline;
  int16_t optimal = SSCalcOptimal;
  int32_t backgroundTime = SSCalcBackgroundTime;
  int javaMode = JavaMode;
  // A null text and an empty one are different states, and naText alone could not tell them apart.
  bool hadNaText = SSArrayFormNAStr != nullptr;
  std::string naText = SSArrayFormNAStr != nullptr ? SSArrayFormNAStr : "";

  void Restore() const {
    SSAutoSavePeriod = autoSavePeriod;
    SSAutoSaveEnabled = autoSaveEnabled;
    SSLinkPollPeriod = linkPollPeriod;
    SSLinkPollEnabled = linkPollEnabled;
    SSGridStyle = gridStyle;
    SSCursorMovement = cursorMovement;
    SSBackCalcEnabled = backCalc;
    SSCalcOnDisplay = onDisplay;
    SSCalcVisibleCellsOnly = visibleOnly;
    SSShowEditline = editLine;
    SSShowInCellEditline = inCellEditLine;
    SSCalcOptimal = optimal;
    SSCalcBackgroundTime = backgroundTime;
    JavaMode = javaMode;
    // The text lives in a buffer managed by TrueRealloc and TrueFree, so it is restored through
    // them. The size + 1 makes room for the terminator: "n/a" needs 4 bytes.
    if (!hadNaText) {
      TrueFree(SSArrayFormNAStr);
      SSArrayFormNAStr = nullptr;
    } else {
      SSArrayFormNAStr = static_cast<char*>(TrueRealloc(SSArrayFormNAStr, naText.size() + 1));
      std::memcpy(SSArrayFormNAStr, naText.c_str(), naText.size() + 1);
    }
  }
};

class PreferencesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hosttest::ClearPreferences();
    task_ = WqHostStart("prefs-test");
    ctx_ = std::make_unique<SSContext>();
    ctx_->heap.ownerTask = task_;
    // The context gets a bare pointer into this vector, so it is sized before the pointer is taken
    // and must not grow while the context is in use.
    windows_.resize(2);
    ctx_->windows = windows_.data();
    ctx_->winCount = 2;
  }
  void TearDown() override {
    // The print settings are not part of SavedSettings. They are computed again from the
    // preferences, so the store has to be empty first.
    hosttest::ClearPreferences();
    ssSetPrintProfiles();
    saved_.Restore();
  }

  // Reads the preferences once with these texts set.
  int Read(const std::vector<std::pair<int32_t, const char*>>& prefs) {
    // Clearing first means that a code not named in this call counts as unset instead of carrying
    // over from the previous read. The result is 1 when a period changed and 0 when both stayed as
    // they were.
    hosttest::ClearPreferences();
    for (const auto& [code, text] : prefs) hosttest::SetPreference(code, text);
    return SSGetProfileInfo(ctx_.get());
  }

  bool Repainted(int i) const { return WinFlag(&windows_[i], SSWinFlag::kFullRepaint); }

  SavedSettings saved_;
  TaskId task_ = 0;
  std::unique_ptr<SSContext> ctx_;
  std::vector<SSWindowRec> windows_;
};

TEST_F(PreferencesTest, AutoSaveMinutes) {
  struct Case {
    const char* text;
    int32_t period;
    int16_t enabled;
  };
  // Minutes become seconds: 5 gives 300. 90 minutes would be 5,400 but is held at 3,600. Zero,
  // negative, empty and non-numeric texts turn autosave off and leave the period at -1.
  const Case cases[] = {
      {"90", 3600, 1}, {"5", 300, 1}, {"0", -1, 0}, {"", -1, 0}, {"-5", -1, 0}, {"x", -1, 0},
  };
  for (const Case& c : cases) {
    Read({{5322, c.text}});
    EXPECT_EQ(SSAutoSavePeriod, c.period) << c.text;
    EXPECT_EQ(SSAutoSaveEnabled, c.enabled) << c.text;
    EXPECT_EQ(TestFlag(ctx_.get(), ctxflag::kAutoSaveArmed), c.enabled != 0) << c.text;
  }
}

TEST_F(PreferencesTest, LinkPollSeconds) {
  Read({});
  // Without a preference links are polled every 10 seconds, which the context's timer holds as
  // 10,000 milliseconds.
  EXPECT_EQ(SSLinkPollPeriod, 10);
  EXPECT_EQ(SSLinkPollEnabled, 1);
  EXPECT_EQ(ctx_->timers.linkPollPeriod, 10000);
  Read({{7378, "0"}});
  EXPECT_EQ(SSLinkPollEnabled, 0);
  // Polling that is turned off has period 0, where autosave uses -1.
  EXPECT_EQ(SSLinkPollPeriod, 0);
  Read({{7378, "-3"}});
  EXPECT_EQ(SSLinkPollEnabled, 0);
  EXPECT_FALSE(TestFlag(ctx_.get(), ctxflag::kLinkPollArmed));
}

TEST_F(PreferencesTest, ChangedPeriodsAreReported) {
  // The first read sets the baseline. Its result depends on the settings found before the test, so
  // it is not checked.
  Read({{5322, "2"}, {7378, "20"}});
  EXPECT_EQ(Read({{5322, "2"}, {7378, "20"}}), 0);
  EXPECT_EQ(Read({{5322, "3"}, {7378, "20"}}), 1);
  EXPECT_EQ(Read({{5322, "3"}, {7378, "30"}}), 1);
}

TEST_F(PreferencesTest, ChoicesOutsideTheirRangeFallBack) {
  SSGridStyle = 1;
  Read({{5269, "7"}, {5260, "5"}});
  // Both texts are out of range but fall back differently: the grid style keeps its earlier 1,
  // while the cursor movement goes to 0. With the style unchanged, no repaint is requested.
  EXPECT_EQ(SSGridStyle, 1);
  EXPECT_EQ(SSCursorMovement, 0);
  EXPECT_FALSE(Repainted(0));
  Read({{5269, "2"}, {5260, "2"}});
  EXPECT_EQ(SSGridStyle, 2);
  EXPECT_EQ(SSCursorMovement, 2);
  // The style went from 1 to 2, so the windows of the context are marked for a full repaint.
  EXPECT_TRUE(Repainted(0));
  EXPECT_TRUE(Repainted(1));
}

TEST_F(PreferencesTest, NumbersThatAreNotNumbers) {
  SSBackCalcEnabled = 0;
  Read({{7419, "abc"}, {7420, "1"}, {2087, "abc"}, {2088, "2.5"}});
  EXPECT_EQ(SSBackCalcEnabled, 0);  // kept
  EXPECT_EQ(SSCalcOnDisplay, 1);
  EXPECT_EQ(SSCalcVisibleCellsOnly, 1);
  // Text that is no number is handled setting by setting: background calculation keeps its value,
  // but this flag becomes 0. The flag read from "2.5" is stored as 1.
  EXPECT_EQ(SSShowEditline, 0);
  EXPECT_EQ(SSShowInCellEditline, 1);
}

TEST_F(PreferencesTest, WithoutCalculationOnDisplayBackgroundCalculationIsOn) {
  // Turning calculation on display off overrides the 0 asked for background calculation, which
  // comes out as 1.
  Read({{7419, "0"}, {7420, "0"}});
  EXPECT_EQ(SSBackCalcEnabled, 1);
  EXPECT_EQ(SSCalcVisibleCellsOnly, 0);
  Read({{2081, "1"}, {7420, "1"}});  // a scope other than 2 is read as a number
  EXPECT_EQ(SSCalcVisibleCellsOnly, 1);
}

TEST_F(PreferencesTest, JavaClientTasksCalculateInTheBackground) {
  JavaMode = 1;
  // Java mode overrides the texts: background calculation is on although 0 was asked for, and
  // calculation on display is off although 1 was.
  Read({{7419, "0"}, {7420, "1"}, {2081, "1"}});
  EXPECT_EQ(SSBackCalcEnabled, 1);
  EXPECT_EQ(SSCalcOnDisplay, 0);
  EXPECT_EQ(SSCalcVisibleCellsOnly, 0);
}

TEST_F(PreferencesTest, DocumentOptionsAndTexts) {
  SSDocGlobals g{};
  // The recalculation choice is a bit in the document's options, so the context needs a document
  // here.
  ctx_->docGlobals = &g;
  Read({{2085, "1"}, {2064, "n/a"}, {2072, "3.9"}, {5321, "1"}});
  EXPECT_NE(g.options & docopt::kOptimalRecalc, 0u);
  ASSERT_NE(SSArrayFormNAStr, nullptr);
  EXPECT_STREQ(SSArrayFormNAStr, "n/a");
  // The fraction is cut off, not rounded: "3.9" gives 3.
  EXPECT_EQ(SSCalcBackgroundTime, 3);
  EXPECT_TRUE(TestFlag(ctx_.get(), ctxflag::kRecordMode));
  Read({{2085, "0"}, {5321, "0"}});
  EXPECT_EQ(g.options & docopt::kOptimalRecalc, 0u);
  EXPECT_STREQ(SSArrayFormNAStr, "n/a");  // an empty text keeps it
  EXPECT_FALSE(TestFlag(ctx_.get(), ctxflag::kRecordMode));
}

TEST_F(PreferencesTest, DeadlinesFollowTheSettings) {
  const timeval now{1000, 123999};
  SSAutoSaveEnabled = 1;
  SSAutoSavePeriod = 60;
  ssSetAutoSave(ctx_.get(), &now);
  // Microseconds are cut to whole milliseconds, so 123,999 counts as 0.123 and the deadline is
  // 1000.123 + 60. The period itself is stored in milliseconds.
  EXPECT_DOUBLE_EQ(ctx_->timers.autoSave, 1060.123);
  EXPECT_EQ(ctx_->timers.autoSavePeriod, 60000);
  SSAutoSaveEnabled = 0;
  ssSetAutoSave(ctx_.get(), &now);
  EXPECT_FALSE(TestFlag(ctx_.get(), ctxflag::kAutoSaveArmed));
  EXPECT_EQ(ctx_->timers.autoSavePeriod, 0);
  // Disarming clears the flag and the period but leaves the old deadline standing, so a reader
  // must look at the flag before using the time.
  EXPECT_DOUBLE_EQ(ctx_->timers.autoSave, 1060.123);

  SSDocGlobals g{};
  ctx_->docGlobals = &g;
  g.interval = 1500;
  g.calcMode = 1;
  ssSetIntervalReCalc(ctx_.get(), &now);
  // In mode 1 no deadline is set and the field keeps its initial 0. Mode 2 sets one.
  EXPECT_EQ(ctx_->timers.intervalRecalc, 0.0);
  g.calcMode = 2;
  ssSetIntervalReCalc(ctx_.get(), &now);
  // The interval of 1,500 adds one whole second to 1000.123.
  EXPECT_DOUBLE_EQ(ctx_->timers.intervalRecalc, 1001.123);
}

TEST(PreferenceList, FortySixCodesEndedByZero) {
  EXPECT_EQ(sspreflist[0], 5260);
  EXPECT_EQ(sspreflist[kSsPrefListCount - 1], 2092);
  // The terminating 0 lies one past the count, so the array has kSsPrefListCount + 1 elements.
  EXPECT_EQ(sspreflist[kSsPrefListCount], 0);
}

}  // namespace
}  // namespace gridwork
