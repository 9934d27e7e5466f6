// A shadow-name line taken apart: a source that is a range keeps its dots,
// and a line missing a part is refused.
#include "files/shadow_line.h"

#include <gtest/gtest.h>

namespace gridwork {
namespace {

TEST(ShadowLineTest, TheSourceEndsAtTheAliasNotAtItsFirstDot) {
  SSShadowLine s;
  ASSERT_TRUE(ssReadShadowLine(
      "Shadow Name, Spreadsheet: ~/d/src.ms~ DocId: 7 Name: .A1..B2. Alias: .lnk. Coordinate: "
      "A:F10..A:G11 UseExtAttrs: 1",
      &s));
  EXPECT_EQ(s.path, "/d/src.ms");
  EXPECT_EQ(s.docId, 7);
  EXPECT_EQ(s.source, "A1..B2");
  EXPECT_EQ(s.alias, "lnk");
  EXPECT_EQ(s.coordinate, "A:F10..A:G11");
  EXPECT_EQ(s.useExtAttrs, 1);
}

TEST(ShadowLineTest, ALineMissingAPartIsRefused) {
  const char* bad[] = {
      "Shadow Name, Spreadsheet: ~/d/src.ms~ DocId: x Name: .P. Alias: .l. Coordinate: A:A1 "
      "UseExtAttrs: 0",
      "Shadow Name, Spreadsheet: ~/d/src.ms~ DocId: 1 Name: .P. Coordinate: A:A1 UseExtAttrs: 0",
      "Shadow Name, Spreadsheet: ~/d/src.ms~ DocId: 1 Name: .P. Alias: .l. Coordinate: A:A1",
      "Shadow Name, Spreadsheet: ~/d/src.ms~ DocId: 1 Name: .P. Alias: .l. Coordinate:  "
      "UseExtAttrs: 0",
      "Named Range, Name: .P. Coordinate: A:A1",
      "",
  };
  for (const char* line : bad) {
    SSShadowLine s;
    EXPECT_FALSE(ssReadShadowLine(line, &s)) << line;
  }
}

}  // namespace
}  // namespace gridwork
