// Token start, words, numbers, quoted strings and value groups. See lexer.h.
#include "textformat/lexer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "graphics/codecs/char_output.h"
#include "graphics/cvt_file_rec.h"
#include "graphics/cvt_read_abort.h"
#include "graphics/format_words.h"
#include "textformat/string_decode.h"

namespace slideconv {

namespace grtext {

int nextChar(GEstate* ge, CvtFileRec* rec) {
  if (!rec->get_char) throw CvtReadAbort(kCvtReadEnd);
  return rec->get_char(ge, rec) & 0xFF;
}

void putBack(GEstate* ge, CvtFileRec* rec, int c) {
  if (rec->unget_char) rec->unget_char(ge, rec, c);
}

void syncText(GEstate* ge, CvtFileRec* rec) {
  const std::string& w = rdState(rec).word;
  const std::size_t need = w.size() + 1;
  const std::size_t have = rec->text_buf ? std::size_t(rec->text_blocks) * kCvtTextBlock : 0;
  if (need > have) {
    // Growing by at least the present size keeps long words linear.
    const int blocks = int((need - have + kCvtTextBlock - 1) / kCvtTextBlock);
    CvtBiggerBuffer(ge, rec, std::max(blocks, rec->text_buf ? rec->text_blocks : 1));
  }
  if (!rec->text_buf) return;
  const std::size_t cap = std::size_t(rec->text_blocks) * kCvtTextBlock;
  const std::size_t n = std::min(w.size(), cap - 1);
  std::memcpy(rec->text_buf, w.data(), n);
  rec->text_buf[n] = '\0';
}

std::int32_t headerVersion(const CvtFileRec* rec) { return rec->header_info.version; }

std::int32_t clampSum(std::int64_t a, std::int64_t b, std::int64_t c) {
  const std::int64_t s = a + b + c;
  if (s > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (s < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(s);
}

}  // namespace grtext

using namespace grtext;

namespace {

bool isLetter(int c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool isDigit(int c) { return c >= '0' && c <= '9'; }
bool isWordChar(int c) {
  return isLetter(c) || isDigit(c) || c == '*' || c == '-' || c == '.' || c == '_';
}

void setToken(CvtFileRec* rec, TokClass c, std::int32_t value) {
  rec->token_class = static_cast<std::int32_t>(c);
  rec->token_id = value;
}

void addValue(CvtFileRec* rec, const CvtTokVal& v) {
  GrReadState& st = rdState(rec);
  st.values.push_back(v);
  rec->value_count = static_cast<std::int32_t>(st.values.size());
}

std::int32_t parseInt(const std::string& digits) {
  std::int64_t v = 0;
  std::size_t i = 0;
  const bool negative = !digits.empty() && digits[0] == '-';
  if (negative) ++i;
  for (; i < digits.size(); ++i) {
    v = v * 10 + (digits[i] - '0');
    if (v > std::int64_t{1} << 32) break;  // saturated below
  }
  return clampSum(negative ? -v : v);
}

int tableIndex(const char* const* table, const std::string& w) {
  for (int i = 0; table[i]; ++i)
    if (w == table[i]) return i;
  return -1;
}

int objectKind(const std::string& w) {
  const char* const* names = !w.empty() && w[0] == '.' ? pnm2 : pnm;
  for (int i = 0; i < kSegmentNames; ++i)
    if (w == names[i]) return i;
  return -1;
}

int valueWord(const std::string& w) {
  for (const char* const* table : {lst, aro, art, lth, fnt1, fnt2, siz}) {
    const int i = tableIndex(table, w);
    if (i >= 0) return i;
  }
  if (const int i = tableIndex(siz1, w); i >= 0) return siz1val[i];
  for (const char* const* table : {jst, vjst, und, cmp, enc}) {
    const int i = tableIndex(table, w);
    if (i >= 0) return i;
  }
  return -1;
}

}  // namespace

void cvtTokToBuf(GEstate* ge, CvtFileRec* rec, int offset) {
  std::string& w = rdState(rec).word;
  w.resize(std::min(w.size(), std::size_t(std::max(offset, 0))));
  for (;;) {
    const int c = nextChar(ge, rec);
    if (!isWordChar(c)) {
      putBack(ge, rec, c);
      break;
    }
    w.push_back(c == '-' ? '_' : (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : char(c));
  }
  syncText(ge, rec);
}

int cvtObjTokSearch(const char* word) { return objectKind(word ? word : ""); }

int cvtAuxTokSearch(const char* word) { return valueWord(word ? word : ""); }

void cvtReadTok(GEstate* ge, CvtFileRec* rec) {
  cvtTokToBuf(ge, rec, 0);
  const std::string& w = rdState(rec).word;
  if (w == "OFF" || w == "FALSE") return setToken(rec, TokClass::BOOLEAN, 0);
  if (w == "ON" || w == "TRUE") return setToken(rec, TokClass::BOOLEAN, 1);
  if (!w.empty() && w[0] == '.') return setToken(rec, TokClass::OBJECT, objectKind(w));
  if (const int kind = objectKind(w); kind >= 0) return setToken(rec, TokClass::OBJECT, kind);
  if (const int id = cvtTokTokSearch(w.c_str()); id >= 0)
    return setToken(rec, TokClass::KEYWORD, id);
  if (const int index = valueWord(w); index >= 0) return setToken(rec, TokClass::WORD, index);
  setToken(rec, TokClass::NONE, 0);
}

void cvtReadObj(GEstate* ge, CvtFileRec* rec) {
  cvtTokToBuf(ge, rec, 0);
  setToken(rec, TokClass::OBJECT, objectKind(rdState(rec).word));
}

void cvtReadNum(GEstate* ge, CvtFileRec* rec) {
  std::string& text = rdState(rec).word;
  text.clear();
  std::string whole;
  int c = nextChar(ge, rec);
  if (c == '+' || c == '-') {
    text.push_back(char(c));
    if (c == '-') whole.push_back('-');
    c = nextChar(ge, rec);
  }
  for (; isDigit(c); c = nextChar(ge, rec)) {
    whole.push_back(char(c));
    text.push_back(char(c));
  }
  CvtTokVal v{};
  if (c != '.') {
    putBack(ge, rec, c);
    v.type = kValInt;
    v.ival = parseInt(whole);
  } else {
    text.push_back('.');
    std::string fraction;
    for (c = nextChar(ge, rec); isDigit(c); c = nextChar(ge, rec)) fraction.push_back(char(c));
    text += fraction;
    int exponent = 0;
    if (c == 'e') {
      // The character after e always stands in the sign's place.
      const int sign = nextChar(ge, rec);
      int digits = 0;
      for (c = nextChar(ge, rec); isDigit(c) && digits < 3; c = nextChar(ge, rec), ++digits)
        exponent = exponent * 10 + (c - '0');
      if (sign == '-') exponent = -exponent;
      text += 'e';
      text += std::to_string(exponent);
    }
    putBack(ge, rec, c);
    const std::string scan = whole + "." + (fraction.empty() ? "0" : fraction) + "00000";
    char* end = nullptr;
    double d = std::strtod(scan.c_str(), &end);
    if (end == scan.c_str()) d = 0.0;
    if (exponent) d *= std::pow(10.0, exponent);
    v.type = kValReal;
    v.fval = d;
  }
  addValue(rec, v);
  syncText(ge, rec);
}

void cvtReadNaN(GEstate* ge, CvtFileRec* rec) {
  // NaN stands for 0; any other word beginning with N is dropped.
  nextChar(ge, rec);
  std::string rest;
  int d = nextChar(ge, rec);
  for (; isLetter(d); d = nextChar(ge, rec)) rest.push_back(char(d));
  putBack(ge, rec, d);
  if (rest == "aN") addValue(rec, CvtTokVal{kValInt, 0, 0.0, 0, nullptr});
}

void cvtReadGrp(GEstate* ge, CvtFileRec* rec) {
  nextChar(ge, rec);
  for (;;) {
    const int c = nextChar(ge, rec);
    if (c == '>') break;
    if (isDigit(c) || c == '+' || c == '-') {
      putBack(ge, rec, c);
      cvtReadNum(ge, rec);
    } else if (c == '"') {
      putBack(ge, rec, c);
      cvtReadStr(ge, rec);
    } else if (c == 'N') {
      putBack(ge, rec, c);
      cvtReadNaN(ge, rec);
    } else if (c == '\n') {
      ++rec->line_counter;
    }
  }
}

void cvtPushBack(CvtFileRec* rec) { rec->pushed_back = 1; }

void cvtClearTokVals(GEstate*, CvtFileRec* rec) {
  rdState(rec).clearValues();
  rec->value_count = 0;
}

void cvtReadToken(GEstate* ge, CvtFileRec* rec, TokClass cls) {
  cvtClearTokVals(ge, rec);
  switch (cls) {
    case TokClass::OBJECT:
      cvtReadObj(ge, rec);
      break;
    case TokClass::KEYWORD:
      cvtReadTok(ge, rec);
      break;
    case TokClass::NUMBER:
      cvtReadNum(ge, rec);
      setToken(rec, TokClass::NUMBER, 0);
      break;
    case TokClass::STRING:
      cvtReadStr(ge, rec);
      setToken(rec, TokClass::STRING, 0);
      break;
    default:
      rdState(rec).word = "<";
      syncText(ge, rec);
      cvtReadGrp(ge, rec);
      setToken(rec, TokClass::GROUP, 0);
      break;
  }
}

TokClass cvtParseTok(GEstate* ge, CvtFileRec* rec) {
  cvtClearTokVals(ge, rec);
  setToken(rec, TokClass::NONE, 0);
  int c;
  TokClass cls = TokClass::NONE;
  for (;;) {
    c = nextChar(ge, rec);
    if (c == '\n') {
      ++rec->line_counter;
    } else if (c == '#') {
      cvtReadComment(ge, rec);
    } else if (c == '*') {
      putBack(ge, rec, c);
      cvtReadStandard(ge, rec);
      if (rec->flags & kCvtEndOfInput) {
        setToken(rec, TokClass::END, 0);
        return TokClass::END;
      }
    } else if (c == '.') {
      cls = TokClass::OBJECT;
      break;
    } else if (c == '<') {
      cls = TokClass::GROUP;
      break;
    } else if (isLetter(c)) {
      cls = TokClass::KEYWORD;
      break;
    } else if (c == '+' || c == '-' || isDigit(c)) {
      cls = TokClass::NUMBER;
      break;
    } else if (c == '"') {
      cls = TokClass::STRING;
      break;
    }
  }
  putBack(ge, rec, c);
  cvtReadToken(ge, rec, cls);
  return tokClass(rec);
}

TokClass mlInTok(GEstate* ge, CvtFileRec* rec, int objectContext) {
  if (rec->pushed_back) {
    rec->pushed_back = 0;
    return tokClass(rec);
  }
  TokClass c = cvtParseTok(ge, rec);
  while (objectContext && c == TokClass::NONE) {
    // An unknown word takes the next token as its value.
    if (cvtParseTok(ge, rec) == TokClass::END) return TokClass::END;
    c = cvtParseTok(ge, rec);
  }
  return c;
}

}  // namespace slideconv
