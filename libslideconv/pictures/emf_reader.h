// The EMF reader's own steps: the header and record list, playback with its paths and stock
// objects, the attribute update and the shapes.
//
// An EMF: the header record (type, header size in bytes, bounds and frame, signature " EMF",
// version, file size in bytes, number of records, number of handles, reserved, description length
// in 16-bit characters and offset, number of palette entries, device size in pixels and in
// millimetres; 88 bytes read, the rest up to the header size passed over), then records: type,
// size in bytes (the 8-byte head included), (size - 8) / 4 parameter words. Object slots 0 to 13
// hold the stock objects; a handle h of the file uses slot h + 16.
#pragma once

#include "graphics/thing.h"
#include "pictures/mf_bytes.h"
#include "pictures/mf_draw.h"
#include "pictures/mf_state.h"

namespace slideconv {

struct GEstate;
struct CvtFileRec;

inline constexpr std::uint32_t kEmfSignature = 0x464D4520;
inline constexpr int kEmfHandleSlot = 16;  // slot of the file's handle 0

int MfReadEmfFile(EMfState* s, GEstate* ge, CvtFileRec* rec, MfReader& in);
int EMfReadHeader(EMfState* s, GEstate* ge, CvtFileRec* rec, MfReader& in);
int EMfReadRecordList(EMfState* s, GEstate* ge, CvtFileRec* rec, MfReader& in);
// One record against the bytes left; 0, 1 (input ended) or 25666.
int EMfReadRecord(GEstate* ge, CvtFileRec* rec, MfReader& in, std::int64_t bytesLeft,
                  EMfRecord* out);

void EMfInit(EMfState* s, GEstate* ge, CvtFileRec* rec);
void EMfTerminate(EMfState* s, GEstate* ge);
int EMfProcessRecordList(EMfState* s, GEstate* ge, CvtFileRec* rec,
                         const std::vector<EMfRecord>& records);
int EMfProcessRecord(EMfState* s, GEstate* ge, CvtFileRec* rec, const EMfRecord& r);

// Object creation, selection and deletion never fail; slot -1 means the record's handle + 16.
int EMfCreateObject(EMfState* s, GEstate* ge, CvtFileRec* rec, const EMfRecord& r, int slot);
int get_stock_object(EMfState* s, GEstate* ge, int stockId);
int select_object(EMfState* s, GEstate* ge, std::int64_t slot);
int EMfSelectObject(EMfState* s, GEstate* ge, std::int32_t handle);
int EMfDeleteObject(EMfState* s, GEstate* ge, std::int32_t handle);

void EMfUpdateGEState(EMfState* s, GEstate* ge, CvtFileRec* rec);
// Colour-map index of a colour of the file, 0 when the table lacks it.
int EMfGetColor(const EMfState* s, std::int32_t colour);

// The mapping of logical units to mils (emf_mapping.cpp): set up from the header before playback;
// a window extent under a placement rectangle whose file has no frame makes the window span it.
void EMfInitMapping(EMfState* s);
void EMfPlaceWindow(EMfState* s);
// Signed mils of one logical unit along each axis at the current device context (y grows downward
// on the page), the placement factor included.
double emfMilsPerUnitX(const EMfState* s);
double emfMilsPerUnitY(const EMfState* s);
// A logical coordinate to mils: origins, extents and map mode, then the reference device.
int emfxgemils(const EMfState* s, std::int64_t v);
int emfygemils(const EMfState* s, std::int64_t v);
// A logical size to mils along x (pen widths, widths of ellipses and corners) or y.
int emfgemils(const EMfState* s, std::int64_t v);
int emfgemilsY(const EMfState* s, std::int64_t v);
// A 16-bit coordinate mapped and cut to 16 bits.
int short_emfxgemils(const EMfState* s, int v);
int short_emfygemils(const EMfState* s, int v);

int EMfDoPoly(EMfState* s, GEstate* ge, CvtFileRec* rec, const EMfRecord& r, int sixteenBit);
int EMfDoCompositePolys(EMfState* s, GEstate* ge, CvtFileRec* rec, const EMfRecord& r,
                        int sixteenBit);
int EMfDoArcs(EMfState* s, GEstate* ge, CvtFileRec* rec, const EMfRecord& r);
int EMfDoEllipse(EMfState* s, GEstate* ge, CvtFileRec* rec, const EMfRecord& r);
void emfAddClipRect(EMfState* s, GEstate* ge, CvtFileRec* rec, Thing* t);
// A figure of a path as it is filled: a move, lines and Bezier curves from the current position
// join one outline, which a close record closes; it becomes one POLYLINE when it ends (at the next
// move or close, any other drawing record, or the end of the path), so a filled figure is filled
// as one shape. EMfFigureAdd answers whether it took the record (only while a path is filled; a
// path only stroked draws each record as it comes).
bool EMfFigureAdd(EMfState* s, GEstate* ge, CvtFileRec* rec, const EMfRecord& r);
void EMfFigureEnd(EMfState* s, GEstate* ge, CvtFileRec* rec);

}  // namespace slideconv
