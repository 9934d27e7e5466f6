// Temporary directory and unique temporary files: the name pattern, the
// odometer, its exhaustion, the errors, and exclusive creation with mode 0600.
#include "runtime/temp_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "runtime/testing/runtime_testing.h"
#include "scratch_dir.h"

namespace {

// A file system where the names in `taken` exist; records what was tried.
struct FakeFs {
  std::set<std::string> taken;
  std::vector<std::string> tried;
  // When this is not 0, each attempt fails with it and no name is taken.
  int failWith = 0;
  // Returns 0 or an errno value. The insert tests and claims the name in one step, as exclusive
  // creation does, so a name given out once is taken for later calls on the same object.
  int operator()(const char* name) {
    tried.push_back(name);
    if (failWith != 0) return failWith;
    return taken.insert(name).second ? 0 : EEXIST;
  }
};

// Runs the generator on a writable copy with a given pid and counter, which makes the names
// predictable. A failure comes back as "null:" plus the buffer, so one comparison covers both the
// result and what was left in the template.
std::string Make(const std::string& tmpl, long pid, int& counter, FakeFs& fs) {
  char buf[2048];
  std::snprintf(buf, sizeof buf, "%s", tmpl.c_str());
  // std::ref keeps the attempts in the caller's object; a plain argument could be copied and its
  // record lost.
  char* r = wqrt::MakeTempName(buf, pid, counter, std::ref(fs));
  return r != nullptr ? std::string(r) : "null:" + std::string(buf);
}

TEST(TempFiles, NamePattern) {
  struct Case {
    const char* tmpl;
    int counter;
    const char* name;
    int counterAfter;
  };
  // The pid 1234 is written as 01234. Up to five places take its leading digits and then "a", and
  // the counter stays as it was. From six places on, all five digits appear, the counter picks the
  // last letter and then moves on: 3 gives "d" and leaves 4.
  const Case cases[] = {
      {"zzSS%%%%", 0, "zzSS012a", 0},
      {"zzSS%%%%%%%%", 0, "zzSS01234aaa", 1},
      {"zzSS%%%%%%%%", 3, "zzSS01234aad", 4},
      {"x%%%%%%", 25, "x01234z", 0},  // the counter wraps
      {"%", 0, "a", 0},
      {"%%%%%", 0, "0123a", 0},
      {"a%b%%c", 0, "a%b0ac", 0},  // the last run of '%'
  };
  for (const auto& c : cases) {
    FakeFs fs;
    int counter = c.counter;
    EXPECT_EQ(Make(c.tmpl, 1234, counter, fs), c.name) << c.tmpl;
    EXPECT_EQ(counter, c.counterAfter) << c.tmpl;
  }
  FakeFs fs;
  int counter = 0;
  // 461 is written as 00461, and the five places hold its first four digits and the letter.
  EXPECT_EQ(Make("t%%%%%", 98765, counter, fs), "t0046a");  // 98765 mod 32768 = 461
  EXPECT_EQ(errno, 0);
}

TEST(TempFiles, OdometerSkipsTakenNames) {
  FakeFs fs;
  for (char c = 'a'; c <= 'z'; ++c) fs.taken.insert(std::string("zzSS012") + c);
  int counter = 0;
  // After "z" the last place returns to "a" and the place to its left changes from the digit 2 to
  // "a". That is the 27th attempt, after 26 taken names.
  EXPECT_EQ(Make("zzSS%%%%", 1234, counter, fs), "zzSS01aa");
  EXPECT_EQ(fs.tried.size(), 27u);
  fs.taken.insert("zzSS01aa");
  EXPECT_EQ(Make("zzSS%%%%", 1234, counter, fs), "zzSS01ab");
}

TEST(TempFiles, ExhaustedFieldIsRestored) {
  FakeFs fs;
  for (char c = 'a'; c <= 'z'; ++c) fs.taken.insert(std::string("dir/") + c);
  int counter = 0;
  // A single place offers 26 letters and no more. When they run out, the "%" is put back and the
  // template is as it was.
  EXPECT_EQ(Make("dir/%", 1, counter, fs), "null:dir/%");
  EXPECT_EQ(errno, EEXIST);
  EXPECT_EQ(fs.tried.size(), 26u);
  FakeFs two;
  for (char a = 'a'; a <= 'z'; ++a)
    for (char b = 'a'; b <= 'z'; ++b) two.taken.insert(std::string("p") + a + b);
  // The search starts with the pid digit, p0a to p0z, and then goes through paa to pzz, so 26 +
  // 676 = 702 names have to be taken before it gives up.
  for (char c = 'a'; c <= 'z'; ++c) two.taken.insert(std::string("p0") + c);
  EXPECT_EQ(Make("p%%", 0, counter, two), "null:p%%");
}

TEST(TempFiles, Errors) {
  FakeFs fs;
  int counter = 0;
  errno = 0;
  EXPECT_EQ(Make("no-field", 1, counter, fs), "null:no-field");
  EXPECT_EQ(errno, 9);
  std::string longest(1025, 'x');
  longest.back() = '%';
  EXPECT_EQ(Make(longest, 1, counter, fs).substr(0, 5), std::string(1024, 'x').substr(0, 5));
  // One character longer than the longest template that is tried; it is refused and left
  // unchanged.
  std::string tooLong(1026, 'x');
  tooLong.back() = '%';
  EXPECT_EQ(Make(tooLong, 1, counter, fs), "null:" + tooLong);
  EXPECT_EQ(errno, 9);
  EXPECT_TRUE(fs.tried.size() == 1);  // only the 1025-character template was tried

  FakeFs denied;
  // Only EEXIST moves the search to the next name. Another error ends it after a single attempt
  // and is passed on in errno.
  denied.failWith = EACCES;
  EXPECT_EQ(Make("t%%", 1, counter, denied).substr(0, 5), "null:");
  EXPECT_EQ(errno, EACCES);
  EXPECT_EQ(denied.tried.size(), 1u);
}

TEST(TempFiles, CreatesFilesExclusivelyWithModeSixHundred) {
  rttest::ScratchDir dir;
  ASSERT_FALSE(dir.path().empty());
  // With an empty mask, any permission bit beyond 0600 in the creating call would show up in the
  // file.
  const mode_t oldMask = ::umask(0);  // the mode does not depend on the umask
  std::set<std::string> names;
  // 30 rounds are more than the 26 letters of the last place, so real files also take the search
  // past its first carry.
  for (int i = 0; i < 30; ++i) {
    // The template is built anew each round because the chosen name replaces its "%" field.
    std::string tmpl = dir.File("zzSS%%%%");
    char* name = Amktemp(tmpl.data());
    ASSERT_NE(name, nullptr) << std::strerror(errno);
    EXPECT_EQ(errno, 0);
    EXPECT_TRUE(names.insert(name).second) << name;
    struct stat st;
    ASSERT_EQ(::lstat(name, &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(st.st_size, 0);
  }
  ::umask(oldMask);

  // A link planted at the next candidate is skipped, never followed.
  std::string tmpl = dir.File("ln%");
  std::string planted = dir.File("lna");
  const std::string target = dir.File("victim");
  // The link's target does not exist, so opening through it could create "victim". The access
  // check below shows that this did not happen.
  ASSERT_EQ(::symlink(target.c_str(), planted.c_str()), 0);
  char* name = Amktemp(tmpl.data());
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(std::string(name), dir.File("lnb"));
  EXPECT_NE(::access(target.c_str(), F_OK), 0);

  // A missing directory is an error, not a free name.
  std::string missing = dir.File("nodir/x%%%");
  EXPECT_EQ(Amktemp(missing.data()), nullptr);
  EXPECT_EQ(errno, ENOENT);
}

TEST(TempFiles, TemporaryDirectory) {
  // Listed from highest to lowest precedence; the loop further down relies on this order.
  const char* vars[] = {"WQ_TEMP_DIR", "TMPDIR", "tmp", "TMP", "temp", "TEMP"};
  // ScopedEnv can't be copied or moved, so the vector holds pointers. Their destructors also undo
  // the direct setenv calls made below.
  std::vector<std::unique_ptr<rttest::ScopedEnv>> unset;
  for (const char* v : vars) unset.push_back(std::make_unique<rttest::ScopedEnv>(v, nullptr));
  EXPECT_STREQ(wqrt::ChooseTempDir(), "/tmp");
  // An empty value is passed over.
  setenv("WQ_TEMP_DIR", "", 1);
  EXPECT_STREQ(wqrt::ChooseTempDir(), "/tmp");
  // Each variable wins over the ones after it.
  for (int i = 5; i >= 0; --i) {
    // Runs from the weakest variable to the strongest and leaves the earlier ones set, so each new
    // value has to beat all those after it in the list.
    std::string value = std::string("/t/") + vars[i];
    setenv(vars[i], value.c_str(), 1);
    EXPECT_EQ(std::string(wqrt::ChooseTempDir()), value);
  }
  // AtempDir keeps its first answer.
  const std::string first = AtempDir();
  // Even the variable with the highest precedence no longer changes the answer.
  setenv("WQ_TEMP_DIR", "/changed", 1);
  EXPECT_EQ(std::string(AtempDir()), first);
  // Compares the pointers, not the text: repeated calls return the same storage.
  EXPECT_EQ(AtempDir(), AtempDir());
}

}  // namespace
