// Multibyte and wide strings, single-byte build: a wide string is the same
// 0-terminated byte string as a multibyte one, conversions are copies and
// character counts are byte counts. The multibyte-language helpers answer that
// there is nothing to do. Two helpers do real work: Unicode punctuation to ASCII
// look-alikes, and UTF-8 to 16-bit big-endian codes.
//
// The "OneStr"/"_one" functions share one process-wide scratch buffer (first
// 1000 bytes, grows, never shrinks); a result there is valid until the next call
// of any of them. They return null only when the buffer cannot grow.
#pragma once

#include "runtime/api.h"

extern "C" {

// Copies; return the length of the copy.
RT_API int MbToWStr(const char* source, char* dest);
RT_API int WToMbStr(const char* source, char* dest);
// Copies at most n bytes (zero-filling) and terminates dest at index n; returns n.
RT_API int MbnToWStr(const char* source, char* dest, int n);
// Copies at most n bytes and terminates dest at index n; returns the result's length.
RT_API int WnToMbStr(const char* source, char* dest, int n);
RT_API char* MbToWOneStr(const char* source);
RT_API char* WToMbOneStr(const char* source);
RT_API char* WnToMbOneStr(const char* source, int n);
RT_API char* wide_to_external_ascii_one(const char* source);
RT_API int external_ascii_to_wide_str(const char* source, char* dest);
RT_API int wide_to_external_ascii(const char* source, char* dest);
// The scratch buffer, grown to at least `size` bytes.
RT_API char* nolib_get_static_buffer(int size);

RT_API int MbCharLen(const char* text);
RT_API char* MbCharPos(const char* text, int n);
RT_API int WMbstrcmp(const char* a, const char* b);
RT_API int WMbstrncmp(const char* a, const char* b, int n);
// Append the converted source (at most n bytes) to dest; a null source changes nothing.
RT_API char* WMbstrcat(char* dest, const char* source);
RT_API char* WMbstrncat(char* dest, const char* source, int n);
RT_API char* MbWstrcat(char* dest, const char* source);
RT_API char* MbWstrncat(char* dest, const char* source, int n);
// First occurrence of the character in the string, or null (also for a null string).
RT_API char* MbWstrchr(const char* text, int ch);

// Multibyte-language helpers: nothing to do in this build.
RT_API int Wnum_wide_chars(const char* text);
RT_API int MBnum_wide_chars_n(const char* text, int n);
RT_API int HasWideChars_n(const char* text, int n);
RT_API int is_external_ascii_multi_byte(void);
RT_API int MBeuc2sjis_str(const char* source, char* dest);
RT_API int MBsjis2euc_str(const char* source, char* dest);
RT_API int MBstrWchr(const char* text, int ch);

// ASCII look-alike of a Unicode punctuation code in a new 4-byte block (the caller frees it
// with free()); kind 1 mapped, 2 bullet, 0 unmapped ("?"); length in characters. Returns 0.
RT_API int MBunicode2wq(int code, char** text, int* kind, int* length);
// Modified UTF-8 to 16-bit big-endian codes: skips the first byte of source, then copies
// bytes below 0x80, drops bytes 0x80..0xDF and writes each three-byte sequence as two
// bytes, high first, up to the pair 0xC0 0x80 or a 0 byte; terminates with one 0 byte.
// dest needs as many bytes as source. Returns 0 (also when either pointer is null).
RT_API int MButf2sjis(const char* source, char* dest);

}  // extern "C"
