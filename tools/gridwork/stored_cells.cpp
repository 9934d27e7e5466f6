// Cell addresses from a native file's cell lines (stored_cells.h). A cell
// line is [prefix] SHEET!COLUMNROW mark; every other line (keywords,
// continuation lines, which begin with a blank, and "*" lines) is passed by.
// A file is read in large blocks, never whole.
#include "stored_cells.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <memory>
#include <string>
#include <tuple>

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

void CellLines::Line(std::string_view l) {
  if (l.empty() || l[0] == ' ') return;
  if (l[0] == '*') {
    if (StartsWith(l, "*BEGIN ") || StartsWith(l, "*START "))
      ++depth_;
    else if (StartsWith(l, "*END "))
      --depth_;
    return;
  }
  CellAt at;
  if (depth_ == 1 && Address(l, &at)) cells_.push_back(at);
}

void CellLines::Text(std::string_view text) {
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    Line(text.substr(start, end - start));
    start = end + 1;
  }
}

std::vector<CellAt> CellLines::Sorted() {
  std::vector<CellAt> cells = std::move(cells_);
  cells_.clear();
  const auto key = [](const CellAt& c) { return std::tuple(c.sheet, c.row, c.column); };
  std::erase_if(cells, [](const CellAt& c) {
    return c.sheet > kLastSheet || c.column > kLastColumn || c.row > kLastRow;
  });
  if (!std::is_sorted(cells.begin(), cells.end(),
                      [&](const CellAt& a, const CellAt& b) { return key(a) < key(b); }))
    std::sort(cells.begin(), cells.end(),
              [&](const CellAt& a, const CellAt& b) { return key(a) < key(b); });
  cells.erase(std::unique(cells.begin(), cells.end(),
                          [&](const CellAt& a, const CellAt& b) { return key(a) == key(b); }),
              cells.end());
  return cells;
}

std::vector<CellAt> CellLineAddresses(std::string_view text) {
  CellLines lines;
  lines.Text(text);
  return lines.Sorted();
}

bool FileCellAddresses(const char* path, std::vector<CellAt>* cells) {
  std::FILE* in = std::fopen(path, "rb");
  if (in == nullptr) return false;
  CellLines lines;
  std::string carry;  // the start of a line the last block did not end
  constexpr size_t kBlock = 1 << 20;
  const std::unique_ptr<char[]> block(new char[kBlock]);  // not cleared: read over
  for (size_t n; (n = std::fread(block.get(), 1, kBlock, in)) > 0;) {
    const std::string_view text(block.get(), n);
    for (size_t pos = 0;;) {
      const size_t end = text.find('\n', pos);
      if (end == std::string_view::npos) {
        carry.append(text.substr(pos));
        break;
      }
      if (carry.empty()) {
        lines.Line(text.substr(pos, end - pos));
      } else {
        carry.append(text.substr(pos, end - pos));
        lines.Line(carry);
        carry.clear();
      }
      pos = end + 1;
    }
  }
  const bool read = std::ferror(in) == 0;
  std::fclose(in);
  if (!carry.empty()) lines.Line(carry);
  *cells = lines.Sorted();
  return read;
}

}  // namespace launcher
