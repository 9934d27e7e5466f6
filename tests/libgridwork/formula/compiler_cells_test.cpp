// The compiler's checks and effects on cells: PREDICT makes its input cells
// empty-but-present, GOAL needs the cell it changes to exist (unless a file
// is being read). Addresses are resolved against the formula's origin.
#include <string>
#include <vector>

#include "eval_fixture.h"

namespace gridwork::testing {
namespace {

class CompilerCellsTest : public EvalTest {
 protected:
  // The message id, 0 when the text compiled.
  int32_t Compile(const std::string& text, int column = 0, int row = 0) {
    std::vector<char> buf(text.begin(), text.end());
    buf.push_back('\0');
    int32_t msg = 0;
    int16_t pos = -1;
    const uint32_t f = GetExp(ctx(), buf.data(), static_cast<int16_t>(column), row, 0, &msg, &pos);
    if (f != 0) return 0;
    EXPECT_EQ(pos, 0) << text;
    return msg;
  }
};

TEST_F(CompilerCellsTest, PredictMakesItsInputCellsPresent) {
  PutNumber(2, 0, 0, 7.0);  // C1 exists and keeps its value
  // Compiled for F6: relative B2 still names B2; the target A1 is not made.
  ASSERT_EQ(Compile("+PREDICT(A1,B2,1,$C$1,2)", 5, 5), 0);
  const uint32_t made = CellAt(1, 1);
  ASSERT_NE(made, 0u);
  EXPECT_EQ(Cell(made)->kind, 204);
  EXPECT_EQ(Cell(made)->value, 0.0);
  EXPECT_EQ(KindAt(2, 0), 200);
  EXPECT_EQ(ValueAt(2, 0), 7.0);
  EXPECT_EQ(CellAt(0, 0), 0u);
  // Pairs stop at the first argument that is not a single cell.
  ASSERT_EQ(Compile("+PREDICT(A1,D4,1,E5+1,2)"), 0);
  EXPECT_NE(CellAt(3, 3), 0u);
  EXPECT_EQ(CellAt(4, 4), 0u);
}

TEST_F(CompilerCellsTest, PredictArgumentErrors) {
  for (const char* text : {"+PREDICT(A1)", "+PREDICT(A1+1,B1,2)", "+PREDICT(A1,1,B1,2)"}) {
    EXPECT_EQ(Compile(text), 20533) << text;
  }
  EXPECT_EQ(CellAt(1, 0), 0u);  // nothing made for a refused first argument
}

TEST_F(CompilerCellsTest, GoalNeedsTheCellItChanges) {
  EXPECT_EQ(Compile("+GOAL(A1,5,B1)"), 20641);
  ctx()->fileReading = 1;  // a file's cells may come later
  EXPECT_EQ(Compile("+GOAL(A1,5,B1)"), 0);
  ctx()->fileReading = 0;
  PutNumber(1, 0, 0, 1.0);
  EXPECT_EQ(Compile("+GOAL(A1,5,B1)"), 0);
  // Relative to the origin: compiled for C3, A2 names A2 (missing).
  EXPECT_EQ(Compile("+GOAL(A1,5,A2)", 2, 2), 20641);
  EXPECT_EQ(Compile("+GOAL(A1,5,B1,0.1)"), 0);
  EXPECT_EQ(Compile("+GOAL(A1+1,5,B1)"), 20639);
  EXPECT_EQ(Compile("+GOAL(A1,5,B1..B2)"), 20640);
}

}  // namespace
}  // namespace gridwork::testing
