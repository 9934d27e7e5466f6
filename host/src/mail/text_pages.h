// A plain text laid out as PostScript pages for the print service: Courier
// 10 points on US Letter, 60 lines a page, long lines cut at 90 characters,
// Latin-1 bytes kept. Internal to the host.
#pragma once

#include <string>

namespace host::mail {

std::string TextAsPostScript(const std::string& text);

}  // namespace host::mail
