// The text functions that read texts without rewriting them: EXACT, FIND,
// SEARCH, LENGTH, CODE, CHAR and the cuts LEFT, MID and RIGHT. Positions
// count from 0; counts and positions are truncated toward zero where they
// are used. Lengths and positions go through the multibyte text services
// where the functions count characters, in bytes elsewhere (in this
// single-byte build the two agree).
#include <cmath>
#include <cstring>
#include <string_view>

#include "formula/eval/arg_fetch.h"
#include "formula/eval/call_frame.h"
#include "functions/text_args.h"
#include "functions/text_results.h"
#include "host/texts.h"
#include "model/shared_strings.h"
#include "runtime/mb_strings.h"

namespace gridwork {
namespace {

const char* ArgText(SSContext* ctx, double value) { return SharedText(ctx, ssArgStringId(value)); }

// The arguments of FIND and SEARCH: the two texts and the start position
// (0 when missing) within the characters of within. False with the status
// the call ends with; a start that is no number ends FIND with 10 and
// SEARCH with its own kind (an error passes on, a text leaves 14).
struct FindArgs {
  const char* find;
  const char* within;
  int wlen;  // characters of within
  int from;  // the start, truncated
};

bool FetchFindArgs(SSContext* ctx, int16_t* status, bool search, FindArgs* out) {
  double f = 0.0, w = 0.0, start = 0.0;
  if (!getStrArg(ctx, status, &f) || !getStrArg(ctx, status, &w)) return false;
  const int16_t type = getArg(ctx, &start);
  if (type == kArgNone) {
    start = 0.0;
  } else if (type != kArgNumber) {
    *status = search ? type : kBltWrongType;
    return false;
  }
  out->find = ArgText(ctx, f);
  out->within = ArgText(ctx, w);
  out->wlen = MbCharLen(out->within);
  const double s = std::trunc(start);
  if (s < 0 || s >= out->wlen) {
    *status = kBltRef;
    return false;
  }
  out->from = static_cast<int>(s);
  return true;
}

}  // namespace

GW_BUILTIN_HANDLER(bltExact) {
  double a = 0.0, b = 0.0;
  if (!getStrArg(ctx, status, &a) || !getStrArg(ctx, status, &b)) return 0.0;
  if (!textargs::NoMore(ctx, status)) return 0.0;
  *status = kBltOk;
  return std::strcmp(ArgText(ctx, a), ArgText(ctx, b)) == 0 ? 1.0 : 0.0;
}

GW_BUILTIN_HANDLER(bltFind) {
  FindArgs a{};
  if (!FetchFindArgs(ctx, status, false, &a)) return 0.0;
  if (MbCharLen(a.find) > MbCharLen(a.within + a.from)) return ssBltFail(status, kBltFail);
  if (!textargs::NoMore(ctx, status)) return 0.0;
  *status = kBltOk;
  const size_t flen = std::strlen(a.find);
  for (int i = a.from; i < a.wlen; ++i)
    if (std::strncmp(a.within + i, a.find, flen) == 0) return i;
  return ssBltFail(status, kBltFail);
}

// Without regard to case and without wildcards.
GW_BUILTIN_HANDLER(bltSearch) {
  FindArgs a{};
  if (!FetchFindArgs(ctx, status, true, &a)) return 0.0;
  const int flen = MbCharLen(a.find);
  if (flen > MbCharLen(MbCharPos(a.within, a.from))) return ssBltFail(status, kBltRef);
  if (!textargs::NoMore(ctx, status)) return 0.0;
  *status = kBltOk;
  const int bytes = static_cast<int>(std::strlen(a.within));
  for (int i = a.from; i < bytes; ++i)
    if (Astrncmp(a.within + i, a.find, flen) == 0) return i;
  return ssBltFail(status, kBltFail);
}

GW_BUILTIN_HANDLER(bltLength) {
  SSArgDesc& d = ssArgDesc(ctx);
  d.fetchMode = kFetchEmptyAsType7;  // an empty argument is a length of 0
  double v = 0.0;
  const int16_t type = getArg(ctx, &v);
  if (type != kArgText && type != kArgEmpty)
    return ssBltFail(status, IsSplError(ctx, type) || type == kArgNone ? type : kBltWrongType);
  *status = kBltOk;
  return type == kArgEmpty ? 0.0 : MbCharLen(ArgText(ctx, v));
}

GW_BUILTIN_HANDLER(bltCode) {
  double t = 0.0;
  if (!getStrArg(ctx, status, &t) || !textargs::NoMore(ctx, status)) return 0.0;
  *status = kBltOk;
  return static_cast<signed char>(ArgText(ctx, t)[0]);
}

GW_BUILTIN_HANDLER(bltChar) {
  double n = 0.0;
  if (!textargs::Number(ctx, status, &n) || !textargs::NoMore(ctx, status)) return 0.0;
  *status = kBltOk;
  // The low 8 bits of the whole number; 0 (any multiple of 256) is the empty text.
  double low = std::fmod(std::trunc(n), 256.0);
  if (low < 0) low += 256.0;
  const char byte[2] = {static_cast<char>(static_cast<int>(low)), '\0'};
  return ssTextResult(ctx, textFlag, byte);
}

GW_BUILTIN_HANDLER(bltLeft) {
  double t = 0.0, n = 0.0;
  if (!getStrArg(ctx, status, &t) || !textargs::Number(ctx, status, &n)) return 0.0;
  if (!textargs::NoMore(ctx, status)) return 0.0;
  *status = kBltOk;
  if (n < 0) return ssBltFail(status, kBltRef);
  const char* text = ArgText(ctx, t);
  const int len = MbCharLen(text);
  if (n > len) n = len;
  return ssTextResult(ctx, textFlag, std::string_view(text, static_cast<size_t>(std::trunc(n))));
}

GW_BUILTIN_HANDLER(bltMid) {
  double t = 0.0, start = 0.0, n = 0.0;
  if (!getStrArg(ctx, status, &t) || !textargs::Number(ctx, status, &start) ||
      !textargs::Number(ctx, status, &n))
    return 0.0;
  if (n < 0 || start < 0) return ssBltFail(status, kBltNum);
  if (!textargs::NoMore(ctx, status)) return 0.0;
  *status = kBltOk;
  const char* text = ArgText(ctx, t);
  const int len = MbCharLen(text);
  if (static_cast<size_t>(len) > kFuncTextLimit) return ssBltFail(status, kBltNum);
  if (start >= len) return ssTextResult(ctx, textFlag, "");
  if (start + n > len) n = len - start;
  const auto from = static_cast<size_t>(std::trunc(start));
  return ssTextResult(ctx, textFlag,
                      std::string_view(text + from, static_cast<size_t>(std::trunc(n))));
}

GW_BUILTIN_HANDLER(bltRight) {
  double t = 0.0, n = 0.0;
  if (!getStrArg(ctx, status, &t) || !textargs::Number(ctx, status, &n)) return 0.0;
  if (!textargs::NoMore(ctx, status)) return 0.0;
  *status = kBltOk;
  const char* text = ArgText(ctx, t);
  const int len = MbCharLen(text);
  if (static_cast<size_t>(len) > kFuncTextLimit) return ssBltFail(status, kBltNum);
  double count = std::trunc(n);
  if (count > len)
    count = len;
  else if (count < 0)
    count = 0;
  return ssTextResult(ctx, textFlag, MbCharPos(text, len - static_cast<int>(count)));
}

}  // namespace gridwork
