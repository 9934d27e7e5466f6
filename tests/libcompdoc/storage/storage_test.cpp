// The compound-file layer against files made by an office program and by the
// fixture writer: listings equal what python3-olefile and `gsf` report, the
// status codes of the driver's tests, reading and seeking, and damaged files
// that must end in a status, never a crash or a hang.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "storage/cfb_layout.h"
#include "storage_walk.h"

namespace compdoc::testing {
namespace {

// The first line keeps its place and the rest are sorted, so that two listings can differ in the
// order of their elements. The test for empty is needed because begin() + 1 is not valid on an
// empty vector.
std::vector<std::string> Sorted(std::vector<std::string> v) {
  std::sort(v.begin() + (v.empty() ? 0 : 1), v.end());
  return v;
}

class Listings : public ::testing::TestWithParam<const char*> {};

// The parameter is the name of a fixture, and the expected lines stand beside it under the same
// name with ".listing" added.
TEST_P(Listings, MatchOlefileAndGsf) {
  Ref<IStorage> root;
  ASSERT_EQ(Open(Fixture(GetParam()), STGM_SHARE_EXCLUSIVE, &root), S_OK);
  HRESULT status = S_OK;
  std::vector<std::string> lines = Listing(root.p, &status);
  EXPECT_EQ(status, S_OK);
  EXPECT_EQ(Sorted(lines), Sorted(ReadLines(Fixture(std::string(GetParam()) + ".listing"))));
}

INSTANTIATE_TEST_SUITE_P(Fixtures, Listings, ::testing::Values("slides.ppt", "nested.cfb"));

TEST(Storage, EnumeratesInNameOrderWithTypesAndEndStatus) {
  Ref<IStorage> root;
  ASSERT_EQ(Open(Fixture("nested.cfb"), STGM_SHARE_EXCLUSIVE, &root), S_OK);
  // Shorter names first; one length by upper-cased units ("Book" < "small").
  EXPECT_EQ(ElementNames(root.p),
            (std::vector<std::string>{"Sub", "Book", "small", "\x05SummaryInformation"}));
  Ref<IEnumSTATSTG> it;
  // A new enumerator starts at the first element, however far ElementNames has read with its own.
  ASSERT_EQ(root->EnumElements(0, nullptr, 0, it.out()), S_OK);
  STATSTG st[3];
  std::uint32_t got = 0;
  ASSERT_EQ(it->Next(3, st, &got), S_OK);
  EXPECT_EQ(st[0].type, STGTY_STORAGE);
  EXPECT_EQ(st[1].type, STGTY_STREAM);
  EXPECT_EQ(st[1].cbSize, 5120u);
  // Each filled entry carries a name that the caller must free.
  for (auto& s : st) CoTaskMemFree(s.pwcsName);
  // Four elements read three at a time leave one. S_FALSE therefore does not mean that nothing
  // came: got says how many entries are filled, and just that many names may be freed.
  ASSERT_EQ(it->Next(3, st, &got), S_FALSE);  // one left, then the end
  EXPECT_EQ(got, 1u);
  CoTaskMemFree(st[0].pwcsName);
  EXPECT_EQ(it->Next(1, st, &got), S_FALSE);
  EXPECT_EQ(got, 0u);
}

TEST(Storage, StatGivesPathClassIdAndNames) {
  Ref<IStorage> root;
  std::string path = Fixture("nested.cfb");
  ASSERT_EQ(Open(path, STGM_SHARE_EXCLUSIVE, &root), S_OK);
  STATSTG st;
  ASSERT_EQ(root->Stat(&st, STATFLAG_DEFAULT), S_OK);
  // The root's name is the path it was opened by, while a storage inside it reports its stored
  // name.
  EXPECT_EQ(Narrow(st.pwcsName), path);
  EXPECT_EQ(st.type, STGTY_STORAGE);
  EXPECT_EQ(ClsidText(st.clsid), "00020810-0000-0000-c000-000000000046");
  CoTaskMemFree(st.pwcsName);

  Ref<IStorage> sub;
  ASSERT_EQ(root->OpenStorage(u"sub", nullptr, STGM_SHARE_EXCLUSIVE, nullptr, 0, sub.out()),
            S_OK);  // names compare without case
  ASSERT_EQ(sub->Stat(&st, STATFLAG_DEFAULT), S_OK);
  // Opened as "sub", but reported in the spelling stored in the file.
  EXPECT_EQ(Narrow(st.pwcsName), "Sub");
  EXPECT_EQ(ClsidText(st.clsid), "11111111-2222-3333-4455-66778899aabb");
  CoTaskMemFree(st.pwcsName);
  root.reset();  // children keep the file open
  // "Inner" comes before "Deeper" because the shorter name goes first; the alphabet would put them
  // the other way round.
  EXPECT_EQ(ElementNames(sub.p), (std::vector<std::string>{"Inner", "Deeper"}));
}

TEST(Storage, WrongKindOrMissingElementIsNotFound) {
  Ref<IStorage> root;
  ASSERT_EQ(Open(Fixture("nested.cfb"), STGM_SHARE_EXCLUSIVE, &root), S_OK);
  Ref<IStream> s;
  Ref<IStorage> g;
  // "Sub" exists, but as a storage. Asking for the wrong kind gives the same status as a name that
  // is not there.
  EXPECT_EQ(root->OpenStream(u"Sub", nullptr, 0x10, 0, s.out()), STG_E_FILENOTFOUND);
  EXPECT_EQ(root->OpenStorage(u"Book", nullptr, 0x10, nullptr, 0, g.out()), STG_E_FILENOTFOUND);
  EXPECT_EQ(root->OpenStream(u"Nothing", nullptr, 0x10, 0, s.out()), STG_E_FILENOTFOUND);
  // "Book" is a stream that can be opened for reading, so the refusal comes from the write mode
  // alone.
  EXPECT_EQ(root->OpenStream(u"Book", nullptr, STGM_READWRITE | 0x10, 0, s.out()),
            STG_E_INVALIDFLAG);
}

TEST(Stream, ReadsSeeksAndStats) {
  Ref<IStorage> root;
  ASSERT_EQ(Open(Fixture("nested.cfb"), STGM_SHARE_EXCLUSIVE, &root), S_OK);
  Ref<IStream> s;
  ASSERT_EQ(root->OpenStream(u"Book", nullptr, 0x10, 0, s.out()), S_OK);
  STATSTG st;
  ASSERT_EQ(s->Stat(&st, STATFLAG_NONAME), S_OK);
  EXPECT_EQ(st.cbSize, 5120u);
  // STATFLAG_NONAME leaves the name null, so there is nothing to free here.
  EXPECT_EQ(st.pwcsName, nullptr);

  std::uint8_t b[4];
  std::uint32_t got = 0;
  std::uint64_t pos = 0;
  ASSERT_EQ(s->Seek(1000, STREAM_SEEK_SET, &pos), S_OK);
  EXPECT_EQ(pos, 1000u);
  ASSERT_EQ(s->Read(b, 4, &got), S_OK);
  EXPECT_EQ(got, 4u);
  EXPECT_EQ(b[0], 1000 % 256);  // the stream is 0..255 repeated
  // The read moved the position from 1000 to 1004, and 8 back from there is 996. The byte at that
  // place is 996 % 256 = 228.
  ASSERT_EQ(s->Seek(-8, STREAM_SEEK_CUR, &pos), S_OK);
  EXPECT_EQ(pos, 996u);
  ASSERT_EQ(s->Read(b, 1, &got), S_OK);
  EXPECT_EQ(b[0], 996 % 256);
  // The caller may pass null when it does not want the new position. From 5118 only 2 of the 5120
  // bytes are left, and the short read is still S_OK, so a reader must look at got to find the
  // end.
  ASSERT_EQ(s->Seek(5118, STREAM_SEEK_SET, nullptr), S_OK);
  ASSERT_EQ(s->Read(b, 4, &got), S_OK);  // short at the end
  EXPECT_EQ(got, 2u);
  ASSERT_EQ(s->Seek(9000, STREAM_SEEK_SET, &pos), S_OK);  // past the end is allowed
  ASSERT_EQ(s->Read(b, 4, &got), S_OK);
  EXPECT_EQ(got, 0u);
  // Unlike a position past the end, one before the start is refused, and so is an origin that does
  // not exist.
  EXPECT_EQ(s->Seek(-1, STREAM_SEEK_SET, &pos), STG_E_INVALIDFUNCTION);
  EXPECT_EQ(s->Seek(0, 7, &pos), STG_E_INVALIDFUNCTION);
}

TEST(StgOpenStorage, StatusCodesOfBadInput) {
  std::string text = std::string(GW_BINARY_DIR) + "/compdoc_not_compound.txt";
  // The unnamed stream is closed at the end of this statement, so the text is in the file before
  // Open looks at it.
  std::ofstream(text) << "This is plain text, long enough to be more than nothing.\n";
  Ref<IStorage> root;
  EXPECT_EQ(Open(text, STGM_SHARE_EXCLUSIVE, &root), STG_E_INVALIDHEADER);
  EXPECT_EQ(Open(Fixture("no-such-file.ppt"), STGM_SHARE_EXCLUSIVE, &root), STG_E_FILENOTFOUND);
  // A directory exists, so it is reported as not being a compound file and not as missing.
  EXPECT_EQ(Open(FixtureDir(), STGM_SHARE_EXCLUSIVE, &root), STG_E_INVALIDHEADER);
  EXPECT_EQ(Open(Fixture("nested.cfb"), STGM_WRITE, &root), STG_E_INVALIDFLAG);
  std::string fifo = std::string(GW_BINARY_DIR) + "/compdoc_fifo";
  // A pipe left by a run that was cut short would make mkfifo fail.
  std::remove(fifo.c_str());
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // Opening a pipe for reading normally blocks until a writer comes, and none ever does here, so a
  // plain open would hang the test.
  EXPECT_EQ(Open(fifo, STGM_SHARE_EXCLUSIVE, &root),
            STG_E_INVALIDHEADER);  // refused, not waited on
  std::remove(fifo.c_str());
  std::remove(text.c_str());
}

TEST(StgOpenStorage, ShareModes) {
  std::string path = Fixture("nested.cfb");
  Ref<IStorage> first, second;
  ASSERT_EQ(Open(path, STGM_SHARE_EXCLUSIVE, &first), S_OK);
  // Both opens come from this one process, so the share rules must also hold between two users
  // inside it.
  EXPECT_EQ(Open(path, STGM_SHARE_EXCLUSIVE, &second), STG_E_SHAREVIOLATION);
  EXPECT_EQ(Open(path, STGM_SHARE_DENY_WRITE, &second), STG_E_SHAREVIOLATION);
  // Letting go of the last reference ends the exclusive hold, and the next open of the same path
  // depends on that.
  first.reset();
  ASSERT_EQ(Open(path, STGM_SHARE_DENY_WRITE, &first), S_OK);
  EXPECT_EQ(Open(path, STGM_SHARE_EXCLUSIVE, &second), STG_E_SHAREVIOLATION);
  EXPECT_EQ(Open(path, STGM_SHARE_DENY_WRITE, &second), S_OK);  // readers may share
}

// When open is a failure the test stops there, so the walk value of such a row is not looked at.
struct Damage {
  const char* file;
  HRESULT open;  // status of StgOpenStorage
  HRESULT walk;  // first status met reading every element, when it opens
};

class Damaged : public ::testing::TestWithParam<Damage> {};

TEST_P(Damaged, EndsInAStatus) {
  Ref<IStorage> root;
  ASSERT_EQ(Open(Fixture(GetParam().file), STGM_SHARE_EXCLUSIVE, &root), GetParam().open);
  // The expected failure leaves no root, so there is nothing to walk.
  if (root.p == nullptr) return;
  HRESULT status = S_OK;
  Listing(root.p, &status);
  EXPECT_EQ(status, GetParam().walk);
}

// The first four files open and show their damage when their streams are read. The other six are
// already refused by the open.
INSTANTIATE_TEST_SUITE_P(
    Files, Damaged,
    ::testing::Values(Damage{"bad_loop_fat.cfb", S_OK, STG_E_DOCFILECORRUPT},
                      Damage{"bad_loop_mini.cfb", S_OK, STG_E_DOCFILECORRUPT},
                      Damage{"bad_far_start.cfb", S_OK, STG_E_DOCFILECORRUPT},
                      Damage{"bad_truncated.cfb", S_OK, STG_E_DOCFILECORRUPT},
                      Damage{"bad_loop_dir.cfb", STG_E_DOCFILECORRUPT, S_OK},
                      Damage{"bad_tree_cycle.cfb", STG_E_DOCFILECORRUPT, S_OK},
                      Damage{"bad_self_child.cfb", STG_E_DOCFILECORRUPT, S_OK},
                      Damage{"bad_header_only.cfb", STG_E_DOCFILECORRUPT, S_OK},
                      Damage{"bad_root_sibling.cfb", STG_E_DOCFILECORRUPT, S_OK},
                      Damage{"bad_duplicate_name.cfb", STG_E_DOCFILECORRUPT, S_OK}),
    [](const ::testing::TestParamInfo<Damage>& info) {
      std::string name = info.param.file;
      // Takes off "bad_" in front and ".cfb" behind, 4 characters each: "bad_loop_fat.cfb" has 16,
      // and the 8 from position 4 are "loop_fat". The dot has to go because test names may not
      // contain one.
      return name.substr(4, name.size() - 8);
    });

// The layout reads every stream of the sound file as libgsf does (the road
// of streams libgsf lost), big and mini, from any offset.
TEST(Layout, ReadsStreamsThroughTheirChains) {
  const int fd = open(Fixture("nested.cfb").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  cfb::Layout layout;
  ASSERT_EQ(layout.Read(fd), S_OK);
  // Each stream is given by its path from the root and by the 64-bit FNV hash of its content in
  // hex.
  const std::vector<std::pair<std::vector<std::u16string>, std::string>> streams = {
      {{u"Book"}, "a6ef0828af1f9f25"},
      {{u"small"}, "052c9e7cec411035"},
      {{u"Sub", u"Inner"}, "86380d681c414b1d"},
      {{u"Sub", u"Deeper", u"Leaf"}, "cbf29ce484222325"}};
  for (const auto& [path, fnv] : streams) {
    std::uint32_t entry = 0;
    // The search starts at entry 0, the root, and each entry found is the storage in which the
    // next name is looked up.
    for (const std::u16string& name : path) entry = layout.Find(entry, name);
    ASSERT_NE(entry, cfb::kNoEntry);
    std::vector<std::uint32_t> chain;
    // The chain is worked out once for each stream and then handed to every ReadStream call on it.
    ASSERT_EQ(layout.StreamChain(entry, &chain), S_OK);
    std::vector<std::uint8_t> bytes(layout.entry(entry).size);
    // In odd pieces, so that reads begin and end inside sectors.
    for (std::size_t at = 0; at < bytes.size(); at += 333) {
      // The last piece is whatever is left: 5120 bytes make 15 pieces of 333 and one of 125.
      const std::size_t n = std::min<std::size_t>(333, bytes.size() - at);
      ASSERT_EQ(layout.ReadStream(entry, chain, at, bytes.data() + at, n), S_OK);
    }
    char text[32];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(Fnv64(bytes)));
    EXPECT_EQ(text, fnv);
  }
  close(fd);
}

// One stream's size runs past its chain: that stream alone is damaged; the
// others, whose own chains are sound, read as in the sound file.
TEST(Damaged, AStreamLongerThanItsChainLeavesTheOthersReadable) {
  Ref<IStorage> root;
  // The open succeeds although one size is wrong; the fault shows when that stream is read.
  ASSERT_EQ(Open(Fixture("bad_size_past_chain.cfb"), STGM_SHARE_EXCLUSIVE, &root), S_OK);
  HRESULT status = S_OK;
  std::vector<std::string> lines = Listing(root.p, &status);
  EXPECT_EQ(status, STG_E_DOCFILECORRUPT);
  std::vector<std::string> sound = ReadLines(Fixture("nested.cfb.listing"));
  // The expected listing is the sound one without the damaged stream. The space in " Book" makes
  // the whole name match, so a longer name that merely ends in those letters would stay.
  sound.erase(std::remove_if(sound.begin(), sound.end(),
                             [](const std::string& l) { return l.ends_with(" Book"); }),
              sound.end());
  // The walk must leave out the stream that fails and still go on to the others, while status
  // keeps the failure.
  EXPECT_EQ(Sorted(lines), Sorted(sound));
}

}  // namespace
}  // namespace compdoc::testing
