// Saving against the process's limits and the file's identity: a save past
// the file-size limit fails with "File too large" and leaves the old file
// and nothing else, a symbolic link stays a link and a dangling one is an
// error, the owner, group and mode bits stay exactly, and the document's lock
// follows the file to its new contents. What a kill in mid-write leaves is
// the replacement's own test (tests/runtime/file_replace_test.cpp).
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "command_fixture.h"
#include "commands/cell_values.h"
#include "commands/doc_commands.h"
#include "files/file_replace.h"
#include "model/cell_store.h"
#include "model/doc_names.h"

namespace gridwork::testing {
namespace {

namespace fs = std::filesystem;

class SaveTest : public CommandFolderTest {
 protected:
  void PutNumbers(int rows) {
    for (int row = 0; row < rows; ++row) {
      MoxData v = WqMakeIntData(row * 1000);
      const SSCoord at{row, 0, 0};
      putMoxDatumToCell(ctx_, v, &at, 0);
      WqFreeData(v);
    }
  }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename());
    return names;
  }
};

// The process's file-size limit for the scope.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    rlimit limited = saved_;
    limited.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limited);
  }
  ~FileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &saved_); }

 private:
  rlimit saved_{};
};

TEST_F(SaveTest, APastTheSizeLimitFailsAsFileTooLargeAndLeavesTheOldFile) {
  const std::string path = Path("doc.ms");
  ssSetDocumentPath(ctx_, path.c_str());
  PutNumbers(2);
  ASSERT_EQ(Call(1010, {}), 0);
  const std::string old = Read(path);
  ASSERT_LT(old.size(), 4096u);
  PutNumbers(500);  // some 9 KB and more
  MoxData error = 0;
  {
    FileSizeLimit limit(4096);
    EXPECT_EQ(Call(1010, {}, &error), 10279);
  }
  EXPECT_STREQ(WqGetStr(10279), "File too large");
  EXPECT_EQ(ErrorArgument(error), path);
  WqFreeData(error);
  EXPECT_EQ(Read(path), old) << "the old file is byte for byte what it was";
  EXPECT_EQ(Entries(), std::vector<std::string>{"doc.ms"}) << "no temporary or backup file";
  ASSERT_EQ(Call(1010, {}), 0) << "without the limit the same save goes through";
  EXPECT_GT(Read(path).size(), 7000u);
}

// The file's mode bits come back exactly, the special ones included, and a
// read-only file stays read-only.
TEST_F(SaveTest, TheFilesModeBitsStayExactly) {
  for (const mode_t mode : {0444, 01777, 02775, 04750, 0600}) {
    SCOPED_TRACE(mode);
    const std::string path = Path("mode.ms");
    fs::remove(path);
    { std::ofstream(path) << "old\n"; }
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    const mode_t kept = st.st_mode & 07777;  // what this file system lets the file have
    ssSetDocumentPath(ctx_, path.c_str());
    SetFlag(ctx_, ctxflag::kHasFile);
    ctx_->startup.groupAccess = 2;  // codes that would say 0666
    ctx_->startup.othersAccess = 2;
    PutNumbers(2);
    ASSERT_EQ(Call(1010, {}), 0);
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, kept);
    EXPECT_EQ(Read(path).rfind("*BEGIN SPREADSHEETS", 0), 0u);
  }
  EXPECT_EQ(Entries(), std::vector<std::string>{"mode.ms"});
}

TEST_F(SaveTest, ADanglingSymbolicLinkIsAnErrorNotANewFile) {
  const std::string link = Path("doc.ms");
  fs::create_symlink("gone.ms", link);
  for (const bool existed : {true, false}) {
    SCOPED_TRACE(existed);
    ssSetDocumentPath(ctx_, link.c_str());
    SetFlag(ctx_, ctxflag::kHasFile, existed);
    PutNumbers(2);
    MoxData error = 0;
    EXPECT_EQ(Call(1010, {}, &error), 10254);
    EXPECT_EQ(ErrorArgument(error), link);
    WqFreeData(error);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_FALSE(fs::exists(Path("gone.ms")));
    EXPECT_EQ(Entries(), std::vector<std::string>{"doc.ms"});
  }
  // The writer itself refuses it too.
  EXPECT_EQ(ssReplaceFile(link.c_str(), "text\n"), 10254);
  EXPECT_TRUE(fs::is_symlink(link));
}

TEST_F(SaveTest, ASymbolicLinkStaysALinkAndItsTargetGetsTheContents) {
  const std::string real = Path("real.ms");
  const std::string link = Path("doc.ms");
  { std::ofstream(real) << "old\n"; }
  ::chmod(real.c_str(), 0640);
  fs::create_symlink("real.ms", link);
  ssSetDocumentPath(ctx_, link.c_str());
  SetFlag(ctx_, ctxflag::kHasFile);
  ctx_->startup.groupAccess = 1;  // the access codes the open read from the file
  PutNumbers(3);
  ASSERT_EQ(Call(1010, {}), 0);
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(fs::read_symlink(link), "real.ms");
  EXPECT_EQ(Read(real).rfind("*BEGIN SPREADSHEETS", 0), 0u);
  struct stat st {};
  ASSERT_EQ(::stat(real.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(Entries().size(), 2u);
}

TEST_F(SaveTest, TheOwnerGroupAndModeStay) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may give a file to another owner";
  const passwd* nobody = ::getpwnam("nobody");
  const group* nogroup = ::getgrnam("nogroup");
  if (nobody == nullptr || nogroup == nullptr) GTEST_SKIP() << "no nobody:nogroup here";
  const std::string path = Path("theirs.ms");
  { std::ofstream(path) << "old\n"; }
  ASSERT_EQ(::chown(path.c_str(), nobody->pw_uid, nogroup->gr_gid), 0);
  ASSERT_EQ(::chmod(path.c_str(), 0664), 0);
  ssSetDocumentPath(ctx_, path.c_str());
  SetFlag(ctx_, ctxflag::kHasFile);
  ctx_->startup.groupAccess = 2;
  ctx_->startup.othersAccess = 1;
  PutNumbers(3);
  ASSERT_EQ(Call(1010, {}), 0);
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, nobody->pw_uid);
  EXPECT_EQ(st.st_gid, nogroup->gr_gid);
  EXPECT_EQ(st.st_mode & 07777, 0664u);
  EXPECT_EQ(Read(path).rfind("*BEGIN SPREADSHEETS", 0), 0u);
}

TEST_F(SaveTest, TheDocumentsLockFollowsTheFileItsSaveRenames) {
  const std::string path = Path("locked.ms");
  ssSetDocumentPath(ctx_, path.c_str());
  PutNumbers(2);
  ASSERT_EQ(Call(1010, {}), 0);  // a new document: created, locked, written
  for (int save = 0; save < 2; ++save) {
    const int fd = ::open(path.c_str(), O_RDWR);
    ASSERT_GE(fd, 0);
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    fl.l_len = 1;
    ASSERT_EQ(::fcntl(fd, F_OFD_GETLK, &fl), 0);
    ::close(fd);
    EXPECT_EQ(fl.l_type, F_WRLCK) << "another process would find the document locked, save "
                                  << save;
    PutNumbers(4);
    ASSERT_EQ(Call(1010, {}), 0);
  }
}

}  // namespace
}  // namespace gridwork::testing
