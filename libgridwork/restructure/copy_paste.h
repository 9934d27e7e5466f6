// Copy, paste and clear of the selection. A copy or cut remembers the first
// selected range as the document's copy source (copy mode 1 or 2); a paste
// puts the source onto each selected range, tiled as often as it fits, in one
// of four modes (0 everything, 1 contents, 2 formats, 3 values) and
// optionally transposed (1 rows and columns, 2 rows and sheets, 3 columns and
// sheets). A cut is pasted as a move; it stays pending until a move is done.
#pragma once

#include <cstdint>

#include "restructure/range_clear.h"
#include "state/cell.h"

namespace gridwork {

struct SSContext;

// What a paste puts (the mode of a paste).
namespace pastemode {
inline constexpr int kAll = 0;
inline constexpr int kContents = 1;
inline constexpr int kFormats = 2;
inline constexpr int kValues = 3;
}  // namespace pastemode

// The dimensions a paste exchanges (its transpose).
namespace transposition {
inline constexpr int kNone = 0;
inline constexpr int kRowsColumns = 1;
inline constexpr int kRowsSheets = 2;
inline constexpr int kColumnsSheets = 3;
}  // namespace transposition

void CopyMarked(SSContext* ctx, int cut);
int PasteAtMark(SSContext* ctx, int mode, int transpose);
int MultiPaste(SSContext* ctx, const SSRange* target, int mode, int transpose);
// One copy of source with its top-left corner at corner; 1, or 0 refused.
int PasteCopy(SSContext* ctx, const SSRange* source, const SSCoord* corner, int mode,
              int transpose);
// Mirrors range across source's top-left corner in the exchanged dimensions.
void transposeRng(SSContext* ctx, SSRange* range, const SSRange* source, int transpose);
// The formula with its relative row and column offsets exchanged (shared).
uint32_t transposeRefs(SSContext* ctx, uint32_t formulaId);
// The output range of the array formula the cell anchors; 1 when it does.
int getThisArrayRange(SSContext* ctx, uint32_t cellId, SSRange* range);
// Pastes the host's primary selection at the current cell; 1 on success.
int SSPasteSelection(SSContext* ctx, int textOnly);
// The window's selection as one range; 0 when it has more than one.
int ssGetSelectionFromWinDex(SSContext* ctx, int window, SSRange* range);
// Splices the sheet file at path in at the range's start (a transposes, b
// pastes values only); the range then covers what was placed. The caller
// opens the journal. x1, x2 and x3 are not used; 0.
int LoadFromClipBoard(SSContext* ctx, const char* path, SSRange* range, int x1, int x2,
                      int useCopiedAttributes, int x3, int a, int b);

}  // namespace gridwork
