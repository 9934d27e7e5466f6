// The project symbols a shared library exports, as `nm -D --defined-only`
// lists them; names of the toolchain and loader (all beginning with an
// underscore) are left out.
#pragma once

#include <cstdio>
#include <set>
#include <string>

namespace gwtest {

// The exported names; a name "!" stands for a failed nm run.
inline std::set<std::string> ExportedSymbols(const std::string& library) {
  std::set<std::string> names;
  const std::string command = "nm -D --defined-only '" + library + "' 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return {"!"};
  char line[4096];
  while (std::fgets(line, sizeof line, pipe)) {
    std::string text(line);
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    const size_t blank = text.rfind(' ');
    const std::string name = blank == std::string::npos ? text : text.substr(blank + 1);
    if (!name.empty() && name[0] != '_') names.insert(name);
  }
  if (pclose(pipe) != 0) names.insert("!");
  return names;
}

}  // namespace gwtest
