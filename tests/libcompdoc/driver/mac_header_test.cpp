// Apple file headers: the data fork found behind AppleSingle entries, files
// without a usable header, the copy into the reserved temporary file (never
// through a link put in its place), and the road through runFilter, which
// leaves no temporary file behind.
#include "driver/mac_header.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "driver/filter_table.h"
#include "fake_jni.h"
#include "runtime/temp_files.h"

// Declared here with C linkage so that a test can call the native method directly, with the
// environment and object of a FakeJava in place of a running Java machine.
extern "C" jstring JNICALL Java_oleFilter_runFilter(JNIEnv*, jobject, jstring, jstring);

namespace compdoc::testing {
namespace {

const std::string kDecks = std::string(GW_SOURCE_DIR) + "/tests/libslideconv/fixtures";

// A file that cannot be opened reads as an empty string, so a comparison with "" holds for a
// missing file as well as for an empty one.
std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Looks at the names directly inside AtempDir() and does not descend, so the files that Reserve()
// makes in a test's own directory below it are not counted.
int TemporaryCopies() {
  int n = 0;
  for (const auto& e : std::filesystem::directory_iterator(AtempDir()))
    if (e.path().filename().string().rfind("iwmac", 0) == 0) ++n;
  return n;
}

class MacHeader : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X characters, so this must be a writable array and
    // not a pointer to a literal.
    char name[] = "/tmp/compdoc-mac-XXXXXX";
    ASSERT_NE(::mkdtemp(name), nullptr);
    dir = name;
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  // Amktemp gets a writable template. A null result becomes an empty string, and the name is
  // copied into the returned string before tmpl goes away.
  std::string Reserve() {
    std::string tmpl = dir + "/iwmac%%.ole";
    char* name = Amktemp(tmpl.data());
    return name != nullptr ? name : "";
  }
  std::string dir;
};

TEST_F(MacHeader, TheDataForkIsCopied) {
  const std::string wrapped = kDecks + "/apple_deck3.ppt";
  const std::string temp = Reserve();
  ASSERT_FALSE(temp.empty());
  EXPECT_EQ(driver::strip_mac_header(wrapped.c_str(), temp.c_str(), 0), 1);
  // In this fixture the data fork starts at 0x52, so the copy must equal everything from byte 82
  // on. The next check compares it with the bare deck, which also rules out stray bytes at the
  // end.
  EXPECT_EQ(Read(temp), Read(wrapped).substr(0x52));
  EXPECT_EQ(Read(temp), Read(kDecks + "/deck3.ppt"));
}

TEST_F(MacHeader, FilesWithoutAUsableHeader) {
  const std::string temp = Reserve();
  const std::string shortFile = dir + "/short";
  std::ofstream(shortFile) << "\x00\x05";
  for (const std::string& f :
       {kDecks + "/deck3.ppt", kDecks + "/apple_double.bin", shortFile, dir + "/missing"}) {
    EXPECT_EQ(driver::strip_mac_header(f.c_str(), temp.c_str(), 0), 0) << f;
    EXPECT_EQ(Read(temp), "") << f;
  }
  // The input is the one that succeeds above, so the 0 comes from the null destination alone.
  EXPECT_EQ(driver::strip_mac_header((kDecks + "/apple_deck3.ppt").c_str(), nullptr, 0), 0);
}

TEST_F(MacHeader, ALinkInPlaceOfTheReservedFileIsNotFollowed) {
  const std::string temp = Reserve();
  const std::string victim = dir + "/victim";
  std::ofstream(victim) << "keep me";
  // The reserved name exists as a real file, and symlink fails on an existing name, so the file
  // has to go first.
  ASSERT_EQ(::unlink(temp.c_str()), 0);
  ASSERT_EQ(::symlink(victim.c_str(), temp.c_str()), 0);
  EXPECT_EQ(driver::strip_mac_header((kDecks + "/apple_deck3.ppt").c_str(), temp.c_str(), 0), 0);
  EXPECT_EQ(Read(victim), "keep me");
}

TEST_F(MacHeader, TheRoadImportsTheCopyAndRemovesIt) {
  driver::SetFilterDirForTesting(std::string(COMPDOC_FAKE_DIR) + "/ok");
  // The temporary directory may already hold such files from elsewhere, so the later counts are
  // compared with this one and not with zero.
  const int before = TemporaryCopies();
  // Both decks must end with the same result text, but the two header lines may appear for the
  // wrapped one alone.
  for (const std::string& in : {kDecks + "/apple_deck3.ppt", kDecks + "/deck3.ppt"}) {
    FakeJava java;
    jstring r = Java_oleFilter_runFilter(java.env(), java.object(), java.NewString(in),
                                         java.NewString(dir + "/out-0.gr"));
    EXPECT_STREQ(java.env()->GetStringUTFChars(r, nullptr), "Import completed.");
    auto has = [&](const std::string& l) {
      return std::find(java.lines.begin(), java.lines.end(), l) != java.lines.end();
    };
    const bool wrapped = in.find("apple_") != std::string::npos;
    EXPECT_EQ(has("log: Found Macintosh file. Stripping header..."), wrapped) << in;
    EXPECT_EQ(has("log: Header stripped."), wrapped) << in;
    EXPECT_TRUE(has("log: fake: 7 elements")) << in;  // the filter opened the data fork
    EXPECT_EQ(TemporaryCopies(), before);
  }
  driver::SetFilterDirForTesting("");
}

}  // namespace
}  // namespace compdoc::testing
