// Text layout inside an editor record: lines break wherever the next
// character would pass the right text limit (no word wrapping), text
// positions map to pixels and back, and the window grows and shrinks by
// whole lines. At most kEditLinesMax lines are kept: a text that needs more
// keeps the rest on the last line.
#pragma once

#include <cstdint>

#include "state/line_editor.h"

namespace gridwork {

struct SSContext;

// How many of the first `length` characters fit in `width` pixels; *cut is
// 0 on an exact fit, 1 when the text ended or a character did not fit.
int NumCharsInWidth(SSContext* ctx, SSEditLineRec* r, const char* text, int length, int width,
                    int* cut);
// Fills the characters per line for n lines; n (limited to the table).
int UpdateLineInfo(SSContext* ctx, SSEditLineRec* r, int n);
// Lines the text needs: alone (whole) or added to the record's text.
int getStrHeightInLines(SSContext* ctx, SSEditLineRec* r, const char* text, int whole);
// Resizes the window from oldCount to newCount lines.
void ExpandShrinkEditLine(SSContext* ctx, SSEditLineRec* r, int oldCount, int newCount,
                          int growing);
// Back to one line.
void ResetEditLineHeight(SSContext* ctx, SSEditLineRec* r);
void XYFromEditPos(SSContext* ctx, SSEditLineRec* r, int position, int* x, int* y);
int EditPosFromXY(SSContext* ctx, SSEditLineRec* r, int x, int y);
int GetLineFromPos(SSContext* ctx, SSEditLineRec* r, int position);
// Width of `count` characters from `position` of the record's text.
int EditTextWidth(SSEditLineRec* r, int position, int count);
// The pixel width available to a full line.
inline int FullLineWidth(const SSEditLineRec* r) { return r->rightLimit - r->leftMargin + 1; }

}  // namespace gridwork
