// Chart labels of wrapped cells, measured with the screen fonts: the text
// comes back with a newline wherever the column breaks it, no word lost;
// the text's own line breaks stay where they were.
#include "paint_fixture.h"

#include <string>

#include "model/attr_pool.h"
#include "objects/chart_labels.h"

namespace gridwork {
namespace {

class ChartLabelsTest : public testing::PaintTest {};

TEST_F(ChartLabelsTest, AWrappedCellGivesItsLinesJoinedByNewlines) {
  struct Case {
    const char* text;
    bool lines;  // broken into more than one line by the column
  } cases[] = {{"Plain", false},
               {"alpha beta gamma delta epsilon zeta eta theta", true},
               // The text's own breaks end lines (an empty line stays one),
               // and no word is cut after them.
               {"North\nSouth", false},
               {"North\n\nSouth", false}};
  int row = 1;
  for (const Case& c : cases) {
    const uint32_t id = Text(1, row, c.text);
    ssSetCellAlign(ctx(), At(id), 0, 0, 1);
    const std::string label = ssGetWrapTextForBg(ctx(), id, row, 1);
    if (c.lines) {
      EXPECT_EQ(label.find("alpha"), 0u) << label;
      EXPECT_NE(label.find('\n'), std::string::npos) << label;
      // Each line keeps the blank it broke at.
      std::string joined;
      for (char ch : label) joined += ch == '\n' ? "" : std::string(1, ch);
      EXPECT_EQ(joined, c.text) << "no word lost or cut: " << label;
    } else {
      EXPECT_EQ(label, c.text);
    }
    ++row;
  }
}

}  // namespace
}  // namespace gridwork
