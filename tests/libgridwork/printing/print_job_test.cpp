// The print job through the print command, read back from the print
// stream: paper and orientation, fixed and fitted scales, page ranges,
// double-sided and centred pages, a missing view, and the state a job
// leaves behind.
#include <gtest/gtest.h>

#include <dirent.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

#include "commands/print_commands.h"
#include "host/files.h"
#include "host/print.h"
#include "host/testing/prefs_testing.h"
#include "model/attr_accessors.h"
#include "model/messages/message_numbers.h"
#include "model/row_table.h"
#include "model/view_record.h"
#include "model/window_record.h"
#include "model/zarray.h"
#include "print_fixture.h"
#include "printing/print_job.h"
#include "state/print_state.h"

namespace gridwork::testing {
namespace {

// Prints small sheets through command 1063 and compares the recorded pages, the returned status
// and the error texts with what the page setup asks for. Each test fills column A, changes the
// setup or the request, prints, and reads the last finished job through Printed. Failed jobs are
// checked for what they must not leave: a counted finish, a spool file or changed print state.
// PrintRecordTest puts RecordJob in place of the job itself, so its tests see the request the
// command builds, and no pages are printed.
class PrintJobTest : public PrintTest {
 protected:
  // Labels "r1" ... "rn" in column A.
  void Rows(int n) {
    for (int r = 1; r <= n; ++r)
      Type(("A" + std::to_string(r)).c_str(), ("r" + std::to_string(r)).c_str());
  }
  // The size a text of the default font prints at the scale, 1/10,000 point.
  int32_t Size(int percent) { return SS_GET_DEF_FSIZE(ctx_) * percent * 100; }
  // Holds after a stopped job as well as a finished one: the next print on this context starts
  // from these values, so a scale or a print view left over would carry into it.
  void ExpectStateReleased() {
    const SSPrintState& p = ctx_->print;
    EXPECT_EQ(p.scaleX, 100);
    EXPECT_EQ(p.scaleY, 100);
    EXPECT_EQ(p.printing, 0);
    EXPECT_EQ(p.pagination, nullptr);
    EXPECT_EQ(p.pageBreakCell, nullptr);
    EXPECT_EQ(p.printViewId, 0u);
    EXPECT_EQ(p.rangePrinting, 0);
  }
  void SetUp() override {
    PrintTest::SetUp();
    // The job's spool goes to the test's own folder (the spool folder
    // preference), where a test counts what stays.
    std::filesystem::create_directory(Path("spool"));
    hosttest::SetPreference(5308, Path("spool"));
  }
  void TearDown() override {
    // Without this the next test would inherit a spool folder that belongs to this one.
    hosttest::ClearPreferences();
    PrintTest::TearDown();
  }
  // Spool files left in the spool folder.
  int Spools() {
    int n = 0;
    // A folder that cannot be opened counts as no spools. The rfind from position 0 is a prefix
    // test, and its result adds 1 or 0.
    if (DIR* d = opendir(Path("spool").c_str())) {
      while (const dirent* e = readdir(d)) n += std::string(e->d_name).rfind("zzp", 0) == 0;
      closedir(d);
    }
    return n;
  }
  const hosttest::PrintedText& First(size_t page = 0) {
    // The checked at() makes a missing page or an empty one fail the test with an exception
    // instead of reading past the end.
    return Printed().pages.at(page).texts.at(0);
  }
};

TEST_F(PrintJobTest, LandscapeOfTheDefaultSizeTurnsThePaper) {
  Rows(3);
  PageSetup().printFlags |= pageflag::kLandscape;
  PageSetup().pageWidth = PageSetup().pageHeight = 0;
  ASSERT_EQ(PrintAll(), 0);
  ASSERT_EQ(Printed().pages.size(), 1u);
  EXPECT_EQ(Printed().pages[0].width, 11000);
  EXPECT_EQ(Printed().pages[0].height, 8500);
  EXPECT_EQ(Printed().pages[0].landscape, 1);
  EXPECT_EQ(hosttest::LastPrintDestination(), Out());
  // A stored size is taken as it stands, turned or not.
  PageSetup().pageWidth = 11000;
  PageSetup().pageHeight = 8500;
  PageSetup().printFlags &= ~pageflag::kLandscape;
  ASSERT_EQ(PrintAll(), 0);
  EXPECT_EQ(Printed().pages[0].width, 11000);
  // The paper is wider than it is high, yet the page is not marked landscape: the mark follows the
  // print flag, not the proportions.
  EXPECT_EQ(Printed().pages[0].landscape, 0);
  ExpectStateReleased();
}

TEST_F(PrintJobTest, FixedScalesDoubleTheRoomAtHalfSizeAndOutOfRangeOnesAreIgnored) {
  Rows(100);
  ASSERT_EQ(PrintAll(), 0);
  // Each row has one label, so the number of texts on a page is its number of rows.
  const size_t fullRows = Printed().pages.at(0).texts.size();
  EXPECT_EQ(First().size, Size(100));
  MoxData fifty = WqAddIntToArray(WqMakeArray(0), 0, 50);
  ASSERT_EQ(Call(1214, {fifty}), 0);
  WqFreeData(fifty);
  MoxData scale = 0;
  ASSERT_EQ(Call(1215, {}, &scale), 0);
  EXPECT_EQ(WqIntFromArray(scale, 0), 50);
  WqFreeData(scale);
  ASSERT_EQ(PrintAll(), 0);
  // Twice the rows on a page, texts at half size, mapped about the margin.
  EXPECT_GE(Printed().pages.at(0).texts.size(), 2 * fullRows);
  EXPECT_EQ(First().size, Size(50));
  // Only the inset of 19 shrinks with the scale, to 19 / 2 = 9; the margin of 500 stays, which
  // puts the text at 509.
  EXPECT_EQ(First().x, 500 + 19 / 2);
  ExpectStateReleased();
  // 600 percent (set past the command's limit) prints at 100.
  PageSetup().printFlags = (PageSetup().printFlags & ~pageflag::kScaleMask) | 600;
  ASSERT_EQ(PrintAll(), 0);
  EXPECT_EQ(First().size, Size(100));
}

TEST_F(PrintJobTest, AScaleBelowFivePercentStopsTheJobWithNothingPrinted) {
  Rows(3);
  PageSetup().printFlags |= pageflag::kFixedScale | 4;
  std::string text, argument;
  EXPECT_EQ(Print(Request(Out()), &text, &argument), 1);
  EXPECT_EQ(text, "Print To Fit failed");
  EXPECT_EQ(argument, "Scaling factor 4% too small. Should be greater than 5%");
  EXPECT_EQ(hosttest::PrintFinishCount(), 0);
  EXPECT_EQ(Spools(), 0);  // the stopped job's spool is gone
  ExpectStateReleased();
  // Five percent itself still prints, so the two prints here stand on either side of the limit.
  PageSetup().printFlags = (PageSetup().printFlags & ~pageflag::kScaleMask) | 5;
  ASSERT_EQ(PrintAll(), 0);
  EXPECT_EQ(First().size, Size(5));
}

// A far cell makes a print area of more pages than a job holds: it stops before it draws a
// page, with its message, and leaves nothing behind. A job that prints reaches its spool by its
// descriptor alone: the spool has no name a killed process could leave.
TEST_F(PrintJobTest, APrintOfTooManyPagesStopsAtTheBoundAndTheSpoolHasNoName) {
  Type("A1", "first");
  ASSERT_EQ(PrintAll(), 0);
  EXPECT_EQ(std::string(SEhackfilename).rfind("/proc/self/fd/", 0), 0u) << SEhackfilename;
  EXPECT_EQ(Spools(), 0);

  // ZZ is column 26 + 26 * 26 = 702, so the area has 702 * 32767 cells, about 23 million. A page
  // would have to hold some 2300 of them to stay within 10000 pages.
  Type("ZZ32767", "far");
  std::string text, argument;
  EXPECT_EQ(Print(Request(Out()), &text, &argument), 1);
  EXPECT_EQ(text, "Print failed");
  EXPECT_EQ(argument, "The print has more than 10000 pages");
  EXPECT_EQ(hosttest::PrintFinishCount(), 1);  // the first job's alone
  EXPECT_EQ(Spools(), 0);
  ExpectStateReleased();
}

TEST_F(PrintJobTest, FitToPagesPrintsASheetThatFitsAt99Percent) {
  Rows(3);
  PageSetup().printFlags |= pageflag::kFitToPages;
  PageSetup().pagesWide = 1;
  PageSetup().pagesTall = 0;
  ASSERT_EQ(PrintAll(), 0);
  EXPECT_EQ(First().size, Size(99));
  ExpectStateReleased();
}

TEST_F(PrintJobTest, APageRangeRecordsOnlyItsBands) {
  Rows(200);
  ASSERT_EQ(PrintAll(), 0);
  const size_t all = Printed().pages.size();
  // Four pages leave at least one before and one after the range 2 to 3, so a range ignored at
  // either end would show.
  ASSERT_GE(all, 4u);
  // Kept as a string of its own, because the next print replaces the pages that Printed returns.
  const std::string secondFirst = Printed().pages[1].texts.at(0).text;
  ASSERT_EQ(Print(PageRequest(Out(), 2, 3)), 0);
  ASSERT_EQ(Printed().pages.size(), 2u);
  EXPECT_EQ(First().text, secondFirst);
}

TEST_F(PrintJobTest, DoubleSidedEvenPagesStartAtTheRightMargin) {
  Rows(150);
  PageSetup().printFlags |= pageflag::kDoubleSided;
  // Set apart from the left margin of 500, so that the change of side shows in the x of the texts.
  PageSetup().rightMargin = 700;
  ASSERT_EQ(PrintAll(), 0);
  ASSERT_GE(Printed().pages.size(), 3u);
  EXPECT_EQ(First(0).x, 500 + 19);
  // Index 1 is page 2, the first even one; pages 1 and 3 keep the left margin.
  EXPECT_EQ(First(1).x, 700 + 19);
  EXPECT_EQ(First(2).x, 500 + 19);
}

TEST_F(PrintJobTest, CentringPutsThePageInTheMiddleOfTheRoom) {
  Rows(10);
  ASSERT_EQ(PrintAll(), 0);
  const int32_t top = First().y;
  PageSetup().printFlags |= pageflag::kCentreVertically;
  ASSERT_EQ(PrintAll(), 0);
  // The page is ten rows and the inset high; the room 9000 mils.
  const int32_t rowHeight = Printed().pages[0].texts.at(1).y - First().y;
  const int32_t pageHeight = 10 * rowHeight + 19;
  EXPECT_EQ(First().y - top, (9000 - pageHeight) / 2);
}

TEST_F(PrintJobTest, AMissingSecondViewStopsTheJobBeforeTheFinish) {
  Rows(3);
  MoxData views = WqMakeArray(0);
  views = WqAddStrToArray(views, 0, "");
  // The missing name stands second, so a usable first entry must not be enough to let the job
  // reach its finish.
  views = WqAddStrToArray(views, 1, "Nosuch");
  std::string text, argument;
  EXPECT_EQ(Print(Request(Out(), views), &text, &argument), 1);
  EXPECT_EQ(text, "Invalid View");
  EXPECT_EQ(argument, "Viewname Nosuch does not exist");
  EXPECT_EQ(hosttest::PrintFinishCount(), 0);
  EXPECT_EQ(Spools(), 0);
  ExpectStateReleased();
}

TEST_F(PrintJobTest, AMalformedViewListIsRefusedByName) {
  Rows(3);
  MoxData list = WqMakeStrData(-1, "=2Main");
  std::string text, argument;
  EXPECT_EQ(Print(Request(Out(), list), &text, &argument), 4135);
  EXPECT_EQ(text, "Unknow view name");
  EXPECT_EQ(argument, "=2Main");
  EXPECT_EQ(hosttest::PrintFinishCount(), 0);
}

TEST_F(PrintJobTest, ARangePrintsThroughTemporaryViewsThatGoAfterwards) {
  Rows(20);
  ASSERT_EQ(Print(Request(Out(), 0, "A3..A5")), 0);
  ASSERT_EQ(Printed().pages.size(), 1u);
  ASSERT_EQ(Printed().pages[0].texts.size(), 3u);
  EXPECT_EQ(First().text, "r3");
  // No handle and an empty array both mean that the views are gone; the first test also keeps a
  // zero handle from zSizeArray.
  EXPECT_EQ(ctx_->docGlobals->handles[handle::kTempViews] == 0 ||
                zSizeArray(ctx_, static_cast<uint32_t>(
                                     ctx_->docGlobals->handles[handle::kTempViews])) == 0,
            true);
  ExpectStateReleased();
  std::string text;
  EXPECT_EQ(Print(Request(Out(), 0, "not a range"), &text), 20576);
}

TEST_F(PrintJobTest, AViewListPrintsEachViewItNames) {
  Rows(3);
  MoxData list = WqMakeStrData(-1, "=2*A:*");
  ASSERT_EQ(Print(Request(Out(), list)), 0);
  // Three rows fill one page, so two pages mean that two views were printed, the second starting
  // again at r1.
  ASSERT_EQ(Printed().pages.size(), 2u);
  EXPECT_EQ(Printed().pages[1].texts.at(0).text, "r1");
}

TEST_F(PrintJobTest, ASecondArgumentWritesTheFormulaListingInstead) {
  Rows(2);
  MoxData request = Request(Out());
  MoxData path = WqMakeStrData(-1, Path("listing.txt").c_str());
  // Called directly, since Print passes only the request; both arguments are therefore freed here.
  ASSERT_EQ(Call(1063, {request, path}), 0);
  WqFreeData(request);
  WqFreeData(path);
  EXPECT_EQ(hosttest::PrintFinishCount(), 0);
  std::ifstream in(Path("listing.txt"));
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("r2"), std::string::npos) << text.str();
}

TEST_F(PrintJobTest, TheScaleCommandsTakeOnePercentToFiveHundred) {
  MoxData none = 0;
  ASSERT_EQ(Call(1215, {}, &none), 0);
  // With no scale set the command answers 0 and not an array, so there is nothing to free.
  EXPECT_EQ(none, 0u);
  for (int refused : {0, 501}) {
    MoxData a = WqAddIntToArray(WqMakeArray(0), 0, refused);
    // A refused percentage still returns status 0; only the flag shows that nothing was stored.
    ASSERT_EQ(Call(1214, {a}), 0);
    WqFreeData(a);
    EXPECT_EQ(PageSetup().printFlags & pageflag::kFixedScale, 0u) << refused;
  }
  MoxData a = WqAddIntToArray(WqMakeArray(0), 0, 150);
  ASSERT_EQ(Call(1214, {a}), 0);
  WqFreeData(a);
  MoxData scale = 0;
  ASSERT_EQ(Call(1215, {}, &scale), 0);
  EXPECT_EQ(WqIntFromArray(scale, 0), 150);
  WqFreeData(scale);
}

// What the print command hands the print, seen through a double in its place.
struct RecordedJob {
  int calls = 0;
  // The across fields start at -1 because the tests expect 0, which a job that was never called
  // would otherwise match.
  int16_t deviceKind = -1;
  int32_t firstPage = 0, lastPage = 0, firstAcross = -1, lastAcross = -1, viewCount = 0;
  int32_t temporaryViews = 0;
  // The status RecordJob returns, which a test sets to let the print fail.
  int32_t answer = 0;
} gJob;

int RecordJob(SSContext* ctx, SSPrintRequest* r) {
  ++gJob.calls;
  gJob.deviceKind = r->deviceKind;
  gJob.firstPage = r->firstPage;
  gJob.lastPage = r->lastPage;
  gJob.firstAcross = r->firstAcross;
  gJob.lastAcross = r->lastAcross;
  gJob.viewCount = r->viewCount;
  // Counted during the call, since the command removes the temporary views once the job returns.
  const int32_t views = ctx->docGlobals->handles[handle::kTempViews];
  gJob.temporaryViews = views ? zSizeArray(ctx, static_cast<uint32_t>(views)) : 0;
  return gJob.answer;
}

class PrintRecordTest : public PrintJobTest {
 protected:
  void SetUp() override {
    PrintJobTest::SetUp();
    // The record is a global shared by the tests, so each one starts with a fresh one.
    gJob = RecordedJob{};
    ssPrintJobRunner = &RecordJob;
  }
  void TearDown() override {
    // The runner is a global too: left in place, the double would swallow the prints of later
    // tests.
    ssPrintJobRunner = &PrintSS;
    PrintJobTest::TearDown();
  }
  int32_t TemporaryViews() {
    const int32_t views = ctx_->docGlobals->handles[handle::kTempViews];
    return views ? zSizeArray(ctx_, static_cast<uint32_t>(views)) : 0;
  }
};

TEST_F(PrintRecordTest, TheRecordCarriesTheLanguageCodeAndAllPages) {
  Rows(3);
  for (const auto& [language, code] : {std::pair{"PCL5", 3}, {"WinGDI", 4}, {"PostScript", 1}}) {
    MoxData r = Request(Out());
    r = WqAddStrToArray(r, 14, language);
    // An across range of 2 to 3 is given, but Request has set entry 4 to 1, for all pages, so the
    // record is expected to carry 0 for both.
    r = WqAddIntToArray(r, 7, 2);
    r = WqAddIntToArray(r, 8, 3);
    ASSERT_EQ(Print(r), 0) << language;
    EXPECT_EQ(gJob.deviceKind, code) << language;
    EXPECT_EQ(gJob.firstPage, 1);
    EXPECT_EQ(gJob.lastPage, 9999);
    EXPECT_EQ(gJob.firstAcross, 0);
    EXPECT_EQ(gJob.lastAcross, 0);
  }
}

TEST_F(PrintRecordTest, ARangeOverThreeSheetsPrintsThreeTemporaryViewsThatGoEvenWhenThePrintFails) {
  Rows(3);
  // The range runs from sheet A to sheet C, so two more sheets are made; each of the three gets a
  // temporary view.
  mkplate(ctx_, 1);
  mkplate(ctx_, 2);
  ASSERT_EQ(Print(Request(Out(), 0, "A:A1..C:A2")), 0);
  EXPECT_EQ(gJob.viewCount, 3);
  EXPECT_EQ(gJob.temporaryViews, 3);
  EXPECT_EQ(TemporaryViews(), 0);
  // The answer makes the next print fail after its views were made: the command has to pass the
  // status on unchanged and still remove them.
  gJob.answer = kMsgNoSuchPrintView;
  EXPECT_EQ(Print(Request(Out(), 0, "A:A1..C:A2")), kMsgNoSuchPrintView);
  EXPECT_EQ(gJob.temporaryViews, 3);
  EXPECT_EQ(TemporaryViews(), 0);
}

}  // namespace
}  // namespace gridwork::testing
