// Text conversion: the outline texts of the slide list, the text boxes of shapes, the text
// atoms' handlers, completing the characters read last, the 8-bit validation of a string,
// WordArt texts, the font table and the spacing rule of an attribute block.
#pragma once

#include <cstdint>

namespace slideconv {

struct GEstate;
struct CvtFileRec;
struct GEattrs;
struct Thing;
struct PSR_TextAtom;
struct pptOutlineText;

// The containers that text atoms name as their parent.
inline constexpr int kSlideListWithText = 4080;
inline constexpr int kClientTextbox = 0xF00D;

// The current page's last outline text, or null.
pptOutlineText* pptLastOutlineText(GEstate* ge);
// The text box the style atoms of a text format: for the slide list the last outline text's box
// (once its characters have arrived), else the current shape's text box; null for none.
Thing* pptTextTarget(GEstate* ge, CvtFileRec* rec, int parentType);
// Validates and widens `count` bytes into a TEXT with the block, appended to the box.
void pptAppendBytes(GEstate* ge, Thing* box, const GEattrs* attrs, const char* bytes, int count);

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
// The face of a font of the collection; 0 for an index outside it. The 95 form first folds an
// index beyond the collection back into it (fold count - index, below the fold count).
int ppt_font_face(CvtFileRec* rec, int index);
int ppt_font_face95(CvtFileRec* rec, int index, int foldCount);
void ppt_free_font_table(GEstate* ge, CvtFileRec* rec);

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
