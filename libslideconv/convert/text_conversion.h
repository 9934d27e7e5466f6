// Text conversion calls that the page, placeholder and shape handlers make: completing the
// characters read last, the 8-bit validation of a string, WordArt texts and fonts, and the
// spacing rule of an attribute block.
#pragma once

namespace slideconv {

struct GEstate;
struct CvtFileRec;
struct GEattrs;

// Completes the 16-bit characters stored last; `parentType` is the caller's container type.
int doUnicodeText(GEstate* ge, CvtFileRec* rec, int parentType);
// Validates `count` bytes of an 8-bit text in place; answers the count.
int ppt_validate_text_string(char* bytes, int count);
// The WordArt text and font name of a shape (zero-terminated).
int doGtextBytes(GEstate* ge, CvtFileRec* rec, const char* text);
int doGtextFont(GEstate* ge, CvtFileRec* rec, const char* name);
// Derives the block's spacing and margins from its size.
void pptUpdateParaInfo(GEstate* ge, CvtFileRec* rec, GEattrs* attrs);

}  // namespace slideconv
