// Owned texts of the model. See model_alloc.h.
#include "graphics/model_alloc.h"

namespace slideconv::model {

char* copyText(GEstate* ge, const char* s) {
  if (!s) return nullptr;
  const std::size_t n = std::strlen(s) + 1;
  char* p = static_cast<char*>(gloc(ge, n));
  if (p) std::memcpy(p, s, n);
  return p;
}

std::int32_t txLength(const TXStr* s) {
  std::int32_t n = 0;
  if (s)
    while (s[n]) ++n;
  return n;
}

}  // namespace slideconv::model
