// Lines of a loaded native file that no reader of this program takes (the
// sections other subsystems will read), kept in file order by group so that
// saving the document writes them back instead of dropping them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace gridwork {

struct SSContext;

void ssKeepLine(SSContext* ctx, int group, std::string_view line);
std::vector<std::string> ssKeptLines(SSContext* ctx, int group);
// Frees every kept line (a new load starts empty).
void ssForgetKeptLines(SSContext* ctx);

}  // namespace gridwork
