// The link lists the host reads and changes: external links and linked
// objects listed with their merged paths, changed paths applied, and every
// link made local, an object keeping its data when a host step fails; the
// host's localized copy of a document, a sheet read through a windowless
// instance.
#include "files/link_lists.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "dump_fixture.h"
#include "formula/names/named_ranges.h"
#include "host/files.h"
#include "host/memory.h"
#include "host/suite_libs.h"
#include "host/x11.h"
#include "model/doc_names.h"
#include "model/instance_registry.h"
#include "model/zarray.h"
#include "objects/object_lists.h"
#include "objects/sheet_object.h"
#include "shell/export_table.h"
#include "shell/instance_life.h"
#include "shell/instances.h"

namespace gridwork::testing {
namespace {

// The fixture puts a document on disk with three external links, two shadow names into s.ms and
// one linked chart, plus one embedded graphic. The tests list those links through SSGetLinks,
// write changed paths back with SSChangeLinks, or turn them into local data with SSLocalizeLinks,
// then look the names and objects up again to see what became of them. The process id in the
// folder name keeps parallel runs apart, and the folder goes away in TearDown.
class LinkListsTest : public DumpTest {
 protected:
  void SetUp() override {
    DumpTest::SetUp();
    dir_ = std::filesystem::temp_directory_path() / ("linklists-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    ssSetDocText(ctx(), textbuf::kFullPath, (dir_ / "doc.ms").c_str());
    // The source sheet holds only its header and footer lines, so neither Src nor Other exists in
    // it; making the two names local does not depend on finding them there.
    std::ofstream(dir_ / "s.ms") << "*BEGIN SPREADSHEETS VERSION=441/430 ENCODING=7BIT\n*END "
                                    "SPREADSHEETS\n";
    std::ofstream(dir_ / "chart.ch") << "chart data";
    const std::string s = (dir_ / "s.ms").string();
    ASSERT_EQ(
        Load(Doc(Wrapped(
            "Shadow Name, Spreadsheet: ~" + s +
            "~ DocId: 1 Name: .Src. Alias: .One. Coordinate: A:B2..A:B3 UseExtAttrs: 1\n"
            "Shadow Name, Spreadsheet: ~" +
            s +
            "~ DocId: 2 Name: .Other. Alias: .Two. Coordinate: A:D1 UseExtAttrs: 1\n"
            "Graphic Obj Start: ~Chart~\nObject Type: Chart\nObject Attrs: Hidden:0, Locked:0, "
            "Print:1, Link:1, NoBorder:0\nObject Path: " +
            (dir_ / "chart.ch").string() +
            "\nGraphic Obj End: ~Chart~\n"
            "Graphic Obj Start: ~Pic~\nObject Type: Graphics\n"
            "*BEGIN GRAPHICS VERSION=441/430 ENCODING=NONE\nshape 1\n*END GRAPHICS\n"
            "Graphic Obj End: ~Pic~\n"))),
        0);
    g()->extLinkCount = 3;  // the two names and the linked chart
  }
  void TearDown() override {
    std::filesystem::remove_all(dir_);
    DumpTest::TearDown();
  }
  // Looks the name up afresh on each call, so a test never holds an entry pointer across a call
  // that changes the links.
  const SSNameEntry* Name(const char* text) { return NameEntry(ctx(), NameLookup(ctx(), text)); }
  std::filesystem::path dir_;
};

TEST_F(LinkListsTest, ListsLinksAndObjectsThenAppliesChangedPaths) {
  SSLinkedDocList list{};
  ASSERT_EQ(SSGetLinks(ctx(), 0, &list), 1);
  // Names come first and linked objects after them: entries 0 and 1 are One and Two, entry 2 is
  // the chart.
  ASSERT_EQ(list.linkedCount, 3);
  EXPECT_STREQ(list.linked[0].name, "One");
  EXPECT_STREQ(list.linked[0].sourceName, "Src");
  EXPECT_EQ(list.linked[0].docType, 203);
  EXPECT_STREQ(list.linked[0].startMacro, "ss_start_inset@");
  EXPECT_STREQ(list.linked[2].name, "Chart");
  EXPECT_EQ(list.linked[2].path, (dir_ / "chart.ch").string());
  // Pic carries its data in the sheet and has no Link attribute, so it is listed apart from the
  // linked entries and its path is empty.
  ASSERT_EQ(list.embeddedCount, 1);
  EXPECT_STREQ(list.embedded[0].name, "Pic");
  EXPECT_STREQ(list.embedded[0].path, "");

  // The paths are edited in place inside the list, which then goes back whole to SSChangeLinks.
  // Entry 1 keeps its old path.
  std::snprintf(list.linked[0].path, sizeof list.linked[0].path, "/moved/s.ms");
  std::snprintf(list.linked[2].path, sizeof list.linked[2].path, "/moved/chart.ch");
  SSObject* pic = GetNamedObj(ctx(), "Pic");
  // The bytes are copied out before the change, and Pic is fetched again after it, so the
  // comparison holds even if the object has moved in memory.
  const std::string before(reinterpret_cast<char*>(ObjData(pic)),
                           static_cast<size_t>(pic->dataLength));
  SSChangeLinks(ctx(), &list);
  EXPECT_STREQ(Name("One")->sourcePath, "/moved/s.ms");
  EXPECT_STREQ(GetNamedObj(ctx(), "Chart")->path, "/moved/chart.ch");
  pic = GetNamedObj(ctx(), "Pic");
  EXPECT_EQ(
      std::string(reinterpret_cast<char*>(ObjData(pic)), static_cast<size_t>(pic->dataLength)),
      before)
      << "the embedded object comes back whole";
  // Both arrays belong to the caller once SSGetLinks has filled the list, and each is released on
  // its own.
  TrueFree(list.linked);
  TrueFree(list.embedded);
}

TEST_F(LinkListsTest, LocalLinksArePlainNamesOverUnprotectedCellsAndEmbeddedObjects) {
  EXPECT_EQ(SSLocalizeLinks(ctx(), dir_.c_str()), 0);
  EXPECT_EQ(g()->extLinkCount, 0);
  // A name without source path or source text is a plain local name; the entry itself stays and
  // can still be looked up.
  EXPECT_EQ(Name("One")->sourcePath, nullptr);
  EXPECT_EQ(Name("Two")->sourceText, nullptr);
  const SSObject* chart = GetNamedObj(ctx(), "Chart");
  EXPECT_EQ(chart->flags & objflag::kLinked, 0u);
  // An object's data lies directly behind its SSObject header, so chart + 1 is the first data
  // byte. The bytes carry no terminator to rely on, hence the explicit length.
  EXPECT_EQ(
      std::string(reinterpret_cast<const char*>(chart + 1), static_cast<size_t>(chart->dataLength)),
      "chart data");
  SSLinkedDocList list{};
  SSGetLinks(ctx(), 0, &list);
  // Listing again shows the move from one side to the other: the chart has joined Pic, giving no
  // linked and two embedded entries.
  EXPECT_EQ(list.linkedCount, 0);
  EXPECT_EQ(list.embeddedCount, 2);
  TrueFree(list.linked);
  TrueFree(list.embedded);
}

TEST_F(LinkListsTest, AnObjectWhoseSourceIsGoneStaysLinkedWithItsData) {
  // The address of the list slot is passed, not the object, and later checks read through the same
  // slot, so they see the current object even if reading the file replaced it.
  SSObject** chart0 = &ssGetObjList(ctx(), 0)[0];
  ASSERT_STREQ((*chart0)->name, "Chart");
  ASSERT_EQ(ssWriteGraphicFileToBuf(ctx(), chart0), 0);
  // The ten bytes are the text "chart data".
  EXPECT_EQ((*chart0)->dataLength, 10) << "the linked file read into the object";
  std::filesystem::remove(dir_ / "chart.ch");
  // With the file gone the read fails, and the length of 10 below shows that the data from the
  // earlier read was not dropped.
  EXPECT_EQ(ssWriteGraphicFileToBuf(ctx(), chart0), -1);
  EXPECT_EQ((*chart0)->dataLength, 10);
  SSLocalizeLinks(ctx(), dir_.c_str());
  const SSObject* chart = GetNamedObj(ctx(), "Chart");
  // The link flag and the path both survive, so the object can still be refreshed if its source
  // returns.
  EXPECT_NE(chart->flags & objflag::kLinked, 0u);
  EXPECT_NE(chart->path[0], '\0');
}

// The host's copy of a document with its links made local: a sheet goes
// through a windowless instance of the registered module, anything else is
// copied.
class LocalizeDocTest : public DumpTest {
 protected:
  void SetUp() override {
    DumpTest::SetUp();
    // WqLocalizeDocLinks reaches the sheet code through this table, so it must be registered
    // before a sheet is localized. TearDown takes it out again because the registration outlives a
    // single test.
    WqSetModuleExports(WQ_APP_SPREADSHEET, SSGetExportTable());
    dir_ = std::filesystem::temp_directory_path() / ("localize-" + std::to_string(::getpid()));
    // Source and copy get separate folders so that a relative link path shows which of the two it
    // was resolved against.
    std::filesystem::create_directories(dir_ / "from");
    std::filesystem::create_directories(dir_ / "to");
  }
  void TearDown() override {
    WqSetModuleExports(WQ_APP_SPREADSHEET, nullptr);
    std::filesystem::remove_all(dir_);
    DumpTest::TearDown();
  }
  // A sheet holding an external link and a chart linked by the path given.
  void WriteSheet(const std::filesystem::path& at, const std::string& chartPath) {
    std::ofstream(at) << Doc(
        Wrapped("Shadow Name, Spreadsheet: ~/elsewhere/s.ms~ DocId: 1 Name: .Src. Alias: .One. "
                "Coordinate: A:B2 UseExtAttrs: 1\n"
                "Graphic Obj Start: ~Chart~\nObject Type: Chart\nObject Attrs: Hidden:0, Locked:0, "
                "Print:1, Link:1, NoBorder:0\nObject Path: " +
                chartPath + "\nGraphic Obj End: ~Chart~\n"));
  }
  // Reads the file into a fresh windowless instance and hands it to check.
  template <typename Check>
  void ReadBack(const std::filesystem::path& at, Check check) {
    const int32_t uid = SSCreateSSX(task_, 0);
    ASSERT_NE(uid, 0);
    SSContext* sheet = nullptr;
    ASSERT_EQ(SSXReadFile(uid, at.c_str(), at.c_str()), 0);
    ASSERT_EQ(SSGetSSXFromUid(uid, &sheet), 0);
    // The context is valid only until the instance is freed below, so check must not keep it. An
    // ASSERT failing inside check returns from the lambda alone, and the instance is still freed.
    check(sheet);
    SSFreeSSXbyUID(uid);
  }
  static std::string Slurp(const std::filesystem::path& at) {
    std::ifstream in(at, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::filesystem::path dir_;
};

TEST_F(LocalizeDocTest, ASheetIsWrittenWithItsLinksMadeLocalAgainstItsOwnFolder) {
  std::ofstream(dir_ / "from" / "chart.ch") << "chart data";
  // The chart's path is relative and chart.ch exists only in "from", so its data can arrive only
  // if the path is resolved against the source document's folder.
  WriteSheet(dir_ / "from" / "doc.ms", "chart.ch");
  const auto out = dir_ / "to" / "copy.ms";
  ASSERT_EQ(
      WqLocalizeDocLinks((dir_ / "from" / "doc.ms").c_str(), 0, out.c_str(), (dir_ / "to").c_str()),
      0);
  ReadBack(out, [&](SSContext* sheet) {
    EXPECT_EQ(sheet->docGlobals->extLinkCount, 0);
    EXPECT_EQ(NameEntry(sheet, NameLookup(sheet, "One"))->sourcePath, nullptr);
    const SSObject* chart = GetNamedObj(sheet, "Chart");
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->flags & objflag::kLinked, 0u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(chart + 1),
                          static_cast<size_t>(chart->dataLength)),
              "chart data")
        << "the file beside the sheet, not beside the copy, was read in";
  });
}

TEST_F(LocalizeDocTest, ASheetLinkedToItselfIsWrittenOnceWithThatLinkKept) {
  const auto doc = dir_ / "from" / "self.ms";
  // The chart's object path is the sheet's own file, which makes the document a source of itself.
  WriteSheet(doc, doc.string());
  const auto out = dir_ / "to" / "copy.ms";
  ASSERT_EQ(WqLocalizeDocLinks(doc.c_str(), 0, out.c_str(), ""), 0);
  ReadBack(out, [&](SSContext* sheet) {
    const SSObject* chart = GetNamedObj(sheet, "Chart");
    ASSERT_NE(chart, nullptr);
    EXPECT_NE(chart->flags & objflag::kLinked, 0u) << "the sheet is not opened into itself";
    // Keeping the self link does not stop the rest of the work: the external name in the same
    // sheet is still made local.
    EXPECT_EQ(NameEntry(sheet, NameLookup(sheet, "One"))->sourcePath, nullptr);
  });
}

TEST_F(LocalizeDocTest, OtherDocumentsAreCopiedByteForByteAndAMissingOneFails) {
  static constexpr char kBytes[] = "graphic\0\r\n\xff data";
  // The length is given explicitly because the bytes contain a NUL; sizeof less one drops only the
  // closing terminator and leaves 16 bytes.
  const std::string bytes(kBytes, sizeof kBytes - 1);
  std::ofstream(dir_ / "from" / "pic.gr", std::ios::binary) << bytes;
  const auto out = dir_ / "to" / "pic.gr";
  // The destination already exists, so the copy has to replace its contents and not add to them.
  std::ofstream(out) << "old";
  ASSERT_EQ(WqLocalizeDocLinks((dir_ / "from" / "pic.gr").c_str(), 0, out.c_str(), ""), 0);
  EXPECT_EQ(Slurp(out), bytes);

  // A failing call must leave an existing destination alone, so the file gets new contents that
  // would show any truncation.
  std::ofstream(out) << "kept";
  EXPECT_NE(WqLocalizeDocLinks((dir_ / "from" / "gone.ms").c_str(), 0, out.c_str(), ""), 0);
  EXPECT_EQ(Slurp(out), "kept");
}

}  // namespace
}  // namespace gridwork::testing
