// Texts that a document keeps in its task's memory (names, paths, titles):
// a copy made with the context's owner task, freed by TaskFree with it.
#pragma once

#include <cstring>

#include "host/memory.h"
#include "model/ss_context.h"

namespace gridwork {

// A copy of the text in the context's task memory (a null text is copied
// as empty); null when the memory runs out.
inline char* TaskText(SSContext* ctx, const char* text) {
  if (text == nullptr) text = "";
  const size_t n = std::strlen(text) + 1;
  auto* copy = static_cast<char*>(TaskAlloc(OwnerTask(ctx), n));
  if (copy != nullptr) std::memcpy(copy, text, n);
  return copy;
}

}  // namespace gridwork
