// The picture and object atoms through the real dispatch: store entries fill the picture table,
// object atoms record their persist references by object id, 95 pictures collect their
// metafiles, and an object reference makes the shape's object pending.
#include <algorithm>
#include <cstring>

#include "convert/pictures.h"
#include "convert_fixture.h"
#include "records/picture_records.h"
#include "records/ppt_atom.h"

namespace slideconv::testing {
namespace {

enum : int {
  kExObjRef = 3009,
  kMetaFile = 4033,
  kExOleObj = 4035,
  kPictReference = 4036,
  kCorePict = 4038,
  kDrawBse = 0xF007,
};

// Wraps the same body in the record header of the given version.
Bytes Rec(int version, int type, const Bytes& data) {
  return version == kVersion97 ? Rec97(type, data) : Rec95(type, data);
}

// One atom given whole, dispatched as the reader dispatches it.
void Dispatch(const Bytes& whole) {
  // The header length is asked of the atom because both 97 and 95 records come through here. The
  // data length is taken from the bytes given, so a test that cuts a record must also patch the
  // length in its header.
  pptAtom atom(whole.data(), 0);
  const int n = atom.getRecHdrLen();
  atom.ReadRecordData(whole.data() + n, static_cast<std::uint32_t>(whole.size()) - n);
  atom.processAtom();
}

// The body is 36 bytes: two type bytes, a 16-byte id, a 16-bit tag, three 32-bit words (size,
// reference count, delay offset) and four single bytes. The id repeats one byte, so checking its
// first and last byte shows that it was copied whole.
Bytes Bse(std::uint8_t idByte, std::uint32_t refCount) {
  Bytes id(16, idByte);
  return Rec97(
      kDrawBse,
      Cat({Bytes{6, 4}, id, U16s({0xFFFF}), U32s({1234, refCount, 77}), Bytes{1, 0, 0, 0}}), 2, 6);
}

// The first two words, 1 and 2, come back as drawAspect and objectType; the object id is the third
// word and the persist reference the fifth.
Bytes OleObj(std::int32_t objectId, std::int32_t persistRef, int version = kVersion97) {
  return Rec(version, kExOleObj,
             Cat({U32s({1, 2, static_cast<std::uint32_t>(objectId), 0,
                        static_cast<std::uint32_t>(persistRef)}),
                  Bytes{0}}));
}

class PictureAtoms : public ConvertTest {};

TEST_F(PictureAtoms, StoreEntriesFillThePictureTableInOrder) {
  Dispatch(Bse(0xA1, 1));
  // A reference count of 0 marks the entry as unused, yet it still takes a place in the table, so
  // later entries keep their numbers.
  Dispatch(Bse(0xB2, 0));
  ASSERT_EQ(getNBlipsFromCvt(rec), 2);
  // Store numbers start at 1 while the pictures array starts at 0, so number 2 is pictures[1].
  const PSR_DRAWBSE* first = getBlipFromCvt(rec, 1);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->winType, 6);
  EXPECT_EQ(first->macType, 4);
  EXPECT_EQ(first->id[0], 0xA1);
  EXPECT_EQ(first->id[15], 0xA1);
  // The stored 0xFFFF is read as a signed 16-bit value.
  EXPECT_EQ(first->tag, -1);
  EXPECT_EQ(first->size, 1234u);
  EXPECT_EQ(first->delayOffset, 77u);
  EXPECT_EQ(first->usage, 1);
  EXPECT_EQ(cs()->pictures[1]->number, 2);
  EXPECT_EQ(cs()->pictures[1]->converted, 0);
  // Entry 0, an unused entry and one past the table are no pictures.
  for (auto [number, valid] : {std::pair{0, 0}, {1, 1}, {2, 0}, {3, 0}, {-1, 0}})
    EXPECT_EQ(blip_is_valid(ge, rec, number), valid) << number;
  EXPECT_EQ(getBlipFromCvt(rec, 3), nullptr);
}

TEST_F(PictureAtoms, AShortStoreEntryIsDropped) {
  Bytes b = Bse(0xA1, 1);
  b.resize(b.size() - 1);
  // Byte 4 is the low byte of the header's length field; 36 less the byte cut off is 35, and the
  // higher bytes are already zero.
  b[4] = 35;  // the header's length follows the cut
  Dispatch(b);
  EXPECT_EQ(getNBlipsFromCvt(rec), 0);
}

TEST_F(PictureAtoms, ObjectIdsPairUpOnThePictureIds) {
  info->pictureCount = info->pictureIdCount = 2;
  info->pictureIds = std::make_unique<int[]>(2);
  // 0 and 1 name no picture, 2 and 3 the first, 5 the second, 7 none (past the array).
  for (auto [id, ref] : {std::pair{0, 10}, {1, 11}, {2, 12}, {3, 13}, {5, 15}, {7, 17}})
    Dispatch(OleObj(id, ref));
  // The slot is id / 2 - 1, so ids 2 and 3 share slot 0 and the later reference, 13, replaces 12;
  // id 5 goes to slot 1.
  EXPECT_EQ(info->pictureIds[0], 13);
  EXPECT_EQ(info->pictureIds[1], 15);
  // Objects are kept in order of arrival even when their id has no slot, so all six are here and
  // id 2 is the third.
  ASSERT_EQ(info->oleObjectCount, 6);
  ASSERT_EQ(info->oleObjects.number_of_elements(), 6);
  const auto* third = static_cast<const pptOleObj*>(info->oleObjects.element(2));
  EXPECT_EQ(third->objectId, 2);
  EXPECT_EQ(third->persistRef, 12);
  EXPECT_EQ(third->drawAspect, 1u);
  EXPECT_EQ(third->objectType, 2u);
}

TEST_F(PictureAtoms, AnObjectIdPastTheArrayRecordsNothing) {
  // A 95 document whose pictures outnumber the Pictures stream's array.
  info->pictureCount = 3;
  info->pictureIdCount = 1;
  info->pictureIds = std::make_unique<int[]>(1);
  // Id 6 works out to slot 2, which is below the picture count of 3 but past the array's single
  // element. The limit must therefore be pictureIdCount, or the write would land outside the
  // array.
  Dispatch(OleObj(6, 99));
  // make_unique zeroes the array, so 0 means that nothing was written.
  EXPECT_EQ(info->pictureIds[0], 0);
  EXPECT_EQ(info->oleObjectCount, 1);
}

TEST_F(PictureAtoms, CorePicturesCollectTheirMetafiles95) {
  info->version = kVersion95;
  Dispatch(Rec95(kMetaFile, Bytes{1, 2, 3}));  // no picture yet: dropped
  EXPECT_EQ(info->pictureCount, 0);
  const Bytes core = Cat({Bytes(4), U32s({0, 0, 100, 50})});
  Dispatch(Rec95(kCorePict, core));
  Dispatch(Rec95(kMetaFile, Bytes{1, 2, 3}));
  Dispatch(Rec95(kCorePict, core));
  Dispatch(Rec95(kMetaFile, Bytes{4, 5}));
  Dispatch(Rec95(kMetaFile, Bytes{6}));  // a second one replaces the first
  // A metafile goes to the latest core picture, so the first keeps its three bytes and the second
  // ends with the one-byte replacement, its length updated too.
  ASSERT_EQ(info->pictureCount, 2);
  ASSERT_TRUE(info->corePictures);
  const auto* a = static_cast<const pptCorePict*>(info->pictures.element(0));
  const auto* b = static_cast<const pptCorePict*>(info->pictures.element(1));
  ASSERT_EQ(a->metafileLength, 3u);
  EXPECT_EQ(a->metafile[2], 3);
  ASSERT_EQ(b->metafileLength, 1u);
  EXPECT_EQ(b->metafile[0], 6);
  EXPECT_LT(a->left, a->right);
  EXPECT_LT(a->top, a->bottom);
}

TEST_F(PictureAtoms, A97CorePictChangesNothing) {
  Dispatch(Rec97(kCorePict, Cat({Bytes{1}, U32s({0, 0, 100, 50})})));
  // The 97 core picture added no entry, so this metafile has nothing to attach to either.
  Dispatch(Rec97(kMetaFile, Bytes{1, 2, 3}));
  EXPECT_EQ(info->pictureCount, 0);
  EXPECT_FALSE(info->corePictures);
}

TEST_F(PictureAtoms, ThePictureStreamsAtomsGiveWayToThe95Pictures) {
  info->version = kVersion95;
  Bytes stored = Rec95(0xF01B, Bytes(4));
  // The pictures array holds either stream atoms or core pictures, and users cast its elements
  // accordingly. The first core picture must therefore clear out the stream atoms, which is why
  // the count below stays 1 instead of reaching 2.
  info->pictures.add(new pptAtom(stored.data(), 0));
  info->pictureCount = 1;
  Dispatch(Rec95(kCorePict, Cat({Bytes(4), U32s({0, 0, 100, 50})})));
  ASSERT_EQ(info->pictureCount, 1);
  const auto* pict = static_cast<const pptCorePict*>(info->pictures.element(0));
  EXPECT_EQ(pict->metafile, nullptr);
}

TEST_F(PictureAtoms, APictureReferenceOfNumberOneNamesNothing) {
  info->version = kVersion95;
  Dispatch(Rec95(kCorePict, Cat({Bytes(4), U32s({0, 0, 100, 50})})));
  // The numbers run from 0 to beyond the single picture, with 0xFFFFFFFF being -1 as a signed
  // value; none of them may change the table.
  for (std::uint32_t n : {0u, 1u, 2u, 3u, 0xFFFFFFFFu}) Dispatch(Rec95(kPictReference, U32s({n})));
  EXPECT_EQ(info->pictureCount, 1);
}

TEST_F(PictureAtoms, AnObjectReferenceMakesTheObjectPending) {
  Dispatch(Rec97(kExObjRef, U32s({5})));
  EXPECT_EQ(cs()->object_ref, 5);
  EXPECT_TRUE(cs()->flags & kConvObjectPending);
  // Cleared so that the check below sees only what the two-byte atom does, not the flag left by
  // the full one.
  cs()->flags = 0;
  Dispatch(Rec97(kExObjRef, Bytes{5, 0}));  // short: dropped
  EXPECT_FALSE(cs()->flags & kConvObjectPending);
}

}  // namespace
}  // namespace slideconv::testing
