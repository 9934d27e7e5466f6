// Floating-point fault recovery. Arithmetic of formulas runs with the
// processor's divide-by-zero, invalid and overflow exceptions trapping while
// a recovery point is armed; a fault raises SIGFPE, whose handler (sigCatch)
// marks the context's math-error flag and the fault as pending for the
// armed point, and returns (the host then masks the exception in the
// interrupted code, which goes on with the default result). The point's
// owner calls ssFpCheck after the arithmetic that may fault; a pending fault
// there becomes the point's C++ exception, caught at the point's own place
// (the calculation, the formula compiler, the power routine). No jump ever
// crosses C++ frames, and the traps are armed afresh at every point and
// after every fault, so recovery works any number of times in a process.
//
// The armed point is per thread (each task runs on its own thread, and a
// fault is delivered to the faulting thread). Points nest: disarming
// restores the enclosing point and the floating-point environment it had.
#pragma once

#include <cfenv>
#include <cstdint>
#include <exception>
#include <optional>
#if defined(__SSE2__)
#include <immintrin.h>
#endif

#include "formula/formula_links.h"

namespace gridwork {

struct SSContext;

// The kinds of recovery point (values of FPExceptionType).
inline constexpr int32_t kFpNone = -1;
inline constexpr int32_t kFpCalculation = 0;
inline constexpr int32_t kFpCompiler = 1;
inline constexpr int32_t kFpPower = 2;

// The recovery point in force on this thread, kFpNone while none is.
extern thread_local int32_t FPExceptionType;

// The math library's exception record. Kinds: 1 domain, 2 singularity,
// 3 overflow, 4 underflow, 5 total and 6 partial loss of significance.
struct SSMathErrRec {
  int32_t kind;
  const char* name;
  double arg1;
  double arg2;
  double retval;
};

// A floating-point fault at a recovery point; one type per kind of point.
class SSFpFault : public std::exception {
 public:
  explicit SSFpFault(int32_t point) : point_(point) {}
  const char* what() const noexcept override { return "floating-point fault"; }
  int32_t point() const { return point_; }

 private:
  int32_t point_;
};
class SSCalcFpFault : public SSFpFault {
 public:
  SSCalcFpFault() : SSFpFault(kFpCalculation) {}
};
class SSCompilerFpFault : public SSFpFault {
 public:
  SSCompilerFpFault() : SSFpFault(kFpCompiler) {}
};
class SSPowerFpFault : public SSFpFault {
 public:
  SSPowerFpFault() : SSFpFault(kFpPower) {}
};

// Arms a recovery point of the given kind for the context while it lives:
// sets FPExceptionType, clears the raised flags and enables the traps. The
// destructor drops a fault of this point that was never checked and puts
// back the enclosing point and floating-point environment.
class SSFpRecovery {
 public:
  SSFpRecovery(SSContext* ctx, int32_t point);
  ~SSFpRecovery();
  SSFpRecovery(const SSFpRecovery&) = delete;
  SSFpRecovery& operator=(const SSFpRecovery&) = delete;

 private:
  fenv_t env_;
  int32_t point_;
  int32_t previousPoint_;
  SSContext* previousCtx_;
  bool previousPending_;
  bool previousTrapping_;
};

// Whether the calculation point is armed on this thread for the context.
bool ssFpCalcArmed(const SSContext* ctx);

// Arms the calculation point for the context unless it is armed already.
// Recalculation arms it once around a whole drain and an evaluation called
// alone arms its own: saving and restoring the environment per cell would
// cost more than computing a simple formula.
class SSFpCalcArm {
 public:
  explicit SSFpCalcArm(SSContext* ctx) {
    if (!ssFpCalcArmed(ctx)) point_.emplace(ctx, kFpCalculation);
  }

 private:
  std::optional<SSFpRecovery> point_;
};

// One evaluation under the armed calculation point. A fault still pending
// for the enclosing evaluation (a function that faulted before an argument
// computed a nested cell) is set aside while this one runs and is pending
// again when it ends, so each fault is charged to the evaluation it happened
// in. Only a nested evaluation can meet such a fault, so only a nested one
// (nested true) tests for it: the raised flags are then read.
class SSFpCellScope {
 public:
  explicit SSFpCellScope(bool nested = true);
  ~SSFpCellScope();
  SSFpCellScope(const SSFpCellScope&) = delete;
  SSFpCellScope& operator=(const SSFpCellScope&) = delete;

 private:
  bool outerPending_;
};

// Throws the armed point's fault when a floating-point fault happened since
// it was armed or last checked, with the traps enabled again.
void ssFpCheck();
// The check at the end of an evaluation: the pending mark only (a trap's, or
// a nested evaluation's set aside). The operators and function calls test
// the flags where their arithmetic runs, and the point's owner tests them
// once more when the slice of evaluations ends.
void ssFpCheckEvaluation();
// Whether a fault is pending for the armed point.
bool ssFpFaultPending();
// Whether ssFpCheckEvaluation would throw now (the pending mark), read
// without taking the mark.
bool ssFpMarkPending();

// ssFpCheck after an operator's own arithmetic, which runs on SSE: testing
// the SSE flags is enough to stop at the faulting operator (a fault of the
// handler's that left no flag is found by the evaluation's full check).
inline void ssFpCheckArith() {
#if defined(__SSE2__)
  if ((_mm_getcsr() & (FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW)) == 0) return;
#endif
  ssFpCheck();
}

// Installs sigCatch as the SIGFPE handler of the calling task, with the
// context as its data; the context is also the task's for SStmatherr. A
// null context removes both, for a task that goes on without its context.
void set_sigs(SSContext* ctx);
// A context that goes stops being this task's handler data: set_sigs
// (nullptr) when it is the one set_sigs was given (an opened document or a
// windowless instance may have named it on the task that frees it).
void ssFpContextGone(const SSContext* ctx);
// The SIGFPE handler: marks the context's math-error flag and the armed
// point's fault; any other signal goes to the fault hook.
void sigCatch(void* taskData, int signo);
// Stores the math-error callback of the context (null removes it).
void WqSSSetMathErr(SSContext* ctx, SSMathErrCallback callback);
// Prints the record to standard output, one line.
void prnmatherr(void* ignored, const SSMathErrRec* record);

}  // namespace gridwork

// The math-error hook of the sheet tasks: with the task context's callback,
// its answer (0 sets the math-error flag); without one the error is
// unhandled: the flag is set and 0 returned.
extern "C" __attribute__((visibility("default"))) int SStmatherr(gridwork::SSMathErrRec* record);
