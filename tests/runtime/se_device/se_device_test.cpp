// The SE serial-file recording device: the file as a whole, its buffer, its safety, and the
// records. A dumper reads the file back in place of the print service.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../text/layout_fixture.h"
#include "runtime/se_device.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// This is 18 + 9 + 9 = 36 bytes, which is why the tests below start reading records at offset 36.
const std::string kPrelude = "SE serial file V4\nstring 2\nstring 3\n";

// Reads whatever is on disk at that moment, so bytes still in the device's buffer do not show. A
// file that can't be opened gives an empty result.
Bytes Dump(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Big-endian words and ints of the file, as the print service reads them.
int Word(const Bytes& b, std::size_t at) {
  return static_cast<std::int16_t>(b[at] << 8 | b[at + 1]);
}
// The top byte is shifted as unsigned because a value of 0x80 or more would not fit a signed int
// after moving 24 bits.
std::int32_t Int(const Bytes& b, std::size_t at) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(b[at]) << 24 | b[at + 1] << 16 |
                                   b[at + 2] << 8 | b[at + 3]);
}

// Gives each test its own directory, so recordings with the same name can't meet.
class SeDevice : public ::testing::Test {
 protected:
  std::string Path(const char* name) const { return dir_.path() + "/" + name; }
  rttest::ScratchDir dir_;
};

TEST_F(SeDevice, AnEmptyRecordingIsThePreludeAndTheTerminateRecord) {
  const std::string path = Path("empty.se");
  ASSERT_EQ(SEinit(path.c_str()), 0);
  EXPECT_EQ(TmAmSE, 1);
  EXPECT_EQ(SEterm(), 0);
  EXPECT_EQ(TmAmSE, 0);
  const Bytes b = Dump(path);
  // 36 bytes of prelude plus two words, 2 and -1, for the terminate record.
  ASSERT_EQ(b.size(), 40u);
  EXPECT_EQ(std::string(b.begin(), b.begin() + 36), kPrelude);
  EXPECT_EQ(Bytes(b.begin() + 36, b.end()), (Bytes{0x00, 0x02, 0xFF, 0xFF}));
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(SEterm(), 0);  // no file: the last status
  // A recording started while another is open ends the first one, complete.
  const std::string second = Path("second.se");
  ASSERT_EQ(SEinit(path.c_str()), 0);
  // There is no SEterm between the two starts: the second SEinit has to finish the first file,
  // terminate record included, before it opens its own.
  ASSERT_EQ(SEinit(second.c_str()), 0);
  EXPECT_EQ(Dump(path).size(), 40u);
  EXPECT_EQ(SEterm(), 0);
  EXPECT_EQ(Dump(second).size(), 40u);
}

TEST_F(SeDevice, PageAndCommandRecords) {
  const std::string path = Path("records.se");
  ASSERT_EQ(SEinit(path.c_str()), 0);
  se_newpage(0, 8500, 11000, 0, 0, 0, 0, nullptr, nullptr, 0, 0, 0);
  se_prcontrol(7, "abc");  // odd text: the end word aligns
  std::uint8_t tabs[1028] = {};
  const std::int16_t huge = 30000;
  // Puts the entry count, 30000, at byte 24 of the block in the machine's own byte order. The
  // block has room for far fewer entries.
  std::memcpy(tabs + 24, &huge, 2);
  se_tabs(tabs, sizeof tabs);
  std::uint8_t reply[44];
  // A fill other than zero shows which reply bytes the call really sets: reply[0] has to change
  // from 0xAA to 0.
  std::memset(reply, 0xAA, sizeof reply);
  SEevDispat(3, nullptr, 0, reply);
  std::int16_t code = 0;
  // The code sits at byte 20 of the reply in native order, unlike the big-endian words of the
  // file, so it is copied out rather than read with Word.
  std::memcpy(&code, reply + 20, 2);
  EXPECT_EQ(code, 13334);
  EXPECT_EQ(reply[0], 0);
  ASSERT_EQ(SEterm(), 0);
  const Bytes b = Dump(path);
  std::size_t at = 36;
  EXPECT_EQ(Word(b, at), 1);
  EXPECT_EQ(Int(b, at + 4), 8500);
  EXPECT_EQ(Word(b, at + 72), -1);
  // The page record is 74 bytes long, with its end word at offset 72.
  at += 74;
  EXPECT_EQ(Word(b, at), 41);
  EXPECT_EQ(Int(b, at + 2), 7);
  EXPECT_EQ(Int(b, at + 6), 3);
  EXPECT_EQ(std::string(b.begin() + at + 10, b.begin() + at + 13), "abc");
  EXPECT_EQ(b[at + 13], 0);
  EXPECT_EQ(Word(b, at + 14), -1);
  // 2 for the record word, 4 + 4 for the two ints, 3 for the text, 1 for padding and 2 for the end
  // word make 16.
  at += 16;
  // A tab count beyond the block stops at the entries the block holds.
  EXPECT_EQ(Word(b, at), 34);
  // 998 / 8 is 124 whole entries, so 124 is recorded instead of 30000.
  EXPECT_EQ(Word(b, at + 2), (1028 - 30) / 8);
  EXPECT_EQ(b.size(), at + 6 + 8 * ((1028 - 30) / 8) + 2 + 4);
}

TEST_F(SeDevice, TheBufferGoesOutEvery31000Bytes) {
  const std::string path = Path("big.se");
  ASSERT_EQ(SEinit(path.c_str()), 0);
  // The prelude already fills 36 bytes of the buffer, so counting from 36 brings it exactly to
  // kSeBufferSize. A full buffer is not written until one more byte arrives, hence the file size
  // of 0 below.
  for (int i = 36; i < kSeBufferSize; ++i) wqrt::se::OutByte(1);
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_size, 0);
  wqrt::se::OutByte(2);  // the 31,001st byte
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_size, kSeBufferSize);
  EXPECT_EQ(SEterm(), 0);
  EXPECT_EQ(Dump(path).size(), static_cast<std::size_t>(kSeBufferSize + 6));  // 1, pad, 2, -1
}

TEST_F(SeDevice, AShortWriteRemovesTheFileAndFailsTheEnd) {
  const std::string path = Path("short.se");
  // The file size limit and the signal setting apply to a whole process, so they are changed in a
  // child to leave the other tests alone.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Going over the limit raises SIGXFSZ, which would kill the child; when it is ignored, the
    // write fails with an error instead.
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{1000, 1000};
    setrlimit(RLIMIT_FSIZE, &limit);
    if (SEinit(path.c_str()) != 0) _exit(2);
    // 40000 bytes are more than one buffer, so a write is forced during the recording and runs
    // into the 1000-byte limit.
    for (int i = 0; i < 40000; ++i) wqrt::se::OutByte(i);
    // Exit status 0 needs both a failing SEterm and a file that is gone; 2 means the start failed.
    // _exit skips destructors, so the child does not delete the directory the parent still uses.
    _exit(SEterm() != 0 && access(path.c_str(), F_OK) != 0 ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(SeDevice, ALinkAtThePathIsNotFollowedAndNothingIsRemoved) {
  const std::string target = Path("target"), link = Path("link.se");
  std::ofstream(target) << "keep";
  ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
  EXPECT_NE(SEinit(link.c_str()), 0);
  EXPECT_EQ(TmAmSE, 0);
  struct stat st {};
  // lstat looks at the link itself, where stat would report on the target and miss a replaced
  // link.
  EXPECT_EQ(lstat(link.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(Dump(target), (Bytes{'k', 'e', 'e', 'p'}));
}

TEST_F(SeDevice, ImageRecordsWriteNamedFieldsModesAndTheirEps) {
  const std::string path = Path("image.se");
  ASSERT_EQ(SEinit(path.c_str()), 0);
  const std::uint8_t pixels[2] = {9, 8};
  const char eps[] = "%!PS-";
  const SeImageFields im{1, 2, 8, 2, 0, pixels, nullptr, eps, 5};
  GEpathattr attr{};
  attr.draw_mode = 3;
  attr.fill.fore.transparent = 1;
  GEcolor entries[1] = {};
  entries[0].cyan = 7;
  entries[0].value = 0x1234;
  const GEcolormap cmap{1, entries};
  const int position[2] = {100, 200};
  wq_se_pimage(0, position, &im, &attr, nullptr, 1.0, 1.0, &cmap, nullptr);
  ASSERT_EQ(SEterm(), 0);
  const Bytes b = Dump(path);
  std::size_t at = 36;
  EXPECT_EQ(Word(b, at), 32);
  EXPECT_EQ(Word(b, at + 4), 13);  // only the foreground is transparent
  EXPECT_EQ(Int(b, at + 14), 100);
  EXPECT_EQ(Int(b, at + 22), 2);  // width
  // ... the EPS length, its five bytes, one zero byte, -1; then the terminate record.
  EXPECT_EQ(Bytes(b.end() - 12, b.end() - 4), (Bytes{'%', '!', 'P', 'S', '-', 0, 0xFF, 0xFF}));
  // Counted from the end: 4 bytes of terminate record, 8 of text, zero byte and end word, then the
  // 4-byte length, which makes 16.
  EXPECT_EQ(Int(b, b.size() - 16), 5);
}

TEST_F(SeDevice, ColourListsCarryNoPointer) {
  const std::string path = Path("attrs.se");
  ASSERT_EQ(SEinit(path.c_str()), 0);
  GEcolor entries[1] = {};
  entries[0].value = 0x42;
  entries[0].cyan = 1, entries[0].magenta = 2, entries[0].yellow = 3, entries[0].black = 4;
  // A pointer value that is easy to recognise. The last four bytes of the recorded entry must be
  // zero, so any part of it copied there fails the test.
  entries[0].name = reinterpret_cast<char*>(0x1122334455667788ull);
  GEcolormap map{1, entries};
  GEpathattr attr{};
  attr.fill.pat_cmap = &map;
  GEpoint pts[2] = {{1, 2}, {3, 4}};
  const GEpath path1{2, 0, pts, nullptr};
  wq_se_pline(0, 1, &attr, &path1, nullptr, nullptr);
  ASSERT_EQ(SEterm(), 0);
  const Bytes b = Dump(path);
  // polylines, 1 path, 2 points, 0 controls; then the attribute block: 12 words to the list.
  std::size_t at = 36 + 4 + 2 + 16 + 2 + 24;
  // The offset is 84, where the list starts with its count of one entry. The 12 bytes of that
  // entry follow.
  ASSERT_EQ(Word(b, at), 1);
  const Bytes entry(b.begin() + at + 2, b.begin() + at + 14);
  std::uint32_t value = 0;
  // The entry's value is in native byte order, unlike the count before it, so it is compared
  // through memcpy and not through Int.
  std::memcpy(&value, entry.data(), 4);
  EXPECT_EQ(value, 0x42u);
  EXPECT_EQ(Bytes(entry.begin() + 4, entry.end()), (Bytes{1, 2, 3, 4, 0, 0, 0, 0}));
  EXPECT_EQ(Word(b, b.size() - 8), 0);  // no clip paths
  EXPECT_EQ(Word(b, b.size() - 6), -1);
}

// Text needs the layout fixture as its base, so this class holds a scratch directory of its own
// instead of deriving from SeDevice.
class SeText : public texttest::LayoutTest {
 protected:
  rttest::ScratchDir dir_;
};

TEST_F(SeText, ARunOfThreeCharactersIsOneSegment) {
  const std::string path = dir_.path() + "/text.se";
  texttest::Text t;
  texttest::Start(t, "Times", 12, "abc", 1000, 2000);
  ASSERT_EQ(SEinit(path.c_str()), 0);
  ASSERT_EQ(dispTx(0, t.get(), nullptr), nullptr);
  ASSERT_EQ(SEterm(), 0);
  const Bytes b = Dump(path);
  std::size_t at = 36;
  ASSERT_EQ(Word(b, at), 37);
  EXPECT_EQ(Int(b, at + 2), 0);  // the text pass
  at += 2 + 4 + 9 * 4 + 16;
  EXPECT_EQ(Int(b, at), 1);              // runs
  EXPECT_EQ(Int(b, at + 4), 1);          // segments
  // The segment is checked backwards from here, which avoids adding up the fields in between: end
  // word, one word for each character, the length 3, the width, and further back the x position.
  const std::size_t end = b.size() - 4;  // before the terminate record
  EXPECT_EQ(Word(b, end - 2), -1);
  EXPECT_EQ(Word(b, end - 4), 'c');
  EXPECT_EQ(Word(b, end - 6), 'b');
  EXPECT_EQ(Word(b, end - 8), 'a');
  EXPECT_EQ(Int(b, end - 12), 3);
  EXPECT_GT(Int(b, end - 16), 0);     // width
  EXPECT_EQ(Int(b, end - 24), 1000);  // x of the segment at the anchor
}

}  // namespace
