// The typeface table. Names are taken in the spelling of the font map's
// family (the host's MapFontFamily), so a document names the faces the
// fonts know.
#include "model/font_faces.h"

#include <cstring>
#include <string>

#include "host/memory.h"
#include "model/doc_globals.h"
#include "model/ss_context.h"
#include "runtime/font_metrics.h"

namespace gridwork {

// Builds the list of typeface names that a document's font records index, and loads the heading
// font from its first entry. SSAddFontFace appends without looking for an equal name, so the index
// it returns is the entry's lasting position until freeFontFaceTable empties the table.
int SSAddFontFace(SSContext* ctx, SSFaceTable* table, const char* family) {
  if (table->count >= kMaxFontFaces) return -1;
  const TaskId task = OwnerTask(ctx);
  // The mapped family can be longer than the name given, so 256 characters are added to its
  // length.
  std::string mapped(std::strlen(family ? family : "") + 256, '\0');
  MapFontFamily(family ? family : "", WQ_MAP_FAMILY_SUITE, mapped.data(),
                static_cast<int>(mapped.size()));
  family = mapped.c_str();
  const size_t length = std::strlen(family);
  auto* name = static_cast<char*>(TaskAlloc(task, length + 1));
  auto* names = static_cast<char**>(
      TaskRealloc(task, table->names, sizeof(char*) * static_cast<size_t>(table->count + 1)));
  // One allocation may succeed without the other. A successful realloc has already released the
  // old array, so table->names must take the new pointer even though count stays as it was.
  if (!name || !names) {
    TaskFree(task, name);
    if (names) table->names = names;
    return -1;
  }
  std::memcpy(name, family, length + 1);
  table->names = names;
  table->names[table->count] = name;
  return table->count++;
}

void freeFontFaceTable(SSContext* ctx, SSFaceTable* table) {
  if (!table->names) return;
  for (int32_t i = 0; i < table->count; ++i) TaskFree(OwnerTask(ctx), table->names[i]);
  TaskFree(OwnerTask(ctx), table->names);
  table->names = nullptr;
  table->count = 0;
}

int SSSetColFont(SSContext* ctx) {
  const SSDocGlobals* g = ctx->docGlobals;
  // A default size of 8 gives 10 and one of 12 stays 12; missing globals also give 10.
  const int size = g && g->defPointSize >= 10 ? g->defPointSize : 10;
  const char* family = g && g->faceTable.count > 0 && g->faceTable.names[0]
                           ? g->faceTable.names[0]
                           : wqDefaultSansSerifFont;
  int scalable = 0;
  XFontStruct* font = nullptr;
  const int found = getXFontStruct(family, size, 1, 0, &scalable, &font);
  ctx->screen.headingFont = found ? font : nullptr;
  return found;
}

}  // namespace gridwork
