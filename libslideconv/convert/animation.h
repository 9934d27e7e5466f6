// Animation of presentation shapes: the animation record of a shape and its attachment to a
// placeholder as build information.
#pragma once

#include <cstdint>

namespace slideconv {

struct GEstate;
struct CvtFileRec;
struct Thing;
struct PSR_AnimationInfoAtom;

// A shape's build settings, pending until a placeholder takes them.
struct pptAnimInfo {
  std::int32_t dim_red, dim_green, dim_blue;
  std::int32_t dim_index;  // 254: the three values are RGB; else a colour scheme index
  std::int32_t flags;
  std::int32_t sound_id;
  std::int32_t order_id;
  std::int32_t delay;  // milliseconds
  std::int32_t slide_count;
  std::int32_t build_type;
  std::int32_t effect;
  std::int32_t direction;
  std::int32_t after_effect;
  std::int32_t sub_effect;
  std::int32_t ole_verb;
};

// Makes the pending animation (counted on the slide) and attaches it at once to the current
// slot's placeholder on a slide.
int doAnimationInfoAtom(GEstate* ge, CvtFileRec* rec, const PSR_AnimationInfoAtom* atom);
// Attaches the pending animation to the current slot's placeholder and frees it; a slot object
// that is no placeholder gives its build number back, one with build information keeps it and
// the animation stays pending.
void pptSetAnimation(GEstate* ge, CvtFileRec* rec);
// Attaches the pending animation to the object when its shape container ends (97: the current
// slot's placeholder; 95: the object built). The caller frees the animation afterwards.
void pptAttachAnimationAtShapeEnd(GEstate* ge, CvtFileRec* rec, Thing* object);
// The build effect code of an effect and a direction, 0 for a pair without one.
int getAnimationBldEffect(int effect, int direction);

}  // namespace slideconv
