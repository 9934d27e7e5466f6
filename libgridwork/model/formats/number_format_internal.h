// Pieces of number formatting shared by its two source files and reached by
// the tests: the bounded text the forms are built in, the trailing-zero
// removal, the resolved punctuation and the negative-parentheses setting.
#pragma once

#include <algorithm>
#include <cstring>

#include "model/formats/number_format.h"

namespace gridwork::numfmt {

// A text of at most kNumTextSize - 1 characters; appends past that are
// dropped (the forms never reach it).
struct NumText {
  char s[kNumTextSize];
  int n = 0;
  NumText() { s[0] = '\0'; }
  void put(char c) {
    if (n < kNumTextSize - 1) s[n++] = c;
    s[n] = '\0';
  }
  void put(const char* t, int count) {
    const int room = kNumTextSize - 1 - n;
    const int m = static_cast<int>(strnlen(t, static_cast<size_t>(std::clamp(count, 0, room))));
    std::memcpy(s + n, t, static_cast<size_t>(m));
    n += m;
    s[n] = '\0';
  }
  void put(const char* t) { put(t, static_cast<int>(std::strlen(t))); }
};

// The punctuation of a SSNumFormat, with the fixed marks standing in for
// fields the locale did not fill.
struct Punct {
  char decimal, thousands, fill, open, close;
  const char* currency;
  bool currencyAfter;
};
// The decimal character and the overflow mark alone, for the forms that use
// no other punctuation (the common general, fixed and percent forms).
inline char DecimalOf(const SSNumFormat* nf) {
  return nf != nullptr && nf->decimal != '\0' ? nf->decimal : '.';
}
inline char FillOf(const SSNumFormat* nf) {
  return nf != nullptr && nf->fill != '\0' ? nf->fill : '*';
}
inline Punct Resolve(const SSNumFormat* nf) {
  Punct p{'.', ',', '*', '(', ')', "", false};
  if (nf == nullptr) return p;
  p.decimal = DecimalOf(nf);
  p.thousands = nf->thousands;
  p.fill = FillOf(nf);
  if (nf->negative[0] != '\0') p.open = nf->negative[0];
  if (nf->negative[1] != '\0') p.close = nf->negative[1];
  if (nf->currency != nullptr) p.currency = nf->currency;
  p.currencyAfter = (nf->flags & 1u) != 0;
  return p;
}

// Removes the zeros that end the number before position `end` of the text,
// then a decimal character left bare, keeping what follows `end`. Nothing
// happens when the number has no decimal character.
void StripZeros(NumText& t, char decimal, int end);

// ssFloatFormat, answering the text's length.
int FloatText(char* out, double value, int decimals);

// The comma form into t.
void CommaText(const SSNumFormat* nf, const Punct& p, double value, int precision, NumText& t);

// The profile's "ssNoNegativeParens", read on first use; non-zero shows a
// minus sign in place of the parentheses.
int NoNegativeParens();
// Forgets the setting so that the next use reads the profile again.
void ForgetNegativeParens();

}  // namespace gridwork::numfmt
