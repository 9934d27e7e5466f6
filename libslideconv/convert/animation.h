// Animation of presentation shapes: the animation record of a shape and its attachment to a
// placeholder as build information.
#pragma once

namespace slideconv {

struct GEstate;
struct CvtFileRec;
struct Thing;
struct PSR_AnimationInfoAtom;

int doAnimationInfoAtom(GEstate* ge, CvtFileRec* rec, const PSR_AnimationInfoAtom* atom);
// Attaches the pending animation to the object when its shape container ends (97: the current
// slot's placeholder; 95: the object built). The caller frees the animation afterwards.
void pptAttachAnimationAtShapeEnd(GEstate* ge, CvtFileRec* rec, Thing* object);

}  // namespace slideconv
