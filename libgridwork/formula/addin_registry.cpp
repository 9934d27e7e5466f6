// Add-in table filling and the add-in support routines. The joined name is
// built in a string of its own, so names and aliases of any length fit.
#include "gridwork/addin_registry.h"

#include <cmath>
#include <cstring>
#include <string>

#include "formula/compiler/function_table.h"
#include "host/memory.h"

namespace {

// Fills add-in function tables one entry at a time and turns worksheet numbers into checked
// integers or whole dates. The table entries own duplicates of their strings, so callers may drop
// theirs after the call. The number helpers report a refusal through their return value.
char* CopyOrNull(const char* text) { return text ? gridwork::ssTrueStrdup(text) : nullptr; }

}  // namespace

extern "C" int32_t addEntryToFuncTable(SSAddinFuncEntry** table, int32_t index,
                                       const char* category, void (*function)(), const char* name,
                                       const char* alias, const char* prototype, int32_t flags) {
  if (!table || index < 0) return 0;
  // Lower indexes are written in place. From here on the block is resized to exactly index + 1
  // entries, so entries must be added in rising order or later ones are cut off.
  if (index >= SS_ADDIN_FIXED_ENTRIES) {
    auto* grown = static_cast<SSAddinFuncEntry*>(
        TrueRealloc(*table, sizeof(SSAddinFuncEntry) * static_cast<size_t>(index + 1)));
    if (!grown) return 0;
    *table = grown;
    std::memset(&grown[index], 0, sizeof(SSAddinFuncEntry));
  }
  if (!name || !*table) return 0;
  SSAddinFuncEntry& entry = (*table)[index];
  std::string joined(name);
  joined += ':';
  if (alias) joined += alias;
  entry.category = CopyOrNull(category);
  entry.function = function;
  entry.name = gridwork::ssTrueStrdup(joined.c_str());
  entry.prototype = CopyOrNull(prototype);
  entry.flags = flags;
  return flags;
}

extern "C" int32_t x_basis(double value) {
  for (int basis = 0; basis <= 4; ++basis) {
    if (value == static_cast<double>(basis)) return basis;
  }
  return -1;
}

extern "C" int32_t x_pint(double value) {
  const double whole = std::floor(value);
  // The negated equality also turns away NaN; infinities fail the range test.
  if (!(whole == value) || whole < -2147483648.0 || whole > 2147483647.0) return -1;
  return static_cast<int32_t>(whole);
}

extern "C" int32_t x_date(double* serial) {
  // The sign is tested before rounding, so -0.5 is refused while 45.75 becomes 45.
  if (*serial < 0) return 1;
  *serial = std::floor(*serial);
  return 0;
}
