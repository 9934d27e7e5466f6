// The LibreOffice deck of placeholder titles, bodies and texts in shapes (placed.ppt,
// make_rendered_decks.py) converted and read back: every slide text lies inside its shape, where
// its paragraph's alignment and its shape's anchor put it, the bulleted body line under line.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "graphics/cvt_file_rec.h"
#include "graphics/disposal.h"
#include "graphics/ge_state.h"
#include "graphics/pages.h"
#include "graphics/text/text_box_layout.h"
#include "import_fixture.h"
#include "runtime/font_cache.h"
#include "runtime/font_metrics.h"
#include "textformat/gr_text.h"

namespace slideconv {
namespace {

using testing::ImportFixture;
using testing::kFixtures;

enum class Across { Left, Centre, Right };
enum class Down { Top, Middle, Bottom };

struct Placed {
  int page;
  const char* text;  // the shape's first run
  Across across;
  Down down;
};

class PlacedDeck : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    char name[] = "/tmp/slideconv-placed-XXXXXX";
    ASSERT_NE(::mkdtemp(name), nullptr);
    dir_ = name;
    ImportFixture fx;
    ASSERT_EQ(fx.Import(kFixtures + "/placed.ppt", dir_ + "/placed.gr"), 0);
  }
  static void TearDownTestSuite() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  void SetUp() override {
    ge = static_cast<GEstate*>(std::calloc(1, sizeof(GEstate)));
    rec = static_cast<CvtFileRec*>(std::calloc(1, sizeof(CvtFileRec)));
    ResetGEstate(ge);
    mlInit(ge, rec);
    std::snprintf(rec->path_buf, sizeof rec->path_buf, "%s", (dir_ + "/placed.gr").c_str());
    ASSERT_EQ(grRead(ge, rec, nullptr, 0), 0);
    ASSERT_EQ(ge->page_count, 3);
    // The texts are measured by the font map's metrics.
    static char install[] = GW_BINARY_DIR "/install";
    saved_ = DezoMorvexDir;
    DezoMorvexDir = install;
    int started = 0;
    ASSERT_EQ(wqtInitFonts(&started), 1);
  }
  void TearDown() override {
    DezoMorvexDir = saved_;
    clearGE(ge);
    mlCleanupCvt(ge, rec);
    std::free(rec);
    std::free(ge);
  }

  static std::string FirstRun(const Thing* box) {
    const GEtextbox* tb = textboxData(box);
    const GEtext* run = tb && tb->string_count > 0 ? textData(tb->strings[0]) : nullptr;
    std::string s;
    for (int i = 0; run && i < run->length && run->chars[i] != '\n'; ++i)
      s.push_back(static_cast<char>(run->chars[i]));
    return s;
  }
  // The shape of the page whose child text box begins with the text, and that box laid out as
  // the file places it (the file keeps its point, not its extent).
  std::pair<const Thing*, const Thing*> ShapeWith(int page, const std::string& text) {
    const GEgroup* g = groupData(&ge->pages[page].root);
    for (int i = 0; g && i < g->count; ++i) {
      const Thing* t = g->members[i];
      Thing* child = rectData(t)      ? rectData(t)->child
                     : ellipseData(t) ? ellipseData(t)->child
                                      : nullptr;
      if (child && FirstRun(child) == text) {
        layoutTextBoxOnce(ge, child);
        return {t, child};
      }
    }
    return {nullptr, nullptr};
  }

  GEstate* ge = nullptr;
  CvtFileRec* rec = nullptr;
  char* saved_ = nullptr;
  static std::string dir_;
};

std::string PlacedDeck::dir_;

TEST_F(PlacedDeck, EveryTextLiesInsideItsShapeAsItsAlignmentSays) {
  const Placed texts[] = {
      {0, "Centred title", Across::Centre, Down::Middle},
      {0, "The subtitle", Across::Centre, Down::Middle},
      {1, "Right title", Across::Right, Down::Middle},
      {1, "First point", Across::Left, Down::Top},
      {2, "Shapes with text", Across::Left, Down::Middle},
      {2, "In a rounded box", Across::Centre, Down::Middle},
      {2, "Free text", Across::Left, Down::Top},
      {2, "To the right", Across::Right, Down::Bottom},
      {2, "In an ellipse", Across::Centre, Down::Middle},
  };
  // Mils the ink may stand off the alignment's edge or centre: the box's margin and the first
  // and last glyphs' side bearings.
  constexpr int kSlack = 320;
  for (const Placed& p : texts) {
    SCOPED_TRACE(p.text);
    const auto [shape, box] = ShapeWith(p.page, p.text);
    ASSERT_NE(shape, nullptr);
    const GEbox& s = shape->bounds;
    const GEbox& b = box->bounds;
    EXPECT_GE(b.x1, s.x1);
    EXPECT_LE(b.x2, s.x2);
    EXPECT_GE(b.y1, s.y1);
    EXPECT_LE(b.y2, s.y2);
    switch (p.across) {
      case Across::Left:
        EXPECT_LT(b.x1 - s.x1, kSlack);
        break;
      case Across::Centre:
        EXPECT_NEAR((b.x1 + b.x2) / 2, (s.x1 + s.x2) / 2, 40);
        break;
      case Across::Right:
        EXPECT_LT(s.x2 - b.x2, kSlack);
        break;
    }
    switch (p.down) {
      case Down::Top:
        EXPECT_LT(b.y1 - s.y1, kSlack);
        break;
      case Down::Middle:
        EXPECT_NEAR((b.y1 + b.y2) / 2, (s.y1 + s.y2) / 2, 120);
        break;
      case Down::Bottom:
        EXPECT_LT(s.y2 - b.y2, kSlack);
        break;
    }
  }
}

TEST_F(PlacedDeck, ABulletedBodyRunsLineUnderLine) {
  const auto [shape, box] = ShapeWith(1, "First point");
  ASSERT_NE(box, nullptr);
  // Four paragraphs, each a line of its own: the ink spans more than three line spaces.
  const GEtextbox* tb = textboxData(box);
  int breaks = 0;
  for (int i = 0; i < tb->string_count; ++i) {
    const GEtext* run = textData(tb->strings[i]);
    for (int k = 0; run && k < run->length; ++k) breaks += run->chars[k] == '\n';
  }
  EXPECT_EQ(breaks, 3);
  EXPECT_GT(box->bounds.y2 - box->bounds.y1, 3 * box->attrs.lineSpace);
}

}  // namespace
}  // namespace slideconv
