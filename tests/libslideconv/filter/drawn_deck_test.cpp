// A LibreOffice deck converted whole and read back, checked against what LibreOffice drew: the
// freeform polygon and polyline keep all their points, every notes text lies inside its notes
// placeholder, and the embedded chart's preview picture lies inside the chart's anchor.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "graphics/cvt_file_rec.h"
#include "graphics/disposal.h"
#include "graphics/ge_state.h"
#include "graphics/pages.h"
#include "import_fixture.h"
#include "textformat/gr_text.h"

namespace slideconv {
namespace {

using testing::ImportFixture;
using testing::kFixtures;

// drawn3.ppt (make_drawn_decks.py) converted into a scratch folder and read back.
class DrawnDeck : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    char name[] = "/tmp/slideconv-drawn-XXXXXX";
    ASSERT_NE(::mkdtemp(name), nullptr);
    dir_ = name;
    ImportFixture fx;
    ASSERT_EQ(fx.Import(kFixtures + "/drawn3.ppt", dir_ + "/drawn3.gr"), 0);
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
    std::snprintf(rec->path_buf, sizeof rec->path_buf, "%s", (dir_ + "/drawn3.gr").c_str());
    ASSERT_EQ(grRead(ge, rec, nullptr, 0), 0);
    ASSERT_EQ(ge->page_count, 3);
  }
  void TearDown() override {
    clearGE(ge);
    mlCleanupCvt(ge, rec);
    std::free(rec);
    std::free(ge);
  }

  // The members of a slide, or of its notes page.
  std::vector<Thing*> members(int page, bool notes = false) {
    const GEpage& p = ge->pages[page];
    const GEgroup* g = groupData(notes ? p.notes : const_cast<Thing*>(&p.root));
    std::vector<Thing*> out;
    for (int i = 0; g && i < g->count; ++i) out.push_back(g->members[i]);
    return out;
  }
  // Mils of a position of the deck's source, in centimetres from the slide's corner.
  int x(double cm) const { return ge->origin_x + static_cast<int>(cm / 2.54 * 1000 + 0.5); }
  int y(double cm) const { return ge->origin_y + static_cast<int>(cm / 2.54 * 1000 + 0.5); }

  GEstate* ge = nullptr;
  CvtFileRec* rec = nullptr;
  static std::string dir_;
};

std::string DrawnDeck::dir_;

TEST_F(DrawnDeck, FreeformsKeepEveryPoint) {
  std::vector<const Thing*> polys;
  for (const Thing* t : members(0))
    if (t->kind == ThingKind::POLYLINE && t->paths && t->path_count == 1) polys.push_back(t);
  ASSERT_EQ(polys.size(), 2u);
  // The polygon's 5 points closed by its first; the polyline's 5 open, 8 cm wide.
  const Thing* polygon = polys[0];
  const Thing* polyline = polys[1];
  EXPECT_EQ(polygon->paths[0].point_count, 6);
  EXPECT_EQ(polyline->paths[0].point_count, 5);
  EXPECT_NEAR(polygon->bounds.x2 - polygon->bounds.x1, x(6) - x(0), 2);
  EXPECT_NEAR(polyline->bounds.x2 - polyline->bounds.x1, x(8) - x(0), 2);
  EXPECT_NEAR(polyline->bounds.y2 - polyline->bounds.y1, y(3) - y(0), 2);
  EXPECT_NEAR(polyline->bounds.x1, x(11), 2);
}

TEST_F(DrawnDeck, NotesTextLiesInsideItsPlaceholder) {
  for (int page = 0; page < 3; ++page) {
    SCOPED_TRACE(page);
    const GEplaceholder* body = nullptr;
    for (const Thing* t : members(page, true))
      if (const GEplaceholder* ph = placeholderData(t); ph && ph->obj_type == 6 && ph->content)
        body = ph;
    ASSERT_NE(body, nullptr);
    const Thing* text = body->content;
    ASSERT_EQ(text->kind, ThingKind::TEXTBOX);
    const GEbox& r = body->rect;
    const GEbox& b = text->bounds;
    EXPECT_GE(b.x1, r.x1);
    EXPECT_LE(b.x2, r.x2);
    EXPECT_LE(b.y2, r.y2);
    // The first baseline lies one line space (the notes block's, 167 mils) below the top; the
    // 18-point sans face's ascent reaches a little above that space.
    const GEtextbox* tb = textboxData(text);
    ASSERT_EQ(tb->outline.point_count, 7);
    EXPECT_NEAR(tb->outline.points[0].y, r.y1 + 167, 1);  // the outline's baseline point
    EXPECT_GE(b.y1, r.y1 - 30);
  }
}

TEST_F(DrawnDeck, AChartPreviewLiesInsideItsAnchor) {
  // The chart: 14 cm x 9 cm at 3 cm, 4 cm; its preview is a group of the EMF's shapes.
  const Thing* preview = nullptr;
  for (const Thing* t : members(1))
    if (t->kind == ThingKind::GROUP) preview = t;
  ASSERT_NE(preview, nullptr);
  const GEbox& b = preview->bounds;
  EXPECT_NEAR(b.x1, x(3), 3);
  EXPECT_NEAR(b.y1, y(4), 3);
  EXPECT_NEAR(b.x2, x(17), 3);
  EXPECT_NEAR(b.y2, y(13), 3);
}

}  // namespace
}  // namespace slideconv
