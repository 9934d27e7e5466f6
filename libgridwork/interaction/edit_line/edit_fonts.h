// The fonts and metrics of a window's two editors: the check at start-up,
// setting both records up and a record's drawing state.
#pragma once

namespace gridwork {

struct SSContext;
struct SSEditLineRec;

// The edit-line font size: preference 5374, 14 when empty.
int EditFontSize();
// 1 when the three edit-line fonts load; else shows "Unable to load font.
// Aborting..." with the family (and " bold") and answers 0, so that the
// start fails.
int SSCheckFonts(SSContext* ctx);
// Sets both records of the current window up (fonts, metrics, margins,
// limits).
void InitEditLine(SSContext* ctx);
// The record's text colour and the state of its drawing context.
void InitEditLineTextAttr(SSContext* ctx, SSEditLineRec* r, void* font);
// The edit line's line height from its fonts: the largest of the edit
// font's, the address font's and the symbol font's heights.
int EditLineHeightFromFonts(const SSEditLineRec* r);

}  // namespace gridwork
