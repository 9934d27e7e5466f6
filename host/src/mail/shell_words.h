// The words of a command line for SHELL_COMMAND@: split at blanks, quoted
// parts kept together; false for a line with a shell metacharacter, an open
// quote or no word. Internal to the host.
#pragma once

#include <string>
#include <vector>

namespace host::mail {

[[nodiscard]] bool SplitCommandLine(const std::string& line, std::vector<std::string>* words);

}  // namespace host::mail
