// The style-run walk: run starts and lengths over a text, and where each list ends.
#include "records/style_runs.h"

#include <gtest/gtest.h>

#include <vector>

#include "records/ppt_iobuf.h"

namespace slideconv {
namespace {

// Builds style data byte by byte, runs ppt_read_style_runs over it and checks the runs it returns.
// Put4 and Put2 append little-endian fields, and Read collects both lists in a Walk. In the data
// the paragraph runs come first, each a count, a 2-byte level and a masked format; the character
// runs follow, with no level.
void Put4(std::vector<std::uint8_t>& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void Put2(std::vector<std::uint8_t>& b, std::uint16_t v) {
  b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}

struct Walk {
  std::vector<pptTextRun> para, chars;
};
Walk Read(std::vector<std::uint8_t>& b, int textLength) {
  ppt_iobuf r(b.data(), static_cast<std::uint32_t>(b.size()));
  Walk w;
  ppt_read_style_runs(&r, textLength, &w.para, &w.chars);
  return w;
}

TEST(StyleRuns, ParagraphsCoverTheTextAfterTheFirstIsShortened) {
  // "a", return, "b" as an outline text: length 3, runs cover 4.
  std::vector<std::uint8_t> b;
  Put4(b, 2), Put2(b, 0), Put4(b, 0);                    // no fields
  Put4(b, 2), Put2(b, 2), Put4(b, 0x800), Put2(b, 1);    // level 2, centred
  Put4(b, 4), Put4(b, 0x10001), Put2(b, 1), Put2(b, 3);  // bold, font 3
  Walk w = Read(b, 4);
  ASSERT_EQ(w.para.size(), 2u);
  // The stored counts are 2 and 2, which reach the text length of 4 and end the paragraph list.
  // The first run comes back one shorter, so the second starts at 1, not 2.
  EXPECT_EQ(w.para[0].start, 0);
  EXPECT_EQ(w.para[0].length, 1);
  EXPECT_EQ(w.para[1].start, 1);
  EXPECT_EQ(w.para[1].length, 2);
  EXPECT_EQ(w.para[1].indentLevel, 2);
  EXPECT_EQ(w.para[1].para.alignment, 1);
  ASSERT_EQ(w.chars.size(), 1u);
  EXPECT_EQ(w.chars[0].start, 0);
  EXPECT_EQ(w.chars[0].length, 4);
  EXPECT_EQ(w.chars[0].chars.style, 1);
  EXPECT_EQ(w.chars[0].chars.font, 3);
}

TEST(StyleRuns, ListsEndAtTheAtomsEnd) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    std::size_t para, chars;
  };
  std::vector<Case> cases;
  {
    Case c{"a paragraph format past the end is dropped", {}, 0, 0};
    Put4(c.bytes, 5), Put2(c.bytes, 0), Put4(c.bytes, 0x1000);  // line spacing missing
    cases.push_back(c);
  }
  {
    Case c{"a run count short of the text leaves the next list to the data", {}, 1, 0};
    Put4(c.bytes, 2), Put2(c.bytes, 0), Put4(c.bytes, 0);
    // The one complete run covers 2 of 10 characters. These four bytes are a count without a
    // format, so they add no run to either list.
    Put4(c.bytes, 9);  // a character run's length, then no format
    cases.push_back(c);
  }
  {
    Case c{"huge and negative counts stay inside int", {}, 5, 1};
    // Summed exactly, the counts stand at -4294967296 after two runs, -2 after four and 2147483645
    // after five, so the fifth is the first to pass 10. A 32-bit sum would overflow at the second.
    for (std::uint32_t n : {0x80000000u, 0x80000000u, 0x7FFFFFFFu, 0x7FFFFFFFu, 0x7FFFFFFFu})
      Put4(c.bytes, n), Put2(c.bytes, 0), Put4(c.bytes, 0);
    Put4(c.bytes, 0x7FFFFFFFu), Put4(c.bytes, 0);
    cases.push_back(c);
  }
  for (Case& c : cases) {
    Walk w = Read(c.bytes, 10);
    EXPECT_EQ(w.para.size(), c.para) << c.what;
    EXPECT_EQ(w.chars.size(), c.chars) << c.what;
  }
}

}  // namespace
}  // namespace slideconv
