// The picture front end end to end: metafiles onto a page and into graphics text files that
// grRead reads back, and the result codes of failures.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "graphics/cvt_file_rec.h"
#include "graphics/disposal.h"
#include "graphics/ge_state.h"
#include "textformat/gr_text.h"

namespace slideconv {
namespace {

std::string fixture(const std::string& name) {
  return std::string(GW_SOURCE_DIR) + "/tests/libslideconv/pictures/fixtures/" + name;
}

class GrpictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char folder[] = "/tmp/grpicture-XXXXXX";
    ASSERT_TRUE(mkdtemp(folder));
    folder_ = folder;
  }
  void TearDown() override {
    for (const std::string& f : made_) std::remove(f.c_str());
    std::remove(errors().c_str());
    rmdir(folder_.c_str());
  }

  std::string out(const std::string& name) {
    made_.push_back(folder_ + "/" + name);
    return made_.back();
  }
  std::string errors() const { return folder_ + "/stderr"; }

  // Runs grpicture with the arguments; its exit status, its standard error in *said.
  int run(std::vector<std::string> args, std::string* said = nullptr) {
    args.insert(args.begin(), GRPICTURE);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, errors().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, GRPICTURE, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    if (said) {
      std::ifstream in(errors());
      *said = {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::string folder_;
  std::vector<std::string> made_;
};

// A graphics text file read back; the members of its first page's first group.
struct ReadBack {
  explicit ReadBack(const std::string& path) {
    ge = static_cast<GEstate*>(std::calloc(1, sizeof(GEstate)));
    rec = static_cast<CvtFileRec*>(std::calloc(1, sizeof(CvtFileRec)));
    ResetGEstate(ge);
    mlInit(ge, rec);
    std::snprintf(rec->path_buf, sizeof rec->path_buf, "%s", path.c_str());
    rec->path = rec->path_buf;
    result = grRead(ge, rec, nullptr, 0);
  }
  ~ReadBack() {
    clearGE(ge);
    mlCleanupCvt(ge, rec);
    std::free(rec);
    std::free(ge);
  }
  const GEgroup* group() const {
    if (ge->page_count < 1) return nullptr;
    const GEgroup* page = groupData(&ge->pages[0].root);
    return page && page->count == 1 ? groupData(page->members[0]) : nullptr;
  }

  GEstate* ge;
  CvtFileRec* rec;
  int result;
};

TEST_F(GrpictureTest, MetafilesBecomeGroupsThatReadBack) {
  for (const char* drawing : {"drawing.wmf", "drawing.emf"}) {
    SCOPED_TRACE(drawing);
    const std::string gr = out(std::string(drawing) + ".gr");
    ASSERT_EQ(run({fixture(drawing), gr}), 0);
    ReadBack back(gr);
    ASSERT_EQ(back.result, 0);
    ASSERT_NE(back.group(), nullptr);
    // The rectangle, ellipse, line, triangle and text with their outlines and frames.
    EXPECT_GE(back.group()->count, 5);
    int text = 0;
    for (int i = 0; i < back.group()->count; ++i)
      text += back.group()->members[i]->kind == ThingKind::TEXTBOX;
    EXPECT_EQ(text, 1);
  }
}

TEST_F(GrpictureTest, FailuresPrintTheirCode) {
  std::string said;
  // Cut inside its pixels: the PNG reader's 25608.
  std::vector<char> png;
  {
    std::ifstream in(fixture("rgb.png"), std::ios::binary);
    png.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  const std::string cut = out("cut.png");
  {
    std::ofstream f(cut, std::ios::binary);
    f.write(png.data(), std::streamsize(png.size() - 40));
  }
  EXPECT_EQ(run({cut, out("cut.gr")}, &said), 1);
  EXPECT_NE(said.find("error 25608"), std::string::npos) << said;
  EXPECT_EQ(run({fixture("wmf_size2.wmf"), out("size2.gr")}, &said), 1);
  EXPECT_NE(said.find("error 25666"), std::string::npos) << said;
  EXPECT_EQ(run({fixture("make_pictures.py"), out("none.gr")}, &said), 1);
  EXPECT_EQ(run({"--png", fixture("nonexistent.gr"), out("none.png")}, &said), 1);
  EXPECT_EQ(run({"--jpeg", "101", fixture("drawing.wmf"), out("none.jpg")}), 2);
  EXPECT_EQ(run({"just-one"}), 2);
}

}  // namespace
}  // namespace slideconv
