// Allocation and translation shims of the font runtime (see font_alloc.h).
#include "fonts/font_alloc.h"

#include <cstdlib>
#include <cstring>

#include "runtime/testing/runtime_testing.h"

// The translator of the library that links the runtime: the host's, or the filter's.
extern "C" __attribute__((weak)) const char* XLT(const char* text);

namespace wqrt {
namespace {
int failCountdown = 0;

bool Fails() {
  if (failCountdown <= 0) return false;
  return --failCountdown == 0;
}
}  // namespace

void FailFontAllocation(int nth) { failCountdown = nth > 0 ? nth : 0; }

namespace fonts {

void* Alloc(size_t size) { return Fails() ? nullptr : std::malloc(size); }

void* Calloc(size_t count, size_t size) { return Fails() ? nullptr : std::calloc(count, size); }

void* Realloc(void* block, size_t size) { return Fails() ? nullptr : std::realloc(block, size); }

char* DupN(const char* text, size_t length) {
  if (text == nullptr) return nullptr;
  auto* copy = static_cast<char*>(Alloc(length + 1));
  if (copy == nullptr) return nullptr;
  std::memcpy(copy, text, length);
  copy[length] = '\0';
  return copy;
}

char* Dup(const char* text) { return text != nullptr ? DupN(text, std::strlen(text)) : nullptr; }

const char* Translate(const char* text) { return XLT != nullptr ? XLT(text) : text; }

}  // namespace fonts
}  // namespace wqrt
