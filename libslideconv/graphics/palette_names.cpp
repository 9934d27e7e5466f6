// Unique palette names. See palette_names.h.
#include "graphics/palette_names.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "graphics/ge_state.h"
#include "graphics/model_alloc.h"

namespace slideconv {

namespace {

// Gives a palette entry a name that no other entry of ge->udos holds. Two names match when length
// and characters agree, and a null name counts as empty. The candidate is built in a local vector,
// so the entry itself changes only once a block for the new name exists.
bool sameName(const GEuserobject& e, const std::vector<TXStr>& name) {
  const std::int32_t n = e.name ? e.name_length : 0;
  return n == static_cast<std::int32_t>(name.size()) &&
         std::equal(name.begin(), name.end(), e.name);
}

}  // namespace

int geVerifyPNameCollision(GEstate* ge, GEuserobject* entry) {
  if (!entry) return 0;
  std::vector<TXStr> name;
  if (entry->name && entry->name_length > 0)
    name.assign(entry->name, entry->name + entry->name_length);
  const bool digits = !name.empty() && std::all_of(name.begin(), name.end(),
                                                   [](TXStr c) { return c >= '0' && c <= '9'; });
  bool changed = false;
  if (digits) {
    static const char kPrefix[] = "part";
    name.insert(name.begin(), kPrefix, kPrefix + 4);
    changed = true;
  }
  auto taken = [&] {
    for (int i = 0; ge->udos && i < ge->udo_count; ++i)
      if (&ge->udos[i] != entry && sameName(ge->udos[i], name)) return true;
    return false;
  };
  // Each pass lengthens the name, so the search ends: "12" becomes "part12", then "part12+" if
  // another entry already holds "part12".
  while (taken()) {
    name.push_back('+');
    changed = true;
  }
  if (!changed) return 0;
  // The extra zeroed element ends the string; name_length does not count it.
  TXStr* renamed = model::zeroedArray<TXStr>(ge, static_cast<std::int64_t>(name.size()) + 1);
  if (!renamed) return 0;
  std::copy(name.begin(), name.end(), renamed);
  gfree(ge, entry->name);
  entry->name = renamed;
  entry->name_length = static_cast<std::int32_t>(name.size());
  return 0;
}

}  // namespace slideconv
