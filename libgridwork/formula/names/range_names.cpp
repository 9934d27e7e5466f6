// The rules and hash of range names (range_names.h).
#include "formula/names/range_names.h"

#include <cctype>
#include <cstring>

#include "formula/compiler/char_lists.h"
#include "formula/compiler/reserved_names.h"
#include "model/byte_text.h"
#include "model/ss_context.h"

namespace gridwork {

// Tests whether a text may name a range, hashes names, and reshapes arbitrary text towards a name.
// AssureValidRangeName decides on a prefix, copies the source and lets ssFixName replace
// characters in place. No state is kept between calls.
int VfyRName(SSContext* ctx, const char* name) {
  const size_t len = std::strlen(name);
  if (len > 30 || std::strchr(name, ' ') != nullptr) return 0;
  for (size_t i = 0; i < len; ++i) {
    if (i < 3 && name[i] >= '0' && name[i] <= '9') return 0;
    if (char_inlist(ctx, ctx->badNameChars, name[i])) return 0;
  }
  if (len < 3) return 0;
  for (const char* reserved : ZrsvdNames) {
    if (reserved != nullptr && strcmpNC(name, reserved) == 0) return 0;
  }
  return 1;
}

uint32_t HashName(SSContext*, const char* name) {
  uint32_t sum = 0;
  for (uint32_t i = 0; name[i] != '\0'; ++i) {
    // Reading bytes as signed gives the same hash whether or not plain char is signed. Weights are
    // squared positions: "AB" gives 1*65 + 4*66 = 329, "BA" gives 326.
    const auto c = static_cast<int32_t>(static_cast<signed char>(name[i]));
    sum += (i + 1) * (i + 1) * static_cast<uint32_t>(c);
  }
  return sum % 99991u;
}

int AssureValidRangeName(SSContext* ctx, const char* source, char* destination, int32_t n) {
  bool prefix = false;
  for (int i = 0; i < 3; ++i) {
    const auto c = static_cast<unsigned char>(source[i]);
    // Stops at the terminator of a short source, so nothing beyond it is read. "A1" becomes
    // "___A1".
    if (!std::isalpha(c) && c != '_') {
      prefix = true;  // a source shorter than three characters counts too
      break;
    }
  }
  destination[0] = '\0';
  if (prefix) std::strcpy(destination, "___");
  const size_t start = std::strlen(destination);
  SSstrncpy(ctx, destination + start, source, n);
  ssFixName(ctx, destination);
  // Without a prefix, the result is non-zero exactly when cutting or replacement changed the text.
  return prefix ? 1 : std::strcmp(destination, source);
}

int ssFixName(SSContext*, char* text) {
  const char* bad = XLT("\"*^+-/,)>#<=(.$~!:;?&");
  size_t len = 0;
  for (; text[len] != '\0'; ++len) {
    // One character replaces one, so the length holds: "Tax-2" becomes "Taxq2".
    if (std::strchr(bad, text[len]) != nullptr) text[len] = 'q';
  }
  return static_cast<int>(len);
}

}  // namespace gridwork
