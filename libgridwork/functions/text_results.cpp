// Text results (see the header).
#include "functions/text_results.h"

#include <string>

#include "model/shared_strings.h"

namespace gridwork {

// Interns the text through a zero-terminated copy, since a view need not end in a zero byte, and
// returns the id as a double.
double ssTextResult(SSContext* ctx, int* textFlag, std::string_view text) {
  const std::string kept(text);
  return ssStringResult(ctx, textFlag, mkshared(ctx, kept.c_str()));
}

double ssStringResult(SSContext* ctx, int* textFlag, uint32_t stringId) {
  *textFlag = 1;
  return static_cast<double>(strcopy(ctx, stringId));
}

}  // namespace gridwork
