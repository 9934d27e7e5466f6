// The label measure that the host asks for through the export table and that
// a button's title is measured with (objects/label_metrics.cpp).
#pragma once

extern "C" {
// Measures a label without character attributes of its own (for the host's
// button sizing): for point sizes 6, 8, 10, 12, 14, 18 and 32 only the X
// font (the edit line's symbol font, or the document's first typeface at
// that size); for others no font, bold 1, italic 0, the face name, the
// ruling of the default font's underline, and width, height and descent in
// pixels.
__attribute__((visibility("default"))) void ssGetNonFontAttrValues(
    void* ctx, const char* text, void** font, char* faceName, int* bold, int* italic, int* ruling,
    int* descent, int pointSize, int* width, int* height, int symbol);
}
