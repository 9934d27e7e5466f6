// Defaults and word-wise comparison of attribute blocks. The block is copied through memcpy when
// it is viewed as words, so the named layout and the numbered layout never disagree.
#include "graphics/ge_attrs.h"

#include <cstring>

namespace slideconv {

std::array<std::int32_t, kAttrWords> attrWords(const GEattrs& a) {
  std::array<std::int32_t, kAttrWords> w;
  std::memcpy(w.data(), &a, sizeof a);
  return w;
}

std::int32_t attrWord(const GEattrs& a, int word) {
  std::int32_t v = 0;
  if (word >= 0 && word < kAttrWords)
    std::memcpy(&v, reinterpret_cast<const unsigned char*>(&a) + word * 4, 4);
  return v;
}

void setAttrWord(GEattrs& a, int word, std::int32_t value) {
  if (word >= 0 && word < kAttrWords)
    std::memcpy(reinterpret_cast<unsigned char*>(&a) + word * 4, &value, 4);
}

void cvtInitAttrs(GEstate*, GEattrs* a) {
  std::memset(a, 0, sizeof *a);
  a->tagWord = 0xFFFFFFFFu;
  a->attrFlags = 0xFFC7FFFFu;  // all bits but 19, 20 and 21
  a->fillValue = 0;
  a->fillType = 0;
  a->fillFore = 1;  // Black of the palette
  a->fillBack = 0;  // Transparent
  a->lineValue = 1000;
  a->lineType = 5;
  a->lineFore = 1;
  a->lineBack = 2;  // White
  a->lineTransparency = 7;
  a->lineStyle = 0;
  a->thickness = 1;
  a->shadowKind = 0;
  a->shadowColor = 6;
  a->shadowX = 15;
  a->shadowY = 15;
  a->face = 0;
  a->size = 180000;  // 18 points
  a->scale = 10000;
  static constexpr std::int32_t kPara[8] = {0, 0, 0, 0, 1000, 1, 0, 111};
  std::memcpy(a->para, kPara, sizeof kPara);
  a->vSpaceFirst = 0;
  a->vSpaceLast = 0;
  a->vSpaceLine = 250;
  a->horJust = 0;
  a->verJust = 0;
  a->lineSpace = 250;
  a->fieldScale[0] = 10000;
  a->fieldScale[1] = 10000;
  a->margins[0] = 125;
  a->margins[1] = 125;
  a->margins[2] = 250;
  a->margins[3] = 62;
}

int AttrCmp(GEstate*, const GEattrs* a, const GEattrs* b) {
  const auto wa = attrWords(*a);
  const auto wb = attrWords(*b);
  // The two flag words and the drawing mode never make blocks differ.
  for (int i = 2; i < kAttrWords; ++i) {
    if (i == 10) continue;
    if (wa[i] != wb[i]) return 1;
  }
  return 0;
}

}  // namespace slideconv
