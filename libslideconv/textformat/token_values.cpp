// The current token's values, their conversions and the reader's error report. See lexer.h.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "graphics/cvt_file_rec.h"
#include "graphics/filter_runtime.h"
#include "graphics/text/cvt_text.h"
#include "textformat/lexer.h"

namespace slideconv {

namespace {

// Drops the fraction toward zero and clamps at both ends, so 3e9 gives 2147483647 and -2.7 gives
// -2. The tests must come before the cast, because casting NaN or an out-of-range double to an
// integer is undefined in C++.
std::int32_t truncated(double d) {
  if (std::isnan(d)) return 0;
  if (d >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
  if (d <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(d);
}

}  // namespace

TokClass tokClass(const CvtFileRec* rec) { return static_cast<TokClass>(rec->token_class); }

std::int32_t tokValue(const CvtFileRec* rec) { return rec->token_id; }

bool tokIsKeyword(const CvtFileRec* rec, Kw kw) {
  return tokClass(rec) == TokClass::KEYWORD && rec->token_id == static_cast<std::int32_t>(kw);
}

int tokValueCount(CvtFileRec* rec) { return static_cast<int>(rdState(rec).values.size()); }

// Points into the record's value vector, so the result is good only until that vector changes.
const CvtTokVal* tokVal(CvtFileRec* rec, int index) {
  GrReadState& st = rdState(rec);
  if (index < 0 || index >= static_cast<int>(st.values.size())) return nullptr;
  return &st.values[std::size_t(index)];
}

// The fallback stands in only for an absent value. A value that is there but is neither an integer
// nor a real gives 0.
std::int32_t tokInt(CvtFileRec* rec, int index, std::int32_t fallback) {
  const CvtTokVal* v = tokVal(rec, index);
  if (!v) return fallback;
  if (v->type == kValInt) return v->ival;
  if (v->type == kValReal) return truncated(v->fval);
  return 0;
}

// Hands the string over to the caller: the slot's pointer is cleared, so a second call with the
// same index returns null. The length is zeroed first and so reads 0 on every failure.
TXStr* tokTakeString(CvtFileRec* rec, int index, std::int32_t* length) {
  GrReadState& st = rdState(rec);
  if (length) *length = 0;
  if (index < 0 || index >= static_cast<int>(st.values.size())) return nullptr;
  CvtTokVal& v = st.values[std::size_t(index)];
  if (v.type != kValString || !v.str) return nullptr;
  TXStr* s = v.str;
  v.str = nullptr;
  if (length) *length = v.length;
  return s;
}

const char* tokText(CvtFileRec* rec) { return rdState(rec).word.c_str(); }

std::int32_t cvtTokToInt(GEstate*, CvtFileRec* rec) {
  return tokClass(rec) == TokClass::NUMBER ? tokInt(rec, 0) : 0;
}

double cvtTokToFlt(GEstate*, CvtFileRec* rec) {
  if (tokClass(rec) != TokClass::NUMBER) return 0.0;
  const CvtTokVal* v = tokVal(rec, 0);
  if (!v) return 0.0;
  return v->type == kValReal ? v->fval : v->ival;
}

// Makes a narrow copy in memory from gloc and leaves the wide string in its slot, where
// tokTakeString would remove it.
char* cvtGetStrFromTokVal(GEstate* ge, CvtFileRec* rec, int index) {
  const CvtTokVal* v = tokVal(rec, index);
  if (!v || v->type != kValString || !v->str) return nullptr;
  char* s = static_cast<char*>(gloc(ge, std::size_t(v->length) + 1));
  if (s) WideToMultiStr(ge, v->str, s);
  return s;
}

char* cvtTokToStr(GEstate* ge, CvtFileRec* rec) { return cvtGetStrFromTokVal(ge, rec, 0); }

// Only reports: control returns to the caller, which has to decide whether reading goes on.
void mlInError(GEstate*, CvtFileRec* rec, int error) {
  std::fprintf(stderr, "Err #%d; line %d: `%s'\n", error, rec->line_counter,
               rec->text_buf ? rec->text_buf : "");
  std::fflush(stderr);
}

}  // namespace slideconv
