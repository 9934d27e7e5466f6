// The reader of the graphics text format, part by part: the driver and its checks, object
// segments and their point lists, attributes as objects take them, and the page sections. Every
// routine takes the document and the file record of the read in progress (GrReadScope); a fatal
// condition leaves through CvtReadAbort.
#pragma once

#include "graphics/thing.h"
#include "textformat/reader_state.h"

namespace slideconv {

struct GEstate;
struct CvtFileRec;
struct GEattrs;
struct GEpage;

// Driver (reader_driver.cpp).
int cvtInitInputStream(GEstate* ge, CvtFileRec* rec, const char* buffer);
void mlInVersion(GEstate* ge, CvtFileRec* rec);
void mlInSESSION(GEstate* ge, CvtFileRec* rec);
void mlInTossSegment(GEstate* ge, CvtFileRec* rec);
int cvtSegmentTerminator(GEstate* ge, CvtFileRec* rec);
void cvtUpdateStatus(GEstate* ge, CvtFileRec* rec);

// Completion and checks (read_checks.cpp).
void mlInFinishUp(GEstate* ge, CvtFileRec* rec);
void mlInCheckCMaps(GEstate* ge, CvtFileRec* rec);
void mlInCheckFaces(GEstate* ge, CvtFileRec* rec);
void mlInCheckCBacks(GEstate* ge, CvtFileRec* rec);
void mlInCheckFills(GEstate* ge, CvtFileRec* rec);
void mlInCheckStyles(GEstate* ge, CvtFileRec* rec);
// The five above: colour maps, faces, callbacks, fills and styles.
void mlInCheckTables(GEstate* ge, CvtFileRec* rec);
void mlInCheckSession(GEstate* ge, CvtFileRec* rec);
void mlInCheckParts(GEstate* ge, CvtFileRec* rec);
void mlInCheckTags(GEstate* ge, CvtFileRec* rec);
void mlInCheckPrint(GEstate* ge, CvtFileRec* rec);
void mlInCheckTemplate(GEstate* ge, CvtFileRec* rec);
GEpage* mlInCheckPage(GEstate* ge, CvtFileRec* rec, GEpage* page);
void mlCheckColorRefs(GEstate* ge, CvtFileRec* rec, Thing* t);

// Object segments (segment_reader.cpp, segment_kinds.cpp).
Thing* mlInPart(GEstate* ge, CvtFileRec* rec, int kind);
int mlInGroup(GEstate* ge, Thing* t, CvtFileRec* rec, int* status);
int mlInPoly(GEstate* ge, Thing* t, CvtFileRec* rec, int* status);
int mlInLine(GEstate* ge, Thing* t, CvtFileRec* rec, int* status);
int mlInRect(GEstate* ge, Thing* t, CvtFileRec* rec, int* status);
int mlInEll(GEstate* ge, Thing* t, CvtFileRec* rec, int* status);
int mlInRPoly(GEstate* ge, Thing* t, CvtFileRec* rec, int* status);
int mlInInset(GEstate* ge, Thing* t, CvtFileRec* rec, int* status);
int mlInTemp(GEstate* ge, Thing* t, CvtFileRec* rec, int* status);
void mlInName(GEstate* ge, CvtFileRec* rec);
void mlCopyTags(GEstate* ge, CvtFileRec* rec);

// Points and paths (point_reader.cpp).
int mlInCoord(GEstate* ge, CvtFileRec* rec, int* x, int* y, int mode);
void mlInPnts(GEstate* ge, CvtFileRec* rec, GEpath* path, int keepRepeats);
void mlInCtls(GEstate* ge, CvtFileRec* rec, GEpath* path);
void mlFillPolyType(GEstate* ge, CvtFileRec* rec, GEpath* path, int keepRepeats);
void mlInPath(GEstate* ge, CvtFileRec* rec, Thing* t, int keepRepeats);
void cvtRepairPath(GEstate* ge, CvtFileRec* rec, Thing* t);

// Attributes (attr_apply.cpp).
void mlInSetAttrs(GEstate* ge, CvtFileRec* rec, Thing* t, int* status);
void mlInAttrBlock(GEstate* ge, CvtFileRec* rec, GEattrs* dest);
void mlInPattern(GEstate* ge, int keyword, CvtFileRec* rec);

// Page sections and the palette (page_reader.cpp, palette.cpp).
int mlInSlideInfo(GEstate* ge, CvtFileRec* rec);
int mlInLayers(GEstate* ge, CvtFileRec* rec);
int mlInPageAudioInfo(GEstate* ge, CvtFileRec* rec);
int mlInPict(GEstate* ge, CvtFileRec* rec);
int mlInNotes(GEstate* ge, CvtFileRec* rec);
int mlInUDO(GEstate* ge, CvtFileRec* rec);
// Text boxes (text_box_reader.cpp, text_frame.cpp).
void cvtRepairText(GEstate* ge, CvtFileRec* rec, Thing* box, Thing* run, int* status);
void cvtRepairTextbox(GEstate* ge, CvtFileRec* rec, Thing* box);
// Builds the seven-point frame of a box without outline and paths (text_frame.cpp).
void mlMakeTrans7(GEstate* ge, CvtFileRec* rec, Thing* box);
void mlTrans5ToTrans7(GEstate* ge, CvtFileRec* rec, Thing* box);

// Copies the reader's part attributes into the header/footer part state (hdrftr_reader.cpp).
void SetHfAttrs(GEstate* ge, CvtFileRec* rec);
// BUILD_INFO as page information: the record that the next page completed takes.
void mlInPendingBuildInfo(GEstate* ge, CvtFileRec* rec);

namespace grtext {
// Skips a section that has no reader here and reports it (error 7).
void skipSection(GEstate* ge, CvtFileRec* rec);
// Whether the token of class c ends a section: END (the section word after it is read) or the
// document's end.
bool sectionEnds(GEstate* ge, CvtFileRec* rec, TokClass c);
// Whether it ends a list section, which ends at its first keyword whatever it is (the token after
// it is read as the section word) or at the document's end.
bool listEnds(GEstate* ge, CvtFileRec* rec, TokClass c);
// The body loop of a segment and the common end of a segment.
void readSegmentBody(GEstate* ge, Thing* t, CvtFileRec* rec, int* status);
void endSegment(GEstate* ge, Thing* t, CvtFileRec* rec, int* status, bool defaultPath = true,
                bool takeAttrs = true);
// The keyword of a body with a frame, after its own: TRANS or T_PNTS read the frame, CHART ends
// the segment, any other goes to its handler (text_box_reader.cpp).
void readFrameOrKeyword(GEstate* ge, CvtFileRec* rec, Thing* t, GEpath* frame, int* status);
// Frees a Thing the read does not keep, leaving alone the document's lists it refers to.
void dropReadThing(GEstate* ge, Thing* t);
// Number of entries of colour map 0.
int paletteSize(const GEstate* ge);
}  // namespace grtext

}  // namespace slideconv
