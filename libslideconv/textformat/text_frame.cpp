// The seven-point frame of a text box read without one: the text origin, the four corners
// clockwise from the top left and the two ends of the line through the origin, placed by the
// box's justification and turned by its rotation. Building it measures the laid-out text.
//
// Least bodies until the graphics model lays out its text (getTextInfo, extractSizeAndAngle and
// gInstantiateTxt): a box that cannot be measured keeps its place without a frame, and a box
// with a field width keeps the layout it was read with.
#include "graphics/cvt_file_rec.h"
#include "graphics/thing.h"
#include "textformat/section_hooks.h"
#include "textformat/text_reader.h"

namespace slideconv {

int mlMakeTrans7(GEstate*, CvtFileRec*, Thing*) { return 0; }

void mlTrans5ToTrans7(GEstate*, CvtFileRec*, Thing*) {}

namespace grtext {

void layOutTextBox(GEstate*, CvtFileRec*, Thing*) {}

}  // namespace grtext

}  // namespace slideconv
