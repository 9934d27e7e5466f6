// Document names: one growing task block per text buffer.
#include "model/doc_names.h"

#include <cstring>
#include <string>

#include "host/memory.h"
#include "model/ss_context.h"
#include "runtime/paths.h"

namespace gridwork {

// Keeps each document name in its own slot of ctx->textBufs: ssSetDocText fills a slot, ssDocText
// reads it, and ssSetDocNameFromPath passes on the last part of a path.
bool ssSetDocText(SSContext* ctx, int which, const char* text) {
  if (which < 0 || which >= textbuf::kCount) return false;
  if (!text) text = "";
  const size_t need = std::strlen(text) + 1;
  char*& buffer = ctx->textBufs[which];
  if (!buffer || TaskBlockSize(buffer) < need) {
    const size_t size = need < textbuf::kSize ? textbuf::kSize : need;
    void* grown = TaskRealloc(OwnerTask(ctx), buffer, size);
    if (!grown) return false;
    buffer = static_cast<char*>(grown);
  }
  // The text may be a tail of this same buffer, hence memmove; such a text already fits the block,
  // so no realloc has moved it.
  std::memmove(buffer, text, need);
  return true;
}

const char* ssDocText(const SSContext* ctx, int which) {
  if (which < 0 || which >= textbuf::kCount || !ctx->textBufs[which]) return "";
  return ctx->textBufs[which];
}

bool ssSetDocNameFromPath(SSContext* ctx, const char* path) {
  std::string split = path ? path : "";
  std::string name(split.size() + 1, '\0');
  WqParsePath(split.data(), nullptr, name.data());
  return ssSetDocText(ctx, textbuf::kDocName, name.c_str());
}

}  // namespace gridwork
