// The document's names in the context's text buffers (full path, display
// name, document name, window title): task blocks of at least 64 bytes,
// grown to whatever a name needs.
#pragma once

namespace gridwork {

struct SSContext;

// Copies the text (null: empty) into the buffer, growing it as needed.
// False when the memory could not be had; the buffer then keeps its text.
bool ssSetDocText(SSContext* ctx, int which, const char* text);
// The buffer's text, "" when the buffer is missing.
const char* ssDocText(const SSContext* ctx, int which);
// The document name is the path without its folder.
bool ssSetDocNameFromPath(SSContext* ctx, const char* path);

}  // namespace gridwork
