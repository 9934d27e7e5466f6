// The WMF reader's own steps: reading the header and the record list, the state's set-up and
// release, playback, objects and the device-context stack, the attribute update, and the shapes.
//
// A WMF: an optional 22-byte placeable header (key 0x9AC6CDD7, handle, bounding box left, top,
// right, bottom, units per inch, reserved, checksum), an 18-byte header (type, header size in
// words, version, file size in words, number of objects, largest record, number of parameters),
// then records: size in words (the 6-byte head included), function, size - 3 parameter words.
#pragma once

#include "graphics/thing.h"
#include "pictures/mf_bytes.h"
#include "pictures/mf_draw.h"
#include "pictures/mf_state.h"

namespace slideconv {

struct GEstate;
struct CvtFileRec;

int MfReadWmfFile(MfState* s, GEstate* ge, CvtFileRec* rec, std::int32_t firstDword, MfReader& in);
void MfReadHeader(MfState* s, GEstate* ge, CvtFileRec* rec, std::int32_t firstDword, MfReader& in);
int MfReadRecordList(MfState* s, GEstate* ge, CvtFileRec* rec, MfReader& in);
// One record against the words left in the file; 0, 1 (input ended), 25666.
int MfReadRecord(GEstate* ge, CvtFileRec* rec, MfReader& in, std::int64_t wordsLeft, MfRecord* out);

void MfInit(MfState* s, GEstate* ge, CvtFileRec* rec);
void MfTerminate(MfState* s, GEstate* ge);

int MfProcessRecordList(MfState* s, GEstate* ge, CvtFileRec* rec);
int MfProcessRecord(MfState* s, GEstate* ge, CvtFileRec* rec, const MfRecord& r);

int MfCreateObject(MfState* s, GEstate* ge, CvtFileRec* rec, const MfRecord& r);
int MfSelectObject(MfState* s, GEstate* ge, int index);
int MfDeleteObject(MfState* s, GEstate* ge, int index);

void MfUpdateGEState(MfState* s, GEstate* ge, CvtFileRec* rec);
// Colour-map index of a colour of the file, 1 when the table lacks it.
int MfGetColor(const MfState* s, std::int32_t colour);
// A point of the file in mils, window origin subtracted.
GEpoint mfMapped(const MfState* s, std::int64_t x, std::int64_t y);

void wmfAddClipRect(MfState* s, GEstate* ge, CvtFileRec* rec, Thing* t);
int wmfrect_is_empty(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height);
int wmfDoPolyPolygon(MfState* s, GEstate* ge, CvtFileRec* rec, const MfRecord& r);
int wmfPolygon(MfState* s, GEstate* ge, CvtFileRec* rec, const MfRecord& r, bool close);
int wmfArc(MfState* s, GEstate* ge, CvtFileRec* rec, const MfRecord& r);
void wmfIntersectClipRect(MfState* s, const MfRecord& r);

// Trace output (the conversion record's trace flag), to standard output: the
// record's parameters as value(name) pairs, or its wrong size; a record's
// whole line; the header's two lines; the placeable header's line.
void MfPrintParams(const MfRecord* r);
void MfTraceRecord(const MfRecord& r);
void MfTraceHeader(const MfState* s);
void MfTracePlaceable(const MfState* s);

}  // namespace slideconv
