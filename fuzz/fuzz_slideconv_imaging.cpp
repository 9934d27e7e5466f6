// Fuzz target over the imaging readers of outside data: pictures quantised to 8 bits (each of
// the three methods), greys dithered to bits, and colour-name files looked up. The first byte
// picks the road, the next two the picture's width and mode; the rest is the data.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "graphics/colours/dither.h"
#include "graphics/colours/quantise.h"
#include "graphics/cvt_file_rec.h"
#include "graphics/disposal.h"
#include "graphics/filter_runtime.h"
#include "graphics/ge_state.h"
#include "graphics/graphics_doc.h"
#include "graphics/importer_helpers.h"
#include "temp_folder.h"

using namespace slideconv;

namespace {

using Doc = GraphicsDoc;

// A folder of the process's own for the colour file, removed when the process ends.
struct ColourFolder {
  ColourFolder() {
    std::string tmpl = fuzztemp::Template("fuzz-colours-");
    if (mkdtemp(tmpl.data())) path = tmpl;
  }
  ~ColourFolder() {
    if (!path.empty()) rmdir(path.c_str());
  }
  std::string path;
};

const std::string& colourFolder() {
  static const ColourFolder folder;
  return folder.path;
}

void lookUpNames(Doc& doc, const std::uint8_t* data, std::size_t size) {
  if (colourFolder().empty()) return;
  const std::string path = colourFolder() + "/wqrgb.txt";
  if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  doc.rec->color_dir = colourFolder().c_str();
  // Names from the file's own words and a few fixed ones.
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::string names[] = {text.substr(0, text.find('\n')), "red", "light blue", "#abc",
                               "none"};
  for (const std::string& name : names)
    if (std::uint8_t* rgb = WQParseColor(doc.ge, doc.rec, name.c_str(), 0)) gfree(doc.ge, rgb);
  WQParseColor(doc.ge, doc.rec, nullptr, 1);
  std::remove(path.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  Doc doc;
  const int road = data[0] % 3;
  const int width = 1 + data[1] % 64;
  const int mode = data[2] % 3;
  data += 3;
  size -= 3;
  if (road == 0) {
    lookUpNames(doc, data, size);
    return 0;
  }
  if (road == 1) {
    const int height = static_cast<int>(size / (3 * std::size_t(width)));
    std::vector<std::uint8_t> out(std::size_t(width + 1) * height);
    std::uint8_t r[256], g[256], b[256], t[256];
    int count = 0;
    Conv24to8(doc.ge, doc.rec, data, out.data(), width, height, 256, mode, r, g, b, t, &count,
              mode == 1, 0);
    return 0;
  }
  const int rows = static_cast<int>(size / std::size_t(width));
  std::vector<std::uint16_t> greys(data, data + std::size_t(rows) * width);
  std::vector<std::uint8_t> bits(std::size_t((width + 15) / 8) * rows);
  FloydSteinbergSeed(1);
  FloydSteinbergDither(greys.data(), width, rows, mode == 0 ? 16 : 8, bits.data());
  return 0;
}
