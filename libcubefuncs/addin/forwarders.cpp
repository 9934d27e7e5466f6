// The 23 worksheet functions: one body, instantiated per function of the
// list with its macro function's name. The error texts are copied with a
// bound into buffers of their own, so a text of any length is cut, never
// overrun.
#include <cstring>

#include "addin/kd5_addin.h"
#include "host/interpreter.h"

namespace {

// A copy of the text cut to KD5_ERROR_TEXT_MAX characters.
struct CutText {
  explicit CutText(const char* text) {
    const size_t length = text ? strnlen(text, KD5_ERROR_TEXT_MAX) : 0;
    if (length) std::memcpy(chars, text, length);
    chars[length] = '\0';
  }
  char chars[KD5_ERROR_TEXT_MAX + 1];
};

MoxData Forward(const char* macro, MoxData args) {
  MoxData result = 0;
  const int32_t status = MoxCallByName(macro, &result, 1, args);
  if (status != 0) {
    const CutText text(WqStrFromArray(result, 0));
    const CutText argument(WqStrFromArray(result, 1));
    WqError(status, text.chars, argument.chars);
  }
  return result;
}

}  // namespace

extern "C" {

#define KD5_FUNCTION(function, macro, prototype) \
  MoxData function(MoxData args) { return Forward(macro, args); }
#include "addin/kd5_functions.def"
#undef KD5_FUNCTION

}  // extern "C"
