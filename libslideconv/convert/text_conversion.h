// Text conversion calls that the page, placeholder and shape handlers make: completing the
// characters read last, the 8-bit validation of a string, WordArt texts and fonts, and the
// spacing rule of an attribute block.
#pragma once

#include <cstdint>

namespace slideconv {

struct GEstate;
struct CvtFileRec;
struct GEattrs;
struct PSR_TextAtom;

// The text atoms' handlers. `text` is the atom's data followed by a zero byte, valid for the
// call only: a handler copies what it keeps. 0.
int doOutlineTextRefAtom(GEstate* ge, CvtFileRec* rec, int index);
int doTextHeaderAtom(GEstate* ge, CvtFileRec* rec, int textType, int parentType);
int doTextCharsAtom(GEstate* ge, CvtFileRec* rec, const std::uint8_t* text, int chars, int bytes,
                    int parentType);
int doTextBytesAtom(GEstate* ge, CvtFileRec* rec, const std::uint8_t* text, int bytes,
                    int parentType);
int doTextAtom(GEstate* ge, CvtFileRec* rec, const PSR_TextAtom* atom);
// A font table entry: the name as 16-bit characters, zero-terminated.
int doFontEntityAtom(GEstate* ge, CvtFileRec* rec, const std::uint16_t* name);

// The length the style runs of the current text cover: the current outline text's length plus
// 1, and the current text box's length.
int doGetCurrentText(GEstate* ge, CvtFileRec* rec);
int pptGetActiveText(GEstate* ge, CvtFileRec* rec);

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
