// Helpers of the layout tests: the font runtime started on the build's install folder (the shipped
// font map and the URW metrics), HOME in a scratch folder so no user font map interferes, and
// texts with given attributes. Window tests register their display before SetUp runs.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../scratch_dir.h"
#include "runtime/font_cache.h"
#include "runtime/font_metrics.h"
#include "runtime/font_units.h"
#include "runtime/text_geometry.h"
#include "runtime/text_layout.h"
#include "text_fixture.h"

namespace texttest {

class LayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = DezoMorvexDir;
    install_ = std::string(GW_BINARY_DIR) + "/install";
    DezoMorvexDir = install_.data();
    FreeFontCache();
    int result = -1;
    ASSERT_EQ(wqtInitFonts(&result), 1);
  }
  void TearDown() override {
    FreeFontCache();
    DezoMorvexDir = saved_;
  }

  rttest::ScratchDir home_;
  rttest::ScopedEnv homeEnv_{"HOME", home_.path().c_str()};
  std::string install_;
  char* saved_ = nullptr;
};

// Default attributes of a family at a size (points), bold and italic.
inline WqTextAttr Font(const char* family, int points, int bold = 0, int italic = 0) {
  WqTextAttr a{};
  a.family = const_cast<char*>(family);
  a.size = points * 10000;
  a.weight = bold;
  a.slant = italic;
  return a;
}
constexpr std::uint32_t kFontMask = kMaskFamily | kMaskSize | kMaskWeight | kMaskSlant;

// A text in a family and size at a position.
inline void Start(Text& t, const char* family, int points, const std::string& chars, int x = 0,
                  int y = 0) {
  WqTextAttr a = Font(family, points);
  setDefaultTextAttrs(t.get(), &a, kFontMask);
  t.Insert(0, chars);
  const GEpoint at{x, y};
  setPos(t.get(), &at);
}

// A closed rectangle bounder of one polygon.
struct Rect {
  GEpoint points[5];
  GEpath path{5, 0, points, nullptr};
  TxBounder bounder{0, 1, &path};
  Rect(int x, int y, int w, int h)
      : points{{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}, {x, y}} {}
};

// Absolute pen positions (drawing points) of every character.
inline std::vector<GEpoint> Positions(WqText* text) {
  std::vector<GEpoint> out;
  for (int i = 0; i < text->count; ++i) {
    GEpoint p{};
    pointAtIndex(text, i, &p);
    out.push_back(p);
  }
  return out;
}

}  // namespace texttest
