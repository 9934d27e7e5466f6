// The word-processor export through the stand-in word processor, which
// writes the passed document as a listing of its beads (one line each,
// records named R1, R2, ... by first appearance).
#include "files/wp_export.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../commands/command_fixture.h"
#include "../siblings/sibling_reset.h"
#include "commands/cell_values.h"
#include "display/formats/range_attrs.h"
#include "formula/compiler/ref_types.h"
#include "formula/names/named_ranges.h"
#include "formula/typed_input.h"
#include "host/memory.h"
#include "host/selection.h"
#include "host/tasks.h"
#include "host/testing/files_testing.h"
#include "host/testing/shlib_testing.h"
#include "model/attr_pool.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/preferences.h"
#include "objects/object_lists.h"
#include "objects/sheet_object.h"
#include "restructure/mox_exchange.h"
#include "runtime/font_cache.h"
#include "runtime/font_metrics.h"
#include "state/context_flags.h"
#include "views/named_views.h"
#include "views/view_spans.h"

namespace gridwork::testing {
namespace {

namespace fs = std::filesystem;

class WpExportTest : public CommandTest {
 protected:
  void SetUp() override {
    // Text widths come from the build's font map and metrics, named before
    // the host starts. The fonts start once per process: an earlier test may
    // have started them from another folder, so they start again here (and
    // stay so, as the other tests that measure text expect).
    static std::string install = std::string(GW_BINARY_DIR) + "/install";
    savedInstall_ = DezoMorvexDir;
    // The global takes a bare pointer into the string's buffer, so the string is static: a local
    // one would be gone while the tests still run.
    DezoMorvexDir = install.data();
    FreeFontCache();
    int started = 0;
    wqtInitFonts(&started);
    CommandTest::SetUp();
    // mkdtemp overwrites the X's in place, so this has to be a writable array and not a pointer to
    // a literal.
    char pattern[] = "/tmp/gwwpXXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    out_ = dir_ + "/out.wp";
    hosttest::SetShlibFolder(GW_WP_STANDIN_DIR);
    ForgetSiblingLibraries();
  }
  void TearDown() override {
    hosttest::SetShlibFolder("");
    ForgetSiblingLibraries();
    CommandTest::TearDown();
    fs::remove_all(dir_);
    // The install folder goes back last, after the base fixture has shut down; the fonts
    // themselves are not restarted.
    DezoMorvexDir = savedInstall_;
  }

  void Put(int column, int row, const char* text) {
    MoxData v = WqMakeStrData(static_cast<int32_t>(std::strlen(text)), text);
    // SSCoord takes the row first while this helper takes the column first, so Put(3, 0, ...)
    // fills D1.
    const SSCoord at{row, static_cast<int16_t>(column), 0};
    putMoxDatumToCell(ctx_, v, &at, 0);
    WqFreeData(v);
  }
  void PutNumber(int column, int row, double value) {
    MoxData v = WqMakeFloatData(value);
    const SSCoord at{row, static_cast<int16_t>(column), 0};
    putMoxDatumToCell(ctx_, v, &at, 0);
    WqFreeData(v);
  }
  void Format(const SSRange& range, SSAttrSet set) { ssSetRangeAllAttrs(ctx_, &range, &set, 0); }
  // A format that sets nothing: bits is 0. A test fills in one group, such as the font or the
  // borders, and raises that group's setbit; a value without its setbit is not marked as set.
  static SSAttrSet Keep() { return SSAttrSet{kUnsetFontWord, 0xFFFF, {}, 0}; }

  // Range literals run first row, last row, first column, then last column in the fifth place: {0,
  // 1, 0, 0, 2, 0} is A1..C2. The 1 before the pointer goes with an export by range; the exports
  // by name pass 0 and a null range.
  int ExportRange(const SSRange& range) { return DumpWP(ctx_, out_.c_str(), "", 0, 1, &range); }

  std::vector<std::string> Listing() const {
    // A file that cannot be opened gives an empty listing, not an error, which is why some tests
    // check for emptiness first.
    std::ifstream in(out_, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  // The class of each bead, in order.
  std::vector<int> Classes() const {
    std::vector<int> classes;
    for (const std::string& line : Listing()) {
      int slot = 0, cls = 0;
      // The heading line "passed document ..." does not begin with a number, so sscanf matches
      // nothing and the line is left out of the classes.
      if (std::sscanf(line.c_str(), "%d class %d", &slot, &cls) == 2) classes.push_back(cls);
    }
    return classes;
  }
  // The beads of one class, as listed.
  std::vector<std::string> Beads(int cls) const {
    std::vector<std::string> out;
    const std::string tag = " class " + std::to_string(cls);
    for (const std::string& line : Listing()) {
      const size_t at = line.find(tag);
      // The tag must be followed by a space or the line's end; otherwise class 1 would also pick
      // up the beads of classes 10, 11 and 17.
      if (at != std::string::npos &&
          (line.size() == at + tag.size() || line[at + tag.size()] == ' '))
        out.push_back(line.substr(line.find(tag) + tag.size()));
    }
    return out;
  }
  static std::string Field(const std::string& bead, const std::string& name) {
    const size_t at = bead.find(" " + name + " ");
    if (at == std::string::npos) return "";
    // Skips the name and the spaces around it. In " title 0 height 0 0" the name title is found at
    // 0, so its value starts at 0 + 5 + 2 = 7. For the last field there is no next space, and
    // substr then simply runs to the end of the bead.
    const size_t from = at + name.size() + 2;
    return bead.substr(from, bead.find(' ', from) - from);
  }
  static std::string Record(const std::string& bead) {
    // Only for beads whose first word is the record's name: " R1 ..." gives "R1".
    return bead.substr(1, bead.find(' ', 1) - 1);
  }
  int Colours() const { return ctx_->docGlobals->colorTable.count; }

  std::string dir_;
  char* savedInstall_ = nullptr;
  std::string out_;
};

TEST_F(WpExportTest, RangeGivesTheDocumentFrameAndOneRowBeadPerRow) {
  Put(0, 0, "north");
  PutNumber(1, 0, 12);
  Put(0, 1, "south");
  PutNumber(2, 1, 7);
  Put(1, 1, "hidden");
  SSAttrSet hide = Keep();
  hide.bits = 1u << attrbit::kVisibShift | setbit::kVisib;
  Format(SSRange{1, 1, 1, 0, 1, 0}, hide);
  ASSERT_EQ(ExportRange(SSRange{0, 1, 0, 0, 2, 0}), 0);

  std::vector<int> expected = {36, 22, 3};
  // One class 17 bead goes out per entry of the colour table. The count is read after the export,
  // so colours added on the way are included.
  expected.insert(expected.end(), static_cast<size_t>(Colours()), 17);
  // After 23 and 32, each 11 opens a row and each 10 closes a cell. A filled cell gives 1, 2, 10;
  // the empty C1 and the hidden B2 give only 2, 10. 33 and 37 close the document.
  for (int c : {23, 32, 11, 1, 2, 10, 1, 2, 10, 2, 10, 11, 1, 2, 10, 2, 10, 1, 2, 10, 33, 37})
    expected.push_back(c);
  EXPECT_EQ(Classes(), expected);
  const std::vector<std::string> lines = Listing();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], "passed document 13579 beads " + std::to_string(expected.size()));
  EXPECT_EQ(Beads(36).at(0), " first 500 second 1");

  const auto cells = Beads(10);
  ASSERT_EQ(cells.size(), 6u);
  // Three cells to a row, so cells 2 and 5 are the last of their rows and alone carry the end
  // mark.
  for (size_t i = 0; i < cells.size(); ++i)
    EXPECT_EQ(cells[i].find(" end") != std::string::npos, i == 2 || i == 5) << cells[i];
  const auto texts = Beads(1);
  // Four texts for six positions: the hidden B2 gives none, so index 3 is the 7 in C2.
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_NE(texts[0].find("text \"north\""), std::string::npos);
  EXPECT_NE(texts[1].find("text \"12\""), std::string::npos);
  EXPECT_NE(texts[3].find("text \"7\""), std::string::npos);
  // Text is left-aligned, numbers right-aligned; an empty position has no
  // alignment.
  const auto paragraphs = Beads(2);
  ASSERT_EQ(paragraphs.size(), 6u);
  EXPECT_EQ(Field(paragraphs[0], "align"), "0");
  EXPECT_EQ(Field(paragraphs[1], "align"), "1");
  EXPECT_EQ(Field(paragraphs[2], "flags"), "0");
  EXPECT_EQ(Field(paragraphs[0], "style"), "7");
  EXPECT_EQ(Beads(11).at(0), " title 0 height 0 0");
  // The document style: the default typeface with every low mask bit.
  EXPECT_EQ(Field(Beads(3).at(0), "mask"), "ffff");
  EXPECT_EQ(Field(Beads(3).at(0), "all"), "-1");
}

TEST_F(WpExportTest, EqualFormatsShareOnePooledRecord) {
  Put(0, 0, "alpha");
  Put(1, 0, "beta");
  PutNumber(2, 0, 3);
  SSAttrSet bold = Keep();
  bold.font = MakeFontWord(255, 255, 1, 3, 7);
  bold.bits = setbit::kFont;
  Format(SSRange{0, 0, 0, 0, 1, 0}, bold);
  ASSERT_EQ(ExportRange(SSRange{0, 0, 0, 0, 2, 0}), 0);
  const auto texts = Beads(1);
  const auto paragraphs = Beads(2);
  ASSERT_EQ(texts.size(), 3u);
  ASSERT_EQ(paragraphs.size(), 3u);
  // The listing names records by first appearance, so equal names mean that both beads point at
  // the same record. The third cell differs in font, and as a number also in alignment.
  EXPECT_EQ(Record(texts[0]), Record(texts[1]));
  EXPECT_NE(Record(texts[0]), Record(texts[2]));
  EXPECT_EQ(Record(paragraphs[0]), Record(paragraphs[1]));
  EXPECT_NE(Record(paragraphs[0]), Record(paragraphs[2]));
  EXPECT_EQ(Field(texts[0], "values"), "1");
  EXPECT_EQ(Field(texts[2], "values"), "0");
}

TEST_F(WpExportTest, LongLeftTextSpillsOverEmptyNeighboursUpToAFilledOne) {
  const std::string text(60, 'W');
  Put(0, 0, text.c_str());
  Put(3, 0, "stop");
  SSAttrSet right = Keep();
  right.borders.sides[12] = 5;    // a double line on the right of C1
  right.borders.sides[14] = 253;  // in the default colour
  right.bits = setbit::kBorders;
  // C1 gets a border but no value. A formatted cell without a value still counts as empty, so the
  // text may cover it.
  Format(SSRange{0, 0, 2, 0, 2, 0}, right);
  SSAttrSet left = Keep();
  left.bits = 1u << attrbit::kHAlignShift | setbit::kAlign;
  Format(SSRange{0, 0, 0, 0, 0, 0}, left);
  ASSERT_EQ(ExportRange(SSRange{0, 0, 0, 0, 4, 0}), 0);
  const auto cells = Beads(10);
  // A1 (covering B1 and C1) and D1; E1 lies past the last used column.
  ASSERT_EQ(cells.size(), 2u);
  const int spilled = std::stoi(Field(cells[0], "width"));
  const int single = std::stoi(Field(cells[1], "width"));
  // The columns all keep the same width, so A1 spread over A1..C1 is three times as wide as D1.
  // Its right border is the one set on C1, the last cell it covers.
  EXPECT_EQ(spilled, 3 * single) << cells[0];
  EXPECT_NE(cells[0].find("right 1000a -"), std::string::npos) << cells[0];
  EXPECT_EQ(Beads(1).size(), 2u);
  EXPECT_EQ(Beads(2).size(), 2u);

  // The plain export does not spill.
  SetFlag(ctx_, ctxflag::kPlainWpExport);
  // Without spilling, A1, B1, C1 and D1 each get a cell of their own.
  ASSERT_EQ(ExportRange(SSRange{0, 0, 0, 0, 4, 0}), 0);
  EXPECT_EQ(Beads(10).size(), 4u);
}

TEST_F(WpExportTest, ZeroIsEmptyUnlessZeroValuesShow) {
  PutNumber(0, 0, 0);
  // The setting is a global outside the document, so the old value is put back once the second
  // export is done.
  const int16_t saved = showZeroValues;
  showZeroValues = 0;
  ASSERT_EQ(ExportRange(SSRange{0, 0, 0, 0, 0, 0}), 0);
  // A suppressed zero still writes a text bead, with empty text, whereas a cell without a value
  // writes no text bead.
  EXPECT_NE(Beads(1).at(0).find("text \"\""), std::string::npos);
  showZeroValues = 1;
  ASSERT_EQ(ExportRange(SSRange{0, 0, 0, 0, 0, 0}), 0);
  showZeroValues = saved;
  EXPECT_NE(Beads(1).at(0).find("text \"0\""), std::string::npos);
}

TEST_F(WpExportTest, NamedChartGoesOutAsPlacementAndDataWithoutTable) {
  constexpr char kData[] = "CHART-DATA";
  // The chart's data lies directly behind the object in one block, so the allocation covers both.
  // sizeof kData counts the closing null (11 bytes), while dataLength below leaves it out (10).
  auto* o = static_cast<SSObject*>(TaskCalloc(OwnerTask(ctx_), 1, sizeof(SSObject) + sizeof kData));
  ASSERT_NE(o, nullptr);
  o->type = objtype::kChart;
  std::strcpy(o->name, "Sales");
  // Clip mode 5 shifted up by one bit is hex a, and bit 11 is hex 800; together they are the 80a
  // expected in the placement bead.
  o->flags = 5u << objflag::kClipModeShift | objflag::kProportional;
  o->sourceSize[0] = 200;
  o->sourceSize[1] = 100;
  // The scale is display size over source size: 400 / 200 = 2.000 across and 50 / 100 = 0.500
  // down.
  o->displaySize[0] = 400;
  o->displaySize[1] = 50;
  o->childTaskId = -1;
  o->dataLength = static_cast<int32_t>(std::strlen(kData));
  std::memcpy(ObjData(o), kData, sizeof kData);
  ssAddObjToList(ctx_, o, 0);
  Put(0, 0, "not exported");

  ASSERT_EQ(DumpWP(ctx_, out_.c_str(), "Sales", 0, 0, nullptr), 0);
  std::vector<int> expected = {36, 22, 3};
  expected.insert(expected.end(), static_cast<size_t>(Colours()), 17);
  // The placement (4) stands inside the body and the data (5) after its closing 33. No 11 or 10
  // appears, so the filled cell did not go out.
  for (int c : {23, 32, 4, 33, 5, 37}) expected.push_back(c);
  EXPECT_EQ(Classes(), expected);
  // Clip mode 5 in bits 1-3, proportional in bit 11.
  EXPECT_EQ(Beads(4).at(0), " first 80a link 11 at 0 0 unset -1 -1 scale 2.000 0.500");
  EXPECT_EQ(Beads(5).at(0), " object1 type 201 form 2 length 10 data CHART-DATA");
}

TEST_F(WpExportTest, UnknownNameGives20647AndStillWritesTheFrame) {
  Put(0, 0, "x");
  // The error comes back although a complete, empty document is written, so a file on disk does
  // not prove that the name was found.
  EXPECT_EQ(DumpWP(ctx_, out_.c_str(), "No Such View", 0, 0, nullptr), 20647);
  std::vector<int> expected = {36, 22, 3};
  expected.insert(expected.end(), static_cast<size_t>(Colours()), 17);
  for (int c : {23, 32, 33, 37}) expected.push_back(c);
  EXPECT_EQ(Classes(), expected);
}

TEST_F(WpExportTest, DefaultViewAndNamedRangeExportTheirCells) {
  Put(0, 0, "a");
  Put(1, 1, "b");
  ASSERT_EQ(DumpWP(ctx_, out_.c_str(), "", 0, 0, nullptr), 0);
  EXPECT_EQ(Beads(11).size(), 2u);
  // The used area is A1..B2, so two rows of two cells go out, the empty B1 and A2 included.
  EXPECT_EQ(Beads(10).size(), 4u);
  // A2..B2: the empty A2 goes out before B2.
  SSRelRange pair{};
  // firstColumn stays 0 from the braces, which makes the range A2..B2. All six absolute flags are
  // set below, so the name does not depend on the cell it is used from.
  pair.firstRow = pair.secondRow = 1;
  pair.secondColumn = 1;
  pair.firstColumnAbs = pair.firstRowAbs = pair.firstSheetAbs = 1;
  pair.secondColumnAbs = pair.secondRowAbs = pair.secondSheetAbs = 1;
  RedefName(ctx_, NameLookup(ctx_, "Pair"), &pair);
  ASSERT_EQ(DumpWP(ctx_, out_.c_str(), "Pair", 0, 0, nullptr), 0);
  EXPECT_EQ(Beads(11).size(), 1u);
  EXPECT_EQ(Beads(10).size(), 2u);
  // The temporary views are gone again.
  EXPECT_EQ(GetTempView(ctx_, "zzz1", 0), -1);
}

TEST_F(WpExportTest, TitleRowsComeFirstAndAgainInTheirSpan) {
  Put(0, 0, "title");
  Put(0, 1, "body");
  // Row 0 with column -1 stands for the whole first row, not for one cell.
  const SSCoord firstRow{0, -1, 0};
  ASSERT_EQ(SetATitle(ctx_, &firstRow), 1);
  ASSERT_EQ(DumpWP(ctx_, out_.c_str(), "Current", 0, 0, nullptr), 0);
  const auto rows = Beads(11);
  ASSERT_GE(rows.size(), 2u);
  EXPECT_EQ(Field(rows[0], "title"), "1");
  const auto texts = Beads(1);
  ASSERT_GE(texts.size(), 1u);
  EXPECT_NE(texts[0].find("\"title\""), std::string::npos);
  for (size_t i = 1; i < rows.size(); ++i) EXPECT_EQ(Field(rows[i], "title"), "0");
  // Setting a title hides it in the spans: the body follows once.
  EXPECT_NE(texts.back().find("\"body\""), std::string::npos);
}

TEST_F(WpExportTest, MissingWordProcessorWritesNothingAndReportsZero) {
  // The test's own folder holds no library. The switch comes before the first export, while SetUp
  // has just dropped any library loaded earlier.
  hosttest::SetShlibFolder(dir_);
  Put(0, 0, "x");
  // Zero is returned here too, so only the missing file shows that nothing was exported.
  EXPECT_EQ(ExportRange(SSRange{0, 0, 0, 0, 0, 0}), 0);
  EXPECT_FALSE(fs::exists(out_));
}

// A request for the selection as a word-processor file gets the range's
// export in the record's file object, and no temporary file stays behind.
TEST_F(WpExportTest, ATransferRequestGetsTheRangeAsAWordProcessorFile) {
  Put(0, 0, "north");
  PutNumber(1, 0, 12);
  const SSRange range{0, 0, 0, 0, 1, 0};
  ASSERT_EQ(ExportRange(range), 0);
  const std::vector<std::string> direct = Listing();
  ASSERT_FALSE(direct.empty());
  // The direct export is removed so that the last comparison can only read what the file object
  // wrote.
  fs::remove(out_);
  // Counted before the request, because the check is on the difference: exactly one more temporary
  // file, the file object's own.
  const size_t temps = hosttest::TaskTempFiles(DezoMyPid()).size();
  WqTransferRecord record{};
  ASSERT_EQ(SSWriteBeads(ctx_, &record, &range), 0);
  // The file object holds a file of its own; what the export wrote is gone.
  EXPECT_EQ(hosttest::TaskTempFiles(DezoMyPid()).size(), temps + 1);
  ASSERT_EQ(FSWriteFileObjAsFile(out_.c_str(), 0600, record.fileObjWord, record.fileObjArea), 0);
  EXPECT_EQ(Listing(), direct);
}

}  // namespace
}  // namespace gridwork::testing
