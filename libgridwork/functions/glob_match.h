// The glob matcher shared by the database criteria, the lookup functions and
// find and replace: "*" any run of characters, "?" one character, "[...]" a
// set or range of characters (negated by a leading "^" or "!"), a backslash
// taking the next pattern character literally.
//
// Matching is linear in the subject for each star of the pattern (a failed
// try goes back to the last star only), so no pattern can make it run long.
#pragma once

#include <cstdint>

namespace gridwork {

struct SSContext;

struct SSGlobRecord {
  const char* subject;
  const char* pattern;
  int32_t ignoreCase;   // literal characters compare after toupper
  int32_t prefix;       // the pattern need only match a prefix of the subject
  int32_t matchLength;  // out: subject characters matched
};

// 1 when the subject matches the pattern, else 0. With prefix 0 the whole
// subject must match and matchLength is its length; with prefix set the
// subject may go on after the matched part, whose length is reported (a
// pattern ending in "*" takes the whole subject). Classes always compare
// case-sensitively, as signed bytes; a class without its "]" fails.
int SSGlobStrCmp(SSContext* ctx, SSGlobRecord* record);

// 1 when the text holds a glob character: "*" or "?", a backslash followed
// by a character, or a "]" after a "[".
int hasGlobChars(SSContext* ctx, const char* text);

}  // namespace gridwork
