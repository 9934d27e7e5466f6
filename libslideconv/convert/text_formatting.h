// Character and paragraph formatting: the style runs of a text applied to its text box, through
// a text object built from the box and written back into it.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "runtime/wq_text.h"

namespace slideconv {

struct GEstate;
struct CvtFileRec;
struct GEattrs;
struct pptTextRun;
struct pptTextRun95;
struct PSR_CharFormatAtom;
struct PSR_CharFormatAtom95;

// Bits of the first mask word that name the character fields a block gives.
inline constexpr std::uint32_t kColourGiven = 0x4, kFontGiven = 0x40000, kSizeGiven = 0x80000,
                               kStyleGiven = 0xF04000;
// The deepest outline level a paragraph is indented to with tabs.
inline constexpr int kDeepestLevel = 8;

// Paragraph runs in two passes (0 before the character runs, 1 after).
int doStyleTextParaAtom(GEstate* ge, CvtFileRec* rec, const std::vector<pptTextRun>& runs,
                        int parentType, int pass);
int doStyleTextCharAtom(GEstate* ge, CvtFileRec* rec, const std::vector<pptTextRun>& runs,
                        int parentType);
// The runs of a 95 text shape's array elements, applied to the current text box.
int doStyleTextParaAtom95(GEstate* ge, CvtFileRec* rec, const std::vector<pptTextRun95>& runs);
int doStyleTextCharAtom95(GEstate* ge, CvtFileRec* rec, const std::vector<pptTextRun95>& runs);

// Formats the characters [start, end) of the text (cut at its end).
void ppt_set_char_attrs(GEstate* ge, CvtFileRec* rec, WqText* text, const PSR_CharFormatAtom* f,
                        int start, int end);
void ppt_set_char_attrs95(GEstate* ge, CvtFileRec* rec, WqText* text, const PSR_CharFormatAtom95* f,
                          int start, int end);

// Shared by both formats: the style word's fields, a size in points (with the spacing rule), and
// a block applied to a character range.
void ppt_set_style_fields(GEattrs* a, std::uint16_t style);
void ppt_set_size(GEstate* ge, CvtFileRec* rec, GEattrs* a, std::int32_t size);
void ppt_apply_char_range(GEstate* ge, WqText* text, const GEattrs* a, int start, int end);
// Calls fn(start, end) for each paragraph that [from, to) touches, the last first; a paragraph
// after the first starts at its newline.
void ppt_each_paragraph(GEstate* ge, WqText* text, int from, int to,
                        const std::function<void(int, int)>& fn);
// Inserts `level` tabs (at most the deepest level) before each paragraph of [from, to); answers
// the characters inserted.
int ppt_insert_level_tabs(GEstate* ge, WqText* text, int from, int to, int level);

}  // namespace slideconv
