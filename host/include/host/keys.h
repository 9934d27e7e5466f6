// The host's key translation: what a key press in a window means, from the
// key table of the window's menu bar. A key is typed text, a logical key
// code of the sheet, or the name of a macro to start; or it means nothing,
// and may ask for the bell.
//
// The stand-in has one key table for every window (kKeyTable in
// host/src/x11/key_translation.cpp, listed in the README). A logical key may
// mean another code while a cell is open (Delete removes the selected cells,
// but deletes the character at the text cursor in an open cell): the sheet
// takes `editCode` then. Other keys with a printable character (without
// Control or Alt) are typed text; modifier keys alone mean nothing; anything
// else rings the bell.
#pragma once

#include <X11/Xlib.h>
#include <stdint.h>

#include "host/api.h"

#define WQ_KEY_MACRO_MAX 64
#define WQ_KEY_TEXT_MAX 16

typedef struct WqKeyTranslation {
  int32_t translated;  // non-zero when the key means something
  int32_t logical;     // non-zero: the logical key `code`
  int32_t code;
  int32_t bell;                  // the key means nothing and wants the bell
  char macro[WQ_KEY_MACRO_MAX];  // non-empty: the macro to start
  char text[WQ_KEY_TEXT_MAX];    // the typed text (neither logical nor macro)
  int32_t editCode;              // the logical code while a cell is open
} WqKeyTranslation;

extern "C" {

// The menu bar of the host window, whose key table translates its keys;
// null for an unknown window.
HOST_API void* MoxFindMenuBar(int16_t window);
// Translates the key press; the result is `translated`. A null menu bar
// translates nothing.
HOST_API int ProcessKeyEvent(void* menuBar, const XKeyEvent* event, WqKeyTranslation* out);

}  // extern "C"
