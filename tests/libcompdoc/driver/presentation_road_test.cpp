// The presentation filter itself on the filter road, through the native
// method with a scripted JNI: the summary lines first, then the progress of
// the reading order with a per mille that never falls, the result texts, and
// the output. In the sanitizer tree the leak check at exit also shows that
// the import left no block behind after its library was unloaded.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "driver/filter_table.h"
#include "fake_jni.h"

extern "C" jstring JNICALL Java_oleFilter_runFilter(JNIEnv*, jobject, jstring, jstring);

namespace compdoc::testing {
namespace {

const std::string kDecks = std::string(GW_SOURCE_DIR) + "/tests/libslideconv/fixtures";

class PresentationRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    driver::SetFilterDirForTesting(std::string(GW_BINARY_DIR) + "/libslideconv");
    char name[] = "/tmp/compdoc-road-XXXXXX";
    ASSERT_NE(::mkdtemp(name), nullptr);
    dir = name;
  }
  void TearDown() override {
    driver::SetFilterDirForTesting("");
    std::error_code ec;
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(dir, ec);
  }
  std::string Import(const std::string& in, const std::string& out, FakeJava& java) {
    java.SetString("system_dir", std::string(GW_BINARY_DIR) + "/install");
    jstring r = Java_oleFilter_runFilter(java.env(), java.object(), java.NewString(in),
                                         java.NewString(out));
    EXPECT_EQ(java.faults, 0);
    EXPECT_FALSE(java.pending);
    return java.env()->GetStringUTFChars(r, nullptr);
  }
  std::string dir;
};

TEST_F(PresentationRoad, TheLibreOfficeDeck) {
  FakeJava java;
  const std::string out = dir + "/deck3.gr";
  ASSERT_EQ(Import(kDecks + "/deck3.ppt", out, java), "Import completed.");
  std::vector<std::string> tasks;
  std::vector<int> perMille;
  int firstTask = -1, lastSummary = -1;
  for (std::size_t i = 0; i < java.lines.size(); ++i) {
    const std::string& l = java.lines[i];
    if (l.rfind("task: ", 0) == 0) {
      tasks.push_back(l.substr(6));
      if (firstTask < 0) firstTask = static_cast<int>(i);
    }
    if (l.rfind("taskstatus: ", 0) == 0) perMille.push_back(std::stoi(l.substr(12)));
    if (l.rfind("summary: ", 0) == 0) lastSummary = static_cast<int>(i);
  }
  EXPECT_LT(lastSummary, firstTask);  // the summary comes before the filter runs
  EXPECT_EQ(tasks,
            (std::vector<std::string>{
                "Processing Current User Stream ...", "Processing Picture Stream ...",
                "Processing Document Information ...", "Processing Main Master...",
                "Reading Slide 1 ...", "Reading Slide 2 ...", "Reading Slide 3 ...",
                "Reading Notes 1 ...", "Reading Notes 2 ...", "Reading Notes 3 ...", "Done"}));
  EXPECT_TRUE(std::is_sorted(perMille.begin(), perMille.end()));
  ASSERT_FALSE(perMille.empty());
  EXPECT_EQ(perMille.back(), 1000);
  std::ifstream in(out);
  std::string first, last, line;
  std::getline(in, first);
  while (std::getline(in, line))
    if (!line.empty()) last = line;
  EXPECT_EQ(first, "*BEGIN GRAPHICS VERSION=441/420 ENCODING=7BIT");
  EXPECT_EQ(last, "*END GRAPHICS");
}

TEST_F(PresentationRoad, AFolderThatCannotBeWritten) {
  ::chmod(dir.c_str(), 0500);
  const std::string folder = ::access(dir.c_str(), W_OK) != 0 ? dir : "/proc";
  FakeJava java;
  EXPECT_EQ(Import(kDecks + "/deck3.ppt", folder + "/out.gr", java), "Import failed.");
  EXPECT_NE(std::find(java.lines.begin(), java.lines.end(), "task: Done"), java.lines.end());
}

TEST_F(PresentationRoad, DamagedDocumentsFailWithTheirReport) {
  FakeJava java;
  EXPECT_EQ(Import(kDecks + "/edit_loop.ppt", dir + "/loop.gr", java), "Import failed.");
  EXPECT_NE(std::find(java.lines.begin(), java.lines.end(),
                      "error: MS OLE Error detected... User Edit chain leads back to an edit "
                      "already read"),
            java.lines.end());
  EXPECT_FALSE(std::filesystem::exists(dir + "/loop.gr"));
}

TEST(PresentationFilterLibrary, ExportsItsEntryAlone) {
  void* lib = dlopen((std::string(GW_BINARY_DIR) + "/libslideconv/libslideconv.so").c_str(),
                     RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(lib, nullptr) << dlerror();
  EXPECT_NE(dlsym(lib, "wqppt_main"), nullptr);
  // The runtime, the graphics model and the filter's own C functions stay inside.
  for (const char* hidden : {"LoadOleExportFuncsC", "XLT", "AtempDir", "Amktemp", "gloc", "grWrite",
                             "DezoMorvexDir", "_ZN9slideconv7InitPPTEPK15ofShlibFuncInfo"})
    EXPECT_EQ(dlsym(lib, hidden), nullptr) << hidden;
  dlclose(lib);
}

}  // namespace
}  // namespace compdoc::testing
