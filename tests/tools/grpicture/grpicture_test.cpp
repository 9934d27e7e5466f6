// The picture front end end to end: metafiles onto a page and into graphics text files that
// grRead reads back, pictures through the text file and out again, and the result codes of
// failures.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <png.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../../libslideconv/graphics/model_fixture.h"
#include "graphics/colormap.h"
#include "graphics/cvt_file_rec.h"
#include "graphics/cvt_paint.h"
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

// A graphics text file read back; the members of its first page's first group.
struct ReadBack : testing::ModelDoc {
  explicit ReadBack(const std::string& path) {
    std::snprintf(rec->path_buf, sizeof rec->path_buf, "%s", path.c_str());
    rec->path = rec->path_buf;
    result = grRead(ge, rec, nullptr, 0);
  }
  const GEgroup* group() const {
    if (ge->page_count < 1) return nullptr;
    const GEgroup* page = groupData(&ge->pages[0].root);
    return page && page->count == 1 ? groupData(page->members[0]) : nullptr;
  }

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

std::vector<std::uint8_t> bytesOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The pixels of a PNG file as RGBA decoded by libpng itself, every transparent pixel (0, 0, 0, 0);
// empty when it is no PNG.
std::vector<std::uint8_t> pngPixels(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
  image.format = PNG_FORMAT_RGBA;
  std::vector<std::uint8_t> out(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, out.data(), 0, nullptr)) return {};
  for (std::size_t i = 0; i + 3 < out.size(); i += 4)
    if (out[i + 3] == 0) out[i] = out[i + 1] = out[i + 2] = 0;
  return out;
}

// Reference pixels in that form: RGB opaque, RGBA with alpha 0 or 255, or grey of one bit, whose
// white pixels the writer leaves clear.
std::vector<std::uint8_t> opaque(const std::vector<std::uint8_t>& rgb) {
  std::vector<std::uint8_t> out;
  for (std::size_t i = 0; i + 2 < rgb.size(); i += 3)
    out.insert(out.end(), {rgb[i], rgb[i + 1], rgb[i + 2], 255});
  return out;
}
std::vector<std::uint8_t> cleared(std::vector<std::uint8_t> rgba) {
  for (std::size_t i = 0; i + 3 < rgba.size(); i += 4)
    if (rgba[i + 3] == 0) rgba[i] = rgba[i + 1] = rgba[i + 2] = 0;
  return rgba;
}
std::vector<std::uint8_t> bitsOf(const std::vector<std::uint8_t>& grey) {
  std::vector<std::uint8_t> out;
  for (std::uint8_t g : grey) out.insert(out.end(), {0, 0, 0, std::uint8_t(g ? 0 : 255)});
  return out;
}

TEST_F(GrpictureTest, PicturesGoThroughTheTextFileAndBackOut) {
  struct Case {
    const char* picture;
    std::vector<std::uint8_t> pixels;
  };
  const Case cases[] = {
      {"rgb.png", opaque(bytesOf(fixture("rgb.raw")))},
      {"palette.png", cleared(bytesOf(fixture("palette.png.rgba")))},
      {"grey1.png", bitsOf(bytesOf(fixture("grey1.png.gray")))},
      {"pal8.bmp", opaque(bytesOf(fixture("pal8.bmp.rgb")))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.picture);
    const std::string gr = out(std::string(c.picture) + ".gr");
    const std::string png = out(std::string(c.picture) + ".out.png");
    ASSERT_EQ(run({fixture(c.picture), gr}), 0);
    std::string said;
    ASSERT_EQ(run({"--png", gr, png}, &said), 0) << said;
    EXPECT_EQ(spawn({"pngcheck", "-q", png}, &said), 0) << said;
    EXPECT_EQ(pngPixels(png), c.pixels);
  }
  // An 8-bit image out as JPEG: a whole file of the image's size.
  const std::string gr = out("palette.gr");
  const std::string jpg = out("palette.jpg");
  ASSERT_EQ(run({fixture("palette.png"), gr}), 0);
  ASSERT_EQ(run({"--jpeg", "90", gr, jpg}), 0);
  const std::vector<std::uint8_t> written = bytesOf(jpg);
  ASSERT_GT(written.size(), 4u);
  EXPECT_EQ(written[0], 0xFF);
  EXPECT_EQ(written[1], 0xD8);
  EXPECT_EQ(written[written.size() - 2], 0xFF);
  EXPECT_EQ(written.back(), 0xD9);
  // A 24-bit image is refused by the JPEG writer.
  const std::string gr24 = out("rgb.gr");
  ASSERT_EQ(run({fixture("rgb.png"), gr24}), 0);
  std::string said;
  EXPECT_EQ(run({"--jpeg", "90", gr24, out("rgb.jpg")}, &said), 1);
  EXPECT_NE(said.find("error"), std::string::npos) << said;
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

namespace slideconv {
namespace {

// A page of a solid red rectangle, a radial gradient from red at its centre to blue at its
// corners, and a dashed line with an arrow head, written as a graphics text file.
void writeRenderPage(const std::string& path) {
  testing::ModelDoc doc;
  doc.page();
  GEprint& p = doc.ge->base_print;
  p.page_x = p.page_y = 0;
  p.page_width = 10000;
  p.page_height = 7500;
  for (int& m : p.margins) m = 0;
  int red = 0, blue = 0, black = 0;
  grGetTempColor(doc.ge, 0, 255, 255, 0, 0, 0, &red);
  grGetTempColor(doc.ge, 255, 255, 0, 0, 0, 0, &blue);
  grGetTempColor(doc.ge, 0, 0, 0, 255, 0, 0, &black);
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
  std::snprintf(doc.rec->path_buf, sizeof doc.rec->path_buf, "%s", path.c_str());
  doc.rec->path = doc.rec->path_buf;
  ASSERT_EQ(grWrite(doc.ge, doc.rec, nullptr, nullptr), 0);
}

TEST_F(GrpictureTest, RenderDrawsThePageIntoAPng) {
  const std::string gr = out("page.gr"), png = out("page.png");
  writeRenderPage(gr);
  ASSERT_EQ(run({"--render", "100", gr, png}), 0);
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&image, png.c_str()));
  const int width = static_cast<int>(image.width);
  png_image_free(&image);
  const std::vector<std::uint8_t> px = pngPixels(png);
  ASSERT_FALSE(px.empty());
  // Pixels of the page at 100 dpi (ten mils each); the bitmap starts at the drawing's top left,
  // (1000, 1000) mils, page pixel (100, 100).
  const auto at = [&](int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y - 100) * width + (x - 100)) * 4;
    return std::vector<int>{px[i], px[i + 1], px[i + 2], px[i + 3]};
  };
  EXPECT_EQ(at(200, 150), (std::vector<int>{255, 0, 0, 255}));  // inside the rectangle
  EXPECT_EQ(at(350, 150), (std::vector<int>{0, 0, 0, 0}));      // outside every shape
  EXPECT_EQ(at(500, 200), (std::vector<int>{255, 0, 0, 255}));  // the gradient's centre
  EXPECT_EQ(at(400, 100), (std::vector<int>{0, 0, 255, 255}));  // and its corner
  // Dashes of 8 and 4 pixels along the line's pixels x + y, with a brush of 2.
  EXPECT_EQ(at(150, 500), (std::vector<int>{0, 0, 0, 255}));
  EXPECT_EQ(at(153, 500)[3], 0);
  EXPECT_EQ(at(157, 500), (std::vector<int>{0, 0, 0, 255}));
  EXPECT_EQ(run({"--render", "0", gr, png}), 2);
}

}  // namespace
}  // namespace slideconv
