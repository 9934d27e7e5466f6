// Expansion of a module's table lines (command, twin, forward) into the
// functions they stand for, in that order after the written functions.
#pragma once

#include <vector>

#include "ast.h"

namespace moxc {

// Throws CompileError for a line that cannot be expanded.
std::vector<Function> ExpandTableLines(const ModuleAst& ast);

}  // namespace moxc
