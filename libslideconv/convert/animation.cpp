// Animation: a shape's build settings become the build information of its placeholder, in the
// order the slide's animation records were met. A 97 animation is attached at once when its
// slot already has its placeholder (with a delay of 3 seconds), else at its shape's end (with
// its own delay in whole seconds); a 95 one at its shape's end (no delay).
#include "convert/animation.h"

#include "convert/color_schemes.h"
#include "convert/context_marks.h"
#include "convert/conv_state.h"
#include "convert/conversion_setup.h"
#include "convert/object_slots.h"
#include "graphics/colours/colormap.h"
#include "graphics/model_alloc.h"
#include "graphics/pages.h"
#include "records/shape_records.h"

namespace slideconv {
namespace {

constexpr std::int32_t kRgbDimColour = 254;
constexpr std::uint32_t kHasBuildInfo = 0x4;
constexpr int kEarlyDelay = 3;

struct EffectCode {
  std::uint8_t effect, direction, code;
};

// The build effects by effect and direction; effects 5 and 8 are handled apart.
constexpr EffectCode kEffects[] = {
    {2, 0, 25},   {2, 1, 26},   {3, 0, 33},   {3, 1, 36},   {3, 2, 34},   {3, 3, 34},
    {3, 4, 17},   {3, 5, 32},   {3, 6, 31},   {3, 7, 16},   {9, 4, 44},   {9, 5, 42},
    {9, 6, 43},   {9, 7, 45},   {10, 0, 4},   {10, 1, 8},   {10, 2, 2},   {10, 3, 6},
    {11, 0, 18},  {11, 1, 46},  {12, 0, 3},   {12, 8, 3},   {12, 12, 3},  {12, 23, 3},
    {12, 1, 7},   {12, 9, 7},   {12, 13, 7},  {12, 25, 7},  {12, 2, 5},   {12, 10, 5},
    {12, 14, 5},  {12, 24, 5},  {12, 4, 13},  {12, 5, 11},  {12, 6, 10},  {12, 7, 12},
    {12, 11, 9},  {12, 15, 9},  {12, 26, 9},  {12, 16, 18}, {12, 17, 18}, {12, 20, 18},
    {12, 18, 46}, {12, 19, 46}, {12, 21, 46}, {12, 22, 22}, {12, 27, 22}, {12, 28, 41},
};

// Fills the placeholder's new build information from the page's default and the animation.
void attach(GEstate* ge, CvtFileRec* rec, Thing* object, const pptAnimInfo& a, int delay,
            bool early) {
  GEplaceholder* ph = placeholderData(object);
  pptConvState* cs = convState(rec);
  if (!ph || !cs) return;
  auto* info = model::zeroedArray<GEbuildinfo>(ge, 1);
  if (!info) return;
  if (const GEpage* page = currentPageRecord(ge)) *info = page->build_info;
  model::release(ge, ph->build_info);
  ph->build_info = info;
  ph->flags |= kHasBuildInfo;
  std::int32_t* w = info->w;
  w[7] = cs->build_counter - 1;
  w[2] = getAnimationBldEffect(a.effect, a.direction);
  w[3] = a.build_type;
  w[5] = delay;
  if (early) w[8] = 1;
  w[4] = a.sub_effect;
  int code = a.after_effect & 3;
  const int colour =
      a.dim_index == kRgbDimColour
          ? NoDupLoadRGBCmapEntry(ge, rec, 0, 0, a.dim_red, a.dim_green, a.dim_blue, 0)
          : get_cscheme_color(ge, rec, a.dim_index);
  if (code == 0 && colour >= 3) code = colour & 3;
  w[1] = (w[1] & ~0x7) | (code << 1);
}

}  // namespace

int getAnimationBldEffect(int effect, int direction) {
  if (effect == 5) return 1;
  if (effect == 8) return direction == 1 ? 36 : 34;
  for (const EffectCode& e : kEffects)
    if (e.effect == effect && e.direction == direction) return e.code;
  return 0;
}

int doAnimationInfoAtom(GEstate* ge, CvtFileRec* rec, const PSR_AnimationInfoAtom* atom) {
  pptConvState* cs = convState(rec);
  if (!cs) return 0;
  auto* a = model::zeroedArray<pptAnimInfo>(ge, 1);
  if (!a) return 0;
  *a = {atom->dimColor.red,
        atom->dimColor.green,
        atom->dimColor.blue,
        atom->dimColor.index,
        static_cast<std::int32_t>(atom->flags),
        static_cast<std::int32_t>(atom->soundId),
        atom->orderId,
        atom->delay,
        atom->slideCount,
        atom->buildType,
        atom->effect,
        atom->direction,
        atom->afterEffect,
        atom->subEffect,
        atom->oleVerb};
  model::release(ge, cs->animation);
  cs->animation = a;
  ++cs->build_counter;
  if (hasMark(rec, Mark::InSlide) && rec->slot && rec->slot->placeholder) pptSetAnimation(ge, rec);
  return 0;
}

void pptSetAnimation(GEstate* ge, CvtFileRec* rec) {
  pptConvState* cs = convState(rec);
  Thing* object = rec->slot ? rec->slot->placeholder : nullptr;
  if (!cs || !cs->animation || !object) return;
  const bool placeholder = object->kind == ThingKind::TEMPLATE;
  if (placeholder) {
    if (placeholderData(object) && placeholderData(object)->build_info) return;
    attach(ge, rec, object, *cs->animation, kEarlyDelay, true);
  }
  model::release(ge, cs->animation);
  if (!placeholder) --cs->build_counter;
}

void pptAttachAnimationAtShapeEnd(GEstate* ge, CvtFileRec* rec, Thing* object) {
  pptConvState* cs = convState(rec);
  if (!cs || !cs->animation || !object) return;
  if (isVersion7()) {
    if (object->kind == ThingKind::TEMPLATE)
      attach(ge, rec, object, *cs->animation, 0, false);
    else
      --cs->build_counter;
    return;
  }
  attach(ge, rec, object, *cs->animation, cs->animation->delay / 1000, false);
}

}  // namespace slideconv
