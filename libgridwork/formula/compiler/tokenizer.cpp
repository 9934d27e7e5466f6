// The tokenizer's rules, tried in order at the current position: comment,
// parentheses, operators, the end, blanks, string literals, "&", the
// argument separator, operator words, numbers, then names, functions and
// references. Every token takes the next ordinal; its first character's
// offset goes into the position table.
#include "formula/compiler/tokenizer.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

#include "formula/compiler/function_table.h"
#include "formula/compiler/ref_parse.h"
#include "formula/compiler/vocabulary.h"
#include "formula/eval/fp_recovery.h"
#include "model/shared_strings.h"
#include "model/sheet_locale.h"
#include "model/ss_context.h"

namespace gridwork {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Takes length characters as one token. The sets argument says whether the formula may not end
// here: operators and separators pass true, parentheses false, and GetToken checks the flag at the
// end of the text.
SSToken* Simple(SSCompileState* cs, SSTokenType type, int length, bool sets) {
  SSToken* t = NewTok(cs, type, cs->pos);
  cs->pos += length;
  cs->operatorLast = sets ? 1 : 0;
  return t;
}

// The string is shared before the token is made, so a failure throws at the offset without leaving
// a token behind. The token holds the string's id, not its characters.
SSToken* StringTok(SSCompileState* cs, SSTokenType type, int32_t at, const std::string& text) {
  uint32_t sid = mkshared(cs->ctx, text.c_str());
  if (sid == 0) cs->Fail(cmsg::kTooManyTokens, at);
  strcopy(cs->ctx, sid);
  auto* t = reinterpret_cast<SSStringTok*>(NewTok(cs, type, at));
  t->stringId = static_cast<int32_t>(sid);
  return &t->head;
}

// The next quote closes the literal, as there is no escape: "a""b" gives two literals side by
// side, and "" gives an empty one. The length limit does not count the quotes, and both errors
// point at the opening quote.
SSToken* StringLiteral(SSCompileState* cs) {
  const int32_t quote = cs->pos;
  const char* start = cs->text + quote + 1;
  const char* close = std::strchr(start, '"');
  if (!close) cs->Fail(cmsg::kOpenString, quote);
  if (close - start > kMaxLiteral) cs->Fail(cmsg::kTooManyTokens, quote);
  SSToken* t = StringTok(cs, SSTokenType::kStringLiteral, quote, std::string(start, close));
  cs->pos = static_cast<int32_t>(close - cs->text) + 1;
  cs->operatorLast = 0;
  return t;
}

char DecimalChar(SSContext* ctx) {
  return ctx->locale && ctx->locale->decimalChar ? ctx->locale->decimalChar : '.';
}

// The comment character may follow a number as it may follow a reference:
// where it is not ";" (a locale whose separator is ";") the printer writes
// it straight after the number, and that text must compile again.
bool EndsNumber(SSCompileState* cs, char c) {
  // NUL needs its own test because char_inlist never finds it.
  return c == '\0' || c == CommentChar(cs->ctx) || char_inlist(cs->ctx, PrsDelim, c);
}

}  // namespace

char ArgSeparator(SSContext* ctx) { return ctx->argSeparator ? ctx->argSeparator : ','; }
char CommentChar(SSContext* ctx) { return ctx->commentChar ? ctx->commentChar : ';'; }

// strchr would match the list's own terminator for a NUL, hence the separate test.
int char_inlist(SSContext*, const char* list, char c) {
  return c != '\0' && list && std::strchr(list, c) != nullptr ? 1 : 0;
}

int xchar_inlist(SSContext* ctx, const char* list, char c) {
  return c == '\0' || char_inlist(ctx, list, c) ? 1 : 0;
}

// This is a prefix test: what follows the word in the text does not matter. A null or empty word
// matches nothing, as otherwise a missing vocabulary word would match everywhere. A text shorter
// than the word stops at its NUL, which differs from the word's character.
int PstrcmpNC(const char* text, const char* word) {
  if (!word || !*word) return 1;
  for (; *word; ++text, ++word) {
    if (std::toupper(static_cast<unsigned char>(*text)) !=
        std::toupper(static_cast<unsigned char>(*word)))
      return 1;
  }
  return 0;
}

// The negated comparison also refuses a NaN, which a plain test for greater or equal would let
// through.
void TstNumTooBig(SSCompileState* cs, double value, int32_t position) {
  if (!(value < 1.000000001e306)) cs->Fail(cmsg::kNumberTooBig, position);
}

// Reads digits with at most one decimal character, then either ends the number there or goes on to
// an exponent. Once a digit or decimal character has been seen, the result is a token or an error,
// never null, so "12AB" is refused and not tried as a name. A sign is not part of the number; it
// is a token of its own.
SSToken* PrsForNum(SSCompileState* cs) {
  cs->operatorLast = 0;
  SSContext* ctx = cs->ctx;
  const char dec = DecimalChar(ctx);
  char* text = cs->text;
  const int32_t start = cs->pos;
  int32_t at = start;
  if (!IsDigit(text[at]) && text[at] != dec) return nullptr;
  bool seenDecimal = false, leading = true;
  int32_t zeros = 0;
  while (IsDigit(text[at]) || text[at] == dec) {
    if (text[at] == dec) {
      // The error points at the second decimal character, offset 3 in "1.2.3".
      if (seenDecimal) cs->Fail(cmsg::kSecondDecimal, at);
      seenDecimal = true;
      text[at] = '.';
    }
    // Only zeros before the first other character count. The decimal character ends the run, so
    // "0.05" has one leading zero and "007" has two.
    if (leading && text[at] == '0') {
      ++zeros;
    } else {
      leading = false;
    }
    ++at;
  }
  const std::string number(text + start, text + at);
  if (EndsNumber(cs, text[at])) {
    const double value = std::atof(number.c_str());
    ssFpCheck();
    TstNumTooBig(cs, value, at);
    // A value between 0 and 1 keeps one leading zero in its precision, and a text starting with
    // the decimal character gets one added below. So "0.05" and ".05" both come to 4, while "007"
    // comes to 3 - 2 = 1. For "0" the sum is 0 and is raised to 1.
    if (value > 0.0 && value < 1.0 && zeros > 0) --zeros;
    int32_t precision = (text[start] == '.' ? 1 : 0) + (at - start) - zeros;
    if (precision < 1) precision = 1;
    if (precision > INT16_MAX) precision = INT16_MAX;
    SSNumberTok tok{};
    SSToken* t = NewTok(cs, SSTokenType::kNumber, start);
    // The head filled in by NewTok is copied first, since storing the whole local token would
    // otherwise overwrite it with zeros.
    tok.head = *t;
    tok.precision = static_cast<int16_t>(precision);
    tok.value = value;
    TokStore(t, tok);
    cs->pos = at;
    return t;
  }
  // The first two characters of ScienceChar are the exponent letters; the signs are fixed in the
  // code.
  if (ScienceChar && (text[at] == ScienceChar[0] || text[at] == ScienceChar[1])) {
    ++at;
    if (text[at] == '-' || text[at] == '+') ++at;
    while (IsDigit(text[at])) ++at;
    if (!EndsNumber(cs, text[at])) cs->Fail(cmsg::kBadNumber, at);
    // The parser reads the locale's own decimal character.
    std::string written(text + start, text + at);
    for (char& c : written) {
      if (c == '.') c = dec;
    }
    // The style is read again after a failed parse: if it is still 4 the exponent itself was
    // refused, otherwise the number was malformed.
    int16_t style = 4, decimals = 0;
    double value = 0.0;
    if (!SSParseNum(ctx, 4, written.c_str(), &style, &decimals, &value)) {
      cs->Fail(style == 4 ? cmsg::kExponentRefused : cmsg::kBadNumber, at);
    }
    ssFpCheck();
    TstNumTooBig(cs, value, at);
    SSNumberTok tok{};
    SSToken* t = NewTok(cs, SSTokenType::kNumber, start);
    tok.head = *t;
    // A negative precision marks a number written with an exponent: two decimals are stored as -2,
    // none as -15. The plain form above stores 1 or more, so the sign tells the two apart.
    tok.precision = static_cast<int16_t>(decimals > 0 ? -decimals : -15);
    tok.value = value;
    TokStore(t, tok);
    cs->pos = at;
    return t;
  }
  cs->Fail(cmsg::kBadNumber, at);
}

SSToken* GetToken(SSCompileState* cs) {
  SSContext* ctx = cs->ctx;
  const char* p = cs->text + cs->pos;
  const char c = *p;
  // The comment takes the rest of the text, so the next call finds the end. It leaves operatorLast
  // alone: "1+;note" still fails as ending after an operator.
  if (c != '\0' && c == CommentChar(ctx)) {
    SSToken* t = StringTok(cs, SSTokenType::kComment, cs->pos, std::string(p + 1));
    cs->pos = cs->length;
    return t;
  }
  switch (c) {
    case '(':
      return Simple(cs, SSTokenType::kOpen, 1, false);
    case ')':
      return Simple(cs, SSTokenType::kClose, 1, false);
    case '*':
      return Simple(cs, SSTokenType::kTimes, 1, true);
    case '+':
      return Simple(cs, SSTokenType::kPlus, 1, true);
    case '-':
      return Simple(cs, SSTokenType::kMinus, 1, true);
    case '/':
      return Simple(cs, SSTokenType::kDivide, 1, true);
    case '=':
      return Simple(cs, SSTokenType::kEqual, 1, true);
    case '>':
      // The longer operator is tried first, or ">=" would be cut into ">" and "=".
      if (p[1] == '=') return Simple(cs, SSTokenType::kGreaterEqual, 2, true);
      return Simple(cs, SSTokenType::kGreater, 1, true);
    case '<':
      if (p[1] == '=') return Simple(cs, SSTokenType::kLessEqual, 2, true);
      if (p[1] == '>') return Simple(cs, SSTokenType::kNotEqual, 2, true);
      return Simple(cs, SSTokenType::kLess, 1, true);
    case '\0':
      if (cs->operatorLast) cs->Fail(cmsg::kEndsAfterOperator, cs->pos);
      return nullptr;
    case ' ': {
      // A blank does not go through Simple, because that would clear or set operatorLast. After
      // "1+ " the flag is still on and the end is refused.
      SSToken* t = NewTok(cs, SSTokenType::kBlank, cs->pos);
      ++cs->pos;
      return t;
    }
    case '"':
      return StringLiteral(cs);
    case '&':
      return Simple(cs, SSTokenType::kConcat, 1, true);
    default:
      break;
  }
  // Tested after the switch, so a character with a case of its own above is never taken as the
  // separator. A text ending in a separator is refused like one ending in an operator.
  if (c == ArgSeparator(ctx)) return Simple(cs, SSTokenType::kSeparator, 1, true);
  for (SSTokenType type :
       {SSTokenType::kAnd, SSTokenType::kOr, SSTokenType::kNot, SSTokenType::kXor}) {
    const char* word = ZtkStrings[static_cast<int>(type)];
    if (PstrcmpNC(p, word) == 0) {
      return Simple(cs, type, static_cast<int>(std::strlen(word)), true);
    }
  }
  const char* power = ZtkStrings[static_cast<int>(SSTokenType::kPower)];
  if (power && *power && c == power[0]) {
    return Simple(cs, SSTokenType::kPower, static_cast<int>(std::strlen(power)), true);
  }
  // Null here means that the text starts with neither a digit nor the decimal character, so a name
  // or reference is what remains.
  if (SSToken* t = PrsForNum(cs)) return t;
  cs->operatorLast = 0;
  return PrsNameOrRef(cs);
}

// Tokens are appended as they are found, so when an error is thrown the ones before it are already
// in the main list.
void GetToks(SSCompileState* cs) {
  while (SSToken* t = GetToken(cs)) cs->main.push_back(t);
}

}  // namespace gridwork
