// errno to the suite's message numbers. The suite numbered its messages after
// the SVR4 errno values; errno_names.def pairs each of those numbers with its
// name, and the name gives this platform's value, so the mapping goes by name.
// An errno without a message of its own gives 10333.
#include "runtime/error_codes.h"

#include <cerrno>

#include "runtime/testing/runtime_testing.h"

namespace wqrt {
namespace {

constexpr int kUnknown = 10333;

struct ErrnoEntry {
  int svr4;
  int value;  // this platform's
  const char* name;
};

constexpr ErrnoEntry kErrnoNames[] = {
#define ERRNO_NAME(svr4, name) {svr4, name, #name},
#include "errno_names.def"
#undef ERRNO_NAME
};

// The message number of an SVR4 errno number.
constexpr int Svr4Code(int n) {
  if (n >= 0 && n <= 34) return 10252 + n;
  if (n >= 95 && n <= 99) return 10290 + (n - 95);
  if (n >= 120 && n <= 134) return 10295 + (n - 120);
  if (n >= 143 && n <= 146) return 10310 + (n - 143);
  switch (n) {
    case 35:
      return 10327;
    case 36:
      return 10329;
    case 45:
      return 10330;
    case 46:
      return 10331;
    case 60:
      return 10324;
    case 62:
      return 10325;
    case 63:
      return 10326;
    case 66:
      return 10323;
    case 71:
      return 10334;
    case 77:
      return 10328;
    case 78:
      return 10315;
    case 90:
      return 10314;
    case 93:
      return 10318;
    case 94:
      return 10320;
    case 147:
      return 10316;
    case 148:
      return 10317;
    case 149:
      return 10289;
    case 150:
      return 10288;
    case 151:
      return 10322;
    default:
      return kUnknown;
  }
}

const ErrnoEntry* Find(int err) {
  for (const auto& e : kErrnoNames)
    if (e.value == err) return &e;
  return nullptr;
}

}  // namespace

int ErrnoCode(int err) {
  if (err == 0) return Svr4Code(0);
  const ErrnoEntry* e = Find(err);
  return e != nullptr ? Svr4Code(e->svr4) : kUnknown;
}

const char* ErrnoName(int err) {
  const ErrnoEntry* e = Find(err);
  return e != nullptr ? e->name : nullptr;
}

}  // namespace wqrt

extern "C" RT_API int ErrnoErr(void) { return wqrt::ErrnoCode(errno); }
extern "C" RT_API int ErrnoErrOf(int err) { return wqrt::ErrnoCode(err); }
