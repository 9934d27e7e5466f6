// Character input from memory and streams, and output to memory and streams.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "graphics/codecs/char_input.h"
#include "graphics/codecs/char_output.h"
#include "graphics/cvt_read_abort.h"
#include "stream_fixture.h"

namespace slideconv {
namespace {

using testing::StreamRecord;

// Reads the next character through the record, answering kCvtReadEnd when
// the read is ended through the recovery point.
int ReadOrEnd(CvtFileRec* rec) {
  try {
    return rec->get_char(nullptr, rec);
  } catch (const CvtReadAbort& e) {
    return e.code();
  }
}

TEST(MemoryInput, SizedInputEndsAtItsSizeAndReturnsSignedBytes) {
  StreamRecord rec;
  rec.setInput(std::string("a\xff\0z", 4));
  rec->mem_in_size = 3;  // the 'z' lies past the input
  EXPECT_EQ(ReadOrEnd(rec.get()), 'a');
  EXPECT_EQ(ReadOrEnd(rec.get()), -1);  // 0xFF comes back as a signed char
  EXPECT_EQ(ReadOrEnd(rec.get()), 0);   // a zero byte is data when sized
  EXPECT_EQ(ReadOrEnd(rec.get()), kCvtReadEnd);
  EXPECT_EQ(ReadOrEnd(rec.get()), kCvtReadEnd);  // and stays ended
  EXPECT_EQ(rec->get_char, &bgetc);
}

TEST(MemoryInput, UnsizedInputSwitchesToZeroTerminatedReader) {
  StreamRecord rec;
  rec.setInput("xy", /*sized=*/false);
  EXPECT_EQ(ReadOrEnd(rec.get()), 'x');
  EXPECT_EQ(rec->get_char, &bgetcNoSize);
  rec->unget_char(nullptr, rec.get(), 'x');
  EXPECT_EQ(ReadOrEnd(rec.get()), 'x');
  EXPECT_EQ(ReadOrEnd(rec.get()), 'y');
  EXPECT_EQ(ReadOrEnd(rec.get()), kCvtReadEnd);
}

TEST(MemoryInput, PushBackNeverStepsBeforeTheStart) {
  StreamRecord rec;
  rec.setInput("q");
  bungetc(nullptr, rec.get(), 'q');
  bungetc(nullptr, rec.get(), 'q');
  EXPECT_EQ(ReadOrEnd(rec.get()), 'q');
  EXPECT_EQ(ReadOrEnd(rec.get()), kCvtReadEnd);
}

TEST(MemoryInput, LineReaderKeepsNewlineAndStopsOnTheTerminator) {
  StreamRecord rec;
  rec.setInput("one\ntwo", /*sized=*/false);
  char buf[16];
  ASSERT_NE(bfgets(nullptr, rec.get(), buf, sizeof buf), nullptr);
  EXPECT_STREQ(buf, "one\n");
  ASSERT_NE(bfgets(nullptr, rec.get(), buf, sizeof buf), nullptr);
  EXPECT_STREQ(buf, "two");
  // The position stays on the terminator: the line reader finds nothing and
  // the character reader ends the read.
  EXPECT_EQ(bfgets(nullptr, rec.get(), buf, sizeof buf), nullptr);
  EXPECT_STREQ(buf, "");
  rec->get_char = bgetcNoSize;
  EXPECT_EQ(ReadOrEnd(rec.get()), kCvtReadEnd);
}

TEST(MemoryInput, LineReaderCutsLongLinesAndRespectsTheSize) {
  StreamRecord rec;
  rec.setInput("abcdefgh\nrest");
  rec->mem_in_size = 6;
  char buf[5];
  ASSERT_NE(bfgets(nullptr, rec.get(), buf, sizeof buf), nullptr);
  EXPECT_STREQ(buf, "abcd");
  ASSERT_NE(bfgets(nullptr, rec.get(), buf, sizeof buf), nullptr);
  EXPECT_STREQ(buf, "ef");  // the input ends after six bytes
  EXPECT_EQ(bfgets(nullptr, rec.get(), buf, sizeof buf), nullptr);
  EXPECT_EQ(bfgets(nullptr, rec.get(), buf, 1), nullptr);
}

TEST(StreamIo, StreamReadersAndWritersUseTheRecordStream) {
  StreamRecord rec;
  rec->flags &= ~kCvtOutputToMemory;
  rec->stream = std::tmpfile();
  ASSERT_NE(rec->stream, nullptr);
  EXPECT_EQ(cprintf(nullptr, rec.get(), "%s %d\n", "line", 42), 8);
  cputc(nullptr, rec.get(), 'Z');
  std::rewind(rec->stream);
  rec->get_char = cgetc;
  char buf[32];
  ASSERT_NE(cfgets(nullptr, rec.get(), buf, sizeof buf), nullptr);
  EXPECT_STREQ(buf, "line 42\n");
  EXPECT_EQ(ReadOrEnd(rec.get()), 'Z');
  EXPECT_EQ(ReadOrEnd(rec.get()), kCvtReadEnd);
  EXPECT_EQ(cfgets(nullptr, rec.get(), buf, sizeof buf), nullptr);
  cungetc(nullptr, rec.get(), 'Q');
  EXPECT_EQ(ReadOrEnd(rec.get()), 'Q');
  std::fclose(rec->stream);
}

TEST(MemoryOutput, GrowsInStepsAndKeepsEverythingInOrder) {
  StreamRecord rec;
  std::string expected;
  for (int i = 0; i < 300; ++i) {
    expected += std::to_string(i) + ",";
    cprintf(nullptr, rec.get(), "%d,", i);
    cputc(nullptr, rec.get(), '.');
    expected += '.';
  }
  EXPECT_EQ(rec.output(), expected);
  EXPECT_EQ((rec->mem_out_end - rec->mem_out_start) % kCvtMemOutStep, 0);
}

TEST(MemoryOutput, OneWriteLongerThanTheTextBufferAndTheGrowthStep) {
  StreamRecord rec;
  const std::string big(3000, 'x');
  EXPECT_EQ(cprintf(nullptr, rec.get(), "<%s>", big.c_str()), 3002);
  EXPECT_GE(rec->text_blocks * kCvtTextBlock, 3003);
  EXPECT_EQ(rec.output(), "<" + big + ">");
  EXPECT_EQ(rec->mem_out_end - rec->mem_out_start, 3 * kCvtMemOutStep);

  // A single CvtBuffputs beyond one growth step.
  std::string more(2500, 'y');
  more.copy(rec->text_buf, more.size());
  CvtBuffputs(nullptr, rec.get(), int(more.size()));
  EXPECT_EQ(rec.output(), "<" + big + ">" + more);
}

TEST(MemoryOutput, BiggerBufferZeroesTheFirstNewBlock) {
  StreamRecord rec;
  std::string(kCvtTextBlock, 'k').copy(rec->text_buf, kCvtTextBlock);
  CvtBiggerBuffer(nullptr, rec.get(), 1);
  ASSERT_EQ(rec->text_blocks, 2);
  EXPECT_EQ(rec->text_buf[0], 'k');
  EXPECT_EQ(std::string(rec->text_buf + kCvtTextBlock, kCvtTextBlock),
            std::string(kCvtTextBlock, '\0'));
}

}  // namespace
}  // namespace slideconv
