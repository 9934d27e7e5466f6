// Recovery points, the SIGFPE handler and the math-error hook.
//
// On a thread whose task installed the handler (set_sigs), an armed point
// lets the faults trap; the handler only writes two words and returns. On
// any other thread the traps stay masked. ssFpCheck reads the handler's mark
// and the raised flags (the faulting instruction, run again masked, raises
// them too), so a fault is caught the same way with or without a signal.
#include "formula/eval/fp_recovery.h"

#include <csignal>
#include <cstdio>

#include "host/tasks.h"
#include "model/fault_hook.h"

namespace gridwork {

thread_local int32_t FPExceptionType = kFpNone;

namespace {

constexpr int kTraps = FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW;

thread_local SSContext* tArmedCtx = nullptr;
thread_local int32_t* tArmedMathError = nullptr;
thread_local volatile std::sig_atomic_t tPending = 0;
thread_local bool tTrapping = false;  // the armed point lets faults trap
thread_local bool tHandlerInstalled = false;
thread_local SSContext* tTaskCtx = nullptr;  // the context set_sigs was given

int32_t* MathErrorOf(SSContext* ctx) { return ctx ? &ssFormulaLang(ctx).mathError : nullptr; }

void EnableTraps() {
  std::feclearexcept(FE_ALL_EXCEPT);
  if (tTrapping) feenableexcept(kTraps);
}

[[noreturn]] void Throw(int32_t point) {
  switch (point) {
    case kFpCalculation:
      throw SSCalcFpFault();
    case kFpCompiler:
      throw SSCompilerFpFault();
    default:
      throw SSPowerFpFault();
  }
}

}  // namespace

namespace {

// The raised exception flags of both units, read in place (fetestexcept
// costs a library call, and this runs once per evaluation).
bool FlagsRaised() {
#if defined(__SSE2__)
  unsigned short x87 = 0;
  __asm__ volatile("fnstsw %0" : "=am"(x87));
  return ((_mm_getcsr() | x87) & kTraps) != 0;
#else
  return std::fetestexcept(kTraps) != 0;
#endif
}

}  // namespace

SSFpRecovery::SSFpRecovery(SSContext* ctx, int32_t point)
    : point_(point),
      previousPoint_(FPExceptionType),
      previousCtx_(tArmedCtx),
      previousPending_(tPending != 0) {
  std::fegetenv(&env_);
  previousTrapping_ = tTrapping;
  FPExceptionType = point;
  tArmedCtx = ctx;
  tArmedMathError = MathErrorOf(ctx);
  tPending = 0;
  tTrapping = tHandlerInstalled;
  EnableTraps();
}

SSFpRecovery::~SSFpRecovery() {
  // The one test of the raised flags per slice of evaluations: every fault
  // of an operator or a function has been taken where it happened, so a flag
  // still raised here came from arithmetic no check follows.
  if (point_ == kFpCalculation && !tTrapping && !tPending && FlagsRaised()) {
    if (tArmedMathError) *tArmedMathError = 1;
    SS_FAULT(tArmedCtx);
  }
  std::feclearexcept(FE_ALL_EXCEPT);
  std::fesetenv(&env_);
  FPExceptionType = previousPoint_;
  tArmedCtx = previousCtx_;
  tArmedMathError = MathErrorOf(previousCtx_);
  tPending = previousPending_ ? 1 : 0;
  tTrapping = previousTrapping_;
}

bool ssFpCalcArmed(const SSContext* ctx) {
  return FPExceptionType == kFpCalculation && tArmedCtx == ctx;
}

SSFpCellScope::SSFpCellScope(bool nested) : outerPending_(nested && ssFpFaultPending()) {
  if (!outerPending_) return;
  tPending = 0;
  EnableTraps();
}

void ssFpCheckEvaluation() {
  if (FPExceptionType < kFpCalculation || FPExceptionType > kFpPower || !tPending) return;
  tPending = 0;
  EnableTraps();
  Throw(FPExceptionType);
}

SSFpCellScope::~SSFpCellScope() {
  if (outerPending_) tPending = 1;
}

bool ssFpMarkPending() {
  return FPExceptionType >= kFpCalculation && FPExceptionType <= kFpPower && tPending;
}

bool ssFpFaultPending() {
  if (FPExceptionType < kFpCalculation || FPExceptionType > kFpPower) return false;
  if (tPending) return true;
  // Where faults trap, the handler's mark is exact: every fault left it.
  if (tTrapping || !FlagsRaised()) return false;
  // Detected from the raised flags (no handler ran): mark the context as the
  // handler would.
  if (tArmedMathError) *tArmedMathError = 1;
  return true;
}

void ssFpCheck() {
  if (!ssFpFaultPending()) return;
  tPending = 0;
  EnableTraps();
  Throw(FPExceptionType);
}

void sigCatch(void* taskData, int signo) {
  auto* ctx = static_cast<SSContext*>(taskData);
  if (signo != SIGFPE) {
    SS_FAULT(ctx);
    return;
  }
  if (ctx && ctx == tArmedCtx && tArmedMathError) {
    *tArmedMathError = 1;
  } else if (int32_t* flag = MathErrorOf(ctx)) {
    *flag = 1;
  }
  if (FPExceptionType >= kFpCalculation && FPExceptionType <= kFpPower) tPending = 1;
}

void set_sigs(SSContext* ctx) {
  tTaskCtx = ctx;
  const bool install = ctx != nullptr;
  tHandlerInstalled = THIMsignal(SIGFPE, install ? &sigCatch : nullptr, ctx) == 0 && install;
}

void ssFpContextGone(const SSContext* ctx) {
  if (ctx != nullptr && ctx == tTaskCtx) set_sigs(nullptr);
}

void WqSSSetMathErr(SSContext* ctx, SSMathErrCallback callback) {
  if (ctx) ssFormulaLang(ctx).mathErrCallback = callback;
}

void prnmatherr(void*, const SSMathErrRec* record) {
  static const char* const kWords[] = {"",           " DOMAIN", " SING", " OVERFLOW",
                                       " UNDERFLOW", " TLOSS",  " PLOSS"};
  const int kind = record->kind;
  std::printf("MATHERR, type=%s  ", kind >= 0 && kind <= 6 ? kWords[kind] : "");
  if (record->name) {
    std::printf("FUNC=%s, args=%g, %g\n", record->name, record->arg1, record->arg2);
  } else {
    std::printf("FUNC=NULL, args=%g, %g\n", record->arg1, record->arg2);
  }
}

}  // namespace gridwork

extern "C" int SStmatherr(gridwork::SSMathErrRec* record) {
  using namespace gridwork;
  if (!tTaskCtx) return 0;
  SSFormulaLangState& lang = ssFormulaLang(tTaskCtx);
  if (lang.mathErrCallback) {
    const int result = lang.mathErrCallback(record);
    if (result == 0) lang.mathError = 1;
    return result;
  }
  lang.mathError = 1;
  return 0;
}
