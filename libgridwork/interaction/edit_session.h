// The cell editing session: opening the current cell, keys of an open edit,
// showing the current cell in the edit line, and loading an editor's text.
// (Accepting and cancelling, AutoClose and EditOff, are declared with the
// commands' neighbouring services until the session lands.)
#pragma once

#include <cstdint>

namespace gridwork {

struct SSContext;
struct SSLineEditor;

// Rewrites the edit line with the current cell's content when the
// edit-line-refresh flag is set or force is 1.
void PostFrd(SSContext* ctx, int force);
// Opens the current cell for editing; 1 opened, 0 refused.
int EditOn(SSContext* ctx, int inCell);
// Routes a logical key of an open edit; 1 handled, 0 not.
int HandleEditKeys(SSContext* ctx, SSLineEditor* editor, int32_t code);
// Puts an 8-bit text into the editor.
void LoadEditLine(SSContext* ctx, SSLineEditor* editor, const char* text);
// Key handler (rows 4, 58, 84): opens the current cell; 0.
int OpClKey(SSContext* ctx, int32_t argument);

}  // namespace gridwork
