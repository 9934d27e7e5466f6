// Conversion tests: the import state made as the filter entry makes it (graphics state, building
// record, template and conversion state), records built in memory and walked by the real reader,
// and builders of the document, slide and shape records the tests use.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "../filter/import_fixture.h"
#include "../records/record_bytes.h"
#include "convert/container_handlers.h"
#include "convert/context_marks.h"
#include "convert/conv_state.h"
#include "convert/shape_handlers.h"
#include "graphics/ge_state.h"
#include "graphics/pages.h"
#include "records/ppt_info.h"

namespace slideconv::testing {

enum RecordType : int {
  kDocument = 1000,
  kDocumentAtom = 1001,
  kSlide = 1006,
  kSlideAtom = 1007,
  kNotes = 1008,
  kNotesAtom = 1009,
  kSlidePersist = 1011,
  kScheme = 1012,
  kMainMaster = 1016,
  kPPDrawing = 1036,
  kColorScheme = 2032,
  kPlaceholderAtom = 3011,
  kHandout = 4041,
  kSlideList = 4080,
  kDgContainer = 0xF002,
  kSpgr = 0xF003,
  kSp = 0xF004,
  kDrawSpgr = 0xF009,
  kDrawSp = 0xF00A,
  kDrawOpt = 0xF00B,
  kChildAnchor = 0xF00F,
  kClientAnchor = 0xF010,
  kClientData = 0xF011,
};

// DRAWSp flags.
inline constexpr std::uint32_t kGroupShape = 0x1, kFlipH = 0x40, kFlipV = 0x80, kAnchored = 0x200,
                               kBackground = 0x400;

inline Bytes DocumentAtom(std::uint32_t width, std::uint32_t height, std::uint16_t count = 0) {
  return Rec97(kDocumentAtom,
               Cat({U32s({width, height, width, height, 1, 1, 0, 0}), U16s({count, 0}), Bytes(4)}));
}

inline Bytes SlideAtom(int geometry, std::initializer_list<std::uint8_t> ids = {},
                       std::int32_t flags = 1) {
  Bytes placeholders(8);
  int i = 0;
  for (std::uint8_t id : ids) placeholders[static_cast<std::size_t>(i++)] = id;
  return Rec97(kSlideAtom, Cat({U32s({static_cast<std::uint32_t>(geometry)}), placeholders,
                                U32s({0, 0, static_cast<std::uint32_t>(flags)})}));
}

inline Bytes Persist(int slideId) {
  return Rec97(kSlidePersist, U32s({0, 0, 0, static_cast<std::uint32_t>(slideId)}));
}

inline Bytes SlideList(std::initializer_list<int> ids) {
  std::vector<Bytes> atoms;
  for (int id : ids) atoms.push_back(Persist(id));
  return Cont97(kSlideList, atoms, 0);
}

inline Bytes Placeholder(int placement, int id) {
  return Rec97(kPlaceholderAtom, Cat({U32s({static_cast<std::uint32_t>(placement)}),
                                      Bytes{static_cast<std::uint8_t>(id), 0, 0, 0}}));
}

inline Bytes ShapeSp(int type, std::uint32_t id, std::uint32_t flags = kAnchored) {
  return Rec97(kDrawSp, U32s({id, flags}), 2, type);
}

// A client anchor in master units: top, left, right, bottom.
inline Bytes ClientAnchor(int top, int left, int right, int bottom) {
  return Rec97(kClientAnchor,
               U16s({static_cast<std::uint16_t>(top), static_cast<std::uint16_t>(left),
                     static_cast<std::uint16_t>(right), static_cast<std::uint16_t>(bottom)}));
}

// A property buffer of simple entries (id, value); complex data follows in `tail`.
struct Prop {
  int id;
  std::int32_t value;
  bool complex = false;
  bool picture = false;  // the value names a picture store entry
};
inline Bytes Opt(std::initializer_list<Prop> props, const Bytes& tail = {}) {
  Bytes b;
  for (const Prop& p : props) {
    const auto word =
        static_cast<std::uint16_t>(p.id | (p.complex ? 0x8000 : 0) | (p.picture ? 0x4000 : 0));
    b.push_back(static_cast<std::uint8_t>(word));
    b.push_back(static_cast<std::uint8_t>(word >> 8));
    for (int i = 0; i < 4; ++i)
      b.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(p.value) >> (8 * i)));
  }
  b.insert(b.end(), tail.begin(), tail.end());
  return Rec97(kDrawOpt, b, 3, static_cast<int>(props.size()));
}

class ConvertTest : public ::testing::Test {
 protected:
  void SetUp() override {
    info = fx.Begin("/nonexistent");
    ge = info->ge;
    rec = info->doc;
  }
  pptConvState* cs() { return convState(rec); }
  GEpage& page(int i) { return ge->pages[i]; }
  const GEgroup* group(const Thing* t) { return groupData(t); }
  // The paint list of a page.
  const GEgroup* paints(int i) { return groupData(&ge->pages[i].root); }

  ImportFixture fx;
  pptInfo* info = nullptr;
  GEstate* ge = nullptr;
  CvtFileRec* rec = nullptr;
};

constexpr std::int32_t Deg(int d) { return d * 65536; }

// A test on the first slide of a one-slide document, its shapes built by the real walk.
class SlideTest : public ConvertTest {
 protected:
  void SetUp() override {
    ConvertTest::SetUp();
    fx.SetNumSlides(1);
    Walk(Cont97(kDocument, {DocumentAtom(5760, 4320)}));
    pptStartSlide(ge, rec);
  }
  // One shape: DRAWSp, its property buffer and its client anchor (master units).
  static Bytes Shape(int type, const Bytes& opt, std::uint32_t flags = kAnchored, int left = 576,
                     int top = 576, int right = 1152, int bottom = 864) {
    return Cont97(kSp, {ShapeSp(type, 1025, flags), opt, ClientAnchor(top, left, right, bottom)});
  }
  // The objects the slide holds so far.
  Thing* Last() { return paints(0)->count ? paints(0)->members[paints(0)->count - 1] : nullptr; }
  int Count() { return paints(0)->count; }
  // The properties a shape's buffer decodes to (read before the container's end frees them).
  pptShapeProps Decoded(int type, const Bytes& opt, std::uint32_t flags = kAnchored) {
    pptShapeProps out{};
    Walk(Cont97(kSp, {ShapeSp(type, 1025, flags), opt}), [&] {
      EXPECT_EQ(ppt_process_opt_buf(ge, rec), 0);
      if (cs()->props) out = *cs()->props;
      clearMark(rec, Mark::ShapePending);
    });
    return out;
  }
};

}  // namespace slideconv::testing
