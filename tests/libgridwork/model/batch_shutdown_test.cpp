// The relink batch action (-d: load, save, end with the save's status) and
// the release of a sheet task's memory at shutdown.
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "host/testing/files_testing.h"
#include "host/testing/memory_testing.h"
#include "model/doc_globals.h"
#include "sheet_task_fixture.h"

namespace gridwork {
namespace {

using testing::kSmallDoc;

class BatchShutdownTest : public testing::SheetTaskTest {
 protected:
  void TearDown() override {
    if (!locked_.empty()) SetImmutable(locked_, false);
    SheetTaskTest::TearDown();
  }

  static ino_t InodeOf(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
  }

  // Root writes every folder whatever its mode; the immutable attribute
  // stops it too.
  static bool SetImmutable(const std::string& folder, bool on) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    int flags = 0;
    bool done = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
      flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
      done = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    close(fd);
    return done;
  }

  bool MakeUnwritable(const std::string& folder) {
    if (geteuid() != 0) return chmod(folder.c_str(), 0555) == 0;
    if (!SetImmutable(folder, true)) return false;
    locked_ = folder;
    return true;
  }

  std::string locked_;
};

TEST_F(BatchShutdownTest, RelinkLoadsSavesAndEndsWithStatusZero) {
  const std::string path = Write("doc.ms", kSmallDoc);
  const ino_t before = InodeOf(path);
  Run run = Start({"-d", "-f", path});
  EXPECT_FALSE(run.ready);
  EXPECT_EQ(EndStatus(run), 0);
  // Saving replaces the file through a temporary one beside it.
  EXPECT_NE(InodeOf(path), before);
  const std::string saved = Read(path);
  EXPECT_EQ(saved.rfind("*BEGIN SPREADSHEETS", 0), 0u);
  EXPECT_NE(saved.find("A!B2: 4.5"), std::string::npos);
  EXPECT_NE(saved.find("=B2*C2"), std::string::npos);
  EXPECT_EQ(hosttest::HeldLocks(path, run.task, false), 0u);
}

TEST_F(BatchShutdownTest, RelinkIntoAnUnwritableFolderEndsWithTheError) {
  const std::string folder = PathOf("locked");
  std::filesystem::create_directory(folder);
  const std::string path = folder + "/doc.ms";
  Write("locked/doc.ms", kSmallDoc);
  if (!MakeUnwritable(folder)) GTEST_SKIP() << "no way to make a folder unwritable here";
  Run run = Start({"-d", "-f", path});
  EXPECT_FALSE(run.ready);
  const int status = EndStatus(run);
  EXPECT_NE(status, 0);
  EXPECT_NE(status, -1000);
  EXPECT_EQ(Read(path), kSmallDoc);
}

// The sheet task's context, document, pools and blocks are all released by
// shutdown, before the host's own clean-up at task end.
TEST_F(BatchShutdownTest, ShutdownLeavesNoTaskBlockOfTheSheetTask) {
  const std::string loaded = Write("doc.ms", kSmallDoc);
  for (const std::string& path : {loaded, PathOf("new.ms")}) {
    SCOPED_TRACE(path);
    Run run = Start({"-B", "-f", path});
    ASSERT_TRUE(run.ready);
    InTask(run, [](SSContext* ctx) { EXPECT_NE(ctx->docGlobals, nullptr); });
    EXPECT_GT(hosttest::LiveTaskBlocks(run.task), 0u);
    const size_t misuses = hosttest::MemoryMisuses();
    const int status = ShutDown(run, [&] {
      EXPECT_EQ(WqGetSSTaskInfo(run.task), nullptr);
      EXPECT_EQ(hosttest::LiveTaskBlocks(run.task), 0u);
      EXPECT_EQ(hosttest::LivePools(run.task), 0u);
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(hosttest::MemoryMisuses(), misuses);
  }
}

}  // namespace
}  // namespace gridwork
