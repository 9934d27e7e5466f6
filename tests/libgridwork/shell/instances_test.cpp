// Instances: uids in order and never reused, freeing by task, and ssXUtil
// round-tripping a document through memory (code 9, then 10), the name a
// read file gives the document, and its write (code 4), which never goes
// over a document held only for reading.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "host/macro_values.h"
#include "host/tasks.h"
#include "model/cell_store.h"
#include "model/doc_names.h"
#include "model/instance_registry.h"
#include "model/ss_context.h"
#include "shell/instance_life.h"
#include "shell/instance_ops.h"
#include "shell/instances.h"

namespace gridwork {
namespace {

class InstancesTest : public ::testing::Test {
 protected:
  void SetUp() override { task_ = WqHostStart("instances-test"); }
  void TearDown() override { ::WqFreeSSXbyPID(task_); }
  TaskId task_ = 0;
};

TEST_F(InstancesTest, UidsFollowEachOtherAndAreNeverReused) {
  const int32_t before = ssx_uid;
  const int32_t a = SSCreateSSX(task_, 0);
  const int32_t b = SSCreateSSX(task_, 0);
  if (before == 0) {
    EXPECT_EQ(a, 1);
  }
  EXPECT_EQ(b, a + 1);
  EXPECT_EQ(SSFreeSSXbyUID(a), 0);
  EXPECT_EQ(SSFreeSSXbyUID(a), -1);
  EXPECT_EQ(SSCreateSSX(task_, 0), a + 2);
  EXPECT_EQ(WqGetPIDfromSSX(b), task_);
  SSContext* ctx = nullptr;
  ASSERT_EQ(SSGetSSXFromUid(b, &ctx), 0);
  EXPECT_TRUE(TestFlag(ctx, ctxflag::kWindowless));
}

TEST_F(InstancesTest, FreeingByTaskFreesAllOfItsInstances) {
  const int32_t a = SSCreateSSX(task_, 0);
  const int32_t b = SSCreateSSX(task_, 0);
  ::WqFreeSSXbyPID(task_);
  EXPECT_EQ(SSRetrieveSlotIndex(a), -1);
  EXPECT_EQ(SSRetrieveSlotIndex(b), -1);
  EXPECT_EQ(n_ssxs, 0);
}

TEST_F(InstancesTest, XUtilRoundTripsADocumentThroughMemory) {
  const int32_t from = SSCreateSSX(task_, 0);
  SSContext* src = nullptr;
  ASSERT_EQ(SSGetSSXFromUid(from, &src), 0);
  SSCoord at{2, 1, 0};
  ASSERT_NE(PutCell(src, kPutCheckLimit, &at, 200, 42.5, 0, 0, 0), 0u);

  MoxData write = WqMakeArray(2);
  WqAddIntToArray(write, 0, 9);
  WqAddIntToArray(write, 1, from);
  MoxData text = ssXUtil(write);
  ASSERT_NE(text, 0);
  EXPECT_GT(WqDataLength(text), 0);

  const int32_t to = SSCreateSSX(task_, 0);
  MoxData read = WqMakeArray(3);
  WqAddIntToArray(read, 0, 10);
  WqAddIntToArray(read, 1, to);
  WqAddDataToArray(read, 2, text);
  EXPECT_EQ(ssXUtil(read), 0);
  SSContext* dst = nullptr;
  ASSERT_EQ(SSGetSSXFromUid(to, &dst), 0);
  const uint32_t id = GetCell(dst, 1, 2, 0);
  ASSERT_NE(id, 0u);
  EXPECT_EQ(CellPtr(dst, id)->value, 42.5);

  MoxData six = WqMakeArray(1);
  WqAddIntToArray(six, 0, 6);
  EXPECT_EQ(ssXUtil(six), 0);
  for (MoxData v : {write, text, read, six}) WqFreeData(v);
}

// A header's file-name code prints the document name: a file read into a
// windowless instance names it, as a document opened in a window does.
TEST_F(InstancesTest, AFileReadIntoAnInstanceNamesTheDocument) {
  const int32_t uid = SSCreateSSX(task_, 0);
  const std::string path = std::string(GW_SOURCE_DIR) + "/examples/budget.ms";
  ASSERT_EQ(SSXReadFile(uid, path.c_str(), nullptr), 0);
  SSContext* ctx = nullptr;
  ASSERT_EQ(SSGetSSXFromUid(uid, &ctx), 0);
  EXPECT_STREQ(ssDocText(ctx, textbuf::kDocName), "budget.ms");
  EXPECT_EQ(ssDocText(ctx, textbuf::kFullPath), path);
  EXPECT_EQ(ssDocText(ctx, textbuf::kDisplayName), path);
}

TEST_F(InstancesTest, AnInstanceHoldingItsDocumentForReadingNeverWritesIt) {
  char pattern[] = "/tmp/gw-ssx-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  const std::string dir = pattern, path = dir + "/doc.ms", copy = dir + "/copy.ms";
  std::filesystem::copy_file(std::string(GW_SOURCE_DIR) + "/examples/budget.ms", path);
  auto read = [](const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const std::string before = read(path);
  const int32_t uid = SSCreateSSX(task_, 0);
  ASSERT_EQ(SSXReadFile(uid, path.c_str(), nullptr), 0);
  SSContext* ctx = nullptr;
  ASSERT_EQ(SSGetSSXFromUid(uid, &ctx), 0);
  SetFlag(ctx, ctxflag::kReadOnly);
  auto write = [&](const std::string& to) {
    MoxData args = WqAddIntToArray(WqAddIntToArray(0, 0, 4), 1, uid);
    args = WqAddStrToArray(args, 2, to.c_str());
    WqFreeData(ssXUtil(args));
    WqFreeData(args);
  };
  // A write replaces the file (a new one renamed over it): the same inode
  // means it was not written.
  auto inode = [](const std::string& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 ? st.st_ino : 0;
  };
  const auto was = inode(path);
  write(path);
  EXPECT_EQ(inode(path), was) << "the document held for reading is not written";
  EXPECT_EQ(read(path), before);
  write(copy);
  EXPECT_FALSE(read(copy).empty()) << "a copy elsewhere is";
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace gridwork
