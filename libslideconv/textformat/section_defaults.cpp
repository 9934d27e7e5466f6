// The default definitions of the sections and object bodies that their own parts of the format
// supply (section_hooks.h). They are weak: a part's own definition replaces its default. A
// default writer writes nothing; a default section reader skips its section as one without a
// reader; a default object body reader reads the body with the common segment loop.
#include "graphics/cvt_file_rec.h"
#include "textformat/lexer.h"
#include "textformat/section_hooks.h"
#include "textformat/text_reader.h"

#define GR_DEFAULT __attribute__((weak))

namespace slideconv {

using namespace grtext;

GR_DEFAULT void mlOutStyles(GEstate*, CvtFileRec*) {}
GR_DEFAULT void mlOutChart(GEstate*, CvtFileRec*) {}
GR_DEFAULT void mlOutImage(GEstate*, Thing*, CvtFileRec*) {}

GR_DEFAULT void mlInCHART(GEstate* ge, CvtFileRec* rec) { skipSection(ge, rec); }

GR_DEFAULT int mlInImg(GEstate* ge, Thing* image, CvtFileRec* rec, int* status) {
  readSegmentBody(ge, image, rec, status);
  endSegment(ge, image, rec, status, false);
  mlCheckColorRefs(ge, rec, image);
  return 0;
}

GR_DEFAULT void* setChartData(GEstate*, CvtFileRec*, Thing*, int, int) { return nullptr; }
GR_DEFAULT int cvtRepairChart(GEstate*, CvtFileRec*, Thing*) { return 0; }
GR_DEFAULT void CalcNumBars(GEstate*, int, int) {}

}  // namespace slideconv
