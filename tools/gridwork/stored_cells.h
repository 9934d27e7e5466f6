// The cells a sheet holds, in the order of its own walk (sheet by sheet, row
// by row, column by column), read from the cell lines of the document as the
// sheet writes it: the writer visits stored cells only, so a sparse sheet
// costs its cells, not its extent.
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

// The addresses of the document's own cell lines in the text of a native
// file (lines of embedded documents are not the document's).
std::vector<CellAt> CellLineAddresses(std::string_view text);

}  // namespace launcher
