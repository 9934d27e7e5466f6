// The rich-text object reached as libgridwork reaches it: through libwqhost.so's exports only.
// The presentation filter carries its own hidden copy and exports none of these names.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <vector>

#include "runtime/wq_text.h"

namespace {

TEST(RichTextExports, RunsBuiltThroughTheHost) {
  WqText text{};
  WqTextAttr none{};
  ASSERT_EQ(setDefaultTextAttrs(&text, &none, 0), 1);
  const std::vector<TXStr> chars = {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j'};
  ASSERT_EQ(insChars(&text, chars.data(), 0, 10), 1);
  WqTextAttr bold{};
  bold.weight = 1;
  ASSERT_EQ(setTextAttrs(&text, &bold, kMaskWeight, 2, 3), 1);
  WqTextAttr* runs = nullptr;
  int n = 0;
  ASSERT_EQ(getTextAttrs(&text, 0, -1, &runs, &n), 1);
  ASSERT_EQ(n, 3);
  EXPECT_EQ(runs[0].length, 2);
  EXPECT_EQ(runs[0].weight, 0);
  EXPECT_EQ(runs[1].length, 3);
  EXPECT_EQ(runs[1].weight, 1);
  EXPECT_EQ(runs[2].length, 5);
  EXPECT_STREQ(runs[2].family, "Times");
  freeTextAttrs(runs, n);
  dwqtext(&text);
  EXPECT_EQ(text.count, 0);
  EXPECT_EQ(text.runs, nullptr);

  // The names come from the host library itself.
  Dl_info info{};
  ASSERT_NE(dladdr(reinterpret_cast<void*>(&setTextAttrs), &info), 0);
  EXPECT_NE(std::string(info.dli_fname).find("libwqhost.so"), std::string::npos);
}

TEST(RichTextExports, SlideconvExportsNoneOfThem) {
  void* lib = dlopen(SLIDECONV_LIBRARY, RTLD_LAZY | RTLD_LOCAL);
  ASSERT_NE(lib, nullptr) << dlerror();
  for (const char* name : {"setDefaultTextAttrs", "insChars", "setTextAttrs", "getTextAttrs",
                           "freeTextAttrs", "dwqtext", "convertPols", "forwardSXRT"}) {
    EXPECT_EQ(dlsym(lib, name), nullptr) << name;
  }
  dlclose(lib);
}

}  // namespace
