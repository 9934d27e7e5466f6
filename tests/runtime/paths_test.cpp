// Path splitting and joining, extensions, and the home directories.
#include "runtime/paths.h"

#include <gtest/gtest.h>

#include <string>

#include "scratch_dir.h"

namespace {

// Runs the path helpers on literal inputs and compares exact strings. The splitting, conversion
// and extension cases work on writable copies, because those helpers may edit the buffer they are
// given. The home directory cases set up the environment with rttest::ScopedEnv, and each block
// undoes its own overrides before the next one starts. The case that builds a directory from HOME
// comes last, since its answer is kept from then on.
TEST(Paths, ParsePath) {
  struct Case {
    const char* path;
    const char* directory;
    const char* name;
  };
  const Case cases[] = {
      {"a\\b\\c.txt", "a/b", "c.txt"},
      {"/usr/lib/x.so", "/usr/lib", "x.so"},
      {"bare.txt", ".", "bare.txt"},
      {"/root", "", "root"},
      {"dir/", "dir", ""},
      {"", ".", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    std::string path = c.path;
    // The "#" fill shows that an output was really written: for "dir/" the name must come back
    // empty, not as "#".
    char directory[64] = "#", name[64] = "#";
    EXPECT_EQ(WqParsePath(path.data(), directory, name), 0);
    EXPECT_STREQ(directory, c.directory);
    EXPECT_STREQ(name, c.name);

    // The directory may be the path itself.
    std::string inPlace = c.path;
    // The result can be longer than the input, as when "" becomes ".", so the buffer gets 64 bytes
    // first. The added bytes are zeros and leave the C string unchanged.
    inPlace.resize(64);
    EXPECT_EQ(WqParsePath(inPlace.data(), inPlace.data(), name), 0);
    EXPECT_STREQ(inPlace.c_str(), c.directory);
    EXPECT_STREQ(name, c.name);
  }
  // The path is rewritten with slashes; either output may be left out.
  char path[] = "x\\y";
  char name[8];
  WqParsePath(path, nullptr, name);
  EXPECT_STREQ(path, "x/y");
  EXPECT_STREQ(name, "y");
}

TEST(Paths, MakeAndConvert) {
  char out[64];
  EXPECT_STREQ(WqMakePath(out, "a\\b", "c\\d.txt"), "a/b/c/d.txt");
  EXPECT_STREQ(WqMakePath(out, nullptr, "f"), "./f");
  char dos[] = "c:\\x\\y";
  EXPECT_EQ(WqSysDosUnixPath(dos), 0);
  EXPECT_STREQ(dos, "c:/x/y");
}

TEST(Paths, ReplaceExtension) {
  struct Case {
    const char* path;
    const char* result;
  };
  const Case cases[] = {
      {"x.tar.gz", "x.tar.mg"},
      {"readme", "readme.mg"},
      {"dir.d/file", "dir.mg"},  // the last "." anywhere in the path
      {"end.", "end.mg"},
  };
  for (const auto& c : cases) {
    char buf[64];
    // The copy needs spare room because the result may grow: "readme" gains three characters.
    std::snprintf(buf, sizeof buf, "%s", c.path);
    EXPECT_STREQ(WqReplaceFileExtension(buf, "mg"), c.result);
  }
}

TEST(Paths, HomeDirectories) {
  {
    rttest::ScopedEnv home("HOME", "/home/u"), low("home", "/h2");
    EXPECT_STREQ(AGetHomeDir(), "/home/u");
  }
  {
    rttest::ScopedEnv home("HOME", nullptr), low("home", "/h2");
    EXPECT_STREQ(AGetHomeDir(), "/h2");
  }
  {
    rttest::ScopedEnv home("HOME", nullptr), low("home", nullptr);
    EXPECT_EQ(AGetHomeDir(), nullptr);
  }
  rttest::ScopedEnv wq("WQHOME", "/opt/wq"), wqLow("wqhome", "/opt/low");
  EXPECT_STREQ(AGetWqHomeDir(), "/opt/wq");
  {
    // Overrides the outer WQHOME for this block only; wqhome stays set and becomes the answer.
    rttest::ScopedEnv unset("WQHOME", nullptr);
    EXPECT_STREQ(AGetWqHomeDir(), "/opt/low");
  }
  {
    rttest::ScopedEnv unset("WQHOME", nullptr), unsetLow("wqhome", nullptr),
        home("HOME", "/home/me");
    EXPECT_STREQ(AGetWqHomeDir(), "/home/me/wqhome");
    // Formed once: a later change of HOME is not seen.
    rttest::ScopedEnv moved("HOME", "/elsewhere");
    EXPECT_STREQ(AGetWqHomeDir(), "/home/me/wqhome");
  }
}

}  // namespace
