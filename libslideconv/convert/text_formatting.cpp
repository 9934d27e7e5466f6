// Character and paragraph formatting. The run handlers are least bodies until text boxes are
// made: the runs are read and change nothing.
#include "convert/text_formatting.h"

#include "convert/text_conversion.h"
#include "graphics/ge_attrs.h"

namespace slideconv {
namespace {

// The second mask word's bits of line spacing and the four margins.
constexpr std::uint32_t kSpacingGiven = 0x80 | 0x400 | 0x8000 | 0x10000 | 0x20000 | 0x40000;

}  // namespace

// Line spacing follows the size (in thousandths of an inch, rounded); the margins are fractions
// of it.
void pptUpdateParaInfo(GEstate*, CvtFileRec*, GEattrs* attrs) {
  const auto v = static_cast<std::int32_t>(attrs->size * 1000.0 / 720000.0 + 0.5);
  attrs->vSpaceLine = attrs->lineSpace = v;
  attrs->margins[0] = attrs->margins[1] = static_cast<std::int32_t>(v / 2.0);
  attrs->margins[2] = v;
  attrs->margins[3] = static_cast<std::int32_t>(v / 4.0);
  attrs->attrFlags |= kSpacingGiven;
}

int doStyleTextParaAtom(GEstate*, CvtFileRec*, const std::vector<pptTextRun>&, int, int) {
  return 0;
}
int doStyleTextCharAtom(GEstate*, CvtFileRec*, const std::vector<pptTextRun>&, int) { return 0; }

}  // namespace slideconv
