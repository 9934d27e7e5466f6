// Animation. Least bodies until animation is converted: no animation becomes pending, so no
// placeholder receives build information.
#include "convert/animation.h"

namespace slideconv {

int doAnimationInfoAtom(GEstate*, CvtFileRec*, const PSR_AnimationInfoAtom*) { return 0; }
void pptAttachAnimationAtShapeEnd(GEstate*, CvtFileRec*, Thing*) {}

}  // namespace slideconv
