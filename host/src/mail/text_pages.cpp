// Text pages in PostScript (DSC comments, one showpage a page).
#include "text_pages.h"

#include <vector>

namespace host::mail {
namespace {

constexpr int kLinesPerPage = 60;
constexpr size_t kColumns = 90;

std::string Escaped(const std::string& line) {
  std::string out;
  for (char c : line) {
    if (c == '(' || c == ')' || c == '\\') out.push_back('\\');
    if (c == '\t') c = ' ';
    if (static_cast<unsigned char>(c) >= 0x20) out.push_back(c);
  }
  return out;
}

}  // namespace

std::string TextAsPostScript(const std::string& text) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at <= text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    do {
      lines.push_back(line.substr(0, kColumns));
      line = line.size() > kColumns ? line.substr(kColumns) : "";
    } while (!line.empty());
    at = end + 1;
  }
  while (lines.size() > 1 && lines.back().empty()) lines.pop_back();
  const int pages = static_cast<int>((lines.size() + kLinesPerPage - 1) / kLinesPerPage);
  std::string out = "%!PS-Adobe-3.0\n%%Pages: " + std::to_string(pages) +
                    "\n%%BoundingBox: 0 0 612 792\n%%EndComments\n";
  for (int p = 0; p < pages; ++p) {
    out += "%%Page: " + std::to_string(p + 1) + " " + std::to_string(p + 1) + "\n";
    out += "/Courier findfont 10 scalefont setfont\n";
    for (int k = 0; k < kLinesPerPage; ++k) {
      const size_t i = static_cast<size_t>(p * kLinesPerPage + k);
      if (i >= lines.size()) break;
      out += "54 " + std::to_string(740 - 11 * k) + " moveto (" + Escaped(lines[i]) + ") show\n";
    }
    out += "showpage\n";
  }
  return out + "%%EOF\n";
}

}  // namespace host::mail
