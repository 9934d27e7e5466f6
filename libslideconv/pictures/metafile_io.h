// Windows metafiles (WMF) and enhanced metafiles (EMF) in: each reader reads the whole file into
// a list of records, then plays them against an emulated device context, making lines,
// polylines, rectangles, ellipses and arcs, texts and images inside one new GROUP. The group
// joins the current page's paint list (or, for a WMF, the content of the record's target
// placeholder); an empty group is dropped, and so is the whole group when a record fails.
//
// Result codes: 0; 1 when the input ends early, compressed data does not expand or a shape cannot
// be made (EMF also for a header that is not " EMF"); 25606 without a source and a file; 25609 no
// memory; 25666 a record size out of range; 25667 a bitmap record too short (WMF); 25668 an object
// index out of range or a full object table (WMF); 25669 an empty object selected (WMF); 25670 a
// device-context stack deeper than 20 or popped below its bottom.
#pragma once

#include <cstdint>

#include "pictures/mf_bytes.h"
#include "pictures/mf_state.h"

namespace slideconv {

struct GEstate;
struct CvtFileRec;

// A WMF in memory, zlib-compressed when `compressed` (expanding to `size` bytes); with place it
// is scaled into and moved to the record's placement rectangle.
int wmfReadFromBufferForPPT(GEstate* ge, CvtFileRec* rec, const std::uint8_t* data,
                            std::int32_t length, std::int32_t compressed, std::int32_t size,
                            std::int32_t place);
// Reads and plays a WMF from the byte source (or the file named in the record) into the current
// group.
int wmfRead(GEstate* ge, CvtFileRec* rec, MfByteSource source, const MfPlacementRect* place);
// The WMF file named in the record, into a new GROUP moved to the drawing origin.
int WMFRead(GEstate* ge, CvtFileRec* rec);

// A zlib-compressed EMF in memory; as the WMF entry, without the placeholder case.
int emfReadFromBufferForPPT(GEstate* ge, CvtFileRec* rec, const std::uint8_t* data,
                            std::int32_t length, std::int32_t size, std::int32_t place);
int emfRead(GEstate* ge, CvtFileRec* rec, MfByteSource source, const MfPlacementRect* place);
int EMFRead(GEstate* ge, CvtFileRec* rec);

}  // namespace slideconv
