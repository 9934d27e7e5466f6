// A window's selection, its marks (SSMarks): the current list of SSRange in
// a growable array of the window record, in insertion order (index 0 is the
// first mark, which single-range commands take as the selection), and a
// saved copy or none. Every operation works on the current window.
//
// Mark kinds, from the range alone: start column -1 whole rows (3), start
// row -1 whole columns (2), else a block (1); the whole sheet {-1, 32766,
// -1, 701} counts as whole rows. Kind arguments of the queries: 0 every
// mark by position, 1 every mark, 2 whole columns, 3 whole rows, 4
// (counting and text) whole rows and columns.
//
// Additions offer the selection to the host as the primary selection with
// the formats of kSelectionFormats; removals never do. The window's
// highlight-repaint flag (SSWinFlag::kMarksRedisplay) is set by the changes
// the display must show; the keyboard extend mode goes off with most
// operations (see each).
//
// Text outputs: the buffer holds room + 1 bytes and always ends in a NUL.
#pragma once

#include <cstdint>

#include "state/cell.h"

namespace gridwork {

struct SSContext;

// The typed data offered with the selection, ended by 0.
extern const int32_t kSelectionFormats[6];

// Adds the range unless an equal mark exists or, for a single cell, a mark
// of the same start sheet holds it; registers the primary selection.
void PutMark(SSContext* ctx, const SSRange* range);
// PutMark's rule for each of n ranges, one registration; nothing for n <= 0.
void PutArrMark(SSContext* ctx, int n, const SSRange* ranges);
// Removes the first mark equal to the range, if any.
void KillMark(SSContext* ctx, const SSRange* range);
// KillMark of mark n when n is below the count; otherwise nothing.
void KillNthMark(SSContext* ctx, int n);
// Clears the selection: the current list becomes the saved one.
void MarksKill(SSContext* ctx);
// The saved marks become a copy of the current ones.
void NoteMarks(SSContext* ctx);
// The current marks become a copy of the saved ones, when there are any.
void RestMarks(SSContext* ctx);
// 0 and the mark in out when found, else 1 (also for kinds above 3).
int GetMark(SSContext* ctx, int kind, int n, SSRange* out);
// Position of the n-th mark of the kind, -1 when none; kind 0: the count.
int NthMark(SSContext* ctx, int kind, int n);
// Number of marks of the kind.
int InfoMarks(SSContext* ctx, int kind);
// Kind 1, 2 or 3 of the mark at the position.
int MarkType(SSContext* ctx, int position);
// Whether the mark at the position counts for the kind argument.
bool MarkIsOfKind(SSContext* ctx, int position, int kind);
// 3 whole rows, 2 whole columns (also rows 0-32766), 3 (columns 0-701),
// 5 one cell (sheets not compared), else 1.
int TypeRange(SSContext* ctx, const SSRange* range);
int IsMarked(SSContext* ctx, const SSRange* range);
// 1 when some mark holds the range (RngInRng).
int IsSelected(SSContext* ctx, const SSRange* range);
// 1-based position of the first mark holding the cell, 0 when none.
int CoordInMark(SSContext* ctx, const SSCoord* cell);
int GridCursorWithinMark(SSContext* ctx);
// 1 and the first whole-column (kind 2) or whole-row (kind 3) mark that holds
// the column or row index and spans the current cell's sheet; else 0.
int GetBlockEnclosingDescr(SSContext* ctx, int kind, int index, SSRange* out);

// The used area of one sheet, or (-1) of every sheet, as mark 0; message
// 20622 when there is nothing.
void MarkAll(SSContext* ctx, int sheet);
// The rows and columns of the view's manual page breaks; 27715 when none.
void MarkPageBrk(SSContext* ctx);
// The cells that carry a protection setting, as rectangles.
void MarkProtected(SSContext* ctx);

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

// Offers the selection (0 primary, 1 clipboard) with kSelectionFormats.
void ssRegisterSelection(SSContext* ctx, int which);
// Offers a selected object of the type through the clipboard.
void ssRegisterGraphicObj(SSContext* ctx, int which, int type);
// *held 0: takes a copy of the selection into *held and clears it. Else the
// array *held becomes the current marks (the window owns it from then on).
void ssCopyAndKillMarks(SSContext* ctx, int32_t* held);

}  // namespace gridwork
