// The link lists the host reads and changes: external links and linked
// objects listed with their merged paths, changed paths applied, and every
// link made local, an object keeping its data when a host step fails.
#include "files/link_lists.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "dump_fixture.h"
#include "formula/named_ranges.h"
#include "host/memory.h"
#include "model/doc_names.h"
#include "model/object_lists.h"
#include "model/zarray.h"
#include "objects/sheet_object.h"

namespace gridwork::testing {
namespace {

class LinkListsTest : public DumpTest {
 protected:
  void SetUp() override {
    DumpTest::SetUp();
    dir_ = std::filesystem::temp_directory_path() / ("linklists-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    ssSetDocText(ctx(), textbuf::kFullPath, (dir_ / "doc.ms").c_str());
    std::ofstream(dir_ / "s.ms") << "*BEGIN SPREADSHEETS VERSION=441/430 ENCODING=7BIT\n*END "
                                    "SPREADSHEETS\n";
    std::ofstream(dir_ / "chart.ch") << "chart data";
    const std::string s = (dir_ / "s.ms").string();
    ASSERT_EQ(
        Load(Doc(Wrapped(
            "Shadow Name, Spreadsheet: ~" + s +
            "~ DocId: 1 Name: .Src. Alias: .One. Coordinate: A:B2..A:B3 UseExtAttrs: 1\n"
            "Shadow Name, Spreadsheet: ~" + s +
            "~ DocId: 2 Name: .Other. Alias: .Two. Coordinate: A:D1 UseExtAttrs: 1\n"
            "Graphic Obj Start: ~Chart~\nObject Type: Chart\nObject Attrs: Hidden:0, Locked:0, "
            "Print:1, Link:1, NoBorder:0\nObject Path: " + (dir_ / "chart.ch").string() +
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
  const SSNameEntry* Name(const char* text) { return NameEntry(ctx(), NameLookup(ctx(), text)); }
  std::filesystem::path dir_;
};

TEST_F(LinkListsTest, ListsLinksAndObjectsThenAppliesChangedPaths) {
  SSLinkedDocList list{};
  ASSERT_EQ(SSGetLinks(ctx(), 0, &list), 1);
  ASSERT_EQ(list.linkedCount, 3);
  EXPECT_STREQ(list.linked[0].name, "One");
  EXPECT_STREQ(list.linked[0].sourceName, "Src");
  EXPECT_EQ(list.linked[0].docType, 203);
  EXPECT_STREQ(list.linked[0].startMacro, "ss_start_inset@");
  EXPECT_STREQ(list.linked[2].name, "Chart");
  EXPECT_EQ(list.linked[2].path, (dir_ / "chart.ch").string());
  ASSERT_EQ(list.embeddedCount, 1);
  EXPECT_STREQ(list.embedded[0].name, "Pic");
  EXPECT_STREQ(list.embedded[0].path, "");

  std::snprintf(list.linked[0].path, sizeof list.linked[0].path, "/moved/s.ms");
  std::snprintf(list.linked[2].path, sizeof list.linked[2].path, "/moved/chart.ch");
  SSObject* pic = GetNamedObj(ctx(), "Pic");
  const std::string before(reinterpret_cast<char*>(ObjData(pic)),
                           static_cast<size_t>(pic->dataLength));
  SSChangeLinks(ctx(), &list);
  EXPECT_STREQ(Name("One")->sourcePath, "/moved/s.ms");
  EXPECT_STREQ(GetNamedObj(ctx(), "Chart")->path, "/moved/chart.ch");
  pic = GetNamedObj(ctx(), "Pic");
  EXPECT_EQ(std::string(reinterpret_cast<char*>(ObjData(pic)), static_cast<size_t>(pic->dataLength)),
            before)
      << "the embedded object comes back whole";
  TrueFree(list.linked);
  TrueFree(list.embedded);
}

TEST_F(LinkListsTest, LocalLinksArePlainNamesOverUnprotectedCellsAndEmbeddedObjects) {
  EXPECT_EQ(SSLocalizeLinks(ctx(), dir_.c_str()), 0);
  EXPECT_EQ(g()->extLinkCount, 0);
  EXPECT_EQ(Name("One")->sourcePath, nullptr);
  EXPECT_EQ(Name("Two")->sourceText, nullptr);
  const SSObject* chart = GetNamedObj(ctx(), "Chart");
  EXPECT_EQ(chart->flags & objflag::kLinked, 0u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(chart + 1),
                        static_cast<size_t>(chart->dataLength)),
            "chart data");
  SSLinkedDocList list{};
  SSGetLinks(ctx(), 0, &list);
  EXPECT_EQ(list.linkedCount, 0);
  EXPECT_EQ(list.embeddedCount, 2);
  TrueFree(list.linked);
  TrueFree(list.embedded);
}

TEST_F(LinkListsTest, AnObjectWhoseSourceIsGoneStaysLinkedWithItsData) {
  SSObject** chart0 = &ssGetObjList(ctx(), 0)[0];
  ASSERT_STREQ((*chart0)->name, "Chart");
  ASSERT_EQ(ssWriteGraphicFileToBuf(ctx(), chart0), 0);
  EXPECT_EQ((*chart0)->dataLength, 10) << "the linked file read into the object";
  std::filesystem::remove(dir_ / "chart.ch");
  EXPECT_EQ(ssWriteGraphicFileToBuf(ctx(), chart0), -1);
  EXPECT_EQ((*chart0)->dataLength, 10);
  SSLocalizeLinks(ctx(), dir_.c_str());
  const SSObject* chart = GetNamedObj(ctx(), "Chart");
  EXPECT_NE(chart->flags & objflag::kLinked, 0u);
  EXPECT_NE(chart->path[0], '\0');
}

}  // namespace
}  // namespace gridwork::testing
