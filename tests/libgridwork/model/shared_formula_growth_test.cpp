// The shared-formula pool past its first 128 buckets: the table doubles as
// formulas are pooled, and ids, reference counts and sharing survive every
// move; releasing formulas after a growth frees them and empties the pool.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "model/object_heap.h"
#include "model/zarray.h"
#include "sheet_fixture.h"

namespace gridwork::testing {
namespace {

class SharedFormulaGrowthTest : public SheetTest {
 protected:
  // A compiled formula of one number token (its value is the content), the
  // marker and the end token.
  uint32_t NumberFormula(double v) {
    const int32_t size = 16 + 16 + 4 + 4;
    const uint32_t id = objAlloc(ctx(), size, uint16_t(OMType::kFormula));
    auto* bytes = static_cast<uint8_t*>(ObjPtr(ctx(), id));
    std::memset(bytes, 0, size);
    reinterpret_cast<SSFormulaObj*>(bytes)->size = size;
    const int16_t number[2] = {9, 1}, marker[2] = {1, 1};
    std::memcpy(bytes + 16, number, 4);
    std::memcpy(bytes + 24, &v, 8);
    std::memcpy(bytes + 32, marker, 4);
    return id;
  }
  int32_t Buckets() {
    return zSizeArray(ctx(), static_cast<uint32_t>(g()->handles[handle::kFormulaHash]));
  }
  int32_t Pooled() {
    const uint32_t table = static_cast<uint32_t>(g()->handles[handle::kFormulaHash]);
    int32_t n = 0;
    for (int32_t b = 0; b < zSizeArray(ctx(), table); ++b)
      n += zSizeArray(ctx(), static_cast<uint32_t>(zReadArray(ctx(), table, nullptr, b, nullptr)));
    return n;
  }
};

TEST_F(SharedFormulaGrowthTest, IdsCountsAndSharingSurviveGrowth) {
  EXPECT_EQ(Buckets(), 128);
  constexpr int kDistinct = 3000;
  std::vector<uint32_t> ids;
  for (int i = 0; i < kDistinct; ++i) {
    const uint32_t id = shareform(ctx(), NumberFormula(i));
    ASSERT_NE(id, 0u);
    form_in_use(ctx(), id);
    if (i % 2 == 0) form_in_use(ctx(), id);  // even ones have two holders
    ids.push_back(id);
    if (i == 100) {
      EXPECT_EQ(Buckets(), 128);  // the first placement is the byte sum's
    }
  }
  EXPECT_GT(Buckets(), 128);
  EXPECT_EQ(Pooled(), kDistinct);
  for (int i = 0; i < kDistinct; ++i) {
    ASSERT_EQ(FormulaObj(ctx(), ids[i])->refCount, i % 2 == 0 ? 2 : 1) << i;
    // The same content compiled again finds the pooled object.
    ASSERT_EQ(shareform(ctx(), NumberFormula(i)), ids[i]) << i;
  }
  EXPECT_EQ(Pooled(), kDistinct);
  // Every release finds its formula: all are freed and the pool is empty.
  for (int i = 0; i < kDistinct; ++i) {
    formfree(ctx(), ids[i]);
    if (i % 2 == 0) formfree(ctx(), ids[i]);
    ASSERT_EQ(FormulaObj(ctx(), ids[i]), nullptr) << i;
  }
  EXPECT_EQ(Pooled(), 0);
}

TEST_F(SharedFormulaGrowthTest, RealTimeCountDoesNotHideAFormulaAfterGrowth) {
  const uint32_t rt = shareform(ctx(), NumberFormula(-1));
  form_in_use(ctx(), rt);
  FormulaObj(ctx(), rt)->rtCount = 2;  // gained at registration
  for (int i = 0; i < 1000; ++i) form_in_use(ctx(), shareform(ctx(), NumberFormula(i)));
  ASSERT_GT(Buckets(), 128);
  formfree(ctx(), rt);
  EXPECT_EQ(FormulaObj(ctx(), rt), nullptr);
  EXPECT_EQ(Pooled(), 1000);
}

}  // namespace
}  // namespace gridwork::testing
