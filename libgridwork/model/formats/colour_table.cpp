// The colour table: the built-in colours, appending entries, and lookups by
// index and name. Names of built-in colours pass through the translator.
#include "model/formats/colour_table.h"

#include <cstring>

#include "host/memory.h"
#include "host/texts.h"
#include "model/attr_pool.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/formats/profile_colors.h"
#include "model/ss_context.h"
#include "runtime/string_compare.h"

namespace gridwork {
namespace {

// Components are ink amounts from 0 to 255. The name is the untranslated text that
// SSSetDefaultColors hands to XLT, so the table itself holds the translation.
struct BuiltinColor {
  const char* name;
  uint8_t c, m, y, k;
};

// The position here becomes the colour index, because SSSetDefaultColors appends in this order:
// White is 0, Black is 1, Red is 6. Inserting or moving a row renumbers the colours after it. The
// array size is fixed by kBuiltinColorCount, so a row removed without lowering that constant
// leaves a last element with a null name.
constexpr BuiltinColor kBuiltinColors[kBuiltinColorCount] = {
    {"White", 0, 0, 0, 0},           {"Black", 0, 0, 0, 255},
    {"Grey 95", 0, 0, 0, 13},        {"Grey 87", 0, 0, 0, 33},
    {"Grey 75", 0, 0, 0, 64},        {"Grey 50", 0, 0, 0, 128},
    {"Red", 0, 255, 255, 0},         {"Red 95", 13, 255, 255, 0},
    {"Red 87", 33, 255, 255, 0},     {"Red 75", 64, 255, 255, 0},
    {"Red 50", 128, 255, 255, 0},    {"Green", 255, 0, 255, 0},
    {"Green 95", 255, 13, 255, 0},   {"Green 87", 255, 33, 255, 0},
    {"Green 75", 255, 64, 255, 0},   {"Green 50", 255, 128, 255, 0},
    {"Blue", 255, 255, 0, 0},        {"Blue 95", 255, 255, 13, 0},
    {"Blue 87", 255, 255, 33, 0},    {"Blue 75", 255, 255, 64, 0},
    {"Blue 50", 255, 255, 128, 0},   {"Yellow", 0, 0, 255, 0},
    {"Yellow 95", 0, 0, 255, 13},    {"Yellow 87", 0, 0, 255, 33},
    {"Yellow 75", 0, 0, 255, 64},    {"Yellow 50", 0, 0, 255, 128},
    {"Magenta", 0, 255, 0, 0},       {"Magenta 95", 0, 255, 0, 13},
    {"Magenta 87", 0, 255, 0, 33},   {"Magenta 75", 0, 255, 0, 64},
    {"Magenta 50", 0, 255, 0, 128},  {"Cyan", 255, 0, 0, 0},
    {"Cyan 95", 255, 0, 0, 13},      {"Cyan 87", 255, 0, 0, 33},
    {"Cyan 75", 255, 0, 0, 64},      {"Cyan 50", 255, 0, 0, 128},
    {"Tan", 0, 57, 131, 0},          {"Clay", 0, 74, 74, 57},
    {"Brown", 30, 100, 220, 30},     {"Dark Brown", 60, 135, 190, 65},
    {"Olive", 90, 65, 190, 65},      {"Light Orange", 0, 33, 255, 0},
    {"Orange", 0, 90, 255, 0},       {"Dark Orange", 0, 132, 255, 0},
    {"Light Purple", 31, 153, 0, 0}, {"Purple", 80, 208, 0, 15},
    {"Dark Purple", 25, 126, 0, 44},
};

const SSColorTable& DocTable(SSContext* ctx) { return ctx->docGlobals->colorTable; }

// Clamps instead of letting the cast wrap: 300 becomes 255, where a bare cast would give 44, and
// -5 becomes 0.
uint8_t Component(int v) { return static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v); }

// Scans from index 0, so the first of several entries with the same name answers. The comparison
// is passed in and returns non-zero for equal, the reverse of strcmp.
int FindName(SSContext* ctx, const char* name, int (*same)(const char*, const char*)) {
  if (name == nullptr) return -1;
  const SSColorTable& t = DocTable(ctx);
  for (int32_t i = 0; i < t.count; ++i) {
    if (t.entries[i].name != nullptr && same(t.entries[i].name, name)) return i;
  }
  // The reserved name is tried only after the table, so an entry that really bears it answers with
  // its own index. A null name has already returned -1.
  return same(name, kWorkAreaForeground) ? kColorDefaultFg : -1;
}

int Exactly(const char* a, const char* b) { return std::strcmp(a, b) == 0; }
int Caseless(const char* a, const char* b) { return Astrcmp(a, b) == 0; }

}  // namespace

void SSSetDefaultColors(SSContext* ctx, SSColorTable* table) {
  const TaskId task = OwnerTask(ctx);
  // The names go first because their pointers live in the entry array freed after the loop.
  // Pointer and count are then reset so that appending starts again at index 0.
  for (int32_t i = 0; table->entries != nullptr && i < table->count; ++i)
    TaskFree(task, table->entries[i].name);
  TaskFree(task, table->entries);
  table->entries = nullptr;
  table->count = 0;
  for (const BuiltinColor& b : kBuiltinColors)
    SSAddColorDefToTable(ctx, table, XLT(b.name), b.c, b.m, b.y, b.k, 0, 0);
}

// Both allocations are made before the table is touched, so a failure leaves entries and count as
// they were. The new entry's index is the old count.
void SSAddColorDefToTable(SSContext* ctx, SSColorTable* table, const char* name, int c, int m,
                          int y, int k, int32_t value, int flag) {
  if (table->count >= kMaxColors) return;
  const TaskId task = OwnerTask(ctx);
  const char* text = name != nullptr ? name : "";
  const size_t length = std::strlen(text);
  auto* copy = static_cast<char*>(TaskAlloc(task, length + 1));
  if (copy == nullptr) return;
  // The array grows by one entry per call and may move, so an entry pointer obtained earlier must
  // not be used after an append.
  auto* entries = static_cast<SSColorEntry*>(TaskRealloc(
      task, table->entries, sizeof(SSColorEntry) * static_cast<size_t>(table->count + 1)));
  // A failed reallocation leaves the old block valid and still owned by the table; only the name
  // copy has to be given back.
  if (entries == nullptr) {
    TaskFree(task, copy);
    return;
  }
  std::memcpy(copy, text, length + 1);
  table->entries = entries;
  SSColorEntry& e = entries[table->count++];
  // Only the low 31 bits are kept, so a value of -1 is stored as 0x7FFFFFFF.
  e.value = static_cast<uint32_t>(value) & 0x7FFFFFFFu;
  e.flag = flag != 0 ? 1u : 0u;
  e.c = Component(c);
  e.m = Component(m);
  e.y = Component(y);
  e.k = Component(k);
  e.name = copy;
}

// Real entries take precedence: with a full table of 254 entries, index 253 is the last of them
// and not the default foreground. The result points into the table or at a process-wide default,
// so the caller does not own it.
const SSColorEntry* SSGetColorFromIndex(SSContext* ctx, int index) {
  const SSColorTable& t = DocTable(ctx);
  if (index >= 0 && index < t.count) return &t.entries[index];
  if (index == kColorDefaultFg) return &defaultFgColor;
  if (index == kColorDefaultBg) return &defaultBgColor;
  return nullptr;
}

const char* SSGetColorNameFromIndex(SSContext* ctx, int index) {
  const SSColorTable& t = DocTable(ctx);
  if (index >= 0 && index < t.count) return t.entries[index].name;
  // The default background has no name here: 254 beyond the count gives null, as does an index
  // outside the table.
  return index == kColorDefaultFg ? kWorkAreaForeground : nullptr;
}

int SSGetColorIndexFromName(SSContext* ctx, const char* name) {
  return FindName(ctx, name, Exactly);
}

int SSGetColorIndexFromCaselessName(SSContext* ctx, const char* name) {
  return FindName(ctx, name, Caseless);
}

int SSGetColorComponents(SSContext* ctx, int index, int* c, int* m, int* y, int* k) {
  const SSColorTable& t = DocTable(ctx);
  // The defaults 253 and 254 are refused when they lie beyond the count, unlike in
  // SSGetColorFromIndex. On 0 the four outputs are left unwritten.
  if (index < 0 || index >= t.count) return 0;
  const SSColorEntry& e = t.entries[index];
  *c = e.c;
  *m = e.m;
  *y = e.y;
  *k = e.k;
  return 1;
}

// Inputs are expected in 0-255, as nothing is clamped. For r 200, g 100, b 50 the first step gives
// 55, 155, 205; the smallest, 55, becomes k and leaves c 0, m 100, y 150.
void RGBtoCMYK(SSContext*, int r, int g, int b, int* c, int* m, int* y, int* k) {
  *c = 255 - r;
  *m = 255 - g;
  *y = 255 - b;
  *k = *c < *m ? (*c < *y ? *c : *y) : (*m < *y ? *m : *y);
  *c -= *k;
  *m -= *k;
  *y -= *k;
}

// Colour 2 becomes 4 and 10 becomes 12, so a non-negative colour never yields 2 or 3.
// AtmColorToSSColor takes the 2 off again.
int SSColorToAtmColor(SSContext*, int index) {
  return index == 0 || index == 1 ? index : index + 2;
}
int AtmColorToSSColor(SSContext*, int index) {
  return index == 0 || index == 1 ? index : index - 2;
}

void setColor(SSContext* ctx, uint32_t cellIndex, int colour) {
  ssSetCellColor(ctx, CellPtr(ctx, cellIndex), colour);
}

void mergeColorAttrs() {}

void freeColorMap(SSContext* ctx, SSColorTable* table) {
  // An already emptied table returns at once, so a repeated call does nothing.
  if (!table->entries) return;
  for (int32_t i = 0; i < table->count; ++i) TaskFree(OwnerTask(ctx), table->entries[i].name);
  TaskFree(OwnerTask(ctx), table->entries);
  table->entries = nullptr;
  table->count = 0;
}

}  // namespace gridwork
