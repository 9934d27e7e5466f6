// Records, containers and the record-type dispatch, over records built in
// memory: header decoding in both formats, the child walk (atoms, containers
// taken as atoms, kept slide lists, skipped lists and schemes, children that
// do not fit), the atom dispatch by type and format, the container handlers,
// and the list.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "../filter/import_fixture.h"
#include "record_bytes.h"
#include "records/ppt_atom.h"
#include "records/ppt_info.h"
#include "records/ppt_iobuf.h"
#include "records/ppt_list.h"

namespace slideconv {
namespace {

using testing::Bytes;
using testing::Cont97;
using testing::Rec97;
using testing::U32s;

// Feeds records built as byte vectors to pptRecord, pptContainer and pptAtom, then checks which
// handlers ran, in what order, and what the walk left in info. The fixture's trace supplies the
// handler names; container cases go through Walk and compare Names() with a list. Records are
// built from bytes alone yet decode by info->version, so a case for the 95 format sets that field
// before it makes one. A case that walks again clears the trace in between, so that entries of the
// earlier walk do not count.
class RecordWalk : public ::testing::Test {
 protected:
  void SetUp() override { info = fx.Begin("/nonexistent"); }

  // Walks a container given whole (header and data) as the reader walks one.
  void Walk(Bytes bytes) { testing::Walk(std::move(bytes)); }
  // Joins type and method into one string, so a single vector comparison checks both and the order
  // of the calls: {1006, "pptStartSlide"} becomes "1006 pptStartSlide".
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const auto& [type, name] : fx.trace()) names.push_back(std::to_string(type) + " " + name);
    return names;
  }

  testing::ImportFixture fx;
  pptInfo* info = nullptr;
};

TEST_F(RecordWalk, HeadersOfBothFormats) {
  // The first two bytes form the word 0x000F: the low four bits are version 15, the rest is
  // instance 0. 0xE8 0x03 is 0x03E8 = 1000. The length of 16 is only decoded, as no data follows.
  std::uint8_t h97[] = {0x0F, 0x00, 0xE8, 0x03, 0x10, 0x00, 0x00, 0x00};
  ppt_iobuf r97(h97, sizeof h97);
  pptRecord a(r97);
  EXPECT_EQ(a.header->version, 15);
  EXPECT_EQ(a.header->instance, 0);
  EXPECT_EQ(a.header->type, 1000);
  EXPECT_EQ(a.header->length, 16u);
  EXPECT_EQ(a.getRecHdrLen(), 8);
  // The word is 0x003F. Its low four bits give version 15, and clearing them leaves 0x30, where a
  // shifted instance would be 3. Code that compares a 97 container's instance has to use the
  // unshifted value.
  std::uint8_t shifted[] = {0x3F, 0x00, 0xE8, 0x03, 0, 0, 0, 0};
  pptContainer b(shifted);
  EXPECT_EQ(b.header->version, 15);
  EXPECT_EQ(b.instance, 0x30);  // kept unshifted

  // Set before c is built, because the header layout depends on it: the 95 format has four 32-bit
  // words, 16 bytes, with the instance in a field of its own, so 11 comes back as 11.
  info->version = kVersion95;
  Bytes h95 = U32s({1000, 0x0F, 16, 11});
  pptContainer c(h95.data());
  EXPECT_EQ(c.getRecHdrLen(), 16);
  EXPECT_TRUE(c.isContainer());
  EXPECT_EQ(c.type, 1000);
  EXPECT_EQ(c.instance, 11);
  EXPECT_EQ(c.header->length, 16u);
}

TEST_F(RecordWalk, ChildrenOfAContainer) {
  // The 1011 atom holds five words, 20 bytes, behind its 8-byte header, so the list has 28 bytes
  // of data and is 36 long in all.
  const Bytes slideList = Cont97(4080, {Rec97(1011, U32s({7, 0, 0, 256, 0}))});
  Walk(Cont97(1006, {Rec97(1007, Bytes(24)), Rec97(3035, Bytes(4), 15), slideList,
                     Cont97(61441, {Rec97(4000, Bytes(4))}), Rec97(0xF01C, Bytes(2))}));
  // Neither 4080 nor the 1011 inside it appears, because the list is kept for later instead of
  // being walked.
  EXPECT_EQ(Names(), (std::vector<std::string>{
                         "1006 pptStartSlide", "1007 processSlideAtom",
                         "3035 processOEShapeAtom",    // a container of type 3035 is an atom
                         "4000 processTextCharsAtom",  // inside 61441, which has no handlers
                         "61468 processDefaultAtom", "1006 pptEndSlide"}));
  ASSERT_EQ(info->slideLists.number_of_elements(), 1);
  auto* kept = static_cast<pptContainer*>(info->slideLists.element(0));
  ASSERT_EQ(kept->dataLength, static_cast<int>(slideList.size()) - 8);
  EXPECT_EQ(std::memcmp(kept->data.get(), slideList.data() + 8, slideList.size() - 8), 0);
  // Each field holds the last child of its kind: 61441 came after the 4080 list, and 0xF01C
  // (61468) after the other atoms.
  EXPECT_EQ(info->prevContainerType, 61441);
  EXPECT_EQ(info->prevAtomType, 0xF01C);
  EXPECT_EQ(fx.Tasks(), (std::vector<std::string>{"Reading Slide 1 ..."}));
}

TEST_F(RecordWalk, TheMainMasterEndConvertsTheKeptSlideLists) {
  Walk(Cont97(1000, {Cont97(4080, {Rec97(1011, U32s({7, 0, 0, 256, 0}))}, 1)}));
  EXPECT_EQ(info->slideLists.number_of_elements(), 1);
  fx.trace().clear();
  // Even an empty main master sets off the conversion, which follows the master's own end handler,
  // so the 4080 lines come last.
  Walk(Cont97(1016, {}));
  EXPECT_EQ(Names(), (std::vector<std::string>{"1016 pptStartMainMaster", "1016 pptEndMainMaster",
                                               "4080 pptStartSlideListWithText",
                                               "1011 processSlidePersistAtom",
                                               "4080 pptEndSlideListWithText"}));
  EXPECT_EQ(info->slideLists.number_of_elements(), 0);
  fx.trace().clear();
  Walk(Cont97(1016, {}));  // nothing kept any more
  EXPECT_EQ(Names().size(), 2u);
}

TEST_F(RecordWalk, DispatchByFormat) {
  const std::pair<int, const char*> cases97[] = {{4000, "processTextCharsAtom"},
                                                 {1028, "processVBASlideInfoAtom"},
                                                 {3009, "processExObjRefAtom"},
                                                 {4003, "processTxMasterStyleAtom"},
                                                 {4056, "processSlideNumberMCAtom"},
                                                 {4026, "processCString"},
                                                 {0xF01A, "processDRAWBlip"},
                                                 {0xF01F, "processDRAWBlip"},
                                                 {0xF01C, "processDefaultAtom"},
                                                 {0, "ignored"},
                                                 {10, "ignored"},
                                                 {99, "processDefaultAtom"}};
  // One type number can mean different atoms in the two formats: 4003 goes to
  // processTxMasterStyleAtom in 97 and to processTextAtom in 95.
  const std::pair<int, const char*> cases95[] = {
      {4000, "processOETxInfoAtom"}, {1028, "processTxStylesAtom"},
      {3009, "processOEShapeAtom"},  {3035, "processGPointArray"},
      {4003, "processTextAtom"},     {4056, "processTxMetaCharAtom"}};
  for (int format : {kVersion97, kVersion95}) {
    info->version = format;
    // The tables have 12 and 6 rows and so different array types; copying each to a vector gives
    // the conditional a single type.
    for (const auto& [type, method] : format == kVersion97
                                          ? std::vector(std::begin(cases97), std::end(cases97))
                                          : std::vector(std::begin(cases95), std::end(cases95))) {
      fx.trace().clear();
      // Both forms carry four zero bytes of data. In the 95 form the first four words are the
      // header and the fifth is the data, so the data offset is 16 instead of 8.
      Bytes b =
          format == kVersion97 ? Rec97(type, Bytes(4)) : U32s({std::uint32_t(type), 0, 4, 0, 0});
      pptAtom atom(b.data(), 0);
      atom.ReadRecordData(b.data() + atom.getRecHdrLen(), 4);
      EXPECT_EQ(atom.processAtom(), 0);
      ASSERT_EQ(fx.trace().size(), 1u);
      EXPECT_EQ(fx.trace()[0].second, method) << type << " in " << format;
    }
  }
}

TEST_F(RecordWalk, AnInternal95AtomGoesToTheLog) {
  Bytes b = Rec97(2018, {});
  pptAtom atom(b.data(), 0);
  atom.ReadRecordData(b.data() + 8, 0);
  atom.processAtom();
  EXPECT_EQ(fx.lines(), std::vector<std::string>{
                            "log:  NonSerializedCoEntity Atom Encountered ==>: Used internally by "
                            "Powerpoint95 "});
}

TEST_F(RecordWalk, ChildrenThatDoNotFitEndTheWalk) {
  Bytes overlong = Rec97(1007, Bytes(4));
  // Only the low length byte changes, from 4 to 200. The outer container is built afterwards from
  // the real 32 bytes, so it is the child that runs over. The 1009 atom behind it is not reached,
  // but the container's end handler still runs.
  overlong[4] = 200;  // claims 200 bytes of 4
  Walk(Cont97(1006, {Rec97(1002, {}), overlong, Rec97(1009, Bytes(4))}));
  EXPECT_EQ(Names(), (std::vector<std::string>{"1006 pptStartSlide", "1002 processEndDocument",
                                               "1006 pptEndSlide"}));
  EXPECT_TRUE(
      fx.Has("error: MS OLE Error detected... A record runs past the end of its container"));
  fx.trace().clear();
  Bytes cut = Cont97(1006, {Rec97(1002, {})});
  cut.insert(cut.end(), {0x00, 0x00, 0xEF});  // three bytes of a header
  // Raises the container's own length from 8 to 11, so that the three loose bytes count as its
  // data and the walk meets them.
  cut[4] += 3;
  Walk(cut);
  EXPECT_EQ(Names().size(), 3u);
}

TEST_F(RecordWalk, NestingIsBounded) {
  Bytes deep = Rec97(1007, Bytes(4));
  for (int i = 0; i < 100; ++i) deep = Cont97(3001, {deep});
  Walk(deep);
  EXPECT_TRUE(fx.Has("error: MS OLE Error detected... Records are nested too deeply, skipped"));
  // The depth has to return to 0 even when the walk gives up part way, or later containers would
  // start with some of the limit used up.
  EXPECT_EQ(info->containerDepth, 0);
}

TEST_F(RecordWalk, MasterListStateAndSkippedContainers95) {
  info->version = kVersion95;
  auto rec95 = [](std::uint32_t type, std::uint32_t version, std::uint32_t instance, Bytes data) {
    Bytes b = U32s({type, version, static_cast<std::uint32_t>(data.size()), instance});
    b.insert(b.end(), data.begin(), data.end());
    return b;
  };
  Bytes list = rec95(2000, 15, 11, rec95(2001, 0, 0, Bytes(4)));
  pptContainer c(list.data());
  c.ReadRecordData(list.data() + 16, static_cast<std::uint32_t>(list.size() - 16));
  c.processStartContainer();
  EXPECT_EQ(info->processState, 1);
  c.processContainer();
  c.processEndContainer();
  EXPECT_EQ(info->processState, -1);

  info->masterListRead = 1;
  info->schemeRead = 1;
  fx.trace().clear();
  Bytes body = list;
  Bytes scheme = rec95(1012, 15, 0, rec95(2032, 0, 0, Bytes(32)));
  body.insert(body.end(), scheme.begin(), scheme.end());
  Bytes doc = rec95(1000, 15, 0, body);
  pptContainer d(doc.data());
  d.ReadRecordData(doc.data() + 16, static_cast<std::uint32_t>(doc.size() - 16));
  // Only the children are walked, without the start and end handlers of 1000, so an empty trace
  // means that neither the list nor the scheme reached a handler.
  d.processContainer();
  EXPECT_TRUE(fx.trace().empty());  // both were converted ahead
}

TEST(PptList, PositionsAndUnlinking) {
  list l;
  int a = 1, b = 2, c = 3;
  EXPECT_EQ(l.add(&a), 1);
  l.add(&b);
  l.add(&c);
  EXPECT_EQ(l.element(0), &a);
  EXPECT_EQ(l.element(2), &c);
  EXPECT_EQ(l.element(3), nullptr);
  EXPECT_EQ(l.element(-1), nullptr);
  EXPECT_EQ(l.find(&b), &b);
  // A null item selects by position, and the result is the number of items left: 3 becomes 2.
  EXPECT_EQ(l.unlink(nullptr, 1), 2);  // by position
  EXPECT_EQ(l.element(1), &c);
  EXPECT_EQ(l.unlink(&a, -1), 1);  // by item
  l.init_iter(nullptr);
  EXPECT_EQ(l.next(), &c);
  EXPECT_EQ(l.next(), nullptr);
  l.comp_function([](void* x, void* y) { return *static_cast<int*>(x) - *static_cast<int*>(y); });
  int three = 3;
  // The address of three is not in the list, so the match comes from the comparison function: 3 -
  // 3 = 0 counts as equal, and the stored pointer is returned, not the one searched for.
  EXPECT_EQ(l.find(&three), &c);
}

}  // namespace
}  // namespace slideconv
