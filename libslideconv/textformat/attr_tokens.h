// Reading the values of attribute keywords: the next token taken as a number, a boolean or a
// value word, with the reader's rule for a wrong token (reported; a keyword, segment name or the
// document's end is left for the enclosing reader).
#pragma once

#include <cstdint>

#include "textformat/lexer.h"

namespace slideconv::grtext {

// Reports a wrong value token and leaves a structural one to be read again.
inline void badValue(GEstate* ge, CvtFileRec* rec, int error) {
  if (error) mlInError(ge, rec, error);
  const TokClass c = tokClass(rec);
  if (c == TokClass::KEYWORD || c == TokClass::OBJECT || c == TokClass::END) cvtPushBack(rec);
}

// The next token's value when it is a number (and, as the flags say, a boolean or a value word).
inline bool readValue(GEstate* ge, CvtFileRec* rec, bool booleans, bool words, std::int32_t* out) {
  const TokClass c = mlInTok(ge, rec, 0);
  if (c == TokClass::NUMBER) return *out = tokInt(rec, 0), true;
  if ((booleans && c == TokClass::BOOLEAN) || (words && c == TokClass::WORD))
    return *out = tokValue(rec), true;
  return false;
}

// A number, or `fallback` (the token left as badValue leaves it).
inline std::int32_t readNumberOr(GEstate* ge, CvtFileRec* rec, std::int32_t fallback) {
  std::int32_t v;
  if (readValue(ge, rec, false, false, &v)) return v;
  badValue(ge, rec, 0);
  return fallback;
}

// A group into `out` (at most n values); answers the group's value count, 0 for no group.
inline int readGroupValues(GEstate* ge, CvtFileRec* rec, std::int32_t* out, int n) {
  if (mlInTok(ge, rec, 0) != TokClass::GROUP) {
    badValue(ge, rec, 0);
    return 0;
  }
  const int have = tokValueCount(rec);
  for (int i = 0; i < n && i < have; ++i) out[i] = tokInt(rec, i);
  return have;
}

// n values: a group from header version 320 on, separate numbers before it.
inline void readValuesByVersion(GEstate* ge, CvtFileRec* rec, std::int32_t* out, int n) {
  if (headerVersion(rec) >= 320) {
    readGroupValues(ge, rec, out, n);
    return;
  }
  for (int i = 0; i < n; ++i) out[i] = readNumberOr(ge, rec, out[i]);
}

}  // namespace slideconv::grtext
