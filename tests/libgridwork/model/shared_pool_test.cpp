// Shared strings, shared formulas and real-time keys: interning, counts
// that follow the holders, release and the undo replay's deferral.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/row_table.h"
#include "model/zarray.h"
#include "sheet_fixture.h"

namespace gridwork::testing {
namespace {

using SharedPoolTest = SheetTest;

TEST_F(SharedPoolTest, SameTextGivesOneIdWithCountZero) {
  // 97 + 98 + 99 = 294 wraps to 38 at 8 bits and is then reduced to bucket 6.
  EXPECT_EQ(HashStr(ctx(), "abc"), 6);
  const uint32_t a = mkshared(ctx(), "abc");
  const uint32_t b = mkshared(ctx(), "abc");
  EXPECT_EQ(a, b);
  // Pooling a text takes no reference. The count rises when a holder, such as a cell, takes the
  // id.
  EXPECT_EQ(Refs(a), 0);
  EXPECT_EQ(ObjType(ctx(), a), 2);
  EXPECT_EQ(getObjSize(ctx(), a), 3 + 12);
  EXPECT_STREQ(SharedText(ctx(), a), "abc");
  EXPECT_NE(mkshared(ctx(), "abd"), a);
  EXPECT_NE(mkshared(ctx(), "ABC"), a);
}

TEST_F(SharedPoolTest, CountFollowsTheCellsAndTheLastHolderFreesTheText) {
  const uint32_t sid = mkshared(ctx(), "abc");
  PutText(0, 0, 0, "abc");
  PutText(0, 1, 0, "abc");
  EXPECT_EQ(Refs(sid), 2);
  SSCoord first{0, 0, 0}, second{1, 0, 0};
  RemoveCell(ctx(), &first);
  EXPECT_EQ(Refs(sid), 1);
  RemoveCell(ctx(), &second);
  EXPECT_FALSE(IsValidObj(ctx(), sid));
  // Pooled again from scratch: a new object with count 0.
  const uint32_t again = mkshared(ctx(), "abc");
  EXPECT_EQ(Refs(again), 0);
}

TEST_F(SharedPoolTest, ReleasingWhatIsNotPooledChangesNothing) {
  // mkstr makes a string outside the pool. strfree refuses it and leaves it alive, so it has to go
  // through objFree.
  const uint32_t loose = mkstr(ctx(), "loose");
  EXPECT_EQ(strfree(ctx(), loose), -1);
  EXPECT_TRUE(IsValidObj(ctx(), loose));
  objFree(ctx(), loose);
  const uint32_t pooled = mkshared(ctx(), "never held");
  // The count is already 0, so the release is refused instead of going below zero, and the text
  // stays pooled.
  EXPECT_EQ(strfree(ctx(), pooled), -1);  // more releases than references
  EXPECT_TRUE(IsValidObj(ctx(), pooled));
  EXPECT_EQ(strfree(ctx(), 0), -1);
}

TEST_F(SharedPoolTest, UndoReplayDefersReleases) {
  // strcopy duplicates nothing: it adds a reference to the same object, so the count is now 1.
  const uint32_t sid = strcopy(ctx(), mkshared(ctx(), "kept"));
  ctx()->undo.undoReplaying = 1;
  // During a replay the release just notes the id in the deferred list, and the count stays at 1.
  // Once the flag is cleared, the same call really releases the text.
  strfree(ctx(), sid);
  EXPECT_EQ(Refs(sid), 1);
  const uint32_t list = static_cast<uint32_t>(ctx()->undo.undoDeferredFrees);
  ASSERT_NE(list, 0u);
  EXPECT_EQ(zReadArray(ctx(), list, nullptr, 0, nullptr), static_cast<int32_t>(sid));
  ctx()->undo.undoReplaying = 0;
  EXPECT_EQ(strfree(ctx(), sid), 0);
}

TEST_F(SharedPoolTest, IdenticalFormulasShareOneObject) {
  const uint32_t lit = mkshared(ctx(), "x");
  const uint32_t first = shareform(ctx(), LiteralFormula(lit));
  // LiteralFormula takes a reference on the literal for the formula it builds; pooling the formula
  // adds none.
  EXPECT_EQ(Refs(lit), 1);
  const uint32_t fresh = LiteralFormula(lit);
  EXPECT_EQ(Refs(lit), 2);
  // shareform takes over the formula it is given. When an equal one is pooled already, the new one
  // is freed, so a caller must go on with the returned id.
  EXPECT_EQ(shareform(ctx(), fresh), first);
  EXPECT_FALSE(IsValidObj(ctx(), fresh));
  EXPECT_EQ(Refs(lit), 1);  // the fresh copy's literal went with it
  // A formula counts as shared from the second holder on: no holder gives 0 here, and two give 1
  // below.
  EXPECT_EQ(formIsShared(ctx(), first), 0);
  EXPECT_EQ(form_in_use(ctx(), first), 1);
  EXPECT_EQ(form_in_use(ctx(), first), 2);
  EXPECT_EQ(formIsShared(ctx(), first), 1);
  formfree(ctx(), first);
  EXPECT_TRUE(IsValidObj(ctx(), first));
  formfree(ctx(), first);
  EXPECT_FALSE(IsValidObj(ctx(), first));
  // The formula held the literal's last reference, so freeing the formula frees the text as well.
  EXPECT_FALSE(IsValidObj(ctx(), lit));
}

TEST_F(SharedPoolTest, FreeingAFormulaGivesBackTheCommentKeptAfterTheMarker) {
  const uint32_t lit = mkshared(ctx(), "lit");
  const uint32_t note = strcopy(ctx(), mkshared(ctx(), "a comment"));
  // literal, marker, comment, end
  const int32_t size = 16 + 8 + 4 + 8 + 4;
  const uint32_t id = objAlloc(ctx(), size, uint16_t(OMType::kFormula));
  auto* bytes = static_cast<uint8_t*>(ObjPtr(ctx(), id));
  // The zero fill also supplies the end token: the writes below stop at byte 36 of 40, and the
  // last 4 bytes stay zero.
  std::memset(bytes, 0, size);
  reinterpret_cast<SSFormulaObj*>(bytes)->size = size;
  const int16_t literal[2] = {33, 1}, marker[2] = {1, 1}, comment[2] = {26, 2};
  // The formula owns one reference for each text id stored in it, so both ids are counted before
  // they are written into the tokens.
  const int32_t litId = static_cast<int32_t>(strcopy(ctx(), lit)),
                noteId = static_cast<int32_t>(note);
  std::memcpy(bytes + 16, literal, 4);
  std::memcpy(bytes + 20, &litId, 4);
  std::memcpy(bytes + 24, marker, 4);
  std::memcpy(bytes + 28, comment, 4);
  std::memcpy(bytes + 32, &noteId, 4);
  const uint32_t f = shareform(ctx(), id);
  form_in_use(ctx(), f);
  formfree(ctx(), f);
  EXPECT_FALSE(IsValidObj(ctx(), f));
  EXPECT_FALSE(IsValidObj(ctx(), lit));
  // The release has to read on past the marker. If it stopped there, the comment would keep its
  // count and never be freed.
  EXPECT_FALSE(IsValidObj(ctx(), note));
}

TEST_F(SharedPoolTest, FormulaWithARealTimeCountKeepsItsBucketAndItsOwnCopy) {
  const uint32_t lit = mkshared(ctx(), "rt");
  const uint32_t first = shareform(ctx(), LiteralFormula(lit));
  form_in_use(ctx(), first);
  FormulaObj(ctx(), first)->rtCount = 2;
  const uint32_t second = shareform(ctx(), LiteralFormula(lit));
  // The content is the same, but the pooled formula now has a real-time count, so the new one gets
  // an object of its own.
  EXPECT_NE(second, first);
  form_in_use(ctx(), second);
  formfree(ctx(), first);  // found in its bucket although its count changed
  EXPECT_FALSE(IsValidObj(ctx(), first));
  formfree(ctx(), second);
  EXPECT_FALSE(IsValidObj(ctx(), lit));
}

TEST_F(SharedPoolTest, RealTimeKeysGetTheNextRowOfTheItemPlate) {
  const uint32_t rows = static_cast<uint32_t>(g()->handles[kRtPlate]);
  // A new key gets the row just past the current length of the plate's row array.
  const int32_t next = zSizeArray(ctx(), rows);
  const int32_t row = mksharedRtName(ctx(), "rt", "IBM");
  EXPECT_EQ(row, next);
  EXPECT_EQ(mksharedRtName(ctx(), "rt", "IBM"), row);
  mkrow(ctx(), kRtPlate, row);  // the feed fills its row
  // mkrow made the plate one row longer, so the next new key moves on to row + 1.
  EXPECT_EQ(mksharedRtName(ctx(), "rt", "SUN"), row + 1);
  // Here the caller chooses the row and passes the key already joined as name, '*' and item. The
  // lookup by separate parts then finds row 40.
  EXPECT_EQ(ssMakeSharedRtName(ctx(), "rt*HP", 40), 40);
  EXPECT_EQ(mksharedRtName(ctx(), "rt", "HP"), 40);
  const std::string longItem(3000, 'k');  // longer than any fixed key buffer
  const int32_t longRow = mksharedRtName(ctx(), "rt", longItem.c_str());
  EXPECT_EQ(mksharedRtName(ctx(), "rt", longItem.c_str()), longRow);
}

TEST_F(SharedPoolTest, TextHeavyPoolGrowsAndKeepsIdsAndCounts) {
  uint32_t table = static_cast<uint32_t>(g()->handles[handle::kStringHash]);
  const uint32_t abc = mkshared(ctx(), "abc");
  EXPECT_EQ(zReadArray(ctx(), static_cast<uint32_t>(zReadArray(ctx(), table, nullptr, 6, nullptr)),
                       nullptr, 0, nullptr),
            static_cast<int32_t>(abc));  // a new document keeps the byte-sum buckets
  // Gives "abc" one holder, so that the check after the growth can tell a kept count from a reset
  // one.
  strcopy(ctx(), abc);
  std::vector<uint32_t> ids;
  for (int i = 0; i < 2000; ++i)
    ids.push_back(mkshared(ctx(), ("text " + std::to_string(i)).c_str()));
  // Growth may replace the table, so its id is read from the handle again.
  table = static_cast<uint32_t>(g()->handles[handle::kStringHash]);
  const int32_t buckets = zSizeArray(ctx(), table);
  EXPECT_GE(buckets, 256);
  int32_t pooled = 0;
  for (int32_t b = 0; b < buckets; ++b)
    pooled +=
        zSizeArray(ctx(), static_cast<uint32_t>(zReadArray(ctx(), table, nullptr, b, nullptr)));
  EXPECT_EQ(pooled, 2001 + 1);  // and the empty name of the sheet's view
  // A text filed in the wrong bucket during growth would not be found and would come back under a
  // new id.
  for (int i = 0; i < 2000; ++i)
    ASSERT_EQ(mkshared(ctx(), ("text " + std::to_string(i)).c_str()), ids[i]) << i;
  EXPECT_EQ(mkshared(ctx(), "abc"), abc);
  EXPECT_EQ(Refs(abc), 1);
  // The release below needs a reference to give back, since with a count of 0 it would be refused.
  strcopy(ctx(), ids[7]);
  EXPECT_EQ(strfree(ctx(), ids[7]), 0);
  EXPECT_FALSE(IsValidObj(ctx(), ids[7]));
  EXPECT_NE(mkshared(ctx(), "text 7"), 0u);
  EXPECT_EQ(strfree(ctx(), abc), 0);
}

TEST(SharedPoolHash, ByteSums) {
  EXPECT_EQ(HashStr(nullptr, ""), 0);
  EXPECT_EQ(HashStr(nullptr, "\xff\x01"), 0);  // the sum wraps at 8 bits
  const uint8_t bytes[] = {200, 100};
  // 200 + 100 = 300 wraps to 44 at 8 bits, which is already below 128, so the bucket is 44.
  EXPECT_EQ(HashForm(nullptr, bytes, 2), (300 % 256) % 128);
  EXPECT_EQ(HashForm(nullptr, bytes, 0), 0);
}

}  // namespace
}  // namespace gridwork::testing
