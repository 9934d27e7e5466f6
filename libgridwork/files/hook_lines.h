// The document's hooks and file comments as the native file keeps them:
// "*HOOK" lines and "**" lines, read by the line reader before any other
// dispatch. The lists are the document globals' (task-owned texts).
#pragma once

#include <string_view>

namespace gridwork {

struct SSContext;
struct SSTextPairList;

// Adds the hook of a "*HOOK name macro" line: 1, or 0 when the line lacks
// the hook name or the macro (either longer than 1,025 characters is cut).
int SSAddHookLine(SSContext* ctx, SSTextPairList* hooks, std::string_view line);
// Appends copies of both texts; the new count.
int SSAddHook(SSContext* ctx, SSTextPairList* hooks, const char* hook, const char* macro);
// Adds the entry of a "** \"key\" text" line; a line whose key has no
// closing quote is dropped.
void SSAddCommentLine(SSContext* ctx, SSTextPairList* comments, std::string_view line);
// Appends copies of key and text; the new count.
int ssDoAddCommentLine(SSContext* ctx, SSTextPairList* comments, const char* key, const char* text);

}  // namespace gridwork
