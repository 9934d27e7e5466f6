// The cells a native file names, in the sheet's order (sheet by sheet, row
// by row, column by column), read from its cell lines: the dump walks these
// and not the sheet's extent, so a sparse sheet costs its cells. What the
// load or the computing adds beyond them the dump finds by the sheet's own
// count of its cells.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace launcher {

struct CellAt {
  int sheet = 0;
  int column = 0;
  int32_t row = 0;  // from 0
};

// Gathers the addresses of a document's own cell lines (lines of embedded
// documents are not the document's), one logical line at a time.
class CellLines {
 public:
  void Line(std::string_view line);
  // Every line of a text.
  void Text(std::string_view text);
  // The addresses gathered, inside the grid, sorted and each once.
  std::vector<CellAt> Sorted();

 private:
  static constexpr int kLastSheet = 255, kLastColumn = 701, kLastRow = 32766;
  int depth_ = 0;  // documents open: 1 is the file's own
  std::vector<CellAt> cells_;
};

// The addresses of the cell lines of a native file's text.
std::vector<CellAt> CellLineAddresses(std::string_view text);
// The same of the file at path; false when it could not be read whole.
bool FileCellAddresses(const char* path, std::vector<CellAt>* cells);

}  // namespace launcher
