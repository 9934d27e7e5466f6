// Picture names of shapes: the name of a fill picture names the named fill it became; any other
// name is compared (exactly, case and all) with the 48 standard pattern names, of which the
// first 24 turn the fill into a shade or a built-in hatch and the other 24 change nothing.
#include <cstring>

#include "convert/context_marks.h"
#include "convert/fill_attrs.h"
#include "graphics/ge_state.h"
#include "graphics/model_alloc.h"

namespace slideconv {
namespace {

struct PatternName {
  const char* name;
  int value, style;  // style -1: the fill stays as it is
};

constexpr int kKeep = -1;

constexpr PatternName kPatternNames[48] = {
    {"5%", 125, 5},
    {"10%", 125, 5},
    {"20%", 250, 5},
    {"25%", 250, 5},
    {"30%", 250, 5},
    {"40%", 375, 5},
    {"50%", 500, 5},
    {"60%", 625, 5},
    {"70%", 750, 5},
    {"75%", 750, 5},
    {"80%", 750, 5},
    {"90%", 875, 5},
    {"Light downward diagonal", 10, 0},
    {"Dark downward diagonal", 10, 0},
    {"Wide downward diagonal", 10, 0},
    {"Light upward diagonal", 9, 0},
    {"Dark upward diagonal", 9, 0},
    {"Wide upward diagonal", 9, 0},
    {"Light vertical", 6, 0},
    {"Narrow vertical", 6, 0},
    {"Dark vertical", 6, 0},
    {"Light horizontal", 7, 0},
    {"Narrow horizontal", 7, 0},
    {"Dark horizontal", 7, 0},
    {"Dashed downward diagonal", 0, kKeep},
    {"Dashed upward diagonal", 0, kKeep},
    {"Dashed horizontal", 0, kKeep},
    {"Dashed vertical", 0, kKeep},
    {"Small confetti", 0, kKeep},
    {"Large confetti", 0, kKeep},
    {"Zig zag", 0, kKeep},
    {"Wave", 0, kKeep},
    {"Diagonal brick", 0, kKeep},
    {"Horizontal brick", 0, kKeep},
    {"Weave", 0, kKeep},
    {"Plaid", 0, kKeep},
    {"Divot", 0, kKeep},
    {"Dotted grid", 0, kKeep},
    {"Dotted diamond", 0, kKeep},
    {"Shingle", 0, kKeep},
    {"Trellis", 0, kKeep},
    {"Sphere", 0, kKeep},
    {"Small grid", 0, kKeep},
    {"Large grid", 0, kKeep},
    {"Small checker board", 0, kKeep},
    {"Large checker board", 0, kKeep},
    {"Outlined diamond", 0, kKeep},
    {"Solid diamond", 0, kKeep},
};

}  // namespace

int doConvertBlipName(GEstate* ge, CvtFileRec* rec, const char* name) {
  if (takeMark(rec, Mark::FillNamePending)) {
    if (ge->fill_count > 0) {
      GEfill& f = ge->fills[ge->fill_count - 1];
      const std::size_t n = std::strlen(name);
      TXStr* w = model::resizeArray<TXStr>(ge, nullptr, static_cast<std::int64_t>(n) + 1);
      if (w) {
        for (std::size_t i = 0; i < n; ++i) w[i] = static_cast<unsigned char>(name[i]);
        w[n] = 0;
        gfree(ge, f.name);
        f.name = w;
        f.name_length = static_cast<std::int32_t>(n);
      }
    }
    return 0;
  }
  for (const PatternName& p : kPatternNames) {
    if (std::strcmp(p.name, name) != 0) continue;
    if (p.style != kKeep) rec->attrs.fillValue = p.value, rec->attrs.fillType = p.style;
    break;
  }
  return 0;
}

}  // namespace slideconv
