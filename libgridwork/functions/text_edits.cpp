// The text functions that build a new text: UPPER, LOWER, PROPER, TRIM,
// REPLACE, REPEAT and SUBSTITUTE. Every result stays within the 1,096-byte
// text limit (status 9 beyond it), and no result text is interned before
// the last check.
#include <cmath>
#include <cstring>
#include <string>

#include "formula/eval/arg_fetch.h"
#include "formula/eval/call_frame.h"
#include "formula/eval/math_helpers.h"
#include "functions/text_args.h"
#include "functions/text_results.h"
#include "host/texts.h"
#include "model/shared_strings.h"
#include "runtime/mb_strings.h"
#include "runtime/string_compare.h"

namespace gridwork {
namespace {

const char* ArgText(SSContext* ctx, double value) { return SharedText(ctx, ssArgStringId(value)); }

// One text argument and nothing after it.
bool OneText(SSContext* ctx, int16_t* status, const char** text) {
  double t = 0.0;
  if (!getStrArg(ctx, status, &t) || !textargs::NoMore(ctx, status)) return false;
  *status = kBltOk;
  *text = ArgText(ctx, t);
  return true;
}

// UPPER and LOWER hand each byte over as a signed value, so bytes above 127
// reach the case routine as negative codes and stay as they are.
double ChangeCase(SSContext* ctx, int16_t* status, int* textFlag, int (*convert)(int)) {
  const char* text = nullptr;
  if (!OneText(ctx, status, &text)) return 0.0;
  std::string out(text);
  if (out.size() > kFuncTextLimit) return ssBltFail(status, kBltNum);
  for (char& c : out) c = static_cast<char>(convert(static_cast<signed char>(c)));
  return ssTextResult(ctx, textFlag, out);
}

}  // namespace

GW_BUILTIN_HANDLER(bltUpper) { return ChangeCase(ctx, status, textFlag, &Atoupper); }

GW_BUILTIN_HANDLER(bltLower) { return ChangeCase(ctx, status, textFlag, &Atolower); }

GW_BUILTIN_HANDLER(bltProper) {
  const char* text = nullptr;
  if (!OneText(ctx, status, &text)) return 0.0;
  if (std::strlen(text) > kFuncTextLimit) return ssBltFail(status, kBltNum);
  std::string out(std::strlen(text), '\0');
  MbToWStr(text, out.data());
  // Words are separated by white space only (space, vertical tab, form
  // feed); the bytes go to the case routines as 0 to 255.
  bool wordStart = true;
  for (char& c : out) {
    const int byte = static_cast<unsigned char>(c);
    if (iswhtspace(ctx, byte)) {
      wordStart = true;
      continue;
    }
    c = static_cast<char>(wordStart ? Atoupper(byte) : Atolower(byte));
    wordStart = false;
  }
  return ssTextResult(ctx, textFlag, out);
}

GW_BUILTIN_HANDLER(bltTrim) {
  const char* text = nullptr;
  if (!OneText(ctx, status, &text)) return 0.0;
  const std::string_view in(text);
  if (in.size() > kFuncTextLimit) return ssBltFail(status, kBltNum);
  const size_t first = in.find_first_not_of(' ');
  if (first == std::string_view::npos) return ssTextResult(ctx, textFlag, "");
  const std::string_view kept = in.substr(first, in.find_last_not_of(' ') - first + 1);
  std::string out;
  for (const char c : kept)
    if (c != ' ' || out.back() != ' ') out += c;  // only spaces count; tabs stay
  return ssTextResult(ctx, textFlag, out);
}

GW_BUILTIN_HANDLER(bltReplace) {
  double o = 0.0, s = 0.0, n = 0.0, r = 0.0;
  if (!getStrArg(ctx, status, &o) || !textargs::Number(ctx, status, &s) ||
      !textargs::Number(ctx, status, &n) || !getStrArg(ctx, status, &r))
    return 0.0;
  const double start = std::trunc(s);
  const double count = std::trunc(n);
  const char* old = ArgText(ctx, o);
  const int len = MbCharLen(old);
  if (start < 0 || start > len) return ssBltFail(status, kBltRef);
  // A negative count would take the rest from before the replaced position.
  if (start != len && (start + count > len || count < 0)) return ssBltFail(status, kBltNum);
  if (!textargs::NoMore(ctx, status)) return 0.0;
  *status = kBltOk;
  const char* with = ArgText(ctx, r);
  std::string out;
  if (start == len) {
    out = std::string(old) + with;  // the count is not looked at
  } else {
    const int at = static_cast<int>(start);
    out.assign(old, static_cast<size_t>(MbCharPos(old, at) - old));
    out += with;
    out += MbCharPos(old, at + static_cast<int>(count));
  }
  if (out.size() > kFuncTextLimit) return ssBltFail(status, kBltNum);
  return ssTextResult(ctx, textFlag, out);
}

GW_BUILTIN_HANDLER(bltRepeat) {
  double t = 0.0, n = 0.0;
  if (!getStrArg(ctx, status, &t) || !textargs::Number(ctx, status, &n)) return 0.0;
  if (!textargs::NoMore(ctx, status)) return 0.0;
  *status = kBltOk;
  if (n < 0) return ssBltFail(status, kBltNum);
  const char* text = ArgText(ctx, t);
  const size_t len = std::strlen(text);
  // The product is taken before the count is truncated.
  if (static_cast<double>(len) * n > static_cast<double>(kFuncTextLimit))
    return ssBltFail(status, kBltNum);
  std::string out;
  for (double i = 0; i < std::trunc(n) && len > 0; ++i) out += text;
  return ssTextResult(ctx, textFlag, out);
}

GW_BUILTIN_HANDLER(bltSubstitute) {
  double t = 0.0, o = 0.0, w = 0.0, n = 0.0;
  if (!getStrArg(ctx, status, &t) || !getStrArg(ctx, status, &o) || !getStrArg(ctx, status, &w))
    return 0.0;
  const int16_t type = getArg(ctx, &n);
  if (type == kArgNone)
    n = -1;  // every occurrence
  else if (type == kArgNumber)
    n = std::trunc(n);
  else
    return ssBltFail(status, kBltWrongType);
  if (!textargs::NoMore(ctx, status)) return 0.0;
  *status = kBltOk;
  const char* text = ArgText(ctx, t);
  const char* old = ArgText(ctx, o);
  const char* with = ArgText(ctx, w);
  const size_t oldLen = std::strlen(old);
  const size_t textLen = std::strlen(text);
  // Every occurrence of the empty text would never move on: nothing changes.
  if (oldLen == 0 && n == -1) return ssTextResult(ctx, textFlag, text);
  std::string out;
  double seen = 0;
  for (size_t at = 0; at < textLen;) {
    if (Astrncmp(text + at, old, static_cast<int>(oldLen)) == 0) {
      if (n == -1 || ++seen == n) {
        out += with;
        at += oldLen;
        if (out.size() > kFuncTextLimit) return ssBltFail(status, kBltNum);
        continue;
      }
    }
    out += text[at++];  // an unreplaced occurrence moves on by one byte only
    if (out.size() > kFuncTextLimit) return ssBltFail(status, kBltNum);
  }
  return ssTextResult(ctx, textFlag, out);
}

}  // namespace gridwork
