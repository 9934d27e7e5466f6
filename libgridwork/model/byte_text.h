// Byte and text functions of the sheet module: copies and comparisons of
// byte runs, case-insensitive comparison and search, and a bounded copy.
#pragma once

#include <cstdint>

namespace gridwork {

struct SSContext;

void anycpy(void* destination, const void* source, int32_t n);
int anycmp(const void* a, const void* b, int16_t n);
int strcmpNC(const char* a, const char* b);
int NCanycmp(const char* a, const char* b, int32_t n);
int strdexNC(const char* text, const char* pattern);
// REQUIRES: destination holds n + 1 bytes.
int SSstrncpy(SSContext* ctx, char* destination, const char* source, int32_t n);

}  // namespace gridwork
