// Cell addresses from a native file's cell lines (stored_cells.h). A cell
// line is [prefix] SHEET!COLUMNROW mark; every other line (keywords,
// continuation lines, which begin with a blank, and "*" lines) is passed by.
#include "stored_cells.h"

#include <cctype>

namespace launcher {
namespace {

bool Upper(char c) { return c >= 'A' && c <= 'Z'; }

// Reads one or two capital letters as a sheet or column number (A is 0, Z
// 25, AA 26, IV 255); false when there are none.
bool Letters(std::string_view s, size_t* p, int* value) {
  size_t i = *p;
  if (i >= s.size() || !Upper(s[i])) return false;
  int v = s[i++] - 'A';
  if (i < s.size() && Upper(s[i])) v = (v + 1) * 26 + (s[i++] - 'A');
  *p = i;
  *value = v;
  return true;
}

// The address of a cell line, false for any other line.
bool Address(std::string_view l, CellAt* at) {
  size_t p = 0;
  if (l.size() > 1 && l[0] == 'P' && l[1] != 'r') p = 1;
  if (p < l.size() && l[p] == 'I') ++p;
  if (p < l.size() && l[p] == ' ') ++p;
  if (p < l.size() && l[p] == '(') {
    const size_t close = l.find(')', p);
    if (close == std::string_view::npos || close + 1 >= l.size() || l[close + 1] != ' ')
      return false;
    p = close + 2;
  }
  if (!Letters(l, &p, &at->sheet) || p >= l.size() || l[p] != '!') return false;
  ++p;
  if (!Letters(l, &p, &at->column)) return false;
  int32_t row = 0;
  size_t digits = 0;
  for (; p < l.size() && std::isdigit(static_cast<unsigned char>(l[p])) && digits < 6;
       ++p, ++digits)
    row = row * 10 + (l[p] - '0');
  if (digits == 0 || row < 1 || p >= l.size() || (l[p] != ':' && l[p] != ';' && l[p] != '.'))
    return false;
  at->row = row - 1;
  return true;
}

bool StartsWith(std::string_view l, std::string_view head) {
  return l.substr(0, head.size()) == head;
}

}  // namespace

std::vector<CellAt> CellLineAddresses(std::string_view text) {
  std::vector<CellAt> cells;
  int depth = 0;  // documents open: 1 is the file's own
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view l = text.substr(start, end - start);
    start = end + 1;
    if (l.empty() || l[0] == ' ') continue;
    if (l[0] == '*') {
      if (StartsWith(l, "*BEGIN ") || StartsWith(l, "*START "))
        ++depth;
      else if (StartsWith(l, "*END "))
        --depth;
      continue;
    }
    CellAt at;
    if (depth == 1 && Address(l, &at)) cells.push_back(at);
  }
  return cells;
}

}  // namespace launcher
