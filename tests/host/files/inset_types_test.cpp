// What the host offers embedded documents: the kinds of picture files, the
// applications of document types by name, and the units of inset sizes.
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <string>

#include "../../support/mox_call_text.h"
#include "file_fixture.h"
#include "host/insets.h"
#include "host/interpreter.h"
#include "runtime/picture_kind.h"

namespace {

// Checks how pictures are recognized, how document types map to applications, how lengths become
// mils, and how a description array becomes a binary inset record. The record test runs a table of
// descriptions through WqExtractInsetFromMOX and then passes the same record to WqVerifyInset,
// reading the fields only after both calls. Field reads the record at byte offsets and Numbers
// builds the nested arrays for units, rectangles and clips.
class InsetTypesTest : public FileTest {
 protected:
  std::string Fixture(const char* name) {
    return std::string(GW_SOURCE_DIR) + "/tests/wqchart/fixtures/" + name;
  }
};

TEST_F(InsetTypesTest, PicturesAreKnownByTheirLeadingBytes) {
  for (const char* name : {"square.png", "square.jpg", "square.bmp"})
    EXPECT_EQ(RecognizeFile(Fixture(name).c_str()), 206) << name;
  // A metafile is a picture, but no bitmap.
  const std::string wmf(
      "\xD7\xCD\xC6\x9A"
      "\0\0\0\0\0\0",
      10);
  EXPECT_EQ(RecognizeFile(MakeFile("a.wmf", wmf).c_str()), 0);

  using wqrt::PictureKind;
  // Bytes containing zeros are given with an explicit length, because a string built from a bare
  // literal would end at the first zero. The refused entries are near misses: a PNG signature cut
  // to 6 bytes, a changed first byte, and " EMX" where " EMF" belongs at offset 40, after 4 + 36
  // bytes.
  struct Case {
    std::string bytes;
    PictureKind kind;
  } cases[] = {
      {std::string("\x89PNG\r\n\x1a\n", 8), PictureKind::kPng},
      {std::string("\x89PNG\r\n", 6), PictureKind::kNone},
      {"\xFF\xD8\xFF\xE0", PictureKind::kJpeg},
      {std::string("\x01\x00\x09\x00", 4), PictureKind::kWmf},
      {std::string("\x03\x00\x09\x00", 4), PictureKind::kNone},
      {std::string("\x01\0\0\0", 4) + std::string(36, '\0') + " EMF", PictureKind::kEmf},
      {std::string("\x01\0\0\0", 4) + std::string(36, '\0') + " EMX", PictureKind::kNone},
  };
  for (const Case& c : cases)
    EXPECT_EQ(wqrt::PictureKindOf(c.bytes.data(), c.bytes.size()), c.kind) << c.bytes.size();
}

TEST_F(InsetTypesTest, DocumentTypesNameTheirApplications) {
  EXPECT_EQ(gwtest::CallByNameText("WQ_APP_TYPE_FROM_DOC_TYPE@", {WqMakeIntData(206)}), "0 2");
  EXPECT_EQ(gwtest::CallByNameText("WQ_APP_TYPE_FROM_DOC_TYPE@", {WqMakeIntData(203)}), "0 3");
  EXPECT_EQ(gwtest::CallByNameText("WQ_APP_TYPE_FROM_DOC_TYPE@", {WqMakeIntData(150)}), "0 5");
  EXPECT_EQ(gwtest::CallByNameText("WQ_APP_TYPE_FROM_DOC_TYPE@", {WqMakeIntData(999)}),
            "4135 [\"No application for the document type\", \"999\"]");
  EXPECT_EQ(gwtest::CallByNameText("WQ_APP_ID_FROM_TYPE$", {WqMakeIntData(2)}), "0 2");
  // Only the status is compared, so the wording of this error is left open.
  EXPECT_EQ(gwtest::CallByNameText("WQ_APP_ID_FROM_TYPE$", {WqMakeIntData(4)}).substr(0, 5),
            "4135 ");
  EXPECT_EQ(WqDocTypeIsNative(201), 1);
  EXPECT_EQ(WqDocTypeIsNative(203), 1);
  EXPECT_EQ(WqDocTypeIsNative(206), 0) << "a bitmap is no suite document";
}

TEST_F(InsetTypesTest, UnitsTurnIntoMils) {
  struct Case {
    // The origin is added to the length, so 10 with origin 5 gives 15 mils. The sum is scaled by
    // 1000 * inches / units: 36 at 72 units to 1 inch is 500. Halves round upward, 15.5 to 16 but
    // -2.5 to -2.
    double units, inches, origin, length;
    int32_t mils;
  } cases[] = {{1000, 1, 0, 15.4, 15}, {1000, 1, 0, 15.5, 16},   {100, 1, 0, 15, 150},
               {72, 1, 0, 36, 500},    {254, 10, 0, 254, 10000}, {1000, 1, 5, 10, 15},
               {1000, 1, 0, -2.5, -2}};
  for (const Case& c : cases) {
    // Starting from 0 makes the first call create the array. Each call's return value replaces the
    // handle, and the finished array is freed at the end of the round.
    MoxData u = WqAddFloatToArray(0, 0, c.units);
    u = WqAddFloatToArray(u, 1, c.inches);
    u = WqAddFloatToArray(u, 2, c.origin);
    u = WqAddStrToArray(u, 3, "units");
    WqUnitsRec rec{};
    ASSERT_EQ(WqExtractUnits(0, u, &rec), 0);
    EXPECT_EQ(WqUnitsToDots(&rec, c.length), c.mils) << c.units << " " << c.length;
    WqFreeData(u);
  }
  // No units, or units that are no ratio, read as mils.
  WqUnitsRec rec{};
  // Zero units per inch cannot be divided by. Extraction reports -1 but still leaves a record that
  // converts one to one, so 12.0 gives 12.
  MoxData zero = WqAddIntToArray(WqAddIntToArray(0, 0, 0), 1, 1);
  EXPECT_EQ(WqExtractUnits(0, zero, &rec), -1);
  EXPECT_EQ(WqUnitsToDots(&rec, 12.0), 12);
  EXPECT_EQ(WqExtractUnits(0, 0, &rec), -1);
  // A null record also reads as mils, and a length too big for int32_t is held at its maximum,
  // 2147483647.
  EXPECT_EQ(WqUnitsToDots(nullptr, 1e30), 2147483647);
  WqFreeData(zero);
}

// Copies the bytes instead of casting the pointer, so the offset need not be aligned for an
// int32_t.
int32_t Field(const uint8_t* record, int at) {
  int32_t v;
  std::memcpy(&v, record + at, sizeof v);
  return v;
}

// The values are stored as floats even where they are whole, and the caller owns the array until
// it is added to another or freed.
MoxData Numbers(std::initializer_list<double> values) {
  MoxData a = WqMakeArray(0);
  int i = 0;
  for (double v : values) a = WqAddFloatToArray(a, i++, v);
  return a;
}

TEST_F(InsetTypesTest, AnInsetDescriptionFillsTheInsetRecord) {
  struct Case {
    const char* what;
    MoxData description;
    // The two results are kept apart because an empty rectangle extracts with 0 and fails only in
    // verification.
    int32_t extract, verify;
    int32_t units[2], rect[4], visible[4], scales[2];
    // A flag named in neither set nor unset is not checked for that case.
    int32_t mode, border, set, unset;
  } cases[] = {
      {"rectangle only: mils, clip is the rectangle, 100 %, plain border, cleared",
       WqAddDataToArray(0, 1, Numbers({10, 20, 3000, 1000})),
       0,
       0,
       {1000, 1},
       {10, 20, 3000, 1000},
       {10, 20, 3000, 1000},
       {1000, 1000},
       0,
       1,
       WQ_INSET_F_CLEAR | WQ_INSET_F_BORDER_SHOWN | WQ_INSET_F_ALWAYS,
       WQ_INSET_F_ICON | WQ_INSET_F_GREY | WQ_INSET_F_ON_SCREEN},
      {"points; a clip with only its x; scales; scale to fit by text; every switch",
       [] {
         MoxData d = WqAddDataToArray(0, 0, Numbers({72, 1}));
         d = WqAddDataToArray(d, 1, Numbers({0, 0, 72, 36}));
         // Only the clip's first number is given; the other three come from the rectangle, which
         // makes {9, 0, 72, 36}.
         d = WqAddDataToArray(d, 2, Numbers({9}));
         for (int i : {5, 9, 10, 16}) d = WqAddIntToArray(d, i, 1);
         // Scales come in as percent and are stored in tenths of a percent: 50.5 becomes 505 and
         // 200 becomes 2000.
         d = WqAddFloatToArray(d, 6, 50.5);
         d = WqAddFloatToArray(d, 7, 200);
         d = WqAddStrToArray(d, 8, "scale to fit");
         // WQ_INSET_F_CLEAR is expected off here, although the rectangle-only case has it on
         // without this slot.
         d = WqAddIntToArray(d, 13, 0);
         return WqAddIntToArray(d, 15, 2);
       }(),
       0,
       0,
       {72, 1},
       {0, 0, 72, 36},
       {9, 0, 72, 36},
       {505, 2000},
       1,
       2,
       WQ_INSET_F_ICON | WQ_INSET_F_PROPORTIONAL | WQ_INSET_F_CENTERED | WQ_INSET_F_GREY,
       WQ_INSET_F_CLEAR},
      {"units of no ratio read as mils; mode 7 scales to fit; scale 0 is 100 %; no border",
       [] {
         MoxData d = WqAddDataToArray(0, 0, Numbers({0, 1}));
         d = WqAddDataToArray(d, 1, Numbers({1, 2, 3, 4}));
         // Slot 7 is left out, and the y scale comes to 1000 just as the x scale given as 0 does.
         d = WqAddIntToArray(d, 6, 0);
         d = WqAddIntToArray(d, 8, 7);
         return WqAddIntToArray(d, 15, 0);
       }(),
       0,
       0,
       {1000, 1},
       {1, 2, 3, 4},
       {1, 2, 3, 4},
       {1000, 1000},
       1,
       0,
       0,
       WQ_INSET_F_BORDER_SHOWN},
      {"an unknown mode text clips; an empty rectangle fails",
       [] {
         // The third number is 0. The record keeps the rectangle as given, even though
         // verification refuses it.
         MoxData d = WqAddDataToArray(0, 1, Numbers({5, 5, 0, 10}));
         return WqAddStrToArray(d, 8, "shrink");
       }(),
       0,
       -1,
       {1000, 1},
       {5, 5, 0, 10},
       {5, 5, 0, 10},
       {1000, 1000},
       0,
       1,
       0,
       0},
      {"no rectangle",
       WqAddIntToArray(0, 5, 1),
       -1,
       -1,
       {1000, 1},
       {},
       {},
       {1000, 1000},
       0,
       0,
       0,
       WQ_INSET_F_ICON},
  };
  for (Case& c : cases) {
    uint8_t record[WQ_INSET_RECORD_SIZE];
    // Filling the record with a nonzero pattern makes the zero checks below prove that extraction
    // clears it, not that it happened to start clean.
    std::memset(record, 0xAB, sizeof record);
    EXPECT_EQ(WqExtractInsetFromMOX(c.description, record), c.extract) << c.what;
    // Verification runs even after a failed extraction, because the "no rectangle" case expects
    // default units and scales in the record along with -1 from both calls.
    EXPECT_EQ(WqVerifyInset(record, 0, 0), c.verify) << c.what;
    EXPECT_EQ(Field(record, WQ_INSET_UNITS_PER_INCH), c.units[0]) << c.what;
    EXPECT_EQ(Field(record, WQ_INSET_INCHES), c.units[1]) << c.what;
    for (int i = 0; i < 4; ++i) {
      // The four numbers lie 4 bytes apart, so i = 2 reads at offset WQ_INSET_RECT + 8.
      EXPECT_EQ(Field(record, WQ_INSET_RECT + 4 * i), c.rect[i]) << c.what << " rect " << i;
      EXPECT_EQ(Field(record, WQ_INSET_VISIBLE + 4 * i), c.visible[i]) << c.what << " clip " << i;
    }
    EXPECT_EQ(Field(record, WQ_INSET_XSCALE), c.scales[0]) << c.what;
    EXPECT_EQ(Field(record, WQ_INSET_YSCALE), c.scales[1]) << c.what;
    const int32_t flags = Field(record, WQ_INSET_FLAGS);
    // Mode and border are two-bit numbers packed in the flags word, so each is shifted down and
    // masked with 3.
    EXPECT_EQ((flags >> WQ_INSET_F_SCALE_MODE_SHIFT) & 3, c.mode) << c.what;
    EXPECT_EQ((flags >> WQ_INSET_F_BORDER_SHIFT) & 3, c.border) << c.what;
    // Every bit of set must be present, and in the next check no bit of unset may be. An empty
    // mask passes either way.
    EXPECT_EQ(flags & c.set, c.set) << c.what;
    EXPECT_EQ(flags & c.unset, 0) << c.what;
    // The mask is compared whole and is the same for every case, failed ones included.
    const auto mask = static_cast<uint32_t>(Field(record, WQ_INSET_MASK));
    EXPECT_EQ(mask, uint32_t{WQ_INSET_MASK_ALWAYS | WQ_INSET_MASK_VISIBLE}) << c.what;
    // The rest of the record stays zeroed.
    EXPECT_EQ(Field(record, 1000), 0) << c.what;
    EXPECT_EQ(Field(record, WQ_INSET_RECORD_SIZE - 4), 0) << c.what;
    WqFreeData(c.description);
  }
  uint8_t record[WQ_INSET_RECORD_SIZE] = {};
  MoxData d = WqAddDataToArray(0, 1, Numbers({0, 0, 10, 10}));
  ASSERT_EQ(WqExtractInsetFromMOX(d, record), 0);
  // The two ones switch on the on-screen and open-elsewhere flags checked below; the table passes
  // zeros.
  EXPECT_EQ(WqVerifyInset(record, 1, 1), 0);
  const int32_t flags = Field(record, WQ_INSET_FLAGS);
  EXPECT_TRUE(flags & WQ_INSET_F_ON_SCREEN);
  EXPECT_TRUE(flags & WQ_INSET_F_OPEN_ELSEWHERE);
  EXPECT_EQ(WqExtractInsetFromMOX(d, nullptr), -1);
  EXPECT_EQ(WqVerifyInset(nullptr, 0, 0), -1);
  WqFreeData(d);
}

}  // namespace
