// The typeface table's lookups and the default face.
#include "model/formats/typeface_table.h"

#include <cstring>

#include "host/memory.h"
#include "model/doc_globals.h"
#include "model/ss_context.h"

namespace gridwork {

int SSGetNumColors(SSContext* ctx) { return ctx->docGlobals->colorTable.count; }

int SSGetNumFaces(SSContext*, const SSFaceTable* table) { return table->count; }

// Exact, case-sensitive match that skips slot 0, so a name held only by the default face gives -1.
int SSGetFaceIndexFromName(SSContext*, const SSFaceTable* table, const char* name) {
  if (name == nullptr || table->names == nullptr) return -1;
  for (int32_t i = 1; i < table->count; ++i) {
    if (table->names[i] != nullptr && std::strcmp(table->names[i], name) == 0) return i;
  }
  return -1;
}

// Since the lookup passes over slot 0, asking for the default face's own name goes on to
// SSAddFontFace.
int SSGetAddFontFace(SSContext* ctx, SSFaceTable* table, const char* name) {
  const int found = SSGetFaceIndexFromName(ctx, table, name);
  return found >= 0 ? found : SSAddFontFace(ctx, table, name);
}

const char* SSGetFontNameFromIndex(SSContext*, const SSFaceTable* table, int index) {
  if (table->names == nullptr) return "";
  // An index outside the table falls back to the default face in slot 0.
  if (index < 0 || index >= table->count) index = 0;
  return table->names[index] != nullptr ? table->names[index] : "";
}

int SSAddDefaultFontFace(SSContext* ctx, SSFaceTable* table, const char* name) {
  const TaskId task = OwnerTask(ctx);
  const char* text = name != nullptr ? name : "";
  const size_t length = std::strlen(text);
  // Copied before the table is touched, so a failed allocation leaves the old default in place.
  auto* copy = static_cast<char*>(TaskAlloc(task, length + 1));
  if (copy == nullptr) return -1;
  std::memcpy(copy, text, length + 1);
  if (table->names == nullptr || table->count == 0) {
    auto* names = static_cast<char**>(TaskRealloc(task, table->names, sizeof(char*)));
    if (names == nullptr) {
      TaskFree(task, copy);
      return -1;
    }
    table->names = names;
    // Cleared because the free below reads this slot even when it was just created.
    table->names[0] = nullptr;
    // Counted, so that the table's release frees the name with it.
    table->count = 1;
  }
  // Freed only after the copy is made, so name may point at the current default's text.
  TaskFree(task, table->names[0]);
  table->names[0] = copy;
  return 0;
}

}  // namespace gridwork
