// The one safe replacement of a file: what a failure leaves (the old file and
// nothing else, after a failed write, a kill in mid-write or an abandoned
// replacement), the modes it gives, links and things that are not files, and
// the roads of writers that stream or hand the new file to a program.
#include "runtime/file_replace.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "scratch_dir.h"

namespace {

namespace fs = std::filesystem;

class FileReplaceTest : public ::testing::Test {
 protected:
  std::string Read(const std::string& path) const {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_.path())) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
  static mode_t ModeOf(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
  }
  static mode_t Umask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
  }
  rttest::ScratchDir dir_;
};

TEST_F(FileReplaceTest, ModesAreTheReplacedFilesOrTheOnesAskedFor) {
  struct Case {
    int before;  // -1: no file yet
    int asked;
    mode_t after;
  };
  const mode_t usual = 0666 & ~Umask();
  const Case cases[] = {
      {0640, wqrt::ReplaceOptions::kKeepMode, 0640},
      {04750, wqrt::ReplaceOptions::kKeepMode, 04750},
      {0444, wqrt::ReplaceOptions::kKeepMode, 0444},
      {-1, wqrt::ReplaceOptions::kKeepMode, usual},
      {0644, 0600, 0600},
      {-1, 0600, 0600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.before << " " << c.asked);
    const std::string path = dir_.File("f");
    fs::remove(path);
    if (c.before >= 0) {
      dir_.Write("f", "old");
      ASSERT_EQ(::chmod(path.c_str(), static_cast<mode_t>(c.before)), 0);
    }
    wqrt::ReplaceOptions options;
    options.mode = c.asked;
    ASSERT_EQ(wqrt::ReplaceFile(path.c_str(), "new", options), 0);
    EXPECT_EQ(Read(path), "new");
    EXPECT_EQ(ModeOf(path), c.after);
    EXPECT_EQ(Entries(), std::vector<std::string>{"f"});
  }
}

TEST_F(FileReplaceTest, LinksAreFollowedAndKeptAndADanglingOneIsAnError) {
  const std::string real = dir_.Write("real", "old");
  const std::string link = dir_.File("link");
  fs::create_symlink("real", link);
  ASSERT_EQ(wqrt::ReplaceFile(link.c_str(), "new"), 0);
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(Read(real), "new");

  const std::string dangling = dir_.File("dangling");
  fs::create_symlink("gone", dangling);
  EXPECT_EQ(wqrt::ReplaceFile(dangling.c_str(), "new"), ENOENT);
  EXPECT_TRUE(fs::is_symlink(dangling));
  EXPECT_EQ(Entries(), (std::vector<std::string>{"dangling", "link", "real"}));
  EXPECT_EQ(wqrt::ReplaceFile(dir_.File("no/such").c_str(), "new"), ENOENT);
}

// A fixed name that must not lead elsewhere: the link itself is replaced and
// its target stays, whether it leads anywhere or not.
TEST_F(FileReplaceTest, ALinkNotFollowedIsReplacedAndItsTargetStays) {
  const std::string real = dir_.Write("real", "old");
  wqrt::ReplaceOptions options;
  options.followLinks = false;
  options.mode = 0600;
  for (const char* to : {"real", "gone"}) {
    SCOPED_TRACE(to);
    const std::string link = dir_.File("link");
    fs::remove(link);
    fs::create_symlink(to, link);
    ASSERT_EQ(wqrt::ReplaceFile(link.c_str(), "new", options), 0);
    EXPECT_FALSE(fs::is_symlink(link));
    EXPECT_EQ(Read(link), "new");
    EXPECT_EQ(ModeOf(link), 0600u);
    EXPECT_EQ(Read(real), "old");
  }
}

TEST_F(FileReplaceTest, APipeOrFolderInTheFilesPlaceIsRefusedAndStays) {
  const std::string pipe = dir_.File("pipe");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const std::string folder = dir_.File("folder");
  fs::create_directory(folder);
  EXPECT_EQ(wqrt::ReplaceFile(pipe.c_str(), "text\n"), EINVAL);
  EXPECT_EQ(wqrt::ReplaceFile(folder.c_str(), "text\n"), EISDIR);
  EXPECT_TRUE(fs::is_fifo(pipe));
  EXPECT_TRUE(fs::is_directory(folder));
  EXPECT_EQ(Entries(), (std::vector<std::string>{"folder", "pipe"}));
}

// A write past the process's file-size limit fails (as on a full disk): the
// old file stays byte for byte and nothing else is left; so does a
// replacement that is abandoned half written.
TEST_F(FileReplaceTest, AFailedOrAbandonedReplacementLeavesTheOldFileAlone) {
  const std::string path = dir_.Write("f", "old");
  {
    const auto saved = std::signal(SIGXFSZ, SIG_IGN);
    rlimit before{};
    ::getrlimit(RLIMIT_FSIZE, &before);
    rlimit limited = before;
    limited.rlim_cur = 4096;
    ::setrlimit(RLIMIT_FSIZE, &limited);
    const int err = wqrt::ReplaceFile(path.c_str(), std::string(10000, 'x'));
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, saved);
    EXPECT_EQ(err, EFBIG);
  }
  EXPECT_EQ(Read(path), "old");
  EXPECT_EQ(Entries(), std::vector<std::string>{"f"});
  {
    wqrt::FileReplacement r;
    ASSERT_EQ(r.Begin(path.c_str()), 0);
    ASSERT_EQ(r.Write("half"), 0);
    std::string name;
    ASSERT_EQ(r.Name(&name), 0);
    EXPECT_TRUE(fs::exists(name));
  }
  EXPECT_EQ(Read(path), "old");
  EXPECT_EQ(Entries(), std::vector<std::string>{"f"});
}

// A process that dies in the middle of writing (here by the file-size
// signal, as abruptly as kill -9) leaves the old file and nothing else.
TEST_F(FileReplaceTest, AWriterKilledWhileItWritesLeavesTheOldFileAndNothingElse) {
  const std::string path = dir_.Write("f", "old\n");
  const int probe = ::open(dir_.path().c_str(), O_TMPFILE | O_RDWR, 0600);
  if (probe < 0) GTEST_SKIP() << "the file system has no unnamed files";
  ::close(probe);
  const std::string text(1 << 20, 'x');
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_DFL);
    rlimit limited{65536, 65536};
    ::setrlimit(RLIMIT_FSIZE, &limited);
    (void)wqrt::ReplaceFile(path.c_str(), text);
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the writer was not stopped mid-file";
  EXPECT_EQ(Read(path), "old\n");
  EXPECT_EQ(Entries(), std::vector<std::string>{"f"});
}

TEST_F(FileReplaceTest, AStreamWritersBytesReplaceTheFileAtCommit) {
  const std::string path = dir_.Write("f", "old");
  wqrt::FileReplacement r;
  ASSERT_EQ(r.Begin(path.c_str()), 0);
  std::FILE* out = r.Stream();
  ASSERT_NE(out, nullptr);
  std::fputs("line one\n", out);
  std::fprintf(out, "line %d\n", 2);
  EXPECT_EQ(Read(path), "old") << "nothing reaches the file before the commit";
  ASSERT_EQ(r.Commit(), 0);
  EXPECT_EQ(Read(path), "line one\nline 2\n");
  EXPECT_EQ(Entries(), std::vector<std::string>{"f"});
  EXPECT_EQ(r.Write("more"), EBADF) << "a committed replacement takes no more";
}

// A program given the new file's name writes it in place, or puts a file of
// its own under the name; one that removes it leaves an error, the old file
// and nothing else.
TEST_F(FileReplaceTest, AProgramThatWritesTheNewFileByNameGivesTheContents) {
  const std::string path = dir_.Write("f", "old");
  ::chmod(path.c_str(), 0640);
  enum class Program { kInPlace, kOwnFile, kRemoves };
  for (const Program program : {Program::kInPlace, Program::kOwnFile, Program::kRemoves}) {
    SCOPED_TRACE(static_cast<int>(program));
    wqrt::FileReplacement r;
    ASSERT_EQ(r.Begin(path.c_str()), 0);
    std::string name;
    ASSERT_EQ(r.Name(&name), 0);
    EXPECT_EQ(fs::path(name).parent_path(), fs::path(dir_.path()));
    EXPECT_EQ(ModeOf(name), 0600u);
    if (program == Program::kInPlace) {
      std::ofstream(name, std::ios::trunc) << "in place";
      EXPECT_EQ(r.Commit(), 0);
      EXPECT_EQ(Read(path), "in place");
    } else if (program == Program::kOwnFile) {
      const std::string own = dir_.Write("own", "own file");
      ASSERT_EQ(::rename(own.c_str(), name.c_str()), 0);
      EXPECT_EQ(r.Commit(), 0);
      EXPECT_EQ(Read(path), "own file");
    } else {
      fs::remove(name);
      EXPECT_EQ(r.Commit(), ENOENT);
      EXPECT_EQ(Read(path), "own file");
    }
    EXPECT_EQ(ModeOf(path), 0640u);
    EXPECT_EQ(Entries(), std::vector<std::string>{"f"});
  }
}

// A file a program made elsewhere on the file system takes the name with the
// replaced file's mode, and goes when it cannot; a move of a name is a rename.
TEST_F(FileReplaceTest, AFileMadeElsewhereTakesTheNameAndANameMoves) {
  const std::string path = dir_.Write("f", "old");
  ::chmod(path.c_str(), 0640);
  fs::create_directory(dir_.File("pages"));
  const std::string made = dir_.Write("pages/1", "page");
  ASSERT_EQ(wqrt::ReplaceFileWith(path.c_str(), made.c_str()), 0);
  EXPECT_EQ(Read(path), "page");
  EXPECT_EQ(ModeOf(path), 0640u);
  EXPECT_FALSE(fs::exists(made));
  const std::string again = dir_.Write("pages/2", "page 2");
  EXPECT_EQ(wqrt::ReplaceFileWith(dir_.File("pages").c_str(), again.c_str()), EISDIR);
  EXPECT_FALSE(fs::exists(again));
  EXPECT_EQ(wqrt::ReplaceFileWith(path.c_str(), dir_.File("none").c_str()), ENOENT);
  EXPECT_EQ(Read(path), "page");
  EXPECT_EQ(Entries(), (std::vector<std::string>{"f", "pages"}));

  EXPECT_EQ(wqrt::MoveName(dir_.File("pages").c_str(), dir_.File("moved").c_str()), 0);
  EXPECT_EQ(wqrt::MoveName(dir_.File("pages").c_str(), dir_.File("moved").c_str()), ENOENT);
  EXPECT_EQ(Entries(), (std::vector<std::string>{"f", "moved"}));
}

}  // namespace
