// Pictures of shapes through the real walk: the Pictures stream's records found by the store
// entries' ids, each kind through its reader, first and repeated use, fill pictures and their
// names, the reports, and 95 picture references.
#include <zlib.h>

#include <algorithm>
#include <string>

#include "../pictures/pictures_fixture.h"
#include "convert/object_slots.h"
#include "convert/picture_index.h"
#include "convert/pictures.h"
#include "convert_fixture.h"
#include "graphics/extents.h"
#include "records/ppt_atom.h"

namespace slideconv::testing {
namespace {

enum : int {
  kEmf = 0xF01A,
  kWmf = 0xF01B,
  kPict = 0xF01C,
  kJpeg = 0xF01D,
  kPng = 0xF01E,
  kDib = 0xF01F,
  kPictureFrame = 75,
};

Bytes FileBytes(const std::string& path) {
  const std::string s = ReadFile(path);
  return Bytes(s.begin(), s.end());
}
Bytes Fixture(const std::string& name) {
  return FileBytes(std::string(GW_SOURCE_DIR) + "/tests/libslideconv/convert/fixtures/" + name);
}
Bytes ReaderFixture(const std::string& name) { return pictureBytes(name); }

Bytes Id(std::uint8_t b) { return Bytes(16, b); }

Bytes Packed(const Bytes& data) {
  uLongf size = compressBound(data.size());
  Bytes out(size);
  EXPECT_EQ(compress(out.data(), &size, data.data(), data.size()), Z_OK);
  out.resize(size);
  return out;
}

// A metafile record's data after its id: the 34-byte header, then the bytes.
Bytes MetafileBody(std::uint32_t size, std::uint8_t compression, const Bytes& bytes) {
  return Cat({U32s({size, 0, 0, 100, 100, 100, 100, size}), Bytes{compression, 0}, bytes});
}

Bytes Bse(const Bytes& id, std::uint32_t refCount = 1) {
  return Rec97(0xF007, Cat({Bytes{6, 6}, id, U16s({0}), U32s({0, refCount, 0}), Bytes{0, 0, 0, 0}}),
               2, 6);
}

class Pictures : public SlideTest {
 protected:
  // A record of the Pictures stream.
  void AddPicture(int type, const Bytes& data, int instance = 0) {
    const Bytes whole = Rec97(type, data, 0, instance);
    auto* atom = new pptAtom(whole.data(), 0);
    atom->ReadRecordData(whole.data() + 8, static_cast<std::uint32_t>(whole.size()) - 8);
    info->pictures.add(atom);
    ++info->pictureCount;
  }
  // A store entry for the id.
  void AddEntry(const Bytes& id, std::uint32_t refCount = 1) {
    const Bytes b = Bse(id, refCount);
    pptAtom atom(b.data(), 0);
    atom.ReadRecordData(b.data() + 8, static_cast<std::uint32_t>(b.size()) - 8);
    atom.processAtom();
  }
  // A picture record and its store entry: store number n.
  int Picture(int type, const Bytes& afterId, std::uint8_t idByte, int instance = 0) {
    AddPicture(type, Cat({Id(idByte), afterId}), instance);
    AddEntry(Id(idByte));
    return getNBlipsFromCvt(rec);
  }
  int Tagged(int type, const Bytes& file, std::uint8_t idByte) {
    return Picture(type, Cat({Bytes{0xFF}, file}), idByte);
  }
  // A picture frame showing store entry n in the anchor (master units).
  void Show(int n, int left = 576, int top = 576, int right = 1152, int bottom = 864) {
    Walk(Shape(kPictureFrame, Opt({{260, n, false, true}}), kAnchored, left, top, right, bottom));
  }
  int Reports(const std::string& text) {
    return static_cast<int>(std::count(fx.lines().begin(), fx.lines().end(), "error: " + text));
  }
  // The reading of a picture is progress, logged and never reported as an error.
  int Logs(const std::string& text) {
    EXPECT_EQ(Reports(text), 0) << text;
    return static_cast<int>(std::count(fx.lines().begin(), fx.lines().end(), "log: " + text));
  }
  // The anchor of Show's default rectangle on the page.
  GEbox Anchor(int left = 576, int top = 576, int right = 1152, int bottom = 864) {
    return {left * 1000 / 576 + ge->origin_x, top * 1000 / 576 + ge->origin_y,
            right * 1000 / 576 + ge->origin_x, bottom * 1000 / 576 + ge->origin_y};
  }
  static GEbox Outline(const Thing* image) {
    const GEpoint* p = imageData(image)->outline.points;
    return {p[0].x, p[0].y, p[2].x, p[2].y};
  }
};

void ExpectBox(const GEbox& got, const GEbox& want) {
  EXPECT_EQ(got.x1, want.x1);
  EXPECT_EQ(got.y1, want.y1);
  EXPECT_EQ(got.x2, want.x2);
  EXPECT_EQ(got.y2, want.y2);
}

TEST_F(Pictures, APngBecomesAnImageInTheAnchorAndASecondUseCopiesIt) {
  const int n = Tagged(kPng, Fixture("wide.png"), 0x11);
  Show(n);
  ASSERT_EQ(Count(), 1);  // the picture is the shape's object: no frame is built besides
  const Thing* first = Last();
  ASSERT_EQ(first->kind, ThingKind::IMAGE);
  EXPECT_EQ(imageData(first)->width, 64);
  EXPECT_EQ(imageData(first)->rows, 32);
  ExpectBox(Outline(first), Anchor());
  EXPECT_EQ(blip_converted(ge, rec, n), 1);
  EXPECT_EQ(cs()->pictures[0]->record_type, kPng);
  EXPECT_EQ(cs()->pictures[0]->width, 1000);
  EXPECT_EQ(Logs("Reading PNG picture information on page: 0"), 1);

  Show(n, 1152, 288, 2304, 1152);
  ASSERT_EQ(Count(), 2);
  const Thing* second = Last();
  ASSERT_EQ(second->kind, ThingKind::IMAGE);
  EXPECT_NE(second, first);
  EXPECT_EQ(imageData(second)->width, 64);
  ExpectBox(Outline(second), Anchor(1152, 288, 2304, 1152));
  EXPECT_EQ(second->bounds.x1, Anchor(1152, 288, 2304, 1152).x1);
  EXPECT_EQ(Logs("Reading PNG picture information on page: 0"), 1);  // not read again
}

TEST_F(Pictures, ARepeatedMetafileIsMovedAndScaledProportionally) {
  const Bytes wmf = ReaderFixture("wmf_polygon.wmf");
  const int n = Picture(kWmf, MetafileBody(static_cast<std::uint32_t>(wmf.size()), 0xFE, wmf), 1);
  Show(n);
  ASSERT_EQ(Count(), 1);
  const GEbox a = Last()->bounds;
  ASSERT_EQ(Last()->kind, ThingKind::GROUP);
  EXPECT_EQ(a.x1, Anchor().x1);
  EXPECT_EQ(a.y1, Anchor().y1);
  // Twice as wide and four times as high: the smaller ratio (2) scales both ways.
  const GEbox twice = Anchor(1152, 1152, 1152 + 2 * 576, 1152 + 4 * 288);
  Show(n, 1152, 1152, 1152 + 2 * 576, 1152 + 4 * 288);
  ASSERT_EQ(Count(), 2);
  const GEbox b = Last()->bounds;
  EXPECT_EQ(b.x1, twice.x1);
  EXPECT_EQ(b.y1, twice.y1);
  const double wa = a.x2 - a.x1 + 1, ha = a.y2 - a.y1 + 1;
  const double wb = b.x2 - b.x1 + 1, hb = b.y2 - b.y1 + 1;
  EXPECT_NEAR(wb / wa, hb / ha, 0.01 * wb / wa);  // one factor, up to truncation
  EXPECT_LE(wb, twice.x2 - twice.x1 + 2);
  EXPECT_LE(hb, twice.y2 - twice.y1 + 2);
}

TEST_F(Pictures, EveryKindConvertsThroughItsReader) {
  const Bytes wmf = ReaderFixture("wmf_polygon.wmf");
  const Bytes emf = ReaderFixture("emf_polygon.emf");
  const auto wmfSize = static_cast<std::uint32_t>(wmf.size());
  struct Case {
    const char* what;
    int type;
    Bytes afterId;
    ThingKind kind;
    const char* logged;
    int instance = 0;
  } cases[] = {
      {"jpeg", kJpeg, Cat({Bytes{0xFF}, ReaderFixture("colour.jpg")}), ThingKind::IMAGE,
       "Reading JPEG picture information on page: 0"},
      {"exif-only jpeg", kJpeg, Cat({Bytes{0xFF}, Fixture("exif.jpg")}), ThingKind::IMAGE,
       "Reading JPEG picture information on page: 0"},
      {"dib", kDib, Cat({Bytes{0xFF}, ReaderFixture("bare8.dib")}), ThingKind::IMAGE,
       "Reading Bitmap  picture information on page: 0"},
      {"stored wmf", kWmf, MetafileBody(wmfSize, 0xFE, wmf), ThingKind::GROUP,
       "Reading WMF picture information on page: 0"},
      {"compressed wmf", kWmf, MetafileBody(wmfSize, 0, Packed(wmf)), ThingKind::GROUP,
       "Reading WMF picture information on page: 0"},
      {"emf", kEmf, MetafileBody(static_cast<std::uint32_t>(emf.size()), 0, Packed(emf)),
       ThingKind::GROUP, "Reading EMF picture information on page: 0"},
      // Records with a second id (an odd instance): the header or tag follows both.
      {"wmf with two ids", kWmf, Cat({Id(0x4A), MetafileBody(wmfSize, 0xFE, wmf)}),
       ThingKind::GROUP, "Reading WMF picture information on page: 0", 0x217},
      {"dib with two ids", kDib, Cat({Id(0x4B), Bytes{0xFF}, ReaderFixture("bare8.dib")}),
       ThingKind::IMAGE, "Reading Bitmap  picture information on page: 0", 0x7A9},
  };
  std::uint8_t id = 0x40;
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int before = Count();
    const int reports = Logs(c.logged);
    Show(Picture(c.type, c.afterId, ++id, c.instance));
    ASSERT_EQ(Count(), before + 1);
    EXPECT_EQ(Last()->kind, c.kind);
    EXPECT_EQ(Logs(c.logged), reports + 1);
  }
  EXPECT_EQ(imageData(paints(0)->members[1])->width, 24);  // the Exif picture
}

TEST_F(Pictures, BadReferencesAndRecordsAreReportedAndGiveNoPicture) {
  const Bytes wmf = ReaderFixture("wmf_polygon.wmf");
  const auto wmfSize = static_cast<std::uint32_t>(wmf.size());
  AddPicture(kPng, Cat({Id(1), Bytes{0}, Fixture("wide.png")}));
  AddEntry(Id(1), 0);  // unused entry
  const int pict = Picture(kPict, Bytes(40, 0), 2);
  const int scheme = Picture(kWmf, MetafileBody(wmfSize, 0x33, wmf), 3);
  AddEntry(Id(4));  // no record holds the id
  const int missing = getNBlipsFromCvt(rec);
  const int noSoi = Tagged(kJpeg, Bytes(64, 0x20), 5);
  const int shortMetafile = Picture(kEmf, Bytes(20, 0), 6);

  Show(0);
  Show(1);
  EXPECT_EQ(Reports("Detected invalid picture reference on page: 0"), 2);
  EXPECT_EQ(pptReadFillBlip(ge, rec, 1), -1);
  EXPECT_EQ(Reports("Detected invalid picture reference on page: 0"), 3);
  for (int n : {pict, scheme, missing, noSoi, shortMetafile}) Show(n);
  EXPECT_EQ(Reports("Problem reading picture on page: 0"), 5);
  EXPECT_EQ(Reports("Unknown Compression Scheme Found."), 1);
  // A failed picture leaves the shape pending: its frame is built, no picture.
  for (int i = 0; i < Count(); ++i) {
    EXPECT_NE(paints(0)->members[i]->kind, ThingKind::IMAGE);
    EXPECT_NE(paints(0)->members[i]->kind, ThingKind::GROUP);
  }
  for (int n = 1; n <= getNBlipsFromCvt(rec); ++n) EXPECT_EQ(blip_converted(ge, rec, n), 0) << n;
  EXPECT_EQ(pptReadFillBlip(ge, rec, pict), -1);
  EXPECT_EQ(Reports("Problem reading fill pattern on page: 0"), 1);
}

TEST_F(Pictures, AFillPictureBecomesOneNamedFillThatItsNameNames) {
  const int n = Tagged(kPng, Fixture("wide.png"), 7);
  const Bytes name = U16s({'5', '0', '%', 0});
  const auto fillShape = [&] {
    Walk(Shape(1, Opt({{384, 3}, {390, n, false, true}, {391, 8, true}}, name)));
    return Last();
  };
  const Thing* a = fillShape();
  ASSERT_EQ(ge->fill_count, 1);
  const GEfill& f = ge->fills[0];
  EXPECT_EQ(f.width, 64);
  EXPECT_EQ(f.rows, 32);
  EXPECT_NE(f.pixels, nullptr);
  ASSERT_EQ(f.name_length, 3);
  EXPECT_EQ(std::string(f.name, f.name + 3), "50%");
  // The shape takes the named fill, and the name is not read as the 50% shade.
  EXPECT_EQ(a->kind, ThingKind::RECTANGLE);
  EXPECT_EQ(a->attrs.fillType, 1);
  EXPECT_EQ(a->attrs.fillValue, 0);
  EXPECT_EQ(Count(), 1);  // the image went into the fill

  const Thing* b = fillShape();
  EXPECT_EQ(ge->fill_count, 1);
  EXPECT_EQ(b->attrs.fillType, 1);
  EXPECT_EQ(b->attrs.fillValue, 0);
  EXPECT_EQ(ppt_set_blip_attr(ge, rec, n), 0);
  EXPECT_EQ(Count(), 2);
}

TEST_F(Pictures, AMetafileFillPictureMakesNoFillAndDrawsNothing) {
  const Bytes wmf = ReaderFixture("wmf_polygon.wmf");
  const int n = Picture(kWmf, MetafileBody(static_cast<std::uint32_t>(wmf.size()), 0xFE, wmf), 8);
  EXPECT_EQ(pptReadFillBlip(ge, rec, n), -1);
  EXPECT_EQ(Count(), 0);
  EXPECT_EQ(ge->fill_count, 0);
  EXPECT_EQ(Reports("Problem reading fill pattern on page: 0"), 1);
}

TEST_F(Pictures, RecordsAreFoundByTheIdAtTheirHeadFirst) {
  const Bytes png = Fixture("wide.png");
  // The id inside an earlier record's bytes does not capture the reference.
  AddPicture(kPng, Cat({Id(0x31), Bytes{0}, Id(0x33), png}));
  // A record with a second id: the entry names the second one.
  AddPicture(kPng, Cat({Id(0x32), Id(0x33), Bytes{0}, png}));
  // An id held only inside a record is still found.
  AddPicture(kDib, Cat({Id(0x34), Bytes{0}, Id(0x35), ReaderFixture("bare8.dib")}));
  AddEntry(Id(0x33));
  AddEntry(Id(0x35));
  int p = 0;
  EXPECT_EQ(ppt_find_picture(cs(), Id(0x33).data(), &p), info->pictures.element(1));
  EXPECT_EQ(p, 16);
  EXPECT_EQ(ppt_find_picture(cs(), Id(0x35).data(), &p), info->pictures.element(2));
  EXPECT_EQ(p, 17);
  EXPECT_EQ(ppt_find_picture(cs(), Id(0x36).data(), &p), nullptr);
  Show(1);
  ASSERT_EQ(Count(), 1);
  EXPECT_EQ(imageData(Last())->width, 64);
}

TEST_F(Pictures, A95PictureReferenceDrawsItsMetafileAtItsBounds) {
  const Bytes wmf = ReaderFixture("wmf_polygon.wmf");
  pptCorePict pict{};
  pict.left = 1000;
  pict.top = 2000;
  pict.right = 3000;
  pict.bottom = 3000;
  pict.metafile = new std::uint8_t[wmf.size()];
  std::copy(wmf.begin(), wmf.end(), pict.metafile);
  pict.metafileLength = static_cast<std::uint32_t>(wmf.size());
  EXPECT_EQ(doPictReferenceAtom(ge, rec, &pict), 0);
  ASSERT_EQ(Count(), 1);
  EXPECT_EQ(Last()->bounds.x1, 1000 + ge->origin_x);
  EXPECT_EQ(Last()->bounds.y1, 2000 + ge->origin_y);
  // In a chart placeholder nothing is read.
  pptObjectSlot slot{};
  slot.placeholder_id = 21;
  rec->slot = &slot;
  EXPECT_EQ(doPictReferenceAtom(ge, rec, &pict), 0);
  rec->slot = nullptr;
  EXPECT_EQ(Count(), 1);
}

}  // namespace
}  // namespace slideconv::testing
