// TX strings: the 0-terminated 16-bit character strings of model text. Characters compare
// unsigned; 8-bit text widens byte for byte (0 to 255) and narrows to the low byte.
#pragma once

#include "graphics/thing.h"

namespace slideconv {

// Widens n bytes and terminates; answers n.
int gStrToTXStr(const char* s, TXStr* dst, int n);
// Keeps the low byte of n characters and terminates; answers n.
int gTxStrToStr(const TXStr* s, char* dst, int n);
// Widens a 0-terminated 8-bit text and terminates; answers dst.
TXStr* tx_ch(TXStr* dst, const char* s);
int tx_strlen(const TXStr* s);
int tx_strcmp(const TXStr* a, const TXStr* b);
int tx_strncmp(const TXStr* a, const TXStr* b, int n);
int tx_strneq(const void* ignored, const TXStr* a, const TXStr* b, int n);
TXStr* tx_strcpy(TXStr* dst, const TXStr* src);
TXStr* tx_strcat(TXStr* dst, const TXStr* src);
TXStr* tx_strncpy(TXStr* dst, const TXStr* src, int n);
TXStr* tx_strncat(TXStr* dst, const TXStr* src, int n);
// Copies with every newline turned into a blank.
TXStr* tx_strcpy_no_newlines(TXStr* dst, const TXStr* src);

}  // namespace slideconv
