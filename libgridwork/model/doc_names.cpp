// Document names: one growing task block per text buffer.
#include "model/doc_names.h"

#include <cstring>

#include "host/memory.h"
#include "model/ss_context.h"

namespace gridwork {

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
  std::memmove(buffer, text, need);
  return true;
}

const char* ssDocText(const SSContext* ctx, int which) {
  if (which < 0 || which >= textbuf::kCount || !ctx->textBufs[which]) return "";
  return ctx->textBufs[which];
}

}  // namespace gridwork
