// The selection of the current window as display text for the dialogs and
// the express line. Mark kinds as in model/selection_marks.h. Text outputs:
// the buffer holds room + 1 bytes and always ends in a NUL.
#pragma once

namespace gridwork {

struct SSContext;

// Kind 4: TellDescriptors, else DspRstMarked from mark 0.
int TellMarked(SSContext* ctx, int kind, char* text, int room);
// The marks of the kind from the first-th on, comma-separated; for kinds 0
// and 1 the current cell first when no mark holds it. Bell 27671 and an
// empty text when it does not fit. Returns the text's length.
int DspRstMarked(SSContext* ctx, int kind, int first, char* text, int room);
// The text of one mark; for kind 1 without it the current cell's. 1 when
// written, 0 when nothing was (the text left empty).
int DspOneMark(SSContext* ctx, int kind, int n, char* text, int room);
// The whole-row marks, a comma, the whole-column marks.
int TellDescriptors(SSContext* ctx, char* text, int room);

}  // namespace gridwork
