// Value access: how worksheet functions, charts and macro commands read one
// cell's value (ssGetCellValue into an SSCellValue), and the explanation
// record from which the cell-status help is worded (HelpInfo records, the
// status help recomputes a cell with recording armed).
//
// An SSCellValue's text points into the cell's shared string and stays valid
// while the cell keeps that text; the record holds no reference.
#pragma once

#include <cstdint>

#include "host/macro_values.h"
#include "state/cell.h"

namespace gridwork {

struct SSContext;

inline constexpr uint32_t kValueNumber = 1;  // value holds the number
inline constexpr uint32_t kValueText = 2;    // string and text are set
inline constexpr uint32_t kValueError = 4;   // status holds 3, 4 or a failed computation's code
inline constexpr uint32_t kValueEmpty = 8;   // no cell, or a formatted empty one

struct SSCellValue {
  double value;
  int32_t cell;  // 0 when there is no cell
  int32_t string;
  const char* text;
  int32_t status;
  uint32_t flags;
};

// Fills out for the cell at (column, row, sheet): 36 for a value read, else
// its status (3 not available, 4 error, or below 36 when computing the
// obsolete cell failed). An obsolete cell is computed first when the mode is
// automatic or force is set, with asking as the origin for circularity.
int ssGetCellValue(SSContext* ctx, int32_t asking, int16_t column, int32_t row, int16_t sheet,
                   SSCellValue* out, int force);

// Option bit of ssGetRangeVals: error cells become the host's NA or error
// values (otherwise their elements stay unset).
inline constexpr int kRangeValsErrors = 16;
// The range's values, obsolete cells computed first, as a macro array of the
// calling task that the caller frees: planes of rows of columns, a one-sheet
// range as rows of columns. Empty cells leave their elements unset.
MoxData ssGetRangeVals(SSContext* ctx, const SSRange* range, int options);
MoxData getRangeVals(SSContext* ctx, const SSRange* range);

// Records the first explanation for the cell under explanation only.
void HelpInfo(SSContext* ctx, int32_t cellId, int32_t code, int16_t column, int32_t row,
              int16_t sheet);
// Arms the explanation record for the cell, recomputes it and returns the
// explanation code (18 for a cell that is still obsolete, 2 when the code
// names the cell itself as circular; 0 when nothing was recorded). Showing
// the help text belongs to the cell-information code.
int32_t ssExplainCell(SSContext* ctx, const SSCoord* addr);

}  // namespace gridwork
