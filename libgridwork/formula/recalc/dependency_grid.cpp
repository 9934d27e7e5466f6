// The dependency grid's calls into neighbouring work. Charts, named ranges,
// array formulas, cell dependents and what-if slots land in other files; each
// installs its function here, and until then the grid goes on without it.
#include "formula/recalc/dependency_grid.h"

namespace gridwork {

SSGridHooks& ssGridHooks() {
  static SSGridHooks hooks{};
  return hooks;
}

}  // namespace gridwork
