// Compress-format LZW through the text coders: round trips, the .Z stream
// itself, hash sizes, line breaking, and damaged or truncated input.
#include "graphics/codecs/lzw_codec.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "../../support/scratch_folder.h"
#include "graphics/codecs/bit6_coder.h"
#include "graphics/codecs/hex_coder.h"
#include "graphics/codecs/lzw_state.h"
#include "graphics/cvt_read_abort.h"
#include "stream_fixture.h"

namespace slideconv {
namespace {

using testing::StreamRecord;
using Bytes = std::vector<uint8_t>;

// The helpers build on each other: Compress and Expand run ReadWriteLZW over a StreamRecord of
// their own, while Bit6Bytes and Bit6Text convert between BIT6 text and raw stream bytes. What
// passes from one call to the next is therefore the text handed over and whatever LzwState() keeps
// for the whole process.
class Lzw : public ::testing::Test {
 protected:
  // The width and block mode outlive a call; start every test from the
  // defaults of a fresh process.
  void SetUp() override { ResetDefaults(); }
  // Resetting here as well keeps a changed width or block mode from reaching tests outside this
  // fixture in the same process.
  void TearDown() override { ResetDefaults(); }
  static void ResetDefaults() {
    LzwState().max_bits = kLzwMaxBits;
    LzwState().block_mode = true;
  }

  // Compressed text of data written as rows of row_bytes; result in *rc.
  static std::string Compress(const Bytes& data, int row_bytes, CvtByteEncoder enc = mailOutBit6,
                              int* rc = nullptr, int column = 0) {
    StreamRecord rec;
    Bytes copy = data;
    // The division drops a remainder, so data must be a whole number of rows or its tail would not
    // be compressed: 70000 bytes in rows of 1000 give 70 rows. A row size of zero gives zero rows
    // instead of a division by zero.
    int rows = row_bytes ? int(data.size() / row_bytes) : 0;
    int r = ReadWriteLZW(nullptr, rec.get(), column, rows, row_bytes, copy.data(), enc, 0);
    if (rc) *rc = r;
    EXPECT_EQ(copy, data);  // the block is only read
    return rec.output();
  }

  // Expands text into a block of size bytes; the result, or -2 when the
  // read was ended through the recovery point.
  static int Expand(const std::string& text, Bytes* out, size_t size,
                    CvtByteDecoder dec = mailInBit6) {
    StreamRecord rec;
    rec.setInput(text);
    out->assign(size, 0);
    try {
      // Expansion sees the block as one row of size bytes. Row boundaries are not part of the
      // stream, so data compressed as many rows still comes back whole.
      return ReadWriteLZW(nullptr, rec.get(), 0, 1, int(size), out->data(), dec, 1);
    } catch (const CvtReadAbort& e) {
      EXPECT_EQ(e.code(), kCvtReadEnd);
      return -2;
    }
  }

  // The bytes behind BIT6 text, up to its terminator.
  static Bytes Bit6Bytes(const std::string& text) {
    StreamRecord rec;
    rec.setInput(text);
    Bytes out;
    for (int b; (b = mailInBit6(nullptr, rec.get())) >= 0;) out.push_back(uint8_t(b));
    return out;
  }

  static std::string Bit6Text(const Bytes& bytes) {
    StreamRecord rec;
    for (uint8_t b : bytes) mailOutBit6(nullptr, b, 1, rec.get());
    // A value of -1 in place of a byte ends the text; Bit6Bytes and the expander rely on that end
    // to know where the stream stops.
    mailOutBit6(nullptr, -1, 1, rec.get());
    return rec.output();
  }
};

// The standard fixes the output of mt19937 for a given seed, so the same seed yields the same
// bytes on every run and a failure can be repeated.
Bytes RandomBytes(size_t n, uint32_t seed) {
  std::mt19937 gen(seed);
  Bytes out(n);
  for (auto& b : out) b = uint8_t(gen());
  return out;
}

// Rows of an 8-bit picture: gradients, flat areas and some noise.
Bytes ImageRows(int rows, int row_bytes, uint32_t seed) {
  std::mt19937 gen(seed);
  Bytes out(size_t(rows) * row_bytes);
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < row_bytes; ++x) {
      // The picture is made of 64 by 64 tiles. At x = 0, y = 0 the tile sum is 0 and the gradient
      // applies; at x = 64, y = 0 it is 1, so the tile is flat, and since y % 7 is 0 the value is
      // 17 rather than 200.
      uint8_t v = (x / 64 + y / 64) % 3 == 0 ? uint8_t((x + y) / 4) : uint8_t(y % 7 ? 200 : 17);
      if (gen() % 23 == 0) v = uint8_t(gen());
      out[size_t(y) * row_bytes + x] = v;
    }
  return out;
}

// The third byte, 0x90, is the block mode bit 0x80 plus the width 16. Codes are packed lowest bit
// first, so the nine-bit code 0x41 fills one byte with 'A' and leaves its zero top bit in a last
// byte 0x00.
TEST_F(Lzw, OneByteIsTheHeaderAndOneNineBitCode) {
  int rc = -1;
  std::string text = Compress({'A'}, 1, mailOutBit6, &rc);
  EXPECT_EQ(rc, kLzwExpanded);  // five bytes out for one in
  EXPECT_EQ(Bit6Bytes(text), (Bytes{0x1F, 0x9D, 0x90, 'A', 0x00}));
  EXPECT_EQ(text.back(), '.');
  EXPECT_EQ(text.find(' '), std::string::npos);  // the end call is not at column 0

  Bytes out;
  EXPECT_EQ(Expand(text, &out, 1), 0);
  EXPECT_EQ(out, Bytes{'A'});
}

// The sizes sit on both sides of a threshold where it matters: 4095 bytes still use 5003 slots and
// 4096 already use 9001. The chosen hsize can be read after the call because it stays in the
// state, unlike the tables.
TEST_F(Lzw, HashSizeFollowsTheAmountOfData) {
  const struct {
    size_t n;
    int32_t hsize;
  } cases[] = {{4095, 5003},   {4096, 9001},   {8191, 9001},   {8192, 18013},
               {16384, 35023}, {32768, 50021}, {46999, 50021}, {47000, 69001}};
  for (const auto& c : cases) {
    Compress(Bytes(c.n, 'z'), int(c.n));
    EXPECT_EQ(LzwState().hsize, c.hsize) << c.n;
  }
  EXPECT_EQ(LzwState().htab, nullptr);  // the tables belong to the call
}

TEST_F(Lzw, CodedLinesBreakAfterSixtyFiveCharactersWithALeadingBlank) {
  for (int column : {0, 40}) {
    std::string text = Compress(RandomBytes(3000, 5), 3000, mailOutBit6, nullptr, column);
    std::istringstream lines(text);
    std::vector<std::string> all;
    for (std::string line; std::getline(lines, line);) all.push_back(line);
    ASSERT_GT(all.size(), 10u);
    // The last line is left out because it may be short. The starting column counts towards the
    // first line only, so with column 40 that line holds 25 or 26 characters, and later lines hold
    // 65 or 66 after their blank.
    for (size_t i = 0; i + 1 < all.size(); ++i) {
      std::string body = all[i];
      if (i > 0) {
        ASSERT_EQ(body[0], ' ') << i;
        body.erase(0, 1);
      }
      size_t start = i == 0 ? size_t(column) : 0;
      EXPECT_GE(body.size() + start, 65u) << i;
      EXPECT_LE(body.size() + start, 66u) << i;
    }
    EXPECT_EQ(all.back().back(), '.');
  }
}

TEST_F(Lzw, RandomDataAndImageRowsRoundTrip) {
  const struct {
    Bytes data;
    int row_bytes;
  } cases[] = {
      {RandomBytes(2, 1), 2},
      {RandomBytes(4095, 2), 4095},
      {RandomBytes(70000, 3), 1000},
      {RandomBytes(1 << 20, 4), 1024},  // fills the table and clears it
      {ImageRows(64, 130, 5), 130},
      {ImageRows(1024, 1024, 6), 1024},
      {Bytes(1 << 20, 0), 4096},  // reaches the widest codes
  };
  for (const auto& c : cases) {
    for (CvtByteEncoder enc : {mailOutBit6, mailOutHex}) {
      int rc = -1;
      std::string text = Compress(c.data, c.row_bytes, enc, &rc);
      // kLzwExpanded only reports that the output grew; the text is still complete and must expand
      // like any other.
      EXPECT_TRUE(rc == 0 || rc == kLzwExpanded);
      Bytes out;
      ASSERT_EQ(Expand(text, &out, c.data.size(), enc == mailOutBit6 ? mailInBit6 : mailInHex), 0)
          << c.data.size();
      EXPECT_TRUE(out == c.data) << c.data.size();
    }
  }
}

TEST_F(Lzw, RandomDataExpandsAndCompressibleDataShrinks) {
  int rc = -1;
  Compress(RandomBytes(20000, 9), 20000, mailOutBit6, &rc);
  EXPECT_EQ(rc, kLzwExpanded);
  std::string text = Compress(ImageRows(256, 256, 2), 256, mailOutBit6, &rc);
  EXPECT_EQ(rc, 0);
  // The size is taken after undoing BIT6, so the growth caused by the text coding does not count:
  // 65536 picture bytes must fit in fewer than 32768 stream bytes.
  EXPECT_LT(Bit6Bytes(text).size(), 256u * 256 / 2);
}

// Runs a tool with the arguments (argv[0] is the program path) and answers
// its standard output, or nullopt when it failed.
std::optional<Bytes> RunTool(const std::vector<std::string>& argv) {
  int fds[2];
  if (pipe(fds) != 0) return std::nullopt;
  pid_t pid = fork();
  if (pid == 0) {
    dup2(fds[1], 1);
    close(fds[0]);
    close(fds[1]);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    // If execv fails, _exit ends the child without running the exit handlers or flushing the stdio
    // buffers it inherited from the test process. The status 127 then reaches the caller as
    // nullopt.
    _exit(127);
  }
  // The parent has to give up its copy of the write end, or read would never report the end of the
  // data and the loop below would hang.
  close(fds[1]);
  Bytes out;
  uint8_t buf[65536];
  // The pipe is drained before waitpid. A tool that writes more than the pipe can hold would
  // block, and waiting for it first would never finish.
  for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) out.insert(out.end(), buf, buf + n);
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return out;
}

void WriteFile(const std::filesystem::path& file, const Bytes& data) {
  // The stream is a temporary, so it is flushed and closed at the end of this statement and a tool
  // started next sees the whole file.
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
}

std::string FindOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::istringstream dirs(path ? path : "");
  for (std::string dir; std::getline(dirs, dir, ':');) {
    // An empty entry in PATH stands for the current directory. With PATH unset the loop does not
    // run and the empty result makes the caller skip its test.
    std::filesystem::path p = std::filesystem::path(dir.empty() ? "." : dir) / name;
    if (access(p.c_str(), X_OK) == 0) return p.string();
  }
  return {};
}

TEST_F(Lzw, CodeStreamIsAcceptedByGzipAsADotZFile) {
  const std::string gzip = FindOnPath("gzip");
  if (gzip.empty()) GTEST_SKIP() << "gzip is not on PATH";
  const testsupport::ScratchFolder folder("slideconv-lzw");
  ASSERT_FALSE(folder.path().empty());
  const std::filesystem::path dir = folder.path();
  const struct {
    Bytes data;
    bool block_mode;
  } cases[] = {
      {Bytes{'A'}, true},
      {RandomBytes(1 << 20, 11), true},
      {ImageRows(1024, 1024, 12), true},
      {ImageRows(300, 200, 13), false},
  };
  int i = 0;
  for (const auto& c : cases) {
    // The mode must be set before Compress, which takes it from the shared state. It shows in the
    // third stream byte: 0x90 with block mode, 0x10 without, both with width 16.
    LzwState().block_mode = c.block_mode;
    Bytes z = Bit6Bytes(Compress(c.data, int(c.data.size())));
    ASSERT_EQ(z[2], c.block_mode ? 0x90 : 0x10);
    const auto file = dir / ("stream" + std::to_string(i++) + ".Z");
    WriteFile(file, z);
    auto plain = RunTool({gzip, "-dc", file.string()});
    ASSERT_TRUE(plain.has_value()) << file;
    EXPECT_TRUE(*plain == c.data) << file;
    std::filesystem::remove(file);
  }
}

TEST_F(Lzw, ExpandsStreamsOfTheCompressProgram) {
  const std::string compress = FindOnPath("compress");
  if (compress.empty()) GTEST_SKIP() << "compress is not on PATH";
  const testsupport::ScratchFolder folder("slideconv-lzw");
  ASSERT_FALSE(folder.path().empty());
  const auto file = std::filesystem::path(folder.path()) / "plain.bin";
  for (const Bytes& data : {ImageRows(700, 900, 31), RandomBytes(300000, 32)}) {
    WriteFile(file, data);
    auto z = RunTool({compress, "-c", file.string()});
    ASSERT_TRUE(z.has_value());
    Bytes out;
    // The program's raw output is wrapped in BIT6 text first, since Expand reads through a text
    // decoder.
    ASSERT_EQ(Expand(Bit6Text(*z), &out, data.size()), 0);
    EXPECT_TRUE(out == data);
  }
  std::filesystem::remove(file);
}

TEST_F(Lzw, StreamWithoutBlockModeTurnsClearCodesOffForLaterCompressions) {
  // 1F 9D 10: width 16, no block mode; then the code of 'x'.
  std::string text = Bit6Text({0x1F, 0x9D, 0x10, 'x', 0x00});
  Bytes out;
  EXPECT_EQ(Expand(text, &out, 1), 0);
  EXPECT_EQ(out, Bytes{'x'});
  EXPECT_FALSE(LzwState().block_mode);
  Bytes data = RandomBytes(200000, 21);
  Bytes z = Bit6Bytes(Compress(data, 1000));
  EXPECT_EQ(z[2], 0x10);
  ASSERT_EQ(Expand(Bit6Text(z), &out, data.size()), 0);
  EXPECT_TRUE(out == data);

  // A narrower width read from a stream stays for later compressions.
  EXPECT_EQ(Expand(Bit6Text({0x1F, 0x9D, 0x8C, 'x', 0x00}), &out, 1), 0);
  // 0x8C is the block mode bit 0x80 plus width 12, so this one stream both narrows the codes and
  // turns block mode back on.
  EXPECT_EQ(Bit6Bytes(Compress(data, 1000))[2], 0x8C);
}

TEST_F(Lzw, RefusesOtherMagicWideCodesAndEmptyStreams) {
  Bytes out;
  EXPECT_EQ(Expand(Bit6Text({0x1F, 0x8B, 0x08, 0x00}), &out, 4), kLzwFailed);
  // 0x91 asks for width 17, one more than the widest code allowed.
  EXPECT_EQ(Expand(Bit6Text({0x1F, 0x9D, 0x91, 0x41, 0x00}), &out, 4), kLzwFailed);
  EXPECT_EQ(Expand(Bit6Text({0x1F, 0x9D, 0x90}), &out, 4), kLzwFailed);
  EXPECT_EQ(Expand(Bit6Text({0x1F}), &out, 4), kLzwFailed);
  EXPECT_EQ(Expand(".", &out, 4), kLzwFailed);
  // A first code that is not a byte, and a code the table does not hold yet.
  EXPECT_EQ(Expand(Bit6Text({0x1F, 0x9D, 0x90, 0x00, 0x01}), &out, 4), kLzwFailed);
  // The first nine bits give 0x41. The next nine take 0x2C from 0x58 and the two low bits of 0x02,
  // which makes 256 + 44 = 300, while the first free code in block mode is 257.
  EXPECT_EQ(Expand(Bit6Text({0x1F, 0x9D, 0x90, 0x41, 0x58, 0x02}), &out, 4), kLzwFailed);
  // Coders of the wrong direction.
  StreamRecord rec;
  EXPECT_EQ(ReadWriteLZW(nullptr, rec.get(), 0, 1, 4, out.data(), mailInBit6, 0), kLzwFailed);
  EXPECT_EQ(ReadWriteLZW(nullptr, rec.get(), 0, 1, 4, out.data(), mailOutBit6, 1), kLzwFailed);
}

TEST_F(Lzw, ExpansionStopsAtTheEndOfTheBlock) {
  Bytes data = ImageRows(40, 100, 3);
  std::string text = Compress(data, 100);
  Bytes out;
  // The stream holds 4000 bytes and the block takes 1000, so the first ten rows must arrive and
  // the unread rest is no error.
  EXPECT_EQ(Expand(text, &out, 1000), 0);  // a block smaller than the data
  EXPECT_TRUE(std::equal(out.begin(), out.end(), data.begin()));
}

TEST_F(Lzw, TruncatedAndDamagedTextEndsTheReadOrFails) {
  std::string text = Compress(ImageRows(64, 64, 8), 64);
  Bytes out;
  for (size_t cut = 0; cut < text.size(); cut += 7) {
    int rc = Expand(text.substr(0, cut), &out, 64 * 64);
    EXPECT_TRUE(rc == -2 || rc == kLzwFailed) << cut;
  }
  std::mt19937 gen(77);
  for (int round = 0; round < 200; ++round) {
    std::string damaged = text;
    // The index stops short of the last character, so the terminator survives and only the coded
    // part is damaged. A result of 0 is allowed because altered characters can still form valid
    // codes.
    for (int k = 0; k < 4; ++k) damaged[gen() % (damaged.size() - 1)] = char('0' + gen() % 64);
    int rc = Expand(damaged, &out, 64 * 64);
    EXPECT_TRUE(rc == 0 || rc == kLzwFailed || rc == -2) << round;
  }
}

}  // namespace
}  // namespace slideconv
