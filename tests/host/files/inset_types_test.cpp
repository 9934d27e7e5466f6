// What the host offers embedded documents: the kinds of picture files, the
// applications of document types by name, and the units of inset sizes.
#include <cmath>
#include <string>

#include "../../support/mox_call_text.h"
#include "file_fixture.h"
#include "host/insets.h"
#include "host/interpreter.h"
#include "runtime/picture_kind.h"

namespace {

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
  EXPECT_EQ(gwtest::CallByNameText("WQ_APP_ID_FROM_TYPE$", {WqMakeIntData(4)}).substr(0, 5),
            "4135 ");
  EXPECT_EQ(WqDocTypeIsNative(201), 1);
  EXPECT_EQ(WqDocTypeIsNative(203), 1);
  EXPECT_EQ(WqDocTypeIsNative(206), 0) << "a bitmap is no suite document";
}

TEST_F(InsetTypesTest, UnitsTurnIntoMils) {
  struct Case {
    double units, inches, origin, length;
    int32_t mils;
  } cases[] = {{1000, 1, 0, 15.4, 15}, {1000, 1, 0, 15.5, 16},   {100, 1, 0, 15, 150},
               {72, 1, 0, 36, 500},    {254, 10, 0, 254, 10000}, {1000, 1, 5, 10, 15},
               {1000, 1, 0, -2.5, -2}};
  for (const Case& c : cases) {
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
  MoxData zero = WqAddIntToArray(WqAddIntToArray(0, 0, 0), 1, 1);
  EXPECT_EQ(WqExtractUnits(0, zero, &rec), -1);
  EXPECT_EQ(WqUnitsToDots(&rec, 12.0), 12);
  EXPECT_EQ(WqExtractUnits(0, 0, &rec), -1);
  EXPECT_EQ(WqUnitsToDots(nullptr, 1e30), 2147483647);
  WqFreeData(zero);
}

}  // namespace
