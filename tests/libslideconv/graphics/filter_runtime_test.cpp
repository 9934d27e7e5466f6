// The filter library's host services: allocator, translator, environment and
// widget drawables.
#include "graphics/filter_runtime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace slideconv {
namespace {

TEST(FilterRuntime, EngineBlocksResizeAndMixWithProcessBlocks) {
  // regloc of null is a fresh block.
  auto* p = static_cast<char*>(regloc(nullptr, nullptr, 8));
  ASSERT_NE(p, nullptr);
  std::memcpy(p, "abcdefg", 8);
  p = static_cast<char*>(regloc(nullptr, p, 4096));
  ASSERT_NE(p, nullptr);
  EXPECT_STREQ(p, "abcdefg");
  p = static_cast<char*>(CVTrealloc(p, 16));
  ASSERT_NE(p, nullptr);
  EXPECT_STREQ(p, "abcdefg");
  // Blocks of either kind go back through any of the frees; the task
  // argument is not looked at.
  TaskFree(-12345, p);
  TrueFree(gloc(nullptr, 32));
  gfree(nullptr, TrueMalloc(32));
  gfree(nullptr, THIMalloc(32));
  gfree(nullptr, nullptr);
}

// The budget holds the live blocks of every allocator together: a block past it is refused and
// the refusal remembered until a reset; blocks given back make room again.
TEST(FilterRuntime, TheBudgetRefusesBlocksPastItAndRemembers) {
  modelBudgetReset();
  const std::int64_t saved = modelBudgetLimit(1 << 20);
  void* a = gloc(nullptr, 600 << 10);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(TrueMalloc(600 << 10), nullptr);
  EXPECT_TRUE(modelBudgetExceeded());
  modelBudgetReset();
  EXPECT_FALSE(modelBudgetExceeded());
  EXPECT_EQ(regloc(nullptr, a, 2 << 20), nullptr);  // a refused growth keeps the block
  EXPECT_TRUE(modelBudgetExceeded());
  a = regloc(nullptr, a, 100);
  ASSERT_NE(a, nullptr);
  void* b = THIMalloc(800 << 10);  // the shrunk block gave its room back
  EXPECT_NE(b, nullptr);
  TaskFree(0, b);
  TrueFree(a);
  modelBudgetLimit(saved);
  modelBudgetReset();
}

TEST(FilterRuntime, TranslatorAndLookupsPassThrough) {
  static const char kText[] = "Transparent";
  EXPECT_EQ(XLT(kText), kText);
  EXPECT_EQ(UPbyName("wqDisplayLanguage"), nullptr);

  ::setenv("SLIDECONV_RUNTIME_TEST", "value", 1);
  ASSERT_NE(THIMgetenv("SLIDECONV_RUNTIME_TEST"), nullptr);
  EXPECT_STREQ(THIMgetenv("SLIDECONV_RUNTIME_TEST"), "value");
  ::unsetenv("SLIDECONV_RUNTIME_TEST");
  EXPECT_EQ(THIMgetenv("SLIDECONV_RUNTIME_TEST"), nullptr);
}

TEST(FilterRuntime, WidgetIsItsOwnDrawable) {
  int x = 7, y = 9;
  EXPECT_EQ(WqGetDrawableFromWidget(0x2a00017, &x, &y), 0x2a00017u);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  EXPECT_EQ(WqSetDrawableOfWidget(0x2a00017, 0x3c), 0x3cu);
}

}  // namespace
}  // namespace slideconv
