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
// The special selections and the marks' texts are the interaction's
// (interaction/selection_special.h, interaction/selection_text.h).
#pragma once

#include <cstdint>

#include "state/cell.h"

namespace gridwork {

struct SSContext;
struct SSWindowRec;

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
// Clears the selection: the current list becomes the saved one, and the
// clearing hook runs (the floors above clear what belongs to the selection:
// the edit lines' text marks, the formats gathered over it).
void MarksKill(SSContext* ctx);
// Called by MarksKill with the window whose marks it cleared; installed once
// at load time by the layer that owns the edit lines.
using SSMarksClearedHook = void (*)(SSContext* ctx, SSWindowRec* w);
void SetMarksClearedHook(SSMarksClearedHook hook);
SSMarksClearedHook ssMarksClearedHook();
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

// Offers the selection (0 primary, 1 clipboard) with kSelectionFormats.
void ssRegisterSelection(SSContext* ctx, int which);
// Offers a selected object of the type through the clipboard.
void ssRegisterGraphicObj(SSContext* ctx, int which, int type);
// *held 0: takes a copy of the selection into *held and clears it. Else the
// array *held becomes the current marks (the window owns it from then on).
void ssCopyAndKillMarks(SSContext* ctx, int32_t* held);

}  // namespace gridwork
