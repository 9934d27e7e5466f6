// The typeface table. The host's font mapping arrives with the font
// services; until then a family maps to itself.
#include "files/font_faces.h"

#include <cstring>

#include "host/memory.h"
#include "model/ss_context.h"

namespace gridwork {

int SSAddFontFace(SSContext* ctx, SSFaceTable* table, const char* family) {
  if (table->count >= kMaxFontFaces) return -1;
  const TaskId task = OwnerTask(ctx);
  const size_t length = std::strlen(family ? family : "");
  auto* name = static_cast<char*>(TaskAlloc(task, length + 1));
  auto* names = static_cast<char**>(
      TaskRealloc(task, table->names, sizeof(char*) * static_cast<size_t>(table->count + 1)));
  if (!name || !names) {
    TaskFree(task, name);
    if (names) table->names = names;
    return -1;
  }
  std::memcpy(name, family ? family : "", length + 1);
  table->names = names;
  table->names[table->count] = name;
  return table->count++;
}

}  // namespace gridwork
