// One slide of 2,000 drawn shapes with property buffers, in groups nested 50 deep (40 shapes a
// group, each group scaled into an anchor of its own), converted from records in memory by the
// reader's walk: the conversion of shapes, their properties, fills and lines, and the groups'
// fitting, with the few colours of a real deck (16 fill and 8 line colours). The import state is
// made and released outside the timing. The target is under 20 ms.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "bench_doc.h"
#include "graphics/ge_state.h"

namespace {

using slideconv::testing::Bytes;
using slideconv::testing::Cat;
using slideconv::testing::Cont97;
using slideconv::testing::Rec97;
using slideconv::testing::U16s;
using slideconv::testing::U32s;

constexpr int kDepth = 50, kShapesPerGroup = 40;
constexpr int kTypes[] = {1, 2, 3, 20, 5, 13};

Bytes Rect(int type, std::initializer_list<std::uint32_t> v) { return Rec97(type, U32s(v)); }

Bytes Prop(std::uint16_t id, std::uint32_t value) { return Cat({U16s({id}), U32s({value})}); }

Bytes Shape(int i, int x, int y) {
  const int type = kTypes[i % 6];
  const Bytes props =
      Cat({Prop(384, 0), Prop(385, 0x3366CCu + 0x10u * (i % 16)), Prop(387, 0xFFFFFF),
           Prop(448, 0x000080u + 0x10u * (i % 8)), Prop(459, 12700u * (1 + i % 3)),
           Prop(462, i % 4), Prop(464, i % 3), Prop(465, i % 2)});
  const auto sx = static_cast<std::uint32_t>(x), sy = static_cast<std::uint32_t>(y);
  return Cont97(0xF004,
                {Rec97(0xF00A, U32s({static_cast<std::uint32_t>(2000 + i), 0xA00}), 2, type),
                 Rec97(0xF00B, props, 3, 8), Rect(0xF00F, {sx, sy, sx + 40, sy + 30})});
}

// A group of its shapes and, inside, the next deeper group. As LibreOffice writes groups, the
// coordinates start at the group's anchor (nothing is moved or scaled); with `scaled`, every
// group's coordinates lie elsewhere and each group is moved and scaled into its anchor.
Bytes Group(int depth, int& counter, bool scaled) {
  std::vector<Bytes> children;
  const auto d = static_cast<std::uint32_t>(depth);
  const std::uint32_t shift = scaled ? 10 : 0;
  const std::vector<Bytes> groupShape = {
      Rect(0xF009, {10 * d, 10 * d, 3990 - 10 * d, 2990 - 10 * d}),
      Rec97(0xF00A, U32s({static_cast<std::uint32_t>(1000 + depth), 0x201}), 2, 0),
      depth == 0 ? Rec97(0xF010, U16s({static_cast<std::uint16_t>(shift), 0, 3990, 2990}))
                 : Rect(0xF00F, {10 * d + shift, 10 * d + shift, 3990 - 10 * d, 2990 - 10 * d})};
  children.push_back(Cont97(0xF004, groupShape));
  for (int i = 0; i < kShapesPerGroup; ++i, ++counter)
    children.push_back(Shape(counter, 10 * depth + (i % 8) * 480, 10 * depth + (i / 8) * 580));
  if (depth + 1 < kDepth) children.push_back(Group(depth + 1, counter, scaled));
  return Cont97(0xF003, children);
}

Bytes Slide(bool scaled) {
  int counter = 0;
  const Bytes slideAtom = Rec97(1007, Cat({U32s({16}), Bytes(8), U32s({0, 0, 1})}));
  return Cont97(1006, {slideAtom, Cont97(1036, {Cont97(0xF002, {Group(0, counter, scaled)})})});
}

void BM_Slide2000Shapes50Deep(benchmark::State& state) {
  int objects = 0;
  slideconv::timeImportWalk(state, Slide(state.range(0) != 0), [&](slideconv::pptInfo* info) {
    const slideconv::GEgroup* g = slideconv::groupData(&info->ge->pages[0].root);
    objects = g ? g->count : 0;
  });
  state.counters["page objects"] = objects;
}
BENCHMARK(BM_Slide2000Shapes50Deep)
    ->ArgName("scaled")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
