// The style text: the compact written form of a cell's complete formatting
// that the native file stores for every distinct attribute set, between "("
// and ")". ParseStyle reads the text after the "(" into an SSAttrDesc.
//
// Grammar, each part optional, in this order:
//   number part  ["'"] abbreviation [precision]   (abbreviations below;
//                precision one digit or "f" = 15; for D a number 1-20)
//   ","  decimal digits                            horizontal alignment
//   ","  "VT" | "VC" | "VB"                        vertical alignment
//   "|"  attribute text (display/formats/attr_text.h)  "|"
//   border text (display/borders/border_text.h)
//   ")"
// Example: F2,2,VT|TF3,P12,FG5,WT|SH1FG3bg,T1FG3,B2fg)
// The terminators are fixed characters, the same in every language, so that
// a file reads alike whatever the translation; the abbreviation, the
// vertical-alignment token and the attribute text keep at most 49
// characters each (longer parts are cut), the border text 99.
#pragma once

#include "model/formats/attr_desc.h"

namespace gridwork {

struct SSContext;

inline constexpr int kStyleAbbrevCount = 20;
// The style abbreviations by format type code; the same in every language.
extern const char* const ZUSAstlStrings[kStyleAbbrevCount];
// Precision characters: "0" to "9", then "f" for 15.
extern const char* const ZUSAnumStrings[11];
// Date format numbers 1-6 of documents before revision 4.0 to current ones.
extern const int DateConversionFor311[6];

// Parses a style text into desc (reset first, borders and shading zero);
// stores in *endOut the position of the closing ")" or of the text's end;
// returns the number style (255 when none).
int ParseStyle(SSContext* ctx, const char* text, const char** endOut, int spare, SSAttrDesc* desc);
// Decodes an old point-size code P1-P8; 1 when found.
int GetPointSize(SSContext* ctx, const char* text, int* sizeOut);
void ssFixFattrs();

}  // namespace gridwork
