// The document-wide tables of the native file: the colour map with names of
// several words, the typeface table, custom styles (saved and read back),
// and the real-time values with their options and feed marks.
#include "dump_fixture.h"
#include "files/dump_sections.h"
#include "formula/rt_items.h"
#include "model/cell_kinds.h"
#include "model/formats/colour_table.h"

namespace gridwork::testing {
namespace {

// Tables of the document are read from their sections, checked entry by entry and compared with
// the sections a save writes. The colour, typeface and style tests work on tables in the globals;
// the real-time tests put cells on a sheet of their own, where options decide whether these are
// saved at all. A section's lines belong to it up to its end line, even those it cannot use, so a
// full table or a bad line does not spill into the cells.
TEST_F(DumpTest, ColourMapKeepsNamesOfSeveralWordsAndReplacesTheTable) {
  // The default colours are there first, so a count of 2 after the load shows that they were
  // replaced and not added to.
  SSSetDefaultColors(ctx(), &g()->colorTable);
  // The last six numbers of a line are its fields and all before them is the name, so "Dark Sea
  // Green" keeps its blanks. Blanks and a tab both separate, and "short line", without numbers,
  // makes no entry.
  ASSERT_EQ(Load(Doc("COLORMAP\n"
                     "Dark Sea Green 7 10 20 30 40 1 \n"
                     "Red\t12 0 255 255 0 0\n"
                     "short line\n"
                     "END COLORMAP\n")),
            0);
  const SSColorTable& t = g()->colorTable;
  ASSERT_EQ(t.count, 2) << "the file's map replaces the document's";
  EXPECT_STREQ(t.entries[0].name, "Dark Sea Green");
  EXPECT_EQ(t.entries[0].value, 7u);
  EXPECT_EQ(t.entries[0].c, 10);
  EXPECT_EQ(t.entries[0].k, 40);
  EXPECT_EQ(t.entries[0].flag, 1u);
  EXPECT_STREQ(t.entries[1].name, "Red");
  const std::string saved = Save();
  // The save separates with single blanks and ends each entry with one, so the tab of the second
  // line is gone.
  EXPECT_NE(saved.find("COLORMAP\nDark Sea Green 7 10 20 30 40 1 \nRed 12 0 255 255 0 0 \n"
                       "END COLORMAP\n"),
            std::string::npos);
}

TEST_F(DumpTest, ColourMapKeeps254EntriesAndTypefacesStopAt256) {
  std::string body = "COLORMAP\n";
  // Six colours and two typefaces more than the tables hold; the cell line after them shows that
  // reading goes on.
  for (int i = 0; i < 260; ++i) body += "c" + std::to_string(i) + " 0 0 0 0 0 0\n";
  body += "END COLORMAP\nTYPEFACE TABLE\n";
  for (int i = 0; i < 258; ++i) body += "Face" + std::to_string(i) + "\n";
  body += "END TYPEFACE TABLE\n(DN||) A!A1: 1\n";
  ASSERT_EQ(Load(Doc(body)), 0);
  EXPECT_EQ(g()->colorTable.count, 254);
  EXPECT_EQ(g()->faceTable.count, 256);
  EXPECT_STREQ(g()->faceTable.names[255], "Face255");
  EXPECT_NE(At(0, 0), 0u) << "the lines after the full table are read past, not as cells";
}

TEST_F(DumpTest, CustomStylesSurviveASaveAndReopenInTheirOrder) {
  EXPECT_EQ(Save().find("CUSTOM STYLES"), std::string::npos) << "no styles, no section";
  ASSERT_EQ(Load(Doc("CUSTOM STYLES\n#,##0.00 \"kr\"\nyyyy-mm-dd\nEND CUSTOM STYLES\n")), 0);
  ASSERT_EQ(g()->customStyles.count, 2);
  EXPECT_STREQ(g()->customStyles.entries[0].name, "#,##0.00 \"kr\"");
  EXPECT_EQ(g()->customStyles.entries[1].definition, nullptr);
  // One a macro set: a text of two lines cannot be a line of the section.
  ssAddCustomStyle(ctx(), "0.0%");
  // The style is accepted in memory, but a line break inside it would split it into two styles on
  // the next load, so the save leaves it out.
  ssAddCustomStyle(ctx(), "two\nlines");
  const std::string saved = Save();
  EXPECT_NE(saved.find("Attr Table End\nCUSTOM STYLES\n#,##0.00 \"kr\"\nyyyy-mm-dd\n0.0%\n"
                       "END CUSTOM STYLES\n"),
            std::string::npos)
      << saved;
  // A fresh context has none of the styles, so what is found after the load came from the file.
  // The text in saved is a copy of its own and outlives the old context.
  ssFreeSSXObj(ctx_);
  ctx_ = initSS(task_);
  SetUpContext();
  ASSERT_EQ(Load(saved), 0);
  // Three of the four styles come back, in their order; the one of two lines is missing.
  ASSERT_EQ(g()->customStyles.count, 3);
  EXPECT_STREQ(g()->customStyles.entries[2].name, "0.0%");
}

class RtValuesTest : public DumpTest {
 protected:
  // Column and row are given in that order, but the coordinate takes the row first. A text is
  // stored as the id of a shared string; without one the id is 0.
  uint32_t Put(int column, int row, int kind, double value, const char* text = nullptr) {
    SSCoord a{row, static_cast<int16_t>(column), kRtPlate};
    return PutCell(ctx_, kPutNoCheck, &a, kind, value,
                   text ? static_cast<int32_t>(mkshared(ctx_, text)) : 0, 0, 0);
  }
  // 13 is the length of "RT VALUES END", so the final line break is left off. A text without the
  // section gives an empty string, which is how its absence is checked.
  static std::string Section(const std::string& text) {
    const size_t b = text.find("RT VALUES START");
    if (b == std::string::npos) return {};
    return text.substr(b, text.find("RT VALUES END") + 13 - b);
  }
};

TEST_F(RtValuesTest, NothingIsWrittenWithTheThreeOptionsOff) {
  Put(0, 0, 200, 0.0);
  Put(1, 0, 201, 0.0, "tib*IBM");
  EXPECT_EQ(Section(Save()), "");
}

TEST_F(RtValuesTest, FeedsAreWrittenFromRowOneAndAnOdKeyMarksItsRow) {
  // One option is enough for the section to be written.
  g()->options |= docopt::kRtNoAutoSubscribe;
  Put(0, 3, 200, 0.0);
  Put(1, 3, 201, 0.0, "od*quote");
  Put(2, 3, 200, 12.5);
  Put(3, 3, 205, 0.0);
  Put(0, 4, 200, -1.0);  // a free row: not counted, not written
  Put(1, 4, 201, 0.0, "free");
  Put(0, 6, 200, 0.0);
  Put(1, 6, 201, 0.0, "say \"x\"");
  Put(2, 6, 206, 0.0);
  // Rows are renumbered without gaps from index 1: index 3 is written as row 2 and index 6 as row
  // 3, with the free row 4 and the empty row 5 passed over. Kinds 205 and 206 become NA and ERROR,
  // and quotes inside a text get a backslash.
  EXPECT_EQ(Section(Save()),
            "RT VALUES START\nRtSheetStart:0\n"
            "IX!A2: 0\nIX!B2: \"od*quote\"\nIX!C2: 12.5\nIX!D2: NA\n"
            "IX!A3: 0\nIX!B3: \"say \\\"x\\\"\"\nIX!C3: ERROR\n"
            "RtSheetEnd:0\nRT VALUES END");
  ASSERT_EQ(Load(Doc("No Auto Start OD: 1\n" + Section(Save()) + "\n")), 0);
  EXPECT_TRUE(TestFlag(ctx(), ctxflag::kRtValuesLoaded));
  EXPECT_TRUE(TestFlag(ctx(), ctxflag::kRtStartPending))
      << "the values clear it, then the on-demand option sets it again";
  // Column 0, row index 1, is the cell written as IX!A2. The mark is set on this state cell, not
  // on the key in the column beside it.
  const uint32_t state = GetCell(ctx(), 0, 1, kRtPlate);
  ASSERT_NE(state, 0u);
  EXPECT_NE(Cell(state)->flags & kRtOnceOnly, 0u) << "the od mark";
  EXPECT_EQ(Cell(GetCell(ctx(), 2, 1, kRtPlate))->value, 12.5);
  EXPECT_EQ(Cell(GetCell(ctx(), 3, 1, kRtPlate))->kind, 205);
  EXPECT_EQ(SharedText(ctx(), static_cast<uint32_t>(Cell(GetCell(ctx(), 1, 2, kRtPlate))->objId)),
            std::string("say \"x\""));
  // The call returns the row index the key already has, 1, so the load had entered it.
  EXPECT_EQ(mksharedRtName(ctx(), "od", "quote"), 1) << "the key is registered for its row";
}

TEST_F(RtValuesTest, OnlyTheRealTimePlateIsRead) {
  // The start line with 2 leads away from the real-time plate, so A5 is dropped; after the end
  // line with 0, A6 is read into it. The line without a coordinate is passed over and does not
  // fail the load.
  ASSERT_EQ(Load(Doc("RT VALUES START\nRtSheetStart:2\nIX!A5: 7\nRtSheetEnd:0\n"
                     "IX!A6: 8\nno coordinate: 1\nRT VALUES END\n")),
            0);
  EXPECT_EQ(GetCell(ctx(), 0, 4, 259), 0u) << "sheet 259 is not written from a file";
  EXPECT_EQ(GetCell(ctx(), 0, 4, kRtPlate), 0u);
  EXPECT_EQ(Cell(GetCell(ctx(), 0, 5, kRtPlate))->value, 8.0);
}

TEST_F(RtValuesTest, StartPendingFollowsTheLoadOptions) {
  ASSERT_EQ(Load(Doc("No Auto Start OD: 1\n")), 0);
  EXPECT_TRUE(TestFlag(ctx(), ctxflag::kRtStartPending));
  // Cleared by hand before the next load, so that a flag found set afterwards was set by that
  // load.
  SetFlag(ctx(), ctxflag::kRtStartPending, false);
  g()->options |= docopt::kRtNoAutoSubscribe;
  ASSERT_EQ(Load(Doc("Calculation Style N\n")), 0);
  EXPECT_EQ(g()->options & docopt::kRtNoAutoSubscribe, 0u)
      << "a file without the line clears the option";
  SetFlag(ctx(), ctxflag::kRtStartPending, false);
  ASSERT_EQ(Load(Doc("No Auto Start Rt: 1\nNo Auto Start OD: 1\nNo Auto Link Update: 1\n")), 0);
  // The on-demand line alone would set the flag, as in the first load; together with "No Auto
  // Start Rt" it stays off.
  EXPECT_FALSE(TestFlag(ctx(), ctxflag::kRtStartPending));
  EXPECT_NE(g()->options & docopt::kNoAutoLinkUpdate, 0u) << "the user's choice is read";
  // The save has a fixed order, with the link line between the two start lines, and writes the
  // insert option as 0 although the file did not name it.
  EXPECT_NE(Save().find("No Auto Start Rt: 1\nNo Auto Link Update: 1\nNo Auto Start OD: 1\n"
                        "No Auto Start Rt Insert: 0\n"),
            std::string::npos);
}

}  // namespace
}  // namespace gridwork::testing
