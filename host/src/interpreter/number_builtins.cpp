// MIN@ and MAX@: the least and the greatest of their arguments, numbers
// compared by value (an integer stays an integer); a missing or null
// argument is passed over, and no number at all gives null.
#include <cstdint>

#include "../internal/builtin_args.h"
#include "../internal/host_builtins.h"

namespace host::interp {
namespace {

MoxData Pick(int32_t n, const MoxData* a, bool greatest) {
  MoxData best = 0;
  for (int32_t i = 0; i < n; ++i) {
    if (a[i] == 0 || !WqIsNumber(a[i])) continue;
    if (best == 0 || (greatest ? WqFloatFromDataPtr(a[i]) > WqFloatFromDataPtr(best)
                               : WqFloatFromDataPtr(a[i]) < WqFloatFromDataPtr(best)))
      best = a[i];
  }
  return best == 0 ? 0 : WqCopyData(best);
}

MoxData Min(int32_t n, const MoxData* a) { return Pick(n, a, false); }
MoxData Max(int32_t n, const MoxData* a) { return Pick(n, a, true); }

constexpr HostBuiltin kBuiltins[] = {
    {"MIN@", &Min, kOnValues},
    {"MAX@", &Max, kOnValues},
};

}  // namespace

std::span<const HostBuiltin> NumberBuiltins() { return kBuiltins; }

}  // namespace host::interp
