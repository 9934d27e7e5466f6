// Copy, paste and clear of the selection.
#pragma once

namespace gridwork {

struct SSContext;

// Clears the selected cells: kind 999 removes them with their formats, 997
// blanks them keeping the formats.
void ClearOrDelete(SSContext* ctx, int kind);
// Notes the first selected range as the copy (cut 0) or cut (1) source.
void CopyMarked(SSContext* ctx, int cut);
// Pastes the copy source at the selection.
void PasteAtMark(SSContext* ctx, int mode, int transpose);

}  // namespace gridwork
