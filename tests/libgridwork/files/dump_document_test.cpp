// A hand-made document holding every record kind of the native file, opened
// by a sheet task: the state its lines describe, and saves through the save
// command that write it back as it was (the header's version aside), the
// same at every save.
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "../model/sheet_task_fixture.h"
#include "dump_fixture.h"
#include "formula/names/named_ranges.h"
#include "model/attr_accessors.h"
#include "model/view_record.h"
#include "model/window_record.h"
#include "model/zarray.h"
#include "objects/chart_record.h"
#include "objects/chart_series.h"
#include "objects/object_lists.h"
#include "objects/sheet_object.h"
#include "runtime/font_cache.h"
#include "runtime/font_metrics.h"
#include "state/macro_state.h"
#include "views/named_views.h"

namespace gridwork::testing {
namespace {

class EveryRecordTest : public SheetTaskTest {
 protected:
  void SetUp() override {
    // Without a display: a window the host made would have its own size.
    ::unsetenv("DISPLAY");
    // The objects' places follow their corners, which the build's font
    // metrics measure: the fonts start from its install folder here, since
    // an earlier test of the process may have started them from another.
    static std::string install = std::string(GW_BINARY_DIR) + "/install";
    savedDir_ = DezoMorvexDir;
    DezoMorvexDir = install.data();
    FreeFontCache();
    int started = 0;
    wqtInitFonts(&started);
    SheetTaskTest::SetUp();
    // The writer leaves out the document's own path when it holds a blank;
    // the copy lives elsewhere than the hand-made file, so its path would
    // be the one line the saves could not share with it.
    folder_ = PathOf("with blank");
    std::filesystem::create_directories(folder_);
  }
  static std::string Original() {
    return Read(std::string(GW_SOURCE_DIR) + "/tests/libgridwork/files/fixtures/every_record.ms");
  }
  void TearDown() override {
    SheetTaskTest::TearDown();
    DezoMorvexDir = savedDir_;
  }
  std::string folder_;
  char* savedDir_ = nullptr;
};

// The hand-made file as a save writes it back: with the current version
// in its header, and without its empty cell A2, which only the chart's
// legend points at (a place, not a cell, once saved).
std::string AsSaved(const std::string& original) {
  std::string out;
  for (const std::string& l : DumpTest::Lines(original)) {
    if (l == "(DN||) A!A2: ") continue;
    out += (l.rfind("*BEGIN SPREADSHEETS VERSION=440/", 0) == 0
                ? "*BEGIN SPREADSHEETS VERSION=441/430 ENCODING=7BIT"
                : l) +
           "\n";
  }
  return out;
}

TEST_F(EveryRecordTest, HoldsWhatItsLinesSayAndSavesBackAsItWas) {
  const std::string original = Original();
  ASSERT_NE(original.find("CUSTOM STYLES"), std::string::npos);
  const std::string path = folder_ + "/every record.ms";
  { std::ofstream(path, std::ios::binary) << original; }
  Run run = Start({"-f", path});
  ASSERT_TRUE(run.ready);
  InTask(run, [](SSContext* ctx) {
    const SSDocGlobals* g = ctx->docGlobals;
    EXPECT_STREQ(g->colorTable.entries[1].name, "Dark Sea Green");
    EXPECT_EQ(g->customStyles.count, 1);
    EXPECT_EQ(g->calcMode, 2);
    EXPECT_EQ(g->interval, 60000);
    EXPECT_EQ(g->iterationCount, 3);
    EXPECT_NE(g->options & docopt::kNoAutoLinkUpdate, 0u);
    EXPECT_EQ(g->sheetCount, 2);
    EXPECT_STREQ(g->sheets[1].name, "Rates");
    EXPECT_NE(g->sheets[1].flags & kPlateLocked, 0u);
    EXPECT_EQ(ctx->winInfoCount, 2);
    EXPECT_EQ(ctx->curWin->currentCell.row, 2);
    const auto views = static_cast<uint32_t>(g->handles[handle::kViews]);
    const auto* v = static_cast<SSView*>(ObjPtr(
        ctx, static_cast<uint32_t>(zReadArray(ctx, views, nullptr, GetView(ctx, "", 0), nullptr))));
    EXPECT_EQ(v->colWidths[16], 13);
    EXPECT_EQ(v->titleRowCount, 2);
    EXPECT_EQ(v->rowSpanCount, 2);
    EXPECT_EQ(zSizeArray(ctx, static_cast<uint32_t>(v->pageBreaks)), 2);
    EXPECT_EQ(zSizeArray(ctx, static_cast<uint32_t>(g->handles[handle::kDataExtracts])), 1);
    EXPECT_EQ(g->extLinkCount, 1);
    EXPECT_EQ(IsISR(ctx, GetNameID(ctx, "Prices")), 1);
    EXPECT_STREQ(g->callbackMacros[callback::kSelect], "on_select$");
    EXPECT_EQ(ssGetNumObjs(ctx, 0), 4);
    const SSObject* inner = GetNamedObj(ctx, "Inner");
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(ObjData(const_cast<SSObject*>(inner))), 22),
              "*BEGIN SPREADSHEETS VE");
    EXPECT_EQ(GetNamedObj(ctx, "Picture")->dataLength, 40) << "the hexadecimal document's bytes";
    const SSChart* chart = ChartRec(ctx, SSGetChartId(ctx, "Sales"));
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->groupCount, 3);
    EXPECT_EQ(g->pageSetup.pagesTall, 2);
    EXPECT_STREQ(g->hdrsFtrs.pages[hdrftr::kFirst].headerLines[0].parts[1].text, "Costs for #d");
  });
  ASSERT_EQ(SaveByCommand(run), 0);
  const std::string first = Read(path);
  EXPECT_EQ(first, AsSaved(original));
  ShutDown(run);

  Run again = Start({"-f", path});
  ASSERT_TRUE(again.ready);
  ASSERT_EQ(SaveByCommand(again), 0);
  EXPECT_EQ(Read(path), first) << "a second save writes the same bytes";
}

}  // namespace
}  // namespace gridwork::testing
