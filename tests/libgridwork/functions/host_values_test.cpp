// The planes x rows x columns view of macro arrays.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "functions/host_values.h"
#include "host/tasks.h"

namespace gridwork {
namespace {

// The tests build arrays one, two and three levels deep and read them through getArrayDimensions,
// ssArrayIsPerfectPlane and getDataFromArray. Row makes the innermost level, outer levels are
// nested around it, and Keep records a handle in made_ so that TearDown frees it. The host is
// started before each test, since the arrays are made with its calls.
class HostValuesTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(WqHostStart("host-values-test"), 0); }
  void TearDown() override {
    for (MoxData v : made_) WqFreeData(v);
  }
  // The handle is taken anew from each add, so the latest one is always used. The result is not
  // recorded here: the caller either passes it to Keep or nests it in another array.
  MoxData Row(std::initializer_list<double> values) {
    MoxData a = WqMakeArray(0);
    int32_t i = 0;
    for (double v : values) a = WqAddDblToArray(a, i++, v);
    return a;
  }
  MoxData Keep(MoxData v) {
    made_.push_back(v);
    return v;
  }
  std::vector<MoxData> made_;
};

TEST_F(HostValuesTest, DimensionsByLevel) {
  int32_t p = -1, r = -1, c = -1;
  // A plain number is no array: the answer is 0, and the -1 set beforehand shows that the plane
  // count was not written.
  EXPECT_EQ(getArrayDimensions(nullptr, Keep(WqMakeFloatData(1)), &p, &r, &c), 0);
  EXPECT_EQ(p, -1);
  MoxData flat = Keep(Row({1, 2, 3}));
  ASSERT_EQ(getArrayDimensions(nullptr, flat, &p, &r, &c), 1);
  // Levels the array does not have are reported as 0, not 1.
  EXPECT_EQ((std::array{p, r, c}), (std::array{0, 0, 3}));
  MoxData rows = Keep(WqWriteArray(WqWriteArray(WqMakeArray(0), 0, Row({1, 2})), 1, Row({3})));
  ASSERT_EQ(getArrayDimensions(nullptr, rows, &p, &r, &c), 1);
  // The rows hold two and one values, and the column count is 2. That uneven shape is also why the
  // plane is not perfect.
  EXPECT_EQ((std::array{p, r, c}), (std::array{0, 2, 2}));
  EXPECT_EQ(ssArrayIsPerfectPlane(nullptr, rows), 0);
  MoxData cube = Keep(WqAddArrayToArray(WqAddArrayToArray(WqMakeArray(0), 0, rows), 1, rows));
  ASSERT_EQ(getArrayDimensions(nullptr, cube, &p, &r, &c), 1);
  EXPECT_EQ((std::array{p, r, c}), (std::array{2, 2, 2}));
  EXPECT_EQ(ssArrayIsPerfectPlane(nullptr, flat), 1);
}

TEST_F(HostValuesTest, ElementsByPositionWithMissingLevels) {
  MoxData flat = Keep(Row({1, 2, 3}));
  // -1 stands for a level the array lacks. Positions count from 0, so 2 is the third value, and
  // position 3 gives the handle 0.
  EXPECT_EQ(WqFloatFromDataPtr(getDataFromArray(nullptr, flat, -1, -1, 2)), 3.0);
  EXPECT_EQ(getDataFromArray(nullptr, flat, -1, -1, 3), 0u);
  MoxData rows = Keep(WqWriteArray(WqWriteArray(WqMakeArray(0), 0, Row({1, 2})), 1, Row({3})));
  EXPECT_EQ(WqFloatFromDataPtr(getDataFromArray(nullptr, rows, -1, 1, 0)), 3.0);
  EXPECT_EQ(getDataFromArray(nullptr, rows, -1, 1, 1), 0u);  // a shorter row
  EXPECT_EQ(getDataFromArray(nullptr, rows, -1, 5, 0), 0u);
  MoxData cube = Keep(WqAddArrayToArray(WqMakeArray(0), 0, rows));
  EXPECT_EQ(WqFloatFromDataPtr(getDataFromArray(nullptr, cube, 0, 0, 1)), 2.0);
  EXPECT_EQ(getDataFromArray(nullptr, cube, 1, 0, 0), 0u);
}

}  // namespace
}  // namespace gridwork
