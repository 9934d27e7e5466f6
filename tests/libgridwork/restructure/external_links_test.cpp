// External links over source files on disk: a document in a folder of its
// own links to copies of the native fixtures (tests/.../fixtures), and to a
// SYLK file that a converter macro of the test turns into one of them.
#include "restructure/external_links.h"

#include <sys/time.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "host/interpreter.h"
#include "host/macro_values.h"
#include "host/testing/texts_testing.h"
#include "model/attr_accessors.h"
#include "model/doc_names.h"
#include "model/sheet_cells.h"
#include "restructure_fixture.h"

namespace gridwork::testing {
namespace {

namespace fs = std::filesystem;

// The converter: copies the file named in g_convertFrom to its output path,
// or fails while g_convertFails holds.
std::string g_convertFrom;
bool g_convertFails = false;
int g_conversions = 0;

MoxData Import(int32_t count, const MoxData* args) {
  ++g_conversions;
  if (g_convertFails || count < 3) return WqMakeIntData(1);
  std::error_code e;
  fs::copy_file(g_convertFrom, WqStrPtrFromDataPtr(args[0]), fs::copy_options::overwrite_existing,
                e);
  return WqMakeIntData(e ? 1 : 0);
}

class ExternalLinksTest : public RestructureTest {
 protected:
  void SetUp() override {
    RestructureTest::SetUp();
    dir_ = fs::temp_directory_path() / ("gwlinks-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "sources");
    ssSetDocText(ctx(), textbuf::kFullPath, (dir_ / "book.ms").c_str());
    MoxRegisterFunction("SS_IMPORT_BY_EXT_LINK$", &Import);
    g_convertFails = false;
    g_conversions = 0;
    gettimeofday(&base_, nullptr);
  }
  void TearDown() override {
    MoxRegisterFunction("SS_IMPORT_BY_EXT_LINK$", nullptr);
    fs::remove_all(dir_);
    RestructureTest::TearDown();
  }

  static std::string Fixture(const char* name) {
    return std::string(GW_SOURCE_DIR) + "/tests/libgridwork/restructure/fixtures/" + name;
  }
  // Copies the fixture to sources/<as>, dated `age` seconds from the test's
  // start (one base, so a copy made a second later is not newer).
  std::string Source(const char* fixture, const char* as, int age = -100) {
    const fs::path to = dir_ / "sources" / as;
    fs::copy_file(Fixture(fixture), to, fs::copy_options::overwrite_existing);
    Date(to.string(), age);
    return to.string();
  }
  void Date(const std::string& path, int age) {
    struct timeval t[2];
    t[0] = base_;
    t[0].tv_sec += age;
    t[0].tv_usec = 0;
    t[1] = t[0];
    ASSERT_EQ(utimes(path.c_str(), t), 0);
  }
  int Link(const char* source, const char* path, const char* name, const char* at) {
    const SSCoord first = Addr(at);
    return CrtISR(ctx(), source, path, name, 0, &first, 0);
  }
  // A range as rows, columns and sheets, to compare.
  static std::string Text(const SSRange& r) {
    return std::to_string(r.firstRow) + "-" + std::to_string(r.lastRow) + " " +
           std::to_string(r.firstColumn) + "-" + std::to_string(r.lastColumn) + " " +
           std::to_string(r.firstSheet) + "-" + std::to_string(r.lastSheet);
  }
  std::string Target(const char* name) {
    SSRange r{};
    getRngFromNameId(ctx(), NameGen(ctx(), name, 0), &r, ssCurrentCell(ctx()));
    return Text(r);
  }
  // The cell's own protection flag; a cell that is not there is not
  // protected.
  bool Protected(const char* cell) {
    const uint32_t id = CellOf(cell);
    return id != 0 && SS_GET_CELL_PROT_CP(ctx(), CellPtr(ctx(), id)) != 0;
  }

  fs::path dir_;
  struct timeval base_ {};
};

TEST_F(ExternalLinksTest, ALinkFillsItsTargetAtTheSourceSizeProtected) {
  Source("prices.ms", "prices.ms");
  Enter("F12", "5");  // beside the target: stays unprotected
  // The path is relative to the linking document's folder.
  ASSERT_EQ(Link("Prices", "sources/prices.ms", "Linked", "D10"), 1);
  EXPECT_EQ(Target("Linked"), Text(Rng("D10..E12")));
  EXPECT_EQ(Shown("D10"), "11");
  EXPECT_EQ(Shown("E12"), "32");
  EXPECT_EQ(CellOf("D13"), 0u) << "cells outside the source range stay behind";
  for (const char* cell : {"D10", "E10", "D12", "E12"}) EXPECT_TRUE(Protected(cell)) << cell;
  EXPECT_FALSE(Protected("F12"));
  EXPECT_EQ(g()->extLinkCount, 1);

  // A target that would reach past the last row keeps a range clipped to
  // the grid.
  ASSERT_EQ(Link("Prices", "sources/prices.ms", "Low", "A32766"), 1);
  EXPECT_EQ(Target("Low"), Text(Rng("A32766..B32767")));
}

TEST_F(ExternalLinksTest, RefusedLinksChangeNothing) {
  Source("prices.ms", "prices.ms");
  ASSERT_EQ(Link("Prices", "sources/prices.ms", "Linked", "D10"), 1);
  struct Case {
    const char* source;
    const char* path;
    const char* name;
    int32_t message;
  } cases[] = {
      {"Prices", "sources/prices.ms", "Linked", 20558},  // the name exists
      {"Prices", "book.ms", "Self", 27902},              // the document itself
      {"Nowhere", "sources/prices.ms", "Other", 20557},  // no such source name
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Link(c.source, c.path, c.name, "A1"), 0) << c.name;
    EXPECT_EQ(Message(), c.message) << c.name;
  }
  EXPECT_EQ(Link("Prices", "sources/missing.ms", "Gone", "A1"), 0);
  EXPECT_NE(Message(), 0);
  EXPECT_EQ(CellOf("A1"), 0u);
  EXPECT_EQ(Shown("D10"), "11");
}

TEST_F(ExternalLinksTest, ThePollSkipsAnUnchangedSourceAndReloadsItAfterATouch) {
  const std::string path = Source("prices.ms", "prices.ms");
  ASSERT_EQ(Link("Prices", path.c_str(), "Linked", "D10"), 1);
  // New content under the old time: the poll does not look at it.
  Source("prices_new.ms", "prices.ms");
  EXPECT_EQ(ssLinksUpdated(ctx()), 0);
  EXPECT_EQ(Shown("D10"), "11");
  Date(path, 0);  // touch
  EXPECT_EQ(ssLinksUpdated(ctx()), 1);
  EXPECT_EQ(Shown("D10"), "111");
  EXPECT_EQ(Shown("E12"), "132");
  EXPECT_EQ(ssLinksUpdated(ctx()), 0);
}

TEST_F(ExternalLinksTest, AFailingConverterKeepsTheOldDataAndTheNextPollRetries) {
  const std::string path = Source("prices.slk", "prices.slk");
  g_convertFrom = Fixture("prices.ms");
  ASSERT_EQ(Link("Prices", path.c_str(), "Linked", "D10"), 1);
  EXPECT_EQ(Shown("E12"), "32");

  g_convertFrom = Fixture("prices_new.ms");
  g_convertFails = true;
  Date(path, 0);
  EXPECT_EQ(ssLinksUpdated(ctx()), 0);
  EXPECT_EQ(Message(), 20562);
  EXPECT_EQ(Shown("D10"), "11");
  EXPECT_EQ(Shown("E12"), "32");
  EXPECT_TRUE(Protected("E12"));
  // The next round tries again but tells of the failure only once.
  EXPECT_EQ(ssLinksUpdated(ctx()), 0);
  EXPECT_EQ(Message(), 0);
  // Opening the document stamps the links it loaded, never a failed one.
  UpdateLinkTimeStamps(ctx());

  g_convertFails = false;
  EXPECT_EQ(ssLinksUpdated(ctx()), 1) << "retried without another touch";
  EXPECT_EQ(Shown("D10"), "111");
  EXPECT_EQ(g_conversions, 4);
}

TEST_F(ExternalLinksTest, LinksToOneSheetFileLoadInOneRun) {
  const std::string path = Source("prices.ms", "prices.ms");
  ASSERT_EQ(Link("Prices", path.c_str(), "First", "D10"), 1);
  ASSERT_EQ(Link("Corner", path.c_str(), "Second", "H1"), 1);
  Source("prices_new.ms", "prices.ms", 0);
  hosttest::QuietTracer(true);
  hosttest::ClearTracedLines();
  WQTrace = 1;
  EXPECT_EQ(UpdtISRs(ctx(), 0, 1), 1);
  WQTrace = 0;
  const std::vector<std::string> lines = hosttest::TracedLines();
  hosttest::QuietTracer(false);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "Spreadsheet <" + (dir_ / "book.ms").string() +
                          ">:Start updating external link <" + path + ">\n");
  EXPECT_EQ(Shown("D10"), "111");
  EXPECT_EQ(Shown("H1"), "132");
  EXPECT_EQ(Target("Second"), Text(Rng("H1")));
}

TEST_F(ExternalLinksTest, AUrlSourceLoadsOnlyOnAnExplicitCreateOrUpdate) {
  const std::string path = Source("prices.ms", "prices.ms");
  const std::string url = "file://" + path;
  ASSERT_EQ(Link("Prices", url.c_str(), "Linked", "D10"), 1);
  EXPECT_EQ(Shown("D10"), "11");
  Source("prices_new.ms", "prices.ms", 0);
  // Opening (update all, forced) and the poll leave it; the update command
  // fetches it.
  EXPECT_EQ(UpdtISRs(ctx(), 0, 1), 0);
  EXPECT_EQ(ssLinksUpdated(ctx()), 0);
  EXPECT_EQ(Shown("D10"), "11");
  EXPECT_EQ(UpdtISRs(ctx(), 1, 0), 1);
  EXPECT_EQ(Shown("D10"), "111");
}

}  // namespace
}  // namespace gridwork::testing
