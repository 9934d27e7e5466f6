// The sheet task's timed activities against the host's test clock: the wait
// the loop is given, the grace of timer items, the automatic backup (edit
// deferral, read-only documents, failures), interval recalculation and the
// background slices with their interruption.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "../formula/recalc_fixture.h"
#include "files/dump_file.h"
#include "files/dump_writer.h"
#include "formula/recalc/recalc.h"
#include "formula/recalc/timer_list.h"
#include "host/files.h"
#include "host/macro_values.h"
#include "host/testing/clock_testing.h"
#include "host/testing/texts_testing.h"
#include "interaction/timed_activities.h"
#include "model/doc_names.h"
#include "model/preferences.h"
#include "state/interaction_state.h"

namespace gridwork::testing {
namespace {

// A fixed whole second, so that deadlines can be written as kStart plus seconds and no test
// depends on the real time.
constexpr int64_t kStart = 1'800'000'000;

class TimedActivitiesTest : public RecalcTest {
 protected:
  void SetUp() override {
    RecalcTest::SetUp();
    hosttest::SetClock(kStart);
    hosttest::ClearShownMessages();
    savedEnabled_ = SSAutoSaveEnabled;
    savedPeriod_ = SSAutoSavePeriod;
  }
  // The backup is removed while the context still holds the document's path, hence before the base
  // class tears down. The two preferences are globals and the test clock belongs to the host, so
  // both are put back for the tests that follow. An empty dir_ means that no temporary directory
  // was made.
  void TearDown() override {
    SSTossTodoList(ctx());
    SSAutoSaveEnabled = savedEnabled_;
    SSAutoSavePeriod = savedPeriod_;
    if (!dir_.empty()) {
      WqRmBackupFile(ssDocText(ctx(), textbuf::kFullPath));
      std::filesystem::remove_all(dir_);
    }
    hosttest::UseRealClock();
    RecalcTest::TearDown();
  }

  // Moves the test clock to the start plus the seconds (milliseconds exact).
  static void At(double seconds) {
    // Adding 0.5 rounds to the nearest millisecond, since a value such as 2.301 has no exact
    // binary form. It becomes 2301 ms, set as 2 seconds and 301000 microseconds past the start.
    const auto ms = static_cast<int64_t>(seconds * 1000.0 + 0.5);
    hosttest::SetClock(kStart + ms / 1000, static_cast<int32_t>(ms % 1000) * 1000);
  }
  // ssSetTimers does the work and leaves the wait, in milliseconds, in the context. It can also
  // change state, such as switching link polling off, so calling this is more than a look.
  int32_t Wait() {
    ssSetTimers(ctx());
    return ctx()->ui.waitTimeout;
  }
  // Arms a one-minute automatic backup of a changed document with a path.
  void ArmBackup() {
    // A writable array, because mkdtemp replaces the X characters in place.
    char pattern[] = "/tmp/gw-backup-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    ASSERT_TRUE(ssSetDocText(ctx(), textbuf::kFullPath, (dir_ + "/book.ms").c_str()));
    ArmBackupOf(ssDocText(ctx(), textbuf::kFullPath));
  }
  void ArmBackupOf(const char* path) {
    ASSERT_TRUE(ssSetDocText(ctx(), textbuf::kFullPath, path));
    SSAutoSaveEnabled = 1;
    SSAutoSavePeriod = 60;
    // The period must be set by now, for the first deadline is counted from it: 60 seconds after
    // the current test time.
    ssSetAutoSave(ctx(), nullptr);
    // State 1 is a change not yet backed up; a successful backup turns it into 2, and a document
    // in state 2 is not written again.
    SetModifiedState(ctx(), 1);
  }
  // The backup files in the temporary directory.
  static std::set<std::string> Backups() {
    // The directory is shared, so files from elsewhere may be listed too; a test has to compare
    // against a list taken beforehand.
    std::set<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(DezoTempDir))
      if (e.path().filename().string().rfind("bk", 0) == 0) out.insert(e.path().string());
    return out;
  }
  static std::string Read(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // The timer's data is an array with the cell's id at index 0 and the attribute index at 1.
  MoxData AttrData(uint32_t cell, int32_t attr) {
    const TaskId task = OwnerTask(ctx());
    MoxData data = WqTaskMakeArray(task, 0);
    data = WqTaskAddIntToArray(task, data, 0, static_cast<int32_t>(cell));
    return WqTaskAddIntToArray(task, data, 1, attr);
  }
  // Counts all failures since the messages were last cleared, so the number grows over a test.
  int FailureMessages() {
    int n = 0;
    for (const auto& m : hosttest::ShownMessages())
      if (m.shown.find("\nfailure to write backup file") != std::string::npos) ++n;
    return n;
  }

  std::string dir_;
  int16_t savedEnabled_ = 0;
  int32_t savedPeriod_ = 0;
};

TEST_F(TimedActivitiesTest, NothingTimedGivesTheLongestWait) {
  EXPECT_EQ(Wait(), kLongestWaitMs);
  EXPECT_EQ(ssPerformTimedActivities(ctx()), kLongestWaitMs);
}

TEST_F(TimedActivitiesTest, ATimerDueAtTRunsAfterItsGraceAndTheWaitCountsToIt) {
  SSCreateTimer(ctx(), 2.0, timerkind::kRtRefresh, 0);
  // The second argument of SSCreateTimer is a delay in seconds. The item is due at 2.0 but runs
  // only once more than 0.3 seconds have passed, so the wait reaches just beyond 2.3: at exactly
  // 2.3 it is still held, at 2.301 it runs.
  EXPECT_NEAR(Wait(), 2302, 1);  // no polling through the grace
  At(2.3);
  EXPECT_EQ(SSCheckTodoList(ctx()), 0);
  ASSERT_NE(ctx()->display.timers, nullptr);
  EXPECT_GT(Wait(), 0);
  At(2.301);
  EXPECT_EQ(SSCheckTodoList(ctx()), 1);
  EXPECT_EQ(ctx()->display.timers, nullptr);
  EXPECT_EQ(Wait(), kLongestWaitMs);
}

TEST_F(TimedActivitiesTest, OfTwoOverdueItemsTheNewerRunsFirstUnlessTheOtherIsMuchEarlier) {
  // Two timed attributes of one cell: the one served last leaves its saved
  // attribute index on the cell.
  const uint32_t cell = Set("A1", "1");
  // With 0.2 seconds between them the newer item runs first and the older one, served last, leaves
  // 11. With 0.4 between them the older runs first and the newer leaves 22.
  const struct {
    double older, newer;
    uint16_t left;
  } cases[] = {{1.0, 1.2, 11}, {1.0, 1.4, 22}};
  for (const auto& c : cases) {
    SSCreateTimer(ctx(), c.older, timerkind::kTimedAttr, AttrData(cell, 11));
    SSCreateTimer(ctx(), c.newer, timerkind::kTimedAttr, AttrData(cell, 22));
    At(3.0);
    EXPECT_EQ(SSCheckTodoList(ctx()), 1);
    EXPECT_EQ(ctx()->display.timers, nullptr);
    EXPECT_EQ(Cell(cell)->attr, c.left) << c.older << " " << c.newer;
    // Delays count from the current test time. Without going back, the second pair would fall due
    // only after 4.0 and not be overdue at 3.0.
    At(0);
  }
}

TEST_F(TimedActivitiesTest, AnItemInsideItsGraceWaitsWhileAnOlderOneRuns) {
  SSCreateTimer(ctx(), 1.0, 3, 0);
  SSTimerItem* newer = SSCreateTimer(ctx(), 1.2, 3, 0);
  // The older item's grace ended at 1.3, the newer one's lasts until 1.5, so just the older is
  // served.
  At(1.45);
  SSCheckTodoList(ctx());
  EXPECT_EQ(ctx()->display.timers, newer);
  EXPECT_EQ(newer->next, nullptr);
}

TEST_F(TimedActivitiesTest, ABackupDueDuringAnEditWaitsAndKeepsItsDeadline) {
  ArmBackup();
  const double deadline = ctx()->timers.autoSave;
  EXPECT_EQ(Wait(), 60000);
  // A nonzero window number stands for an edit in progress.
  ctx()->edit.winNumber = 1;
  EXPECT_EQ(Wait(), kLongestWaitMs);  // the backup does not shorten the wait
  At(61);
  ssPerformTimedActivities(ctx());
  EXPECT_EQ(ModifiedState(ctx()), 1);
  // The missed deadline is kept, not moved on, so the wait drops to 0 as soon as the edit ends.
  EXPECT_EQ(ctx()->timers.autoSave, deadline);

  ctx()->edit.winNumber = 0;
  EXPECT_EQ(Wait(), 0);
  ssPerformTimedActivities(ctx());
  EXPECT_EQ(ModifiedState(ctx()), 2);
  // The next deadline counts from the moment the backup ran, 61, and not from the old deadline of
  // 60.
  EXPECT_DOUBLE_EQ(ctx()->timers.autoSave, kStart + 61.0 + 60.0);
  EXPECT_EQ(FailureMessages(), 0);
  // Backed up and unchanged since: the next due time writes nothing.
  At(122);
  EXPECT_EQ(SSAutoSave(ctx()), 0);
}

TEST_F(TimedActivitiesTest, TheBackupHoldsTheWholeDocument) {
  Set("A1", "42");
  ArmBackup();
  // Taken before the backup, so that files left in the directory by others are not counted as this
  // one.
  const std::set<std::string> before = Backups();
  ASSERT_EQ(SSAutoSave(ctx()), 1);
  std::string text;
  ASSERT_EQ(dump::DumpDocumentText(ctx(), ssCurrentRevision(), kDumpShareFormulas, kDumpLineLength,
                                   &text),
            0);
  int matching = 0;
  for (const std::string& path : Backups())
    if (!before.count(path) && Read(path) == text) ++matching;
  // Exactly one new file must equal a full dump of the document, made with the same sharing and
  // line length settings.
  EXPECT_EQ(matching, 1);
  // The backup goes to a file of its own; the document's path is never written.
  EXPECT_FALSE(std::filesystem::exists(ssDocText(ctx(), textbuf::kFullPath)));
}

TEST_F(TimedActivitiesTest, AReadOnlyDocumentNeverBacksUp) {
  ArmBackup();
  SetFlag(ctx(), ctxflag::kReadOnly);
  EXPECT_EQ(Wait(), kLongestWaitMs);
  At(61);
  ssPerformTimedActivities(ctx());
  EXPECT_EQ(ModifiedState(ctx()), 1);
  // The refusal also holds for a direct call, not just for the timed one.
  EXPECT_EQ(SSAutoSave(ctx()), 0);
}

TEST_F(TimedActivitiesTest, AFailedBackupIsShownAndTriedAgainAtTheNextDueTime) {
  ArmBackupOf("");  // no path: the host cannot make a backup file
  At(61);
  ssPerformTimedActivities(ctx());
  EXPECT_EQ(FailureMessages(), 1);
  // The failed document stays in state 1, so the next due time finds it still wanting a backup.
  EXPECT_EQ(ModifiedState(ctx()), 1);
  At(122);
  ssPerformTimedActivities(ctx());
  EXPECT_EQ(FailureMessages(), 2);
}

TEST_F(TimedActivitiesTest, IntervalModeRecalculatesWhenDue) {
  Set("A1", "1");
  Set("B1", "=A1+1");
  Mode(2);
  g()->interval = 5000;
  ssSetIntervalReCalc(ctx(), nullptr);
  Set("A1", "4");
  EXPECT_EQ(Wait(), 5000);
  At(5);
  // Cleared first, so that finding it set afterwards shows that the recalculation asked for the
  // repaint.
  SetFlag(ctx(), ctxflag::kDisplayWanted, false);
  // The returned wait is a full interval again: the timer was armed anew from the time it ran.
  EXPECT_EQ(ssPerformTimedActivities(ctx()), 5000);
  EXPECT_EQ(Value("B1"), 5.0);
  EXPECT_TRUE(TestFlag(ctx(), ctxflag::kDisplayWanted));
}

TEST_F(TimedActivitiesTest, ADocumentWithoutLinksSwitchesPollingOff) {
  SetFlag(ctx(), ctxflag::kLinkPollArmed);
  ctx()->timers.linkPollPeriod = 10000;
  // A poll due in ten seconds would shorten the wait to 10000. With no links in the document,
  // working out the wait disarms the poll and zeroes its period instead.
  ctx()->timers.linkPoll = kStart + 10.0;
  EXPECT_EQ(Wait(), kLongestWaitMs);
  EXPECT_FALSE(TestFlag(ctx(), ctxflag::kLinkPollArmed));
  EXPECT_EQ(ctx()->timers.linkPollPeriod, 0);
}

TEST_F(TimedActivitiesTest, BackgroundWorkPollsUntilInputInterruptsIt) {
  Set("A1", "1");
  Set("B1", "=A1+1");
  ASSERT_EQ(ssBackCalcEnabled(ctx()), 1);
  // Pending background work asks for no wait at all, so the loop keeps coming back to calculate.
  EXPECT_EQ(Wait(), 0);
  ssIntBackCalc(ctx());
  EXPECT_TRUE(TestFlag(ctx(), ctxflag::kBackCalcInterrupted));
  // An interruption holds the work back for half a second: at 0.2 B1 is still obsolete, at 0.6 the
  // work resumes and finishes.
  EXPECT_EQ(Wait(), 500);
  SetFlag(ctx(), ctxflag::kBackRecalcPending, false);
  At(0.2);
  ssPerformTimedActivities(ctx());
  EXPECT_TRUE(Obsolete("B1"));  // held back by the interruption
  At(0.6);
  EXPECT_EQ(ssPerformTimedActivities(ctx()), kLongestWaitMs);
  EXPECT_EQ(Value("B1"), 2.0);
  EXPECT_FALSE(TestFlag(ctx(), ctxflag::kBackCalcInterrupted));
  EXPECT_FALSE(TestFlag(ctx(), ctxflag::kBackCalcActive));
}

TEST_F(TimedActivitiesTest, BackgroundStatusTexts) {
  // An interruption wins over the count, whatever it is. Otherwise 100 is the smallest count
  // shown, and 99 gives an empty text.
  const struct {
    int interrupted;
    int32_t count;
    const char* text;
  } cases[] = {{1, 0, "Calculation Interrupted"},
               {1, 500, "Calculation Interrupted"},
               {0, 100, "Cells to Calculate: 100"},
               {0, 99, ""},
               {0, 0, ""}};
  for (const auto& c : cases)
    EXPECT_EQ(ssBackCalcStatusText(c.interrupted, c.count), c.text) << c.interrupted << c.count;
}

}  // namespace
}  // namespace gridwork::testing
