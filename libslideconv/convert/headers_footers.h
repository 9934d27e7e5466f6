// Headers, footers and fields: the handlers of the HeadersFooters atom, its strings and the
// field atoms of the masters' placeholders.
#pragma once

namespace slideconv {

struct GEstate;
struct CvtFileRec;
struct PSR_HeadersFootersAtom;

// The field code of a date format id ("#d1" and the rest).
const char* ppt_get_format(int formatId);

int doHeadersFootersAtom(GEstate* ge, CvtFileRec* rec, const PSR_HeadersFootersAtom* atom);
// A CString's text; `prevType` is the type of the atom read just before it.
int doCString(GEstate* ge, CvtFileRec* rec, const char* text, int prevType, int parentType,
              int instance);
int doSlideNumberMCAtom(GEstate* ge, CvtFileRec* rec);
int doDateTimeMCAtom(GEstate* ge, CvtFileRec* rec);
int doGenericDateMCAtom(GEstate* ge, CvtFileRec* rec);
int doHeaderMCAtom(GEstate* ge, CvtFileRec* rec);
int doFooterMCAtom(GEstate* ge, CvtFileRec* rec);

}  // namespace slideconv
