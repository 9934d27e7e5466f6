// The record interfaces no handler reaches yet: a header decoded from bytes,
// an atom read whole from the current stream, and the lookups over the
// import state (the last container, the processing state, the embedded
// objects by id and by index, the scheme in use, a chart by its name).
#include "reader/import_lookups.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "../filter/import_fixture.h"
#include "charts/chart_handlers.h"
#include "charts/chart_library.h"
#include "convert/color_schemes.h"
#include "graphics/chart_record.h"
#include "reader/ppt_streams.h"
#include "record_bytes.h"
#include "records/picture_records.h"
#include "records/ppt_atom.h"
#include "records/ppt_info.h"

namespace slideconv {
namespace {

using testing::Bytes;
using testing::Cont97;
using testing::Rec97;
using testing::U32s;

class ImportLookups : public ::testing::Test {
 protected:
  void SetUp() override { info = fx.Begin(testing::kFixtures + "/edits3.ppt"); }
  void Walk(Bytes bytes) { testing::Walk(std::move(bytes)); }
  // An ExOleObjAtom: draw aspect, type, object id, sub-type, persist reference, blank flag.
  static Bytes OleObj(int id, int persist) {
    Bytes b = U32s({1, 2, static_cast<std::uint32_t>(id), 0, static_cast<std::uint32_t>(persist)});
    b.push_back(0);
    return Rec97(4035, b);
  }

  testing::ImportFixture fx;
  pptInfo* info = nullptr;
};

TEST_F(ImportLookups, AHeaderFromBytesInBothFormats) {
  const std::uint8_t h97[] = {0x0F, 0x00, 0xE8, 0x03, 0x10, 0x00, 0x00, 0x00};
  pptRecord a;
  a.ReadRecordHdr(h97);
  ASSERT_NE(a.header, nullptr);
  EXPECT_EQ(a.header->version, 15);
  EXPECT_EQ(a.header->instance, 0);
  EXPECT_EQ(a.header->type, 1000);
  EXPECT_EQ(a.header->length, 16u);
  const std::uint8_t instance[] = {0x3F, 0x00, 0xE8, 0x03, 0x10, 0x00, 0x00, 0x00};
  a.ReadRecordHdr(instance);
  EXPECT_EQ(a.header->instance, 0x30);  // the 16-bit word, low 4 bits cleared, not shifted

  info->version = kVersion95;
  const Bytes h95 = U32s({1000, 0x0F, 16, 11});
  pptRecord b;
  b.ReadRecordHdr(h95.data());
  EXPECT_EQ(b.header->type, 1000);
  EXPECT_EQ(b.header->version, 15);
  EXPECT_EQ(b.header->instance, 11);
  EXPECT_EQ(b.header->length, 16u);
}

TEST_F(ImportLookups, AnAtomReadWholeFromTheCurrentStream) {
  ASSERT_NE(info->storage, nullptr);
  info->hdrStream = WqOpenPptOleStream(info->storage, kCurrentUserStream);
  ASSERT_NE(info->hdrStream, nullptr);
  info->stream = info->hdrStream;
  pptAtom atom;
  ASSERT_NE(atom.header, nullptr);
  EXPECT_EQ(atom.type(), 4086);  // the Current User atom
  EXPECT_EQ(atom.parentType, 0);
  EXPECT_EQ(static_cast<std::uint32_t>(atom.dataLength), atom.header->length);
  EXPECT_EQ(ppt_stream_tell(), 8u + atom.header->length);
  pptAtom past;  // nothing left: no header
  EXPECT_EQ(past.header, nullptr);
}

TEST_F(ImportLookups, TheLastContainerAndTheProcessingState) {
  Walk(Cont97(61441, {Cont97(3001, {}), Rec97(0xF01C, Bytes(2))}));
  EXPECT_EQ(pptGetPrevCType(), 3001);  // the container finished last, not the atom after it
  info->processState = 1;
  EXPECT_EQ(pptGetProcessState(), 1);
}

TEST_F(ImportLookups, EmbeddedObjectsByIdAndByIndex) {
  info->pictureCount = info->pictureIdCount = 4;
  info->pictureIds = std::make_unique<int[]>(4);
  Walk(Cont97(61441, {OleObj(4, 17), OleObj(6, 23), OleObj(4, 99)}));
  const pptOleObj* first = pptGetOleObjAtomFromList(4);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->persistRef, 17);  // the first of the two with id 4
  EXPECT_EQ(pptGetOleObjAtomFromList(6)->persistRef, 23);
  EXPECT_EQ(pptGetOleObjAtomFromList(8), nullptr);
  // Object index = id / 2 - 1; the later atom of id 4 recorded its reference last.
  EXPECT_EQ(ppt_pict_id(1), 99);
  EXPECT_EQ(ppt_pict_id(2), 23);
  EXPECT_EQ(ppt_pict_id(0), 0);
  EXPECT_EQ(ppt_pict_id(4), 0);  // outside the array: nothing recorded
  EXPECT_EQ(ppt_pict_id(-1), 0);
}

TEST_F(ImportLookups, TheSchemeInUseAndAChartByName) {
  EXPECT_EQ(ppt_scheme_found(), 0);
  info->schemeRead = 1;
  EXPECT_EQ(ppt_scheme_found(), 1);

  EXPECT_EQ(bgAddChart(info->ge, info->doc, "Sales"), 1);
  EXPECT_EQ(bgAddChart(info->ge, info->doc, nullptr), 2);
  GEchart* sales = pptSetCurrentChart(info->ge, info->doc, "Sales");
  ASSERT_NE(sales, nullptr);
  EXPECT_STREQ(sales->name, "Sales");
  GEchart* unnamed = pptSetCurrentChart(info->ge, info->doc, "Chart");
  ASSERT_NE(unnamed, nullptr);  // a chart without a name takes the first free one
  EXPECT_NE(unnamed, sales);
  EXPECT_EQ(pptSetCurrentChart(info->ge, info->doc, "Profits"), nullptr);
  EXPECT_EQ(pptSetCurrentChart(info->ge, info->doc, ""), nullptr);
}

}  // namespace
}  // namespace slideconv
