// Conversion set-up: the landscape page of a fresh import, the directories of
// the building record, coordinates, and the accessors of the record format.
#include "convert/conversion_setup.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>

#include "../filter/import_fixture.h"
#include "graphics/cvt_file_rec.h"
#include "graphics/disposal.h"
#include "graphics/ge_state.h"
#include "records/ppt_info.h"
#include "runtime/font_metrics.h"

namespace slideconv {
namespace {

TEST(ConversionSetup, AFreshImportHasALandscapePage) {
  testing::ImportFixture fx;
  // No file exists at this path, so the values checked below come from the set-up alone.
  pptInfo* info = fx.Begin("/nonexistent");
  const GEprint& p = info->ge->base_print;
  EXPECT_EQ(p.page_width, 11000);
  EXPECT_EQ(p.page_height, 8500);
  EXPECT_EQ(p.print_width, 11000);
  EXPECT_EQ(p.print_height, 8500);
  EXPECT_NE(p.flags & kPrintLandscape, 0u);
  EXPECT_NE(info->ge->templ, nullptr);
  EXPECT_EQ(info->doc->image_depth, 8);
  EXPECT_EQ(info->out->image_depth, 8);
  EXPECT_STREQ(info->doc->system_dir, GW_BINARY_DIR "/install");
  EXPECT_STREQ(DezoMorvexDir, GW_BINARY_DIR "/install");
  EXPECT_STREQ(info->doc->display_name, ":9999");
  EXPECT_STREQ(info->doc->lang_dir, GW_BINARY_DIR "/install/eng");
  EXPECT_EQ(info->out->system_dir, nullptr);  // only the building record gets them
}

// Only the lower-case names count, and temp goes before tmp. The upper-case TMP holds a different
// value, so reading it by mistake would fail the first comparison.
TEST(ConversionSetup, TemporaryDirectoryFromTempThenTmp) {
  ::unsetenv("temp");
  ::unsetenv("TEMP");
  ::setenv("tmp", "/var/tmp-lower", 1);
  ::setenv("TMP", "/upper-is-not-read", 1);
  // The state is built without the fixture, so this test also has to release it.
  GEstate* ge = pptResetGEstate();
  CvtFileRec* rec = pptmlInit(ge);
  pptSetDefaultsOnCVT(ge, rec, nullptr, nullptr);
  EXPECT_STREQ(rec->temp_dir, "/var/tmp-lower");
  rec->temp_dir = nullptr;
  ::setenv("temp", "/var/temp-lower", 1);
  pptSetDefaultsOnCVT(ge, rec, nullptr, nullptr);
  EXPECT_STREQ(rec->temp_dir, "/var/temp-lower");
  EXPECT_EQ(rec->lang_dir, nullptr);  // no system directory, no language directory
  ::unsetenv("temp");
  ::unsetenv("tmp");
  ::unsetenv("TMP");
  // The record's cleanup takes the graphics state as an argument, so it runs before that state is
  // cleared and freed.
  mlCleanupCvt(ge, rec);
  std::free(rec);
  clearGE(ge);
  std::free(ge);
}

// The factor is 1000/576 and the fraction is dropped toward zero: 1727 gives 2998.26 and so 2998,
// -1727 gives -2998, and 1 gives 1.74 and so 1. The extreme inputs would not fit an int once
// scaled, hence the bound of 1 << 28 on either side.
TEST(ConversionSetup, MasterUnitsInThousandthsOfAnInch) {
  const std::pair<int, int> cases[] = {{576, 1000},
                                       {1, 1},
                                       {-1, -1},
                                       {288, 500},
                                       {5760, 10000},
                                       {1727, 2998},
                                       {-1727, -2998},
                                       {0, 0},
                                       // beyond any page: held at the bound
                                       {INT_MAX, 1 << 28},
                                       {INT_MIN, -(1 << 28)}};
  for (const auto& [in, out] : cases) EXPECT_EQ(ppt_convert_coord(nullptr, nullptr, in), out) << in;
  // 95 coordinates are measured from the middle of the slide. On a 10000 by 7500 slide, 0 lands at
  // 5000 across and 3750 down, and 576 units further right is 5000 + 1000 = 6000.
  EXPECT_EQ(ppt_convert_xcoord95(nullptr, nullptr, 0), 5000);
  EXPECT_EQ(ppt_convert_ycoord95(nullptr, nullptr, 0), 3750);
  EXPECT_EQ(ppt_convert_xcoord95(nullptr, nullptr, 576), 6000);
}

TEST(ConversionSetup, Accessors) {
  testing::ImportFixture fx;
  // The slide count is set before Begin, and ppt_get_numslides then reports it with no
  // presentation read.
  fx.SetNumSlides(12);
  pptInfo* info = fx.Begin("/nonexistent");
  int slides = 0;
  ppt_get_numslides(&slides);
  EXPECT_EQ(slides, 12);
  EXPECT_EQ(getVersion(), 97);
  EXPECT_EQ(isVersion7(), 0);
  // The accessor follows the version field at once, so changing it in mid-test is enough.
  info->version = kVersion95;
  EXPECT_EQ(isVersion7(), 1);
  int item = 5;
  info->pictures.add(&item);
  EXPECT_EQ(getNumberOfElements(&info->pictures), 1);
  EXPECT_EQ(getItemFromList(&info->pictures, 0), &item);
  // The list holds the address of a local variable, so it is emptied before that variable goes
  // away.
  info->pictures.clear();
  info->ge->current_page = 3;
  EXPECT_EQ(get_current_page_index(info->ge), 3);
}

}  // namespace
}  // namespace slideconv
