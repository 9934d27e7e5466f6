// Kept lines are string objects (mkstr, not pooled) listed in one int array
// per group; both live in the object heap, so they go with the document.
#include "files/kept_lines.h"

#include "model/object_heap.h"
#include "model/shared_strings.h"
#include "model/ss_context.h"
#include "model/zarray.h"

namespace gridwork {

void ssKeepLine(SSContext* ctx, int group, std::string_view line) {
  uint32_t& list = ctx->file.keptLines[group];
  if (list == 0) list = xMakeArray(ctx, 4, 0, 64, 64, 1);
  if (list == 0) return;
  const std::string text(line);
  const int32_t id = static_cast<int32_t>(mkstr(ctx, text.c_str()));
  if (id == 0) return;
  zWriteArray(ctx, list, zSizeArray(ctx, list), &id);
}

std::vector<std::string> ssKeptLines(SSContext* ctx, int group) {
  std::vector<std::string> out;
  const uint32_t list = ctx->file.keptLines[group];
  if (list == 0) return out;
  const int32_t n = zSizeArray(ctx, list);
  for (int32_t i = 0; i < n; ++i) {
    const auto id = static_cast<uint32_t>(zReadArray(ctx, list, nullptr, i, nullptr));
    out.emplace_back(SharedText(ctx, id));
  }
  return out;
}

void ssForgetKeptLines(SSContext* ctx) {
  for (uint32_t& list : ctx->file.keptLines) {
    if (list == 0) continue;
    const int32_t n = zSizeArray(ctx, list);
    for (int32_t i = 0; i < n; ++i) {
      const auto id = static_cast<uint32_t>(zReadArray(ctx, list, nullptr, i, nullptr));
      if (id != 0) objFree(ctx, id);
    }
    KillArray(ctx, list);
    list = 0;
  }
}

}  // namespace gridwork
