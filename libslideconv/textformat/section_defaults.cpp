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

GR_DEFAULT void mlOutColormap(GEstate*, CvtFileRec*) {}
GR_DEFAULT void mlOutFaces(GEstate*, CvtFileRec*) {}
GR_DEFAULT void mlOutCallbacks(GEstate*, CvtFileRec*) {}
GR_DEFAULT void mlOutNamedFills(GEstate*, CvtFileRec*) {}
GR_DEFAULT void mlOutNamedGrads(GEstate*, CvtFileRec*) {}
GR_DEFAULT void mlOutStyles(GEstate*, CvtFileRec*) {}
GR_DEFAULT void mlOutHdrsFtrs(GEstate*, CvtFileRec*) {}
GR_DEFAULT void mlOutSessionInfo(GEstate*, CvtFileRec*) {}
GR_DEFAULT void mlOutTemplateInfo(GEstate*, CvtFileRec*) {}
GR_DEFAULT void mlOutChart(GEstate*, CvtFileRec*) {}
GR_DEFAULT void mlOutHooks(GEstate*, CvtFileRec*) {}
GR_DEFAULT void mlOutLinks(GEstate*, CvtFileRec*) {}
GR_DEFAULT void mlOutEmbed(GEstate*, CvtFileRec*) {}
GR_DEFAULT void mlOutTextBox(GEstate*, CvtFileRec*, Thing*) {}
GR_DEFAULT void mlOutChildTextBox(GEstate*, CvtFileRec*, Thing*) {}
GR_DEFAULT void mlOutImage(GEstate*, Thing*, CvtFileRec*) {}
GR_DEFAULT void mlOutAttrs21(GEstate*, const GEattrs*, CvtFileRec*) {}
GR_DEFAULT int mlNeedBuildInfo(GEstate*, CvtFileRec*, const GEbuildinfo*, int) { return 0; }
GR_DEFAULT void mlOutBuildInfo(GEstate*, CvtFileRec*, const GEbuildinfo*, int) {}
GR_DEFAULT void mlOutPageHdrFtrInfo(GEstate*, CvtFileRec*, GEpage*) {}

GR_DEFAULT void mlInColormap(GEstate* ge, CvtFileRec* rec) { skipSection(ge, rec); }
GR_DEFAULT void mlInFaces(GEstate* ge, CvtFileRec* rec) { skipSection(ge, rec); }
GR_DEFAULT void mlInCallBacks(GEstate* ge, CvtFileRec* rec) { skipSection(ge, rec); }
GR_DEFAULT void mlInHyperlinks(GEstate* ge, CvtFileRec* rec) { skipSection(ge, rec); }
GR_DEFAULT void mlInNamedFills(GEstate* ge, CvtFileRec* rec) { skipSection(ge, rec); }
GR_DEFAULT void mlInNamedGrads(GEstate* ge, CvtFileRec* rec) { skipSection(ge, rec); }
GR_DEFAULT int mlInHdrFtr(GEstate* ge, CvtFileRec* rec, GEhdrftr*) {
  skipSection(ge, rec);
  return 0;
}
GR_DEFAULT int ReadSESSION(GEstate* ge, CvtFileRec* rec, char*, char*) {
  // The session of a version-1 file follows its version line without a keyword of its own.
  if (tokIsKeyword(rec, Kw::SESSION)) skipSection(ge, rec);
  return 0;
}
GR_DEFAULT int mlInSlideMaster(GEstate* ge, CvtFileRec* rec) {
  skipSection(ge, rec);
  return 0;
}
GR_DEFAULT int mlInTitleMaster(GEstate* ge, CvtFileRec* rec) {
  skipSection(ge, rec);
  return 0;
}
GR_DEFAULT int mlInHandoutMaster(GEstate* ge, CvtFileRec* rec) {
  skipSection(ge, rec);
  return 0;
}
GR_DEFAULT int mlInOutlineMaster(GEstate* ge, CvtFileRec* rec) {
  skipSection(ge, rec);
  return 0;
}
GR_DEFAULT int mlInNotesMaster(GEstate* ge, CvtFileRec* rec) {
  skipSection(ge, rec);
  return 0;
}
GR_DEFAULT void mlInCHART(GEstate* ge, CvtFileRec* rec) { skipSection(ge, rec); }
GR_DEFAULT void mlInDOCDIMENSIONS(GEstate* ge, CvtFileRec* rec) { skipSection(ge, rec); }
GR_DEFAULT int mlInPageHdrFtrInfo(GEstate* ge, CvtFileRec* rec) {
  skipSection(ge, rec);
  return 0;
}
GR_DEFAULT void mlInTakePageHdrFtr(GEstate*, CvtFileRec* rec, GEpage*) {
  rec->flags &= ~kCvtPageRead;
}
GR_DEFAULT int mlInBuildInfo(GEstate* ge, CvtFileRec* rec, GEbuildinfo*, int* ownerSwitch) {
  mlInTok(ge, rec, 0);  // the value group
  if (ownerSwitch) *ownerSwitch = 0;
  return 0;
}

GR_DEFAULT int mlInBoxText(GEstate* ge, Thing* box, CvtFileRec* rec, int* status) {
  readSegmentBody(ge, box, rec, status);
  endSegment(ge, box, rec, status, false);
  return 0;
}
GR_DEFAULT int mlInText(GEstate* ge, Thing* box, CvtFileRec* rec, int* status) {
  return mlInBoxText(ge, box, rec, status);
}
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
