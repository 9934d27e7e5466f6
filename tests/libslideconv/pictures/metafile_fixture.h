// Reading the committed metafiles in the tests: through the presentation entries (a WMF as it
// is, an EMF compressed first, as presentations carry them) or the file entries, and the Things of
// the group a metafile became.
#pragma once

#include <zlib.h>

#include "graphics/cvt_paint.h"
#include "pictures/metafile_io.h"
#include "pictures_fixture.h"

namespace slideconv::testing {

class MetafileDoc : public PictureDoc {
 public:
  int readWmf(const std::string& name, int place = 0) {
    const std::vector<std::uint8_t> data = pictureBytes(name);
    return wmfReadFromBufferForPPT(ge, rec, data.data(), std::int32_t(data.size()), 0,
                                   std::int32_t(data.size()), place);
  }
  int readEmf(const std::string& name, int place = 0) {
    const std::vector<std::uint8_t> data = pictureBytes(name);
    uLongf packedSize = compressBound(data.size());
    std::vector<std::uint8_t> packed(packedSize);
    EXPECT_EQ(compress(packed.data(), &packedSize, data.data(), data.size()), Z_OK);
    return emfReadFromBufferForPPT(ge, rec, packed.data(), std::int32_t(packedSize),
                                   std::int32_t(data.size()), place);
  }

  // The group the last read made, and its members.
  Thing* group() { return last() && last()->kind == ThingKind::GROUP ? last() : nullptr; }
  int shapes() { return group() ? groupData(group())->count : 0; }
  Thing* shape(int i) { return groupData(group())->members[i]; }

  // What the group shows of the LibreOffice drawing fixture: its solid red, blue and green
  // fills and a text box.
  struct DrawingParts {
    bool red = false, blue = false, green = false, text = false;
  };
  DrawingParts drawingParts() {
    DrawingParts seen;
    for (int i = 0; i < shapes(); ++i) {
      const Thing* t = shape(i);
      const image::Rgb fill = entryColour(0, t->attrs.fillFore);
      if (t->attrs.fillType == 5) {
        seen.red |= fill.r == 255 && fill.g == 0 && fill.b == 0;
        seen.blue |= fill.r == 0 && fill.g == 0 && fill.b == 255;
        seen.green |= fill.r == 0 && fill.g == 0xC0 && fill.b == 0;
      }
      seen.text |= t->kind == ThingKind::TEXTBOX;
    }
    return seen;
  }

  // A path point less the drawing origin offset.
  GEpoint point(const Thing* t, int i, int path = 0) {
    const GEpoint& p = t->paths[path].points[i];
    return {p.x - ge->origin_x, p.y - ge->origin_y};
  }
};

}  // namespace slideconv::testing

// Points compare and print in the tests (the record lives in the global namespace).
inline bool operator==(const GEpoint& a, const GEpoint& b) { return a.x == b.x && a.y == b.y; }
inline void PrintTo(const GEpoint& p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ")"; }
