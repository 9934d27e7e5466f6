// Goal seek: the value of one changing cell for which a formula cell reaches
// a target within a tolerance. GoalSeek checks the two cells, protects the
// document with a restore slot (every touched cell comes back on every path,
// so the document is unchanged when it returns), puts trial values into the
// changing cell and hands each result to DoGoal, the secant iteration with a
// bracketing grid search, which proposes the next trial value or reports
// that it converged or gave up. IRATE runs DoGoal on a record of its own.
#pragma once

#include <cstdint>

#include "state/cell.h"

namespace gridwork {

struct SSContext;

// States of the iteration.
inline constexpr int16_t kGoalContinue = 1;
inline constexpr int16_t kGoalConverged = 0;
inline constexpr int16_t kGoalNoResponse = 20636;  // the formula ignores the changing cell
inline constexpr int16_t kGoalNotNumeric = 20637;  // the formula stopped giving a number
inline constexpr int16_t kGoalNoSolution = 20638;

// The iteration record; zero-filled, then the caller sets target, trial,
// previous, tolerance, start factor and steps -1.
struct SSGoalRec {
  double previous;  // formula value at the previous trial (at start: before the run)
  double current;   // formula value at the current trial
  double target;
  double trial;        // value to put into the changing cell next; at the end the value found
  int16_t steps;       // -1 before the first call; counts secant steps
  double tolerance;    // percent of the target, an absolute amount when it is 0
  double startFactor;  // 1.001 on the first attempt, 0.999 on the second
  int16_t status;
  double step;
  double resultChange;
  double low, high;
  double toleranceAmount;
  double firstStep;
  double bestDistance;
  double gridStep, gridBase;
  double baseResult;
  double gridValues[2];
  double gridResults[2];
  int32_t gridPhase;  // 0 secant, 1-5 grid refinements, -1 grid search given up
  int32_t gridPosition;
  int32_t lastRestart;
  int32_t bestPoint;
};

// One step of the iteration, called with the current result filled in;
// the status is written in the record and returned.
int16_t DoGoal(SSContext* ctx, SSGoalRec* g);

// Status answers of GoalSeek.
inline constexpr int16_t kGoalOk = 0;
inline constexpr int16_t kGoalFailed = 4;
inline constexpr int16_t kGoalBadCells = 7;  // also: the changing cell had to be created

// The changing cell's value for which the formula cell reaches the target,
// or sSPLFLAG. interactive 1 shows messages and journals both cells.
double GoalSeek(SSContext* ctx, const SSCoord* formula, double target, const SSCoord* changing,
                double tolerance, int16_t interactive, int16_t* status);

}  // namespace gridwork
