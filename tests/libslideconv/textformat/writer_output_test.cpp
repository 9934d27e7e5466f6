// Output primitives: quoted strings with their escapes and line breaks, indentation.
#include "textformat/writer_output.h"

#include "graphics/codecs/char_output.h"
#include "graphics/cvt_streams.h"
#include "runtime/file_header.h"
#include "text_fixture.h"

namespace slideconv::testing {
namespace {

// Calls the output primitives directly on a memory stream and compares the raw bytes between its
// start and its current position. The memory flag has to be set before the stream is opened, and
// the default header information turns on the 7-bit encoding that one test switches off again.
class WriterOutput : public ::testing::Test {
 protected:
  void SetUp() override {
    doc.rec->flags |= kCvtOutputToMemory;
    ASSERT_EQ(cvtInitOutputStream(doc.ge, doc.rec, 1), 0);
    AGetDefaultFileInfo(&doc.rec->header_info);  // 7-bit encoding on
  }
  // This runs before the fixture's members are destroyed, so the state that gfree needs still
  // exists.
  void TearDown() override { gfree(doc.ge, doc.rec->mem_out_start); }
  std::string out() const {
    return std::string(doc.rec->mem_out_start, doc.rec->mem_out_pos - doc.rec->mem_out_start);
  }
  int string(const std::u16string& s) {
    return mlOutString(doc.ge, static_cast<int>(s.size()), reinterpret_cast<const TXStr*>(s.data()),
                       doc.rec, 0);
  }
  TextDoc doc;
};

TEST_F(WriterOutput, EscapesQuoteBackslashNewlineTabAndSevenBitCharacters) {
  string(u"q\"b\\n\nt\t^x\u00c8");
  // A caret opens the code of a character beyond seven bits, here ^mi, so a literal caret is
  // doubled.
  EXPECT_EQ(out(), R"("q\"b\\n\nt\t^^x^mi")");
}

TEST_F(WriterOutput, SixtyThreeBytesBreakBeforeTheClosingQuote) {
  EXPECT_EQ(string(std::u16string(63, u'a')), 0);
  EXPECT_EQ(out(), "\"" + std::string(63, 'a') + "\n \"");
}

TEST_F(WriterOutput, LongStringsContinueAfterANewlineAndABlank) {
  // The result is the count on the last line: 100 - 63 = 37.
  EXPECT_EQ(string(std::u16string(100, u'b')), 37);
  EXPECT_EQ(out(), "\"" + std::string(63, 'b') + "\n " + std::string(37, 'b') + "\"");
}

TEST_F(WriterOutput, AnEscapePairIsNeverSplit) {
  // The 64th counted byte is the backslash of \": the quote stays with it.
  string(std::u16string(62, u'c') + u"\"d");
  EXPECT_EQ(out(), "\"" + std::string(62, 'c') + "\\\"\n d\"");
}

TEST_F(WriterOutput, WithoutSevenBitEncodingBytesAreWrittenAsTheyAre) {
  doc.rec->header_info.encoding7bit = 0;
  string(u"^\u00c8");
  EXPECT_EQ(out(), "\"^\xc8\"");
}

TEST_F(WriterOutput, IndentationStopsAtNineBlanks) {
  grtext::outDepth(doc.rec) = 12;
  grtext::outColumn(doc.rec) = 5;
  EXPECT_EQ(mlOutIndent(doc.ge, doc.rec), 9);
  EXPECT_EQ(out(), "\n" + std::string(9, ' '));
  // The nine blanks do not count towards the column.
  EXPECT_EQ(grtext::outColumn(doc.rec), 0);
}

TEST_F(WriterOutput, ItemsShareALineUntilColumn64) {
  for (int i = 0; i < 8; ++i) grtext::outItem(doc.ge, doc.rec, "ITEM%d %d", i, 1000 + i);
  // Each item takes 11 columns with its separator, so the sixth starts at 55, below the limit, and
  // may run past it; the seventh starts a new line.
  EXPECT_EQ(out(),
            "ITEM0 1000 ITEM1 1001 ITEM2 1002 ITEM3 1003 ITEM4 1004 ITEM5 1005\n"
            "ITEM6 1006 ITEM7 1007");
}

}  // namespace
}  // namespace slideconv::testing
