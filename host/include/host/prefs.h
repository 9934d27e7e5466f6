// Preferences of the host: texts addressed by numeric code, change notices
// for the tasks that asked for them, and stored window geometry.
//
// A change of a preference sends every task that registered interest in its
// code one WQ_MSG_PREFS_CHANGED message whose 128-byte body is a
// WqPrefsNotice. Interest belongs to the task and ends with it.
#pragma once

#include <stdint.h>

#include "host/api.h"

// Message type of a preference-change notice.
#define WQ_MSG_PREFS_CHANGED 125

// Body of a preference-change notice (128 bytes).
typedef struct WqPrefsNotice {
  int32_t code;           // 0: the preference code that changed
  int32_t reserved[4];    // 4..19: zero
  int32_t editLinesOnly;  // 20: non-zero when only the edit lines need refreshing
  char name[104];         // 24: the preference's host string (WqGetStr(code)), NUL-terminated
} WqPrefsNotice;

extern "C" {

// The preference's text; an empty text when it is not set. Valid for the process.
HOST_API const char* GetProfileByCode(int32_t code);

// The text of a preference named by a key (a user-profile key such as
// "ssNoNegativeParens"); an empty text when it is not set. Valid for the
// process. Named preferences send no change notices.
HOST_API const char* GetProfileByStr(const char* key);

// Registers the calling task for change notices of the codes (a list ended
// by 0); registering a code twice is the same as once. Returns 0, or -1
// outside a task.
HOST_API int WqProfileInterest(const int16_t* codes);

// The window position and size stored in a preference, in mils: its text
// holds up to four integers "x y width height" (blanks or commas between).
// Missing or unreadable values give 0. Returns 0 when all four were read,
// 1 otherwise. Any output may be null.
HOST_API int getProfileSizePos(int32_t code, int32_t* x, int32_t* y, int32_t* width,
                               int32_t* height);

}  // extern "C"

static_assert(sizeof(WqPrefsNotice) == 128, "the notice body is 128 bytes");
