// Text comparison of the host: the collation Istrcmp, byte equality streq,
// the case pair Atolower and Astrncmp beside the runtime's Atoupper, and the
// blank trimming trim. Istrcmp compares in three passes over Latin-1
// texts: base letters (accents and case removed; blanks, then punctuation,
// then digits, then letters), then accents, then case when asked.
#include <cstring>

#include "host/texts.h"
#include "runtime/string_compare.h"

namespace host::texts {
namespace {

struct Collation {
  unsigned char base;    // the letter without accent, lower case; other bytes as they are
  unsigned char accent;  // 0 none, else the accent's rank
  unsigned char upper;   // 1 for an upper-case letter
};

// Latin-1 letters 0xC0..0xFF: base letter and accent rank (0 for a byte
// that is not a letter, which then sorts by its own value).
constexpr char kBase[64 + 1] =
    "aaaaaaaceeeeiiiidnooooo\0ouuuuyts"
    "aaaaaaaceeeeiiiidnooooo\0ouuuuyty";
constexpr unsigned char kAccent[64] = {
    1, 2, 3, 4, 5, 6, 7, 1, 1, 2, 3, 5, 1, 2, 3, 5, 1, 4, 1, 2, 3, 4, 5, 0, 8, 1, 2, 3, 5, 2, 1, 9,
    1, 2, 3, 4, 5, 6, 7, 1, 1, 2, 3, 5, 1, 2, 3, 5, 1, 4, 1, 2, 3, 4, 5, 0, 8, 1, 2, 3, 5, 2, 1, 5};

// Primary weights: blank, other punctuation, digits, letters.
unsigned PrimaryWeight(unsigned char base) {
  if (base == ' ' || base == '\t') return 0x000 + base;
  if (base >= '0' && base <= '9') return 0x200 + base;
  if (base >= 'a' && base <= 'z') return 0x300 + base;
  return 0x100 + base;
}

Collation Collate(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return {static_cast<unsigned char>(c + 32), 0, 1};
  if (c >= 'a' && c <= 'z') return {c, 0, 0};
  if (c >= 0xC0 && kBase[c - 0xC0] != 0) {
    // 0xDE thorn and 0xDF sharp s have no upper-case twin in the lower row.
    const bool upper = c < 0xE0 && c != 0xDF;
    return {static_cast<unsigned char>(kBase[c - 0xC0]), kAccent[c - 0xC0],
            static_cast<unsigned char>(upper ? 1 : 0)};
  }
  return {c, 0, 0};
}

}  // namespace
}  // namespace host::texts

extern "C" {

HOST_API int32_t WqLanguage = 1;

HOST_API int Istrcmp(const char* a, const char* b, int32_t language, int caseSensitive) {
  using host::texts::Collate;
  using host::texts::PrimaryWeight;
  const auto* x = reinterpret_cast<const unsigned char*>(a ? a : "");
  const auto* y = reinterpret_cast<const unsigned char*>(b ? b : "");
  int accent = 0, letterCase = 0;
  size_t i = 0;
  for (;; ++i) {
    if (x[i] == 0 || y[i] == 0) {
      if (x[i] != y[i]) return x[i] == 0 ? -1 : 1;
      break;
    }
    const auto cx = Collate(x[i]), cy = Collate(y[i]);
    const unsigned wx = PrimaryWeight(cx.base), wy = PrimaryWeight(cy.base);
    if (wx != wy) return wx < wy ? -1 : 1;
    if (!accent && cx.accent != cy.accent) accent = cx.accent < cy.accent ? -1 : 1;
    if (!letterCase && cx.upper != cy.upper) letterCase = cx.upper < cy.upper ? -1 : 1;
  }
  if (accent) return accent;
  if (caseSensitive && letterCase) return letterCase;
  return 0;
}

HOST_API int streq(const char* a, const char* b) {
  if (!a || !b) return a == b;
  return std::strcmp(a, b) == 0;
}

HOST_API int Atolower(int code) {
  const bool upper =
      (code >= 'A' && code <= 'Z') || (code >= 192 && code <= 214) || (code >= 216 && code <= 222);
  return upper ? code + 32 : code;
}

HOST_API int Astrncmp(const char* a, const char* b, int n) {
  if (!a) a = "";
  if (!b) b = "";
  for (int i = 0; i < n; ++i) {
    const int x = static_cast<unsigned char>(a[i]);
    const int y = static_cast<unsigned char>(b[i]);
    const int d = Atoupper(x) - Atoupper(y);
    if (d != 0) return d;
    if (x == 0) return 0;
  }
  return 0;
}

HOST_API char* trim(char* text, int mode) {
  if (!text) return text;
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  size_t n = std::strlen(text);
  if (mode != 0) {
    while (n > 0 && blank(text[n - 1])) --n;
    text[n] = 0;
  }
  if (mode != 1) {
    size_t start = 0;
    while (start < n && blank(text[start])) ++start;
    if (start > 0) std::memmove(text, text + start, n - start + 1);
  }
  return text;
}

}  // extern "C"
