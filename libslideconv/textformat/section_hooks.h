// The sections and object bodies of the graphics text format that are built with their own
// parts of the format (colour maps and faces, named fills, callbacks and links, headers and
// footers, session, masters, charts, text boxes, images, the old attribute form, build
// information). The frame, the object segments and the page sections call them by these names.
// Each part defines its own in a file of that part (the charts' in the chart_*.cpp files).
#pragma once

namespace slideconv {

struct GEstate;
struct CvtFileRec;
struct Thing;
struct GEattrs;
struct GEbuildinfo;
struct GEhdrftr;
struct GEpage;

// Document sections, in the writer's order.
void mlOutColormap(GEstate* ge, CvtFileRec* rec);
void mlOutFaces(GEstate* ge, CvtFileRec* rec);
void mlOutCallbacks(GEstate* ge, CvtFileRec* rec);
void mlOutNamedFills(GEstate* ge, CvtFileRec* rec);
void mlOutNamedGrads(GEstate* ge, CvtFileRec* rec);
void mlOutStyles(GEstate* ge, CvtFileRec* rec);
void mlOutHdrsFtrs(GEstate* ge, CvtFileRec* rec);
void mlOutSessionInfo(GEstate* ge, CvtFileRec* rec);
void mlOutTemplateInfo(GEstate* ge, CvtFileRec* rec);
void mlOutChart(GEstate* ge, CvtFileRec* rec);
// Header lines after the properties.
void mlOutHooks(GEstate* ge, CvtFileRec* rec);
void mlOutLinks(GEstate* ge, CvtFileRec* rec);
void mlOutEmbed(GEstate* ge, CvtFileRec* rec);

// Object bodies and the old attribute form.
void mlOutTextBox(GEstate* ge, CvtFileRec* rec, Thing* box);
void mlOutChildTextBox(GEstate* ge, CvtFileRec* rec, Thing* child);
void mlOutImage(GEstate* ge, Thing* image, CvtFileRec* rec);
void mlOutAttrs21(GEstate* ge, const GEattrs* attrs, CvtFileRec* rec);
void mlOutText21(GEstate* ge, CvtFileRec* rec, Thing* box);
// The old colour number closest to the CMYK colour.
int mlGetClosest21Color(GEstate* ge, int c, int m, int y, int k);
int mlNeedBuildInfo(GEstate* ge, CvtFileRec* rec, const GEbuildinfo* info, int ownerSwitch);
void mlOutBuildInfo(GEstate* ge, CvtFileRec* rec, const GEbuildinfo* info, int ownerSwitch);
// The page's header/footer group (PHDRFTR).
void mlOutPageHdrFtrInfo(GEstate* ge, CvtFileRec* rec, GEpage* page);

// Section readers, called after their keyword.
void mlInColormap(GEstate* ge, CvtFileRec* rec);
void mlInFaces(GEstate* ge, CvtFileRec* rec);
void mlInCallBacks(GEstate* ge, CvtFileRec* rec);
void mlInHyperlinks(GEstate* ge, CvtFileRec* rec);
void mlInNamedFills(GEstate* ge, CvtFileRec* rec);
void mlInNamedGrads(GEstate* ge, CvtFileRec* rec);
int mlInHdrFtr(GEstate* ge, CvtFileRec* rec, GEhdrftr* block);
int ReadSESSION(GEstate* ge, CvtFileRec* rec, char* work1, char* work2);
int mlInSlideMaster(GEstate* ge, CvtFileRec* rec);
int mlInTitleMaster(GEstate* ge, CvtFileRec* rec);
int mlInHandoutMaster(GEstate* ge, CvtFileRec* rec);
int mlInOutlineMaster(GEstate* ge, CvtFileRec* rec);
int mlInNotesMaster(GEstate* ge, CvtFileRec* rec);
void mlInCHART(GEstate* ge, CvtFileRec* rec);
void mlInDOCDIMENSIONS(GEstate* ge, CvtFileRec* rec);
int mlInPageHdrFtrInfo(GEstate* ge, CvtFileRec* rec);
// Hands a pending page header/footer group to a page being completed.
void mlInTakePageHdrFtr(GEstate* ge, CvtFileRec* rec, GEpage* page);
int mlInBuildInfo(GEstate* ge, CvtFileRec* rec, GEbuildinfo* info, int* ownerSwitch);

// Object body readers.
int mlInBoxText(GEstate* ge, Thing* box, CvtFileRec* rec, int* status);
int mlInText(GEstate* ge, Thing* box, CvtFileRec* rec, int* status);
int mlInImg(GEstate* ge, Thing* image, CvtFileRec* rec, int* status);

// Charts. setChartData makes the picture's chart (its own number when `t` is given, else
// `chart`, 1-based) the current one and answers the record, or null when the number names no
// chart. cvtRepairChart keeps the picture linked (0), detaches it into a plain group (0) or
// disposes of it (1). CalcNumBars derives the per-axis values of the chart of index `chart`.
void* setChartData(GEstate* ge, CvtFileRec* rec, Thing* t, int unused, int chart);
int cvtRepairChart(GEstate* ge, CvtFileRec* rec, Thing* picture);
void CalcNumBars(GEstate* ge, int unused, int chart);

}  // namespace slideconv
