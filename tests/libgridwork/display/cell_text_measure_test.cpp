// The size search of a screen font missing at its own size.
#include <gtest/gtest.h>

#include "display/paint/cell_text_measure.h"

#include <vector>

namespace gridwork {
namespace {

// Records the sizes asked for and answers only at `found` (0: never).
struct Asked {
  std::vector<int> sizes;
  int found = 0;
  static XFontStruct* Load(int size, void* arg) {
    auto* self = static_cast<Asked*>(arg);
    self->sizes.push_back(size);
    static XFontStruct font{};
    return size == self->found ? &font : nullptr;
  }
};

TEST(FontSizeSearch, StepsDownToEightThenUpToEighteen) {
  struct Case {
    int size, found;
    std::vector<int> asked;
  };
  const Case cases[] = {
      {10, 0, {10, 9, 8, 10, 11, 12, 13, 14, 15, 16, 17, 18}},
      {10, 8, {10, 9, 8}},
      {10, 11, {10, 9, 8, 10, 11}},
      {8, 0, {8, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}},
      {20, 0, {20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 20}},
      {12, 12, {12}},
  };
  for (const Case& c : cases) {
    Asked asked;
    asked.found = c.found;
    XFontStruct* font = ssSearchFontSizes(c.size, &Asked::Load, &asked);
    EXPECT_EQ(asked.sizes, c.asked) << c.size;
    EXPECT_EQ(font != nullptr, c.found != 0) << c.size;
  }
}

}  // namespace
}  // namespace gridwork
