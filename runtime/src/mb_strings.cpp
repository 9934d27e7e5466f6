// Multibyte and wide strings of the single-byte build: every conversion is a
// copy and every character count a byte count.
//
// The scratch buffer behind the "OneStr"/"_one" functions is process-wide: it
// starts at 1000 bytes, grows to the largest size asked for and never shrinks;
// a result in it lasts until the next call of any of these functions.
#include "runtime/mb_strings.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

namespace wqrt {
namespace {

constexpr size_t kScratchStart = 1000;

std::unique_ptr<char[]> gScratch;
size_t gScratchSize = 0;

char* Scratch(size_t size) {
  if (size > gScratchSize || !gScratch) {
    size_t grown = std::max({size, kScratchStart, gScratchSize});
    char* fresh = new (std::nothrow) char[grown];
    if (fresh == nullptr) return nullptr;
    gScratch.reset(fresh);
    gScratchSize = grown;
  }
  return gScratch.get();
}

size_t Length(const char* text) { return text != nullptr ? std::strlen(text) : 0; }

int Copy(const char* source, char* dest) {
  if (dest == nullptr) return 0;
  size_t n = Length(source);
  if (n > 0) std::memmove(dest, source, n);
  dest[n] = '\0';
  return static_cast<int>(n);
}

// Copies at most n bytes, zero-filling the rest, and terminates at index n.
void CopyN(const char* source, char* dest, int n) {
  if (dest == nullptr) return;
  const size_t limit = n > 0 ? size_t(n) : 0;
  size_t i = 0;
  for (; source != nullptr && i < limit && source[i] != '\0'; ++i) dest[i] = source[i];
  for (; i <= limit; ++i) dest[i] = '\0';
}

// Appends at most `limit` bytes of source (all of it for a negative limit).
char* Append(char* dest, const char* source, int limit) {
  if (dest == nullptr || source == nullptr) return dest;
  if (limit < 0)
    std::strcat(dest, source);
  else
    std::strncat(dest, source, size_t(limit));
  return dest;
}

}  // namespace
}  // namespace wqrt

extern "C" {

RT_API int MbToWStr(const char* source, char* dest) { return wqrt::Copy(source, dest); }
RT_API int WToMbStr(const char* source, char* dest) { return wqrt::Copy(source, dest); }
RT_API int external_ascii_to_wide_str(const char* source, char* dest) {
  return MbToWStr(source, dest);
}
RT_API int wide_to_external_ascii(const char* source, char* dest) { return WToMbStr(source, dest); }

RT_API int MbnToWStr(const char* source, char* dest, int n) {
  wqrt::CopyN(source, dest, n);
  return n > 0 ? n : 0;
}

RT_API int WnToMbStr(const char* source, char* dest, int n) {
  wqrt::CopyN(source, dest, n);
  return dest != nullptr ? static_cast<int>(std::strlen(dest)) : 0;
}

RT_API char* nolib_get_static_buffer(int size) {
  return wqrt::Scratch(size > 0 ? size_t(size) : 0);
}

RT_API char* MbToWOneStr(const char* source) {
  char* buffer = wqrt::Scratch(wqrt::Length(source) + 1);
  if (buffer != nullptr) MbToWStr(source, buffer);
  return buffer;
}

RT_API char* WToMbOneStr(const char* source) {
  char* buffer = wqrt::Scratch(wqrt::Length(source) + 1);
  if (buffer != nullptr) WToMbStr(source, buffer);
  return buffer;
}

RT_API char* wide_to_external_ascii_one(const char* source) { return WToMbOneStr(source); }

RT_API char* WnToMbOneStr(const char* source, int n) {
  char* buffer = wqrt::Scratch((n > 0 ? size_t(n) : 0) + 1);
  if (buffer != nullptr) WnToMbStr(source, buffer, n);
  return buffer;
}

RT_API int MbCharLen(const char* text) { return static_cast<int>(wqrt::Length(text)); }

RT_API char* MbCharPos(const char* text, int n) {
  return text != nullptr ? const_cast<char*>(text) + n : nullptr;
}

RT_API int WMbstrcmp(const char* a, const char* b) { return std::strcmp(a, b); }

RT_API int WMbstrncmp(const char* a, const char* b, int n) {
  return n > 0 ? std::strncmp(a, b, size_t(n)) : 0;
}

RT_API char* WMbstrcat(char* dest, const char* source) { return wqrt::Append(dest, source, -1); }
RT_API char* WMbstrncat(char* dest, const char* source, int n) {
  return wqrt::Append(dest, source, n > 0 ? n : 0);
}
RT_API char* MbWstrcat(char* dest, const char* source) { return wqrt::Append(dest, source, -1); }
RT_API char* MbWstrncat(char* dest, const char* source, int n) {
  return wqrt::Append(dest, source, n > 0 ? n : 0);
}

RT_API char* MbWstrchr(const char* text, int ch) {
  if (text == nullptr) return nullptr;
  for (const char* p = text;; ++p) {
    if (static_cast<unsigned char>(*p) == static_cast<unsigned>(ch)) return const_cast<char*>(p);
    if (*p == '\0') return nullptr;
  }
}

// Nothing is multibyte in this build.
RT_API int Wnum_wide_chars(const char*) { return 0; }
RT_API int MBnum_wide_chars_n(const char*, int) { return 0; }
RT_API int HasWideChars_n(const char*, int) { return 0; }
RT_API int is_external_ascii_multi_byte(void) { return 0; }
RT_API int MBeuc2sjis_str(const char*, char*) { return 0; }
RT_API int MBsjis2euc_str(const char*, char*) { return 0; }
RT_API int MBstrWchr(const char*, int) { return 1; }

}  // extern "C"
