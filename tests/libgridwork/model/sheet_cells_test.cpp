// Sheet utilities on cells, views, files and the heap: protection, border
// thickness, a view's row-height list, writing a buffer as a file and heap
// preparation.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>

#include "attr_fixture.h"
#include "model/attr_accessors.h"
#include "model/cell_store.h"
#include "model/fault_hook.h"
#include "model/sheet_cells.h"
#include "model/view_record.h"
#include "runtime/file_header.h"

namespace gridwork::testing {
namespace {

// Checks the cell, view, file and heap helpers through both their return values and the state they
// leave. The cell tests run on a hand-built store: a heap cell is linked into the sheet's tables,
// so calls that take an address find A1 and nothing else. The file tests use a separate fixture
// with a temporary folder, and the heap test builds its own bare context.
class SheetCellsTest : public AttrTest {
 protected:
  // One cell at A1 of sheet 0, in the row and column tables.
  uint32_t PlaceA1(uint16_t attr) {
    const uint32_t id = HeapCell(attr);
    // The tables nest and are built from the inside out, because each outer array stores the id of
    // the inner one: handles[0] leads to the row array, its element 0 to the column array of row
    // 0, and element 0 of that to the cell.
    const uint32_t cols = xMakeArray(ctx(), 4, 0, 1024, 32, 1);
    zWriteArray(ctx(), cols, 0, &id);
    const uint32_t rows = xMakeArray(ctx(), 4, 0, 4096, 4096, 1);
    zWriteArray(ctx(), rows, 0, &cols);
    globals_->handles[0] = static_cast<int32_t>(rows);
    return id;
  }
};

TEST_F(SheetCellsTest, ProtectingACellOnlyChangesItOnce) {
  const uint32_t id = PlaceA1(0);
  const SSCoord a1{0, 0, 0};
  EXPECT_EQ(CellProtect(ctx(), &a1), 1);
  const uint16_t protectedDex = CellPtr(ctx(), id)->attr;
  EXPECT_EQ(SS_GET_CELL_PROT(ctx(), id), 1);
  EXPECT_EQ(GetChanged(ctx(), id, 0), 1);
  // Clears the mark left by the first call, so a mark seen later could come only from the second.
  ResetChanged(ctx(), id, -1);
  EXPECT_EQ(ProtACell(ctx(), CellPtr(ctx(), id), &a1, 1), 1);
  EXPECT_EQ(CellPtr(ctx(), id)->attr, protectedDex);
  EXPECT_EQ(GetChanged(ctx(), id, 0), 0);

  const uint64_t faults = SSFaultCount();
  // No cell stands at this address: the call returns 0 and reports exactly one fault, counted from
  // a value taken just before.
  const SSCoord empty{3, 3, 0};
  EXPECT_EQ(CellProtect(ctx(), &empty), 0);
  EXPECT_EQ(SSFaultCount(), faults + 1);
}

TEST_F(SheetCellsTest, BorderThicknessAndPresence) {
  const int thickness[] = {0, 1, 2, 3, 1, 3, 0, 0};
  for (int kind = 0; kind < 8; ++kind) {
    EXPECT_EQ(getBorderThickness(ctx(), kind), thickness[kind]) << kind;
    // Bits 0x300 must not matter: 0x302 gives 2, the same as kind 2.
    EXPECT_EQ(getBorderThickness(ctx(), kind | 0x300), thickness[kind]) << kind;
  }
  SSBorderRec b{};
  b.shades[0] = 5;
  b.sides[1] = 2;  // not a line kind
  EXPECT_EQ(containsBorders(ctx(), &b), 0);
  b.sides[12] = 1;
  EXPECT_EQ(containsBorders(ctx(), &b), 1);
}

TEST_F(SheetCellsTest, RowHeightListHoldsOnlyOtherHeights) {
  auto view = std::make_unique<SSView>();
  view->defRowHeight = 14;
  EXPECT_EQ(SSSetRowHeight(ctx(), view.get(), 7, 14, 0), 0);
  EXPECT_EQ(view->rowHeights, 0);
  EXPECT_NE(view->cacheFlags & (1u << 2), 0u);

  EXPECT_EQ(SSSetRowHeight(ctx(), view.get(), 9, 20, 0), 0);
  EXPECT_EQ(SSSetRowHeight(ctx(), view.get(), 3, 14, 1), 0);  // marked: kept
  EXPECT_EQ(SSSetRowHeight(ctx(), view.get(), 5, 30, 0), 0);
  const auto list = static_cast<uint32_t>(view->rowHeights);
  ASSERT_EQ(zSizeArray(ctx(), list), 3);
  // The rows went in as 9, 3, 5, yet the list is ordered by row. Each entry begins with its 16-bit
  // row number, which the cast reads.
  const uint16_t order[] = {3, 5, 9};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(*static_cast<uint16_t*>(ReadArrayP(ctx(), list, i)), order[i]);
  }
  // The result is 1 when an existing entry changes or goes, and 0 for an insert or a repeat of the
  // same height.
  EXPECT_EQ(SSSetRowHeight(ctx(), view.get(), 5, 31, 0), 1);
  EXPECT_EQ(SSSetRowHeight(ctx(), view.get(), 5, 31, 0), 0);
  EXPECT_EQ(SSSetRowHeight(ctx(), view.get(), 9, 14, 0), 1);  // back to the default
  EXPECT_EQ(zSizeArray(ctx(), list), 2);
}

class WriteBufTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/gw-writebuf-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override {
    // The document goes first, since rmdir removes only an empty folder.
    std::remove((dir_ + "/doc").c_str());
    rmdir(dir_.c_str());
  }
  static std::string Read(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::string dir_;
};

TEST_F(WriteBufTest, WritesAWholeFileInPlaceOfTheOld) {
  const std::string path = dir_ + "/doc";
  std::ofstream(path) << "old contents";
  const char data[] = "new";
  // Length 3 leaves out the closing zero. The old text is longer on purpose: overwriting without
  // truncation would leave "new contents".
  EXPECT_EQ(SSWriteBufAsDoc(nullptr, path.c_str(), 0640, data, 3), 0);
  EXPECT_EQ(Read(path), "new");
  struct stat st;
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(
      st.st_mode & 0777, 0640u & ~[] {
        // The mask can be read only by setting it, so it is put back at once. A mask of 077 would
        // make the expected mode 0600.
        const mode_t m = umask(0);
        umask(m);
        return m;
      }());
  // Nothing but the document is left in the folder.
  const auto entries = std::distance(std::filesystem::directory_iterator(dir_),
                                     std::filesystem::directory_iterator());
  EXPECT_EQ(entries, 1);
}

TEST_F(WriteBufTest, AMissingFolderIsTheSuitesError) {
  const std::string path = dir_ + "/missing/doc";
  EXPECT_EQ(SSWriteBufAsDoc(nullptr, path.c_str(), 0644, "x", 1), 10254);  // ENOENT
}

TEST(HeapPreparation, MakesTheHeapReadyAndRecordsTheVersion) {
  const TaskId task = WqHostStart("boom-test");
  auto ctx = std::make_unique<SSContext>();
  ctx->heap.ownerTask = task;
  EXPECT_EQ(ssInitBoom(ctx.get()), 0);
  EXPECT_EQ(ctx->heapReady, 1);
  EXPECT_TRUE(TestFlag(ctx.get(), ctxflag::kHeapReady));
  EXPECT_EQ(ctx->docVersion, AGetCurrentVersion());
  EXPECT_NE(objAlloc(ctx.get(), 8, 1), 0u);
  memClose(ctx.get(), 0, nullptr);
}

}  // namespace
}  // namespace gridwork::testing
