// Editing inside an editor record: the events of an editor window and the
// typed text of the work window, and the marked span of the text.
#pragma once

#include <cstdint>

namespace gridwork {

struct SSContext;
struct SSLineEditor;

// An X event of the editor's window, or a key press of the work window with
// the host's translation into typed text (hasText non-zero). Result 0.
int HandleEditLineEvent(SSContext* ctx, SSLineEditor* editor, const void* xEvent, int hasText,
                        const char* text);
// Drops the marked span of the current window's edit line and in-cell
// editor and erases its highlight.
void ClearEditLineMarks(SSContext* ctx);
// Marks the span start..end of the editor's text.
void SelectEditLineText(SSContext* ctx, SSLineEditor* editor, int32_t start, int32_t end);

}  // namespace gridwork
