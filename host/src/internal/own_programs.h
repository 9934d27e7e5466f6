// The host's own programs that BUILDER_APPLICATION@ starts in place of the
// absent application builder (the OLAP subset editor "KD5Subset.mbo"): the
// folder that has one installs it at load, and the builtin asks here.
#pragma once

#include <string>

#include "host/interpreter.h"

namespace host {

struct OwnProgram {
  bool (*matches)(const std::string& program) = nullptr;
  MoxFunction start = nullptr;
};

void InstallOwnProgram(OwnProgram program);
// The start of the host's own program of that name, null for none.
MoxFunction OwnProgramStart(const std::string& program);

}  // namespace host
