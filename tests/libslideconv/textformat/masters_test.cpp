// The presentation template's master sections and the build information of pages and
// placeholders.
#include "graphics/cvt_streams.h"
#include "text_fixture.h"
#include "textformat/keywords.h"
#include "textformat/section_hooks.h"

namespace slideconv::testing {
namespace {

// The lines of `text` that start one of the master sections.
std::vector<std::string> masterLines(const std::string& text) {
  // The names come back in the order of this list, not in that of the text. The newlines on both
  // sides keep the "END SLIDE_MASTER" lines from matching.
  std::vector<std::string> out;
  for (const char* name :
       {"SLIDE_MASTER", "TITLE_MASTER", "HANDOUT_MASTER", "OUTLINE_MASTER", "NOTES_MASTER"})
    if (text.find("\n" + std::string(name) + "\n") != std::string::npos) out.push_back(name);
  return out;
}

TEST(GraphicsTextMasters, SectionsOfATemplate) {
  TextDoc doc;
  // A document without a template writes no master section at all.
  EXPECT_TRUE(masterLines(doc.write()).empty());
  cvtCreateTemplate(doc.ge, doc.rec);
  doc.page();
  GEtemplate* t = doc.ge->templ;
  // Areas are stored in absolute units and written relative to the drawing origin, here (60250,
  // 58500): 61250 - 60250 = 1000, 59500 - 58500 = 1000, 65000 - 60250 = 4750 and 61000 - 58500 =
  // 2500.
  t->title_area = GEbox{61250, 59500, 65000, 61000};
  t->body_attrs[3].bold = 1;
  std::string text = doc.write();
  // TITLE_MASTER is not in the list because the template has no extra page.
  EXPECT_EQ(masterLines(text), (std::vector<std::string>{"SLIDE_MASTER", "HANDOUT_MASTER",
                                                         "OUTLINE_MASTER", "NOTES_MASTER"}));
  EXPECT_NE(text.find("SLIDE_MASTER\n S_EXT1 <1000 1000 4750 2500>\n"), std::string::npos) << text;
  // A block equal to the writer's memory is its two lines; the notes blocks start in column 0.
  EXPECT_NE(text.find(" T_ATTR1\n END T_ATTR1\n"), std::string::npos) << text;
  EXPECT_NE(text.find(" S_ATTR3\n  BOLD ON\n END S_ATTR3\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\nN_ATTR3\nEND N_ATTR3\n"), std::string::npos) << text;
  ASSERT_EQ(doc.read(text), 0) << doc.errors;
  ASSERT_NE(doc.ge->templ, nullptr);
  t = doc.ge->templ;
  EXPECT_EQ(t->title_area.x1, 61250);
  EXPECT_EQ(t->title_area.y1, 59500);
  EXPECT_EQ(t->title_area.x2, 65000);
  EXPECT_EQ(t->title_area.y2, 61000);
  EXPECT_EQ(t->body_attrs[3].bold, 1);
  // Bold was set in block 3 alone. Since blocks are written as changes, the reader must not let it
  // run on into block 4.
  EXPECT_EQ(t->body_attrs[4].bold, 0);
  EXPECT_EQ(t->extra_page, nullptr);
  EXPECT_EQ(doc.write(), text);
}

TEST(GraphicsTextMasters, TitleMasterAndMasterObjects) {
  TextDoc doc;
  cvtCreateTemplate(doc.ge, doc.rec);
  doc.page();
  GEtemplate* t = doc.ge->templ;
  // The extra page is what brings the TITLE_MASTER section into the text. It is initialised like
  // any other page before its areas are set.
  t->extra_page = model::zeroedArray<GEpage>(doc.ge, 1);
  cvtInitPage(doc.ge, doc.rec, t->extra_page, &doc.ge->def_attrs, 0);
  t->extra_title_area = GEbox{60250, 58500, 60300, 58600};
  t->extra_body_area = GEbox{60250, 58700, 60300, 58800};
  // The zeroed attributes are replaced by the defaults, so the blocks hold valid values.
  for (GEattrs& a : t->extra_title_attrs) a = doc.ge->def_attrs;
  tAddToGroup(doc.ge, &t->master.root, doc.boxed(ThingKind::RECTANGLE, 5, 5, 20, 20), -1);
  calcExtents(doc.ge, &t->master.root);
  // Two units hold one character and the terminating zero, which the length does not count.
  t->notes_master.text = model::zeroedArray<TXStr>(doc.ge, 2);
  t->notes_master.text[0] = 'n';
  t->notes_master.text_length = 1;
  const std::string text = doc.write();
  EXPECT_NE(text.find("TITLE_MASTER\n S_EXT1 <0 0 50 100>\n"), std::string::npos) << text;
  EXPECT_NE(text.find(" END SLIDE_INFO\n .GRP\n  .RECT AT (5,5)\n"), std::string::npos) << text;
  ASSERT_EQ(doc.read(text), 0) << doc.errors;
  t = doc.ge->templ;
  ASSERT_NE(t->extra_page, nullptr);
  EXPECT_EQ(t->extra_title_area.x2, 60300);
  ASSERT_NE(groupData(&t->master.root), nullptr);
  EXPECT_EQ(groupData(&t->master.root)->count, 1);
  // Slide information in a master section reaches its page.
  EXPECT_EQ(t->notes_master.text_length, 1);
  EXPECT_EQ(doc.write(), text);
}

TEST(GraphicsTextMasters, BuildInformationLine) {
  TextDoc doc;
  GEbuildinfo b = doc.ge->default_slide;
  // Writes one line by itself. The writer's state is torn down and set up again each time, so no
  // line depends on the one before. Output goes to memory and is copied out by length; then the
  // buffer is released and the pointers are cleared, so that the next cleanup does not meet freed
  // memory.
  const auto line = [&](const GEbuildinfo& info, int owner) {
    mlCleanupCvt(doc.ge, doc.rec);
    mlInit(doc.ge, doc.rec);
    cvtInitOutputStream(doc.ge, doc.rec, 1);
    if (mlNeedBuildInfo(doc.ge, doc.rec, &info, owner))
      mlOutBuildInfo(doc.ge, doc.rec, &info, owner);
    const std::string out(doc.rec->mem_out_start, doc.rec->mem_out_pos);
    model::release(doc.ge, doc.rec->mem_out_start);
    doc.rec->mem_out_pos = doc.rec->mem_out_end = nullptr;
    return out;
  };
  grInitTokens();
  // Unchanged information is written only for owner 1, whose line starts with 1; owner 0 gets none
  // until a value differs.
  EXPECT_EQ(line(b, 0), "");
  EXPECT_EQ(line(b, 1), "BUILD_INFO <1 0 0 0 0 -1 0 0 0 1 0 0 0 50>\n");
  b.w[6] = 3;  // the build order counts
  EXPECT_EQ(line(b, 0), "BUILD_INFO <0 0 0 0 0 -1 0 0 3 1 0 0 0 50>\n");
  // A word can hold several fields. In 0x5, binary 101, bit 0 is the switch in the second number
  // and 5 >> 1 = 2 is the seventh. In 0x6 bit 0 is clear and 6 >> 1 = 3 is the twelfth.
  b.w[0] = 0x5;  // switch and two-bit value
  b.w[8] = 0x6;
  EXPECT_EQ(line(b, 0), "BUILD_INFO <0 1 0 0 0 -1 2 0 3 1 0 3 0 50>\n");
}

TEST(GraphicsTextMasters, PagesKeepTheirBuildInformation) {
  TextDoc doc;
  const int p = doc.page();
  GEpage& page = doc.ge->pages[p];
  // w[1] comes out as the third number of the line and w[6] as the ninth, so the words are not
  // written in their own order.
  page.build_info.w[1] = 12;
  page.build_info.w[6] = 2;
  page.flags |= 0x20;
  const std::string text = doc.write();
  EXPECT_NE(text.find("SLIDE_INFO\nBUILD_INFO <1 0 12 0 0 -1 0 0 2 1 0 0 0 50>\nEND SLIDE_INFO\n"),
            std::string::npos)
      << text;
  ASSERT_EQ(doc.read(text), 0) << doc.errors;
  EXPECT_EQ(doc.ge->pages[0].build_info.w[1], 12);
  EXPECT_EQ(doc.ge->pages[0].build_info.w[6], 2);
  EXPECT_TRUE(doc.ge->pages[0].flags & 0x20);
  EXPECT_EQ(doc.write(), text);
}

}  // namespace
}  // namespace slideconv::testing
