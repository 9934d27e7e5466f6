// Seven-bit escaping of document text: bytes that are not printable 7-bit
// characters become "^" and two letters 'a'..'p' (high and low nibble), a caret
// is doubled; readers also accept the older "^" + three characters form. Plus
// the backslash quoting of strings for quoted values.
//
// Whether text is escaped comes from an AFileInfo's 7-bit flag. Every `count` is
// the size of the output buffer including its terminator; outputs are cut at a
// whole escape and always terminated (when count >= 1).
#pragma once

#include <cstdint>

#include "runtime/api.h"
#include "runtime/file_header.h"

extern "C" {

// Escapes an 8-bit string (null `info`: escaped); newlines stay. Returns the bytes written.
RT_API int NormalizeOut(const char* text, char* out, int count, const AFileInfo* info);
// Escapes one line for a document file: a final newline is set aside, the rest escaped
// (embedded newlines too when `escapeNewlines`), and the newline put back. `out` must hold
// count + 1 bytes. Returns the length written including that newline.
RT_API int FileNormalizeOut(const char* line, char* out, int count, const AFileInfo* info,
                            int escapeNewlines);
// The common 8-bit escaper behind both.
RT_API int WqNormalizeOut(const char* text, char* out, int count, const AFileInfo* info,
                          int escapeNewlines);
// Escapes a 0-terminated 16-bit string into 8-bit text (null `info`: escaped).
// Characters 128..255 use the two-letter escape; characters above 255 the older
// three-character form, which keeps all 16 bits (see text_escape_out.cpp).
RT_API int NormalizeOut16(const uint16_t* chars, char* out, int count, const AFileInfo* info);
// Undoes 8-bit escaping (null `info`: escaped). Returns the bytes produced.
RT_API int NormalizeIn(const char* text, char* out, int count, const AFileInfo* info);
// Undoes escaping into 16-bit characters. `info` null: not escaped; the pointer value 1:
// escaped; otherwise its 7-bit flag. Returns the characters produced.
RT_API int NormalizeIn16(const char* text, uint16_t* out, int count, const AFileInfo* info);

// Backslash quoting: '\' and '"' get a backslash, a newline becomes "\n". The output needs
// room for twice the text plus the terminator. Decoding works in place. Each returns 0.
RT_API int encodeMBText(char* out, const char* text);
RT_API int decodeMBText(char* text);
RT_API int encodeWText(uint16_t* out, const uint16_t* chars);
RT_API int decodeWText(uint16_t* chars);

}  // extern "C"
