// Helpers of the picture front end's tests: a scratch folder, grpicture run as a child with its
// standard error caught, PNG pixels read back by libpng, and the page that --render draws.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <png.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../../libslideconv/graphics/model_fixture.h"
#include "graphics/colours/colormap.h"
#include "graphics/cvt_file_rec.h"
#include "graphics/cvt_paint.h"
#include "graphics/ge_state.h"
#include "graphics/text/text_box_strings.h"
#include "runtime/font_cache.h"
#include "runtime/font_metrics.h"
#include "textformat/gr_text.h"

namespace slideconv {
namespace testing {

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
    return spawn(args, said);
  }
  // Runs a program found on the path, its standard error caught as grpicture's.
  int spawn(std::vector<std::string> args, std::string* said = nullptr) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, errors().c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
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

// The pixels of a PNG file as RGBA decoded by libpng itself, every transparent pixel (0, 0, 0, 0);
// empty when it is no PNG. *width is the image's width.
inline std::vector<std::uint8_t> pngPixels(const std::string& path, int* width = nullptr) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
  if (width) *width = static_cast<int>(image.width);
  image.format = PNG_FORMAT_RGBA;
  std::vector<std::uint8_t> out(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, out.data(), 0, nullptr)) return {};
  for (std::size_t i = 0; i + 3 < out.size(); i += 4)
    if (out[i + 3] == 0) out[i] = out[i + 1] = out[i + 2] = 0;
  return out;
}

// Where the render page puts its text box (mils): "Hello, jumpy" in 24-point Helvetica, green,
// its first baseline below the dashed line; the descenders reach some 60 mils below it.
inline constexpr int kTextX = 1500, kTextY = 6000;

// A page of a solid red rectangle, a radial gradient from red at its centre to blue at its
// corners, a dashed line with an arrow head and a green text box, written as a graphics text file.
// The drawing's top left is (1000, 1000) mils; the text box is its lowest member.
inline void writeRenderPage(const std::string& path) {
  // The text box is measured as it is made: the font runtime on the build's install folder.
  static char install[] = GW_BINARY_DIR "/install";
  char* const saved = DezoMorvexDir;
  DezoMorvexDir = install;
  int started = 0;
  ASSERT_EQ(wqtInitFonts(&started), 1);
  ModelDoc doc;
  doc.page();
  GEprint& p = doc.ge->base_print;
  p.page_x = p.page_y = 0;
  p.page_width = 10000;
  p.page_height = 7500;
  for (int& m : p.margins) m = 0;
  int red = 0, blue = 0, black = 0, green = 0;
  grGetTempColor(doc.ge, 0, 255, 255, 0, 0, 0, &red);
  grGetTempColor(doc.ge, 255, 255, 0, 0, 0, 0, &blue);
  grGetTempColor(doc.ge, 0, 0, 0, 255, 0, 0, &black);
  grGetTempColor(doc.ge, 255, 0, 255, 0, 0, 0, &green);
  const auto shape = [&](int x1, int y1, int x2, int y2) {
    Thing* t = doc.rect(x1, y1, x2, y2);
    t->attrs.thickness = 0;
    t->attrs.shadowKind = 0;
    t->attrs.leftArrow = t->attrs.rightArrow = t->attrs.marker = 0;
    cvtAddToPaintList(doc.ge, t, -1);
    return t;
  };
  Thing* solid = shape(1000, 1000, 3000, 2000);
  solid->attrs.fillType = 0;
  solid->attrs.fillValue = 5;
  solid->attrs.fillFore = solid->attrs.fillBack = red;
  Thing* gradient = shape(4000, 1000, 6000, 3000);
  gradient->attrs.fillType = 3;
  gradient->attrs.fillValue = 1;
  gradient->attrs.fillFore = blue;
  gradient->attrs.fillBack = red;
  Thing* line = makeThing(doc.ge, ThingKind::POLYLINE, &doc.ge->def_attrs);
  doc.addPath(line, {{1500, 5000}, {8000, 5000}});
  line->attrs.fillType = line->attrs.fillValue = 0;
  line->attrs.thickness = 20;
  line->attrs.lineFore = line->attrs.lineBack = black;
  line->attrs.lineType = 0;
  line->attrs.lineValue = 5;
  line->attrs.lineStyle = 1;
  line->attrs.tagWord |= (1u << 9) | (1u << 12);
  line->attrs.leftArrow = line->attrs.marker = 0;
  line->attrs.rightArrow = 1;
  line->attrs.shadowKind = 0;
  cvtAddToPaintList(doc.ge, line, -1);
  ASSERT_EQ(CvtText(doc.ge, doc.rec, kTextX - doc.ge->origin_x, kTextY - doc.ge->origin_y,
                    "Helvetica", 24, 0, 0, 0, 0, -1, "Hello, jumpy"),
            0);
  Thing* box = doc.rec->current_thing;
  ASSERT_EQ(box->kind, ThingKind::TEXTBOX);
  const GEtextbox* tb = textboxData(box);
  box->attrs.fillFore = box->attrs.fillBack = green;
  for (int i = 0; i < tb->string_count; ++i)
    tb->strings[i]->attrs.fillFore = tb->strings[i]->attrs.fillBack = green;
  std::snprintf(doc.rec->path_buf, sizeof doc.rec->path_buf, "%s", path.c_str());
  doc.rec->path = doc.rec->path_buf;
  ASSERT_EQ(grWrite(doc.ge, doc.rec, nullptr, nullptr), 0);
  DezoMorvexDir = saved;
}

}  // namespace testing
}  // namespace slideconv
