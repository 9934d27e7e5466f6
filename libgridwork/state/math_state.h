// The sheet-context state of the mathematical, matrix and regression
// functions: the fit fields of the running regression or matrix call and
// the RAND-seeded flag.
//
// The record is a field of the context (its accessors and the fit's scope
// are the functions', functions/math_state.h). The fit ranges point at
// ranges owned by the running fit; the evaluator saves the fit fields before
// it computes a cell inside a built-in call and restores them after
// (ssSaveFit / ssRestoreFit), so an outer fit finds its own unchanged.
#pragma once

#include <cstdint>

#include "state/cell.h"

namespace gridwork {

struct SSFitFields {
  // 0, or the status of the fitting and matrix routines: 1 a bad parameter
  // list, 9 an unusable y value, 11 a singular matrix, a y cell's error
  // status (4 also when work memory could not be had).
  int32_t fitStatus;
  SSRange* fitYRange;
  SSRange* fitXRange;    // null: the point numbers are the x values
  int32_t fitByRows;     // points down the rows, x variables across
  int32_t fitByColumns;  // points across the columns, x variables down
};

struct SSMathState {
  SSFitFields fit;
  int32_t randSeeded;  // RAND has seeded the generator for this context
};

}  // namespace gridwork
