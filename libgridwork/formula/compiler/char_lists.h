// Membership of a character in one of the formula language's character lists.
#pragma once

namespace gridwork {

struct SSContext;

// 1 when the character occurs in the list (a NUL character is never found);
// a null list holds nothing.
int char_inlist(SSContext* ctx, const char* list, int c);

}  // namespace gridwork
