// Pages: slides, notes, the handout and the masters, and the slide lists.
// Least bodies until pages are converted: no page is being converted yet, so
// the reader reports every slide as a page that is not one ("Processing Title Master...").
#include "convert/pages.h"

#include "convert/container_handlers.h"

namespace slideconv {

int ppt_get_slide_index(GEstate*, CvtFileRec*, int* number) {
  *number = 0;
  return 0;
}

int ppt_get_notes_index(GEstate*, CvtFileRec*, int* number) {
  *number = 0;
  return 0;
}

int pptStartSlide(GEstate*, CvtFileRec*) { return 0; }
int pptEndSlide(GEstate*, CvtFileRec*) { return 0; }
int pptStartNotes(GEstate*, CvtFileRec*) { return 0; }
int pptEndNotes(GEstate*, CvtFileRec*) { return 0; }
int pptStartMainMaster(GEstate*, CvtFileRec*) { return 0; }
int pptStartHandout(GEstate*, CvtFileRec*) { return 0; }
int pptEndHandout(GEstate*, CvtFileRec*) { return 0; }
int pptStartSlideListWithText(GEstate*, CvtFileRec*, int) { return 0; }
int pptEndSlideListWithText(GEstate*, CvtFileRec*, int) { return 0; }
int pptStartList(GEstate*, CvtFileRec*) { return 0; }
int pptEndList(GEstate*, CvtFileRec*) { return 0; }

}  // namespace slideconv
