// The writer of the graphics text format, part by part: the document frame, object segments with
// their point lists, attribute blocks written against the writer's memory, and the page sections
// and palette. Every routine takes the document and the file record being written; output goes
// through cprintf/cputc and the primitives of writer_output.h.
#pragma once

#include "graphics/thing.h"

namespace slideconv {

struct GEstate;
struct CvtFileRec;
struct GEattrs;
struct GEpage;
struct GEclip;
struct GEhdrftr;

// Frame (document_writer.cpp).
void mlOutHeader(GEstate* ge, CvtFileRec* rec);
void mlOutPages(GEstate* ge, CvtFileRec* rec);
void mlOutEnder(GEstate* ge, CvtFileRec* rec);

// Object segments (segment_writer.cpp).
void mlOutPart(GEstate* ge, CvtFileRec* rec, Thing* t, int noIndent);
void mlOutObjHdr(GEstate* ge, CvtFileRec* rec, Thing* t, int noIndent);
void mlOutCObjHdr(GEstate* ge, CvtFileRec* rec, Thing* child, int noIndent);
void mlOutGroup(GEstate* ge, CvtFileRec* rec, Thing* t);
void mlOutPoly(GEstate* ge, CvtFileRec* rec, Thing* t);
void mlOutStroke(GEstate* ge, CvtFileRec* rec, Thing* t);
void mlOutLine(GEstate* ge, CvtFileRec* rec, Thing* t);
void mlOutRect(GEstate* ge, CvtFileRec* rec, Thing* t);
void mlOutEll(GEstate* ge, CvtFileRec* rec, Thing* t);
void mlOutRPoly(GEstate* ge, CvtFileRec* rec, Thing* t);
void mlOutInset(GEstate* ge, CvtFileRec* rec, Thing* t);
void mlOutTemp(GEstate* ge, CvtFileRec* rec, Thing* t);

// Point lists (point_writer.cpp).
void mlOutPnts(GEstate* ge, CvtFileRec* rec, const GEpath* path, int transform);
void mlOutCtls(GEstate* ge, CvtFileRec* rec, const GEpath* path, int transform);
void mlOutTrans(GEstate* ge, CvtFileRec* rec, const GEpath* outline);
void mlOutPath(GEstate* ge, CvtFileRec* rec, const GEpath* paths, int count);
void mlOutClipPath(GEstate* ge, CvtFileRec* rec, Thing* t, const GEclip* clip);

// Attributes (attr_writer.cpp).
void mlOutAttrs(GEstate* ge, const GEattrs* attrs, int cmap, CvtFileRec* rec);
int cvt_need_fill_attrs(GEstate* ge, const GEattrs* a, const GEattrs* memory);
int cvt_need_line_attrs(GEstate* ge, const GEattrs* a, const GEattrs* memory);
int cvt_need_shad_attrs(GEstate* ge, const GEattrs* a, const GEattrs* memory);
int cvt_need_para_attrs(GEstate* ge, const GEattrs* a, const GEattrs* memory);
int cvt_need_spacing_attrs(GEstate* ge, const GEattrs* a, const GEattrs* memory);

// Page sections and the palette (page_writer.cpp, palette.cpp).
void mlOutLayer(GEstate* ge, CvtFileRec* rec, int layer);
void mlOutSlideInfoStart(GEstate* ge, CvtFileRec* rec);
void mlOutSlideInfo(GEstate* ge, CvtFileRec* rec, GEpage* page);
void mlOutLayers(GEstate* ge, CvtFileRec* rec, GEpage* page);
void mlOutAudioInfo(GEstate* ge, CvtFileRec* rec, GEpage* page);
void mlOutPict(GEstate* ge, CvtFileRec* rec, GEpage* page);
void mlOutNotes(GEstate* ge, CvtFileRec* rec, GEpage* page);
void mlOutPalet(GEstate* ge, CvtFileRec* rec);

// Headers and footers (hdrftr_writer.cpp): whether a block has lines to write, and the four
// document-level sections one by one.
int mlNeedHdrsFtrs(GEstate* ge, CvtFileRec* rec, const GEhdrftr* block);
void mlOutPrintHdrsFtrs(GEstate* ge, CvtFileRec* rec);
void mlOutNotesHdrsFtrs(GEstate* ge, CvtFileRec* rec);
void mlOutHandoutHdrsFtrs(GEstate* ge, CvtFileRec* rec);
void mlOutOutlineHdrsFtrs(GEstate* ge, CvtFileRec* rec);

// Text boxes and their runs (text_box_writer.cpp).
void mlOutText(GEstate* ge, CvtFileRec* rec, Thing* box);
void mlOutTextString(GEstate* ge, CvtFileRec* rec, Thing* run);
void mlOutCText(GEstate* ge, CvtFileRec* rec, Thing* child);
void mlOutCAttrs(GEstate* ge, CvtFileRec* rec, const GEattrs* attrs);

// Session lines (session_writer.cpp).
void mlOutWindowSize(GEstate* ge, CvtFileRec* rec);
void mlOutSlideShowInfo(GEstate* ge, CvtFileRec* rec, const std::int32_t* show);
void mlOutZoomInfo(GEstate* ge, CvtFileRec* rec);

namespace grtext {
// A coordinate relative to an origin, wide enough for any difference.
inline long long rel(std::int32_t v, std::int32_t origin) { return (long long)v - origin; }
// Old form (old_form_writer.cpp): paths as one flattened bare point list, and an ellipse that
// is a regular polygon or turned as its outline (false for one the header's corners carry).
void outFlattenedPaths(GEstate* ge, CvtFileRec* rec, const GEpath* paths, int count);
bool outOldEllipse(GEstate* ge, CvtFileRec* rec, Thing* t);
// Where a page keeps its audio values: flags (bit 0, bits 1-2), the second and the third value.
std::uint32_t& pageAudioFlags(GEpage* page);
std::int32_t& pageAudioValue2(GEpage* page);
std::int32_t& pageAudioValue3(GEpage* page);
// The page and print setting lines of the session (print_settings_writer.cpp).
void outPrintSettings(GEstate* ge, CvtFileRec* rec);
// Where a page keeps its five layout values.
std::int32_t& pageLayout(GEpage* page, int i);
}  // namespace grtext

}  // namespace slideconv
