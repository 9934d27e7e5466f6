// Fuzz target over the glob matcher. The input is a pattern, a NUL and a
// subject (each at most 24 bytes, so the reference stays quick); the first
// byte's low bits pick the case and prefix modes. The matcher must agree
// with the recursive reading of the pattern (a star tries the rest at every
// position, the first success wins), in the result and in the matched
// length, and never report a length beyond the subject.
#include "functions/glob_match.h"

#include "../tests/support/glob_reference.h"

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
  const size_t cut = rest.find('\0');
  std::string pattern = rest.substr(0, cut);
  std::string subject = cut == std::string::npos ? "" : rest.substr(cut + 1);
  subject = subject.substr(0, std::min<size_t>(std::strlen(subject.c_str()), 24));
  pattern = pattern.substr(0, 24);
  const bool ignoreCase = data[0] & 1;
  const bool prefix = data[0] & 2;
  gridwork::SSGlobRecord g{subject.c_str(), pattern.c_str(), ignoreCase, prefix, -1};
  const int got = gridwork::SSGlobStrCmp(nullptr, &g);
  gwtest::GlobReference ref{subject.c_str(), ignoreCase, prefix};
  const bool want = ref.Match(pattern.c_str(), subject.c_str());
  Check(got == (want ? 1 : 0));
  if (got) Check(g.matchLength == ref.length && g.matchLength <= static_cast<int>(subject.size()));
  gridwork::hasGlobChars(nullptr, pattern.c_str());
  return 0;
}
