// Deep copies, user-defined object names, rebuilt masks and TX strings.
#include <gtest/gtest.h>

#include "graphics/colours/colormap.h"
#include "graphics/colours/colormap_builtin.h"
#include "graphics/deep_copy.h"
#include "graphics/images/image_things.h"
#include "graphics/object_names.h"
#include "graphics/text/tx_strings.h"
#include "model_fixture.h"

namespace slideconv {
namespace {

using testing::ModelDoc;

// The range comes from name_length, so the result does not depend on a terminator.
std::u16string nameOf(const GEuserobject& u) { return {u.name, u.name + u.name_length}; }

TEST(Copy, AShallowGroupCopySharesItsMembersADeepOneDoesNot) {
  ModelDoc doc;
  Thing* g = makeThing(doc.ge, ThingKind::GROUP, nullptr);
  Thing* r = doc.rect(0, 0, 10, 10);
  // Position -1 appends. The null member added next is kept and counted, so copying and disposing
  // must both cope with it.
  tAddToGroup(doc.ge, g, r, -1);
  tAddToGroup(doc.ge, g, nullptr, -1);
  // The four flags ask, in order, for a deep copy, an own colour map for images, the same part id,
  // and an own link for insets.
  Thing* shallow = tCopy(doc.ge, g, 0, 0, 0, 0);
  ASSERT_EQ(groupData(shallow)->count, 2);
  EXPECT_EQ(groupData(shallow)->members[0], r);
  EXPECT_EQ(groupData(shallow)->members[1], nullptr);
  // The members still belong to g. Disposing them here would leave g with a dangling pointer to r.
  disposeThing(doc.ge, shallow, 0);  // leaves the members
  EXPECT_EQ(r->paths[0].point_count, 5);
  Thing* deep = tCopy(doc.ge, g, 1, 0, 0, 0);
  Thing* copy = groupData(deep)->members[0];
  // A deep copy has to duplicate each level: the thing, its path array and the points of each
  // path. Sharing any of them would free it twice below.
  EXPECT_NE(copy, r);
  EXPECT_NE(copy->paths, r->paths);
  EXPECT_NE(copy->paths[0].points, r->paths[0].points);
  EXPECT_EQ(copy->paths[0].points[2].x, 10);
  disposeThing(doc.ge, deep, 1);
  disposeThing(doc.ge, g, 1);
}

TEST(Copy, PartIdsTextsClipsAndPlaceholders) {
  ModelDoc doc;
  doc.ge->next_part_id = 40;
  Thing* text = makeThing(doc.ge, ThingKind::TEXT, nullptr);
  text->part_id = 7;
  Thing* a = tCopy(doc.ge, text, 1, 0, 1, 0);
  Thing* b = tCopy(doc.ge, text, 1, 0, 0, 0);
  // Keeping the id leaves the counter alone. The other copy takes 40 and moves next_part_id to 41.
  EXPECT_EQ(a->part_id, 7);
  EXPECT_EQ(b->part_id, 40);
  EXPECT_EQ(doc.ge->next_part_id, 41);
  ASSERT_NE(textData(b)->chars, nullptr);  // a zero-length string gets its terminator
  EXPECT_EQ(textData(b)->chars[0], 0);
  Thing* content = doc.rect(0, 0, 5, 5);
  Thing* ph = doc.placeholder(1, 0, content);
  placeholderData(ph)->build_info = model::zeroedArray<GEbuildinfo>(doc.ge, 1);
  // The reference kind sits above bit 0: (2 << 1) + 1 = 5. The copy drops the kind and keeps bit
  // 0, which leaves 1.
  placeholderData(ph)->build_info->w[8] = 0x5;  // bit 0 and a reference kind of 2
  placeholderData(ph)->build_info->w[3] = 33;
  Thing* shallow = tCopy(doc.ge, ph, 0, 0, 0, 0);
  EXPECT_EQ(placeholderData(shallow)->content, nullptr);  // the content stays the source's
  const GEbuildinfo* bi = placeholderData(shallow)->build_info;
  ASSERT_NE(bi, nullptr);
  EXPECT_EQ(bi->w[8], 1);  // no reference kind
  EXPECT_EQ(bi->w[3], 33);
  Thing* deep = tCopy(doc.ge, ph, 1, 0, 0, 0);
  EXPECT_NE(placeholderData(deep)->content, content);
  for (Thing* t : {text, a, b, ph, shallow, deep}) disposeThing(doc.ge, t, 1);
}

TEST(Copy, ImagesGetTheirOwnDataAndOnRequestTheirOwnMap) {
  ModelDoc doc;
  MakeNewCmap(doc.ge, doc.rec);
  MakeNewCmap(doc.ge, doc.rec);
  loadCmapEntry(doc.ge, 1, "Ink", 0, 0, 1, 2, 3, 4);
  Thing* im = doc.image(1);
  imageData(im)->eps = model::copyText(doc.ge, "%!PS");
  // The length leaves out the terminator, yet the copied text must still end in one for the string
  // comparison below.
  imageData(im)->eps_length = 4;
  // Even a deep copy stays on map 1 by default: it has its own pixels but shares the colours.
  Thing* same = tCopy(doc.ge, im, 1, 0, 0, 0);
  EXPECT_EQ(imageData(same)->cmap, 1);
  EXPECT_NE(imageData(same)->pixels, imageData(im)->pixels);
  EXPECT_STREQ(imageData(same)->eps, "%!PS");
  // With the second flag map 1 is duplicated as map 2 and the copy points there, so later changes
  // to its colours leave the original image alone.
  Thing* own = tCopy(doc.ge, im, 1, 1, 0, 0);
  EXPECT_EQ(doc.ge->colormaps.count, 3);
  EXPECT_EQ(imageData(own)->cmap, 2);
  EXPECT_STREQ(doc.ge->colormaps.maps[2].entries[0].name, "Ink");
  for (Thing* t : {im, same, own}) disposeThing(doc.ge, t, 1);
}

TEST(Copy, AnInsetCopyCanTakeItsOwnLink) {
  ModelDoc doc;
  doc.ge->links = model::zeroedArray<GElink>(doc.ge, 1);
  doc.ge->link_count = 1;
  doc.ge->links[0].name = model::copyText(doc.ge, "other.doc");
  doc.ge->links[0].info.word = 1;
  Thing* in = makeThing(doc.ge, ThingKind::INSET, nullptr);
  // The reference kind is shifted into its place in the flags, and index 0 then refers to
  // links[0].
  insetData(in)->flags = kRefLink << kInsetRefShift;
  Thing* kept = tCopy(doc.ge, in, 1, 0, 0, 0);
  EXPECT_EQ(insetData(kept)->index, 0);
  Thing* own = tCopy(doc.ge, in, 1, 0, 0, 1);
  ASSERT_EQ(doc.ge->link_count, 2);
  EXPECT_EQ(insetData(own)->index, 1);
  EXPECT_STREQ(doc.ge->links[1].name, "other.doc");
  EXPECT_NE(doc.ge->links[1].name, doc.ge->links[0].name);
  // The new link takes the name but not the word, which was 1 in the source, and has the bit of
  // value 2 set in its flags.
  EXPECT_EQ(doc.ge->links[1].info.word, 0);
  EXPECT_EQ(doc.ge->links[1].info.flags & 2u, 2u);
  // There are two links, so index 5 is out of range and -1 is returned.
  EXPECT_EQ(gCopyLink(doc.ge, 5), -1);
  for (Thing* t : {in, kept, own}) disposeThing(doc.ge, t, 1);
}

TEST(Copy, ObjectNamesAreMadeUnique) {
  ModelDoc doc;
  auto add = [&](const char16_t* name) {
    GEuserobject u{};
    u.name_length = static_cast<int>(std::char_traits<char16_t>::length(name));
    u.name = model::zeroedArray<TXStr>(doc.ge, u.name_length + 1);
    for (int i = 0; i < u.name_length; ++i) u.name[i] = name[i];
    // The check must run before the object joins udos, or it would collide with its own name. It
    // may change u.name, so the name is read back from u afterwards.
    geVerifyPNameCollision(doc.ge, &u);
    doc.ge->udos = model::resizeArray(doc.ge, doc.ge->udos, doc.ge->udo_count + 1);
    doc.ge->udos[doc.ge->udo_count++] = u;
    return nameOf(u);
  };
  // A name made only of digits gets the prefix "part".
  EXPECT_EQ(add(u"12"), u"part12");
  EXPECT_EQ(add(u"part12"), u"part12+");
  // Both "part12" and "part12+" are taken by now. Another plus sign is added here, not a number as
  // in colour names.
  EXPECT_EQ(add(u"12"), u"part12++");
  // An empty name counts as all digits, so it is reduced to the bare prefix.
  EXPECT_EQ(add(u""), u"part");
  EXPECT_EQ(add(u"logo"), u"logo");
  int index = -1;
  // Entry 1 is "part12+", whose length is 7. With length 0 the same pointer matches nothing.
  EXPECT_EQ(udo_name_in_use(doc.ge, doc.ge->udos[1].name, 7, &index), 1);
  EXPECT_EQ(index, 1);
  EXPECT_EQ(udo_name_in_use(doc.ge, doc.ge->udos[1].name, 0, &index), 0);
  const TXStr digits[] = {u'0', u'9', 0x139};  // 0x139 reads as the 8-bit '9'
  EXPECT_EQ(all_digits(doc.ge, digits, 3), 1);
  EXPECT_EQ(all_digits(doc.ge, digits, 0), 1);
}

TEST(Copy, ARebuiltMaskSetsOpaquePixelsOnly) {
  ModelDoc doc;
  colormapInit(doc.ge);  // entry 0 is transparent
  Thing* im = doc.image(0);
  GEimage* d = imageData(im);
  d->width = 10;
  d->rows = 1;
  d->row_bytes = 10;
  d->pixels = model::resizeArray(doc.ge, d->pixels, 10);
  const std::uint8_t row[10] = {0, 1, 2, 0, 0, 0, 0, 0, 1, 200};  // 200: beyond the 48 entries
  std::memcpy(d->pixels, row, 10);
  cvtRebuildMask(doc.ge, 0, im);
  // Ten pixels at one bit each need two bytes.
  EXPECT_EQ(d->mask_row_bytes, 2);
  ASSERT_NE(d->mask, nullptr);
  // The leftmost pixel is the highest bit: pixels 1 and 2 give 0x40 + 0x20. In the second byte
  // pixels 8 and 9 give 0x80 + 0x40, so an index beyond the map counts as opaque.
  EXPECT_EQ(d->mask[0], 0x60);  // pixels 1 and 2
  EXPECT_EQ(d->mask[1], 0xC0);  // pixels 8 and 9
  disposeThing(doc.ge, im, 1);
}

TEST(Copy, TxStrings) {
  TXStr s[8];
  // The byte must be widened as unsigned. Sign extension would turn 0xE9 into 0xFFE9.
  tx_ch(s, "\xE9t\xE9");
  EXPECT_EQ(s[0], 0x00E9);
  EXPECT_EQ(tx_strlen(s), 3);
  TXStr w[8];
  EXPECT_EQ(gStrToTXStr("\xE9t\xE9", w, 3), 3);
  // w had no initial contents, so this also relies on gStrToTXStr writing a terminator after the
  // three characters.
  EXPECT_EQ(tx_strcmp(s, w), 0);
  char back[8];
  gTxStrToStr(w, back, 3);
  EXPECT_STREQ(back, "\xE9t\xE9");
  const TXStr a[] = {u'a', u'b', 0}, b[] = {u'a', 0xFFFF, 0};
  // As a signed value 0xFFFF would be -1 and sort before 'b', reversing the result.
  EXPECT_LT(tx_strcmp(a, b), 0);  // unsigned characters
  EXPECT_EQ(tx_strncmp(a, b, 1), 0);
  // Here 0 means that the strings differ, the opposite of tx_strncmp, where 0 means equal.
  EXPECT_EQ(tx_strneq(nullptr, a, b, 2), 0);
  TXStr c[16];
  tx_strcpy(c, a);
  // One character of b is added to "ab", giving "aba" and a new terminator.
  tx_strncat(c, b, 1);
  EXPECT_EQ(tx_strlen(c), 3);
  const TXStr nl[] = {u'x', u'\n', u'y', 0};
  tx_strcpy_no_newlines(c, nl);
  EXPECT_EQ(c[1], u' ');
}

}  // namespace
}  // namespace slideconv
