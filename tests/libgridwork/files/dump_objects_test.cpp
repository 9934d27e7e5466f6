// Object and chart blocks of the native file: buttons, embedded documents in
// both forms, paths, the older one-line form, chart groups, statuses and
// legends.
#include "dump_fixture.h"
#include "host/files.h"
#include "host/memory.h"
#include "model/doc_names.h"
#include "objects/chart_defs.h"
#include "objects/chart_record.h"
#include "objects/chart_series.h"
#include "objects/object_lists.h"
#include "objects/sheet_object.h"

namespace gridwork::testing {
namespace {

// Object and chart blocks go through a load and a save: a test builds the text with Block, loads
// it, looks at the records it made by name and then searches the saved text. Charts hang on
// objects, so a chart's record is found only if a block of the same name came before its "Chart
// Name" line. Obj and Chart look the name up anew on each call, so a check after a second Load
// asks again instead of using an earlier pointer. Refused lines are seen as notes in the first
// column.
class ObjectFileTest : public DumpTest {
 protected:
  // The end line follows the body directly, so a body that is not empty must bring its own final
  // line break, or the ender would be glued to its last line.
  static std::string Block(const std::string& name, const std::string& body) {
    return "Graphic Obj Start: ~" + name + "~\n" + body + "Graphic Obj End: ~" + name + "~\n";
  }
  SSObject* Obj(const char* name) { return GetNamedObj(ctx(), name); }
  // Goes from the name to an id and from the id to the record; a name without a chart comes out as
  // null, which the "Missing" check relies on.
  const SSChart* Chart(const char* name) { return ChartRec(ctx(), SSGetChartId(ctx(), name)); }
};

TEST_F(ObjectFileTest, AButtonOfTypeZeroWritesItsTitleAfterOneBlank) {
  // Corners are one-based in the text and zero-based in the anchor: top corner A:B2 gives firstRow
  // 1, bottom corner A:C4 gives lastColumn 2.
  ASSERT_EQ(
      Load(Doc(Block("Go",
                     "Object Type: Button\nObject Title: ~ Press me~\n"
                     "Object MoxMacro: run_go$\nTop Corner A:B2 xoff = 0.250000 yoff = 0.500000\n"
                     "Bot Corner A:C4 xoff = 0.000000 yoff = 0.000000\n") +
               Block("Plain", "Object Type: Button\n"))),
      0);
  SSObject* go = Obj("Go");
  ASSERT_NE(go, nullptr);
  EXPECT_STREQ(go->buttonText, "Press me");
  EXPECT_STREQ(go->macro, "run_go$");
  EXPECT_EQ(go->anchor.firstRow, 1);
  EXPECT_EQ(go->anchor.lastColumn, 2);
  // 0.25 is exact in binary, so the comparison needs no tolerance.
  EXPECT_EQ(go->topXOff, 0.25);
  EXPECT_STREQ(Obj("Plain")->buttonText, "Plain") << "a button without a title takes its name";
  const std::string saved = Save();
  // The title is followed at once by the corner, though the loaded block had the macro line
  // between them; the save has its own order, so the macro is searched for separately.
  EXPECT_NE(
      saved.find("Object Title: ~ Press me~\nTop Corner A:B2 xoff = 0.250000 yoff = 0.500000\n"),
      std::string::npos);
  EXPECT_NE(saved.find("Object MoxMacro: run_go$\n"), std::string::npos);
}

TEST_F(ObjectFileTest, AnEmbeddedSpreadsheetIsStoredWholeAndTheLoadGoesOn) {
  // The inner document holds a section with an ender of its own and a cell line, so a load that
  // stopped at the first "*END" line would cut the data short and read A!A1 into the outer sheet.
  const std::string inner =
      "*BEGIN SPREADSHEETS VERSION=441/430 ENCODING=7BIT\n"
      "Spreadsheet Dump Rev 4.41 Line Length 80\n"
      "*BEGIN GRAPHICS VERSION=441/430 ENCODING=NONE\nshape 1\n*END GRAPHICS\n"
      "(DN||) A!A1: 99\n"
      "*END SPREADSHEETS\n";
  ASSERT_EQ(Load(Doc(Block("Inner", "Object Type: Sheet\nObject DocType: 203\n" + inner) +
                     "(DN||) A!B2: 2\n")),
            0);
  SSObject* o = Obj("Inner");
  ASSERT_NE(o, nullptr);
  // The data is taken with its stored length, and must match to the last line break.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(ObjData(o)), static_cast<size_t>(o->dataLength)),
            inner);
  EXPECT_EQ(Cell(At(1, 1))->value, 2.0) << "the load goes on after the embedded ender";
  EXPECT_EQ(At(0, 0), 0u) << "the embedded document's cells are its own";
  EXPECT_NE(Save().find("Object_Source_Info: \"\"\n" + inner + "Graphic Obj End: ~Inner~\n"),
            std::string::npos)
      << "written back as it is";
}

TEST_F(ObjectFileTest, AHexadecimalObjectKeepsItsRawBytes) {
  std::string bytes;
  // The values wrap at 256 and start with a zero byte; i = 4 gives 148, above 127. Text handling
  // that stops at a zero or extends signs would show up here.
  for (int i = 0; i < 100; ++i) bytes.push_back(static_cast<char>(i * 37));
  char* hex = nullptr;
  int32_t hexLength = 0;
  // The converter makes the expected text itself, so the check on the save covers the line layout
  // as well as the digits. The buffer is the caller's to release, once hexText has its copy.
  ASSERT_EQ(HEXBinToHexBuffer(bytes.data(), static_cast<int32_t>(bytes.size()), &hex, &hexLength),
            0);
  const std::string hexText(hex, static_cast<size_t>(hexLength));
  TaskFree(0, hex);
  ASSERT_EQ(Load(Doc(Block("Pic", "Object Type: Graphics\nObject DocType: 206\n" + hexText))), 0);
  SSObject* o = Obj("Pic");
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(ObjData(o)), static_cast<size_t>(o->dataLength)),
            bytes);
  const std::string saved = Save();
  // No line break is added before the end line here, as hexText ends with its own.
  EXPECT_NE(saved.find(hexText + "Graphic Obj End: ~Pic~\n"), std::string::npos);
  // A hexadecimal document that does not convert ends the load there.
  ASSERT_EQ(Load(Doc(Block("Bad", "*BEGIN HEX VERSION=441/320 ENCODING=NONE\nXYZ\n*END HEX\n") +
                     "(DN||) A!A1: 5\n")),
            0);
  EXPECT_EQ(Obj("Bad"), nullptr);
  // A1 shows the note and not the 5 of the line after the block, so that line was not read.
  EXPECT_EQ(TextAt(0, 0),
            "Embedded document that could not be stored: *BEGIN HEX VERSION=441/320 ENCODING=NONE");
}

TEST_F(ObjectFileTest, PathsAreWrittenRelativeWhileLinksAreAndLongFieldsRefused) {
  // The document's own path has to be known, as relative links are measured from its folder:
  // without /data/docs/ the linked path becomes pics/report.wd.
  ssSetDocText(ctx(), textbuf::kFullPath, "/data/docs/doc.ms");
  ASSERT_EQ(Load(Doc(Wrapped(Block("Link",
                                   "Object Type: Words\nObject Attrs: Hidden:0, Locked:1, Print:1, "
                                   "Link:1, NoBorder:0\nObject Path: /data/docs/pics/report.wd\n") +
                             Block("Long", "Object Path: /" + std::string(1100, 'p') + "\n")))),
            0);
  SSObject* o = Obj("Link");
  ASSERT_NE(o, nullptr);
  EXPECT_NE(o->flags & objflag::kLinked, 0u);
  EXPECT_NE(o->flags & objflag::kDataStale, 0u) << "no current document at that path";
  // The object whose path was refused adds no link, so the count is 1 for two objects.
  EXPECT_EQ(g()->extLinkCount, 1);
  // Only the field is refused: the object itself is made and its path stays empty.
  ASSERT_NE(Obj("Long"), nullptr);
  EXPECT_STREQ(Obj("Long")->path, "");
  // rfind with position 0 tests for a prefix; the rest of the note, with its long run of letters,
  // is not compared.
  EXPECT_EQ(TextAt(0, 0).rfind("Text too long: Object Path: /ppp", 0), 0u);
  EXPECT_NE(Save().find("Num ExtLinks: 1\n*LINK /data/docs/pics/report.wd\n"), std::string::npos);
  // Set after the first save, so that the same document is written once with full paths and once
  // with relative ones.
  SetFlag(ctx(), ctxflag::kRelativeLinks);
  const std::string saved = Save();
  EXPECT_NE(saved.find("*LINK pics/report.wd\n"), std::string::npos);
  EXPECT_NE(saved.find("Object Path: pics/report.wd\n"), std::string::npos)
      << "relative to the document, as the links";
}

TEST_F(ObjectFileTest, TheOlderOneLineForm) {
  // All fields stand on one line, and the form has no title, so the button shows its name. The
  // second line differs in kind: a graphic marked as embedded is nothing without the data that
  // should follow.
  ASSERT_EQ(
      Load(Doc(Wrapped("Graphic Object:.Button. Name:~Old~ Path:~Embedded~ Origin:(1000 2000) "
                       "Size:(3000 4000) Property:~PH~ Macro:~~ Range:A:C3 (0.5,0.25)\n"
                       "Graphic Object:.Graphics. Name:~Pic~ Path:~Embedded~ Origin:(0 0) "
                       "Size:(10 10) Property:~~ Macro:~~ Range:A:A1 (0,0)\n"))),
      0);
  SSObject* old = Obj("Old");
  ASSERT_NE(old, nullptr);
  EXPECT_EQ(old->type, objtype::kButton);
  EXPECT_STREQ(old->buttonText, "Old");
  EXPECT_NE(old->flags & objflag::kHidden, 0u);
  // A:C3 is column index 2, and the pair after it gives the offsets, 0.5 first for x.
  EXPECT_EQ(old->anchor.firstColumn, 2);
  EXPECT_EQ(old->topXOff, 0.5);
  EXPECT_EQ(Obj("Pic"), nullptr) << "an embedded graphic waits for its document, which never came";
}

TEST_F(ObjectFileTest, ChartGroupsStatusesAndLegends) {
  // Commas and bars mean different things by line. In "Chart Series" a comma parts the ranges of
  // one series. In "Chart Group" a comma parts series and a bar parts the ranges within one, so
  // group 0 has the series A1..A3|B1..B3 and C1..C3|"".
  ASSERT_EQ(Load(Doc(Block("Sales", "Object Type: Chart\n") +
                     "Chart Name: ~Sales~\nChart Type: ~Bar~\nChart Series: A:A1..A:A3,A:B1..A:B3\n"
                     "Chart Group 0: A:A1..A:A3|A:B1..A:B3,A:C1..A:C3|\"\" ~Data Group~ ~Data~ ~~\n"
                     "Chart Group Status 0: \"\"|ERR,\"\"|\"\",ERR ~Data Group~ ~Data~\n"
                     "Chart Group 1: A:D1 ~Main Titlte~ ~Title~ ~~\n"
                     "Chart Group 2: A:E1 ~No Such Type~ ~X~ ~~\n"
                     "Legend Strings: ~A:F1,Names~\nLegend Strings: ~A:F2,Names~\n"
                     "Legend Status: ~ERR,Names~\n"
                     "Chart End\n"
                     "Chart Name: ~Missing~\nChart Series: A:A1\nChart End\n")),
            0);
  const SSChart* c = Chart("Sales");
  ASSERT_NE(c, nullptr);
  EXPECT_STREQ(c->chartType, "Bar");
  ASSERT_EQ(c->seriesCount, 1);
  EXPECT_EQ(c->series[0].rangeCount, 2);
  // Three groups remain: data, title and one for both legend lines. The group of unknown type adds
  // none.
  ASSERT_EQ(c->groupCount, 3);
  const SSChartGroup& data = c->groups[0];
  ASSERT_EQ(data.seriesCount, 2) << "a status for a series the group lacks adds none";
  EXPECT_EQ(data.series[0].rangeCount, 2);
  // The status has the same shape as the group: its first entry, ""|ERR, marks the second range of
  // series 0 and leaves the first alone.
  EXPECT_NE(data.series[0].ranges[1].flags & chartref::kInvalid, 0u);
  // The empty "" in the group line still takes a place as a range, flagged so that it can be
  // written back as "".
  EXPECT_NE(data.series[1].ranges[1].flags & chartref::kNotWritten, 0u);
  EXPECT_EQ(c->groups[1].type, 0) << "Main Titlte is the main title";
  EXPECT_EQ(c->groups[2].type, kGroupLegendStrings);
  // Each "Legend Strings" line becomes a series of the one legend group, not a group of its own.
  EXPECT_EQ(c->groups[2].seriesCount, 2);
  EXPECT_EQ(c->groups[2].series[0].ranges[0].flags & chartref::kInvalid, 0u);
  EXPECT_NE(c->groups[2].series[1].ranges[0].flags & chartref::kInvalid, 0u)
      << "the status belongs to the legend line before it";
  EXPECT_EQ(Chart("Missing"), nullptr);
  const std::string saved = Joined(Save());
  // The save differs from what was read in three places: the surplus ERR of the status is gone,
  // the title type has its usual spelling, and the group of unknown type is left out.
  EXPECT_NE(
      saved.find("Chart Name: ~Sales~\nChart Type: ~Bar~\nChart Series: A:A1..A:A3,A:B1..A:B3\n"
                 "Chart Group 0: A:A1..A:A3|A:B1..A:B3,A:C1..A:C3|\"\" ~Data Group~ ~Data~ ~~\n"
                 "Chart Group Status 0: \"\"|ERR,\"\"|\"\" ~Data Group~ ~Data~\n"
                 "Chart Group 1: A:D1 ~Main Title~ ~Title~ ~~\n"
                 "Legend Strings: ~A:F1,Names~\nLegend Strings: ~A:F2,Names~\n"
                 "Legend Status: ~ERR,Names~\nChart End\n"),
      std::string::npos)
      << saved;
}

}  // namespace
}  // namespace gridwork::testing
