// Signals of tasks. One process-wide catcher per signal hands the signal to
// the handler that the task of the receiving thread installed (faults are
// delivered to the faulting thread, so a task's floating-point fault reaches
// its own handler). Handlers may leave with siglongjmp. A floating-point
// fault that comes back unhandled is masked in the interrupted context, so the
// faulting instruction runs again quietly instead of faulting forever; any
// other signal no task handles gets the disposition it had before.
#include <signal.h>
#include <ucontext.h>

#include <atomic>
#include <mutex>

#include "scheduler.h"

using namespace host::tasks;

namespace {

struct Catchers {
  std::mutex mu;
  bool installed[kMaxSignal + 1] = {};
  struct sigaction previous[kMaxSignal + 1] = {};
};

Catchers& GetCatchers() {
  static Catchers* catchers = new Catchers();
  return *catchers;
}

// Masks every floating-point exception in the interrupted code and clears the
// raised flags (SSE and x87).
void MaskFloatingPoint(void* context) {
#if defined(__x86_64__)
  auto* uc = static_cast<ucontext_t*>(context);
  if (uc && uc->uc_mcontext.fpregs) {
    uc->uc_mcontext.fpregs->mxcsr |= 0x1f80;  // exception masks
    uc->uc_mcontext.fpregs->mxcsr &= ~0x3fu;  // raised flags
    uc->uc_mcontext.fpregs->cwd |= 0x3f;
    uc->uc_mcontext.fpregs->swd &= static_cast<unsigned short>(~0x80ffu);
  }
#else
  (void)context;
#endif
}

void PassOn(int signo, siginfo_t* info, void* context) {
  const struct sigaction& old = GetCatchers().previous[signo];
  if (old.sa_flags & SA_SIGINFO) {
    if (old.sa_sigaction) old.sa_sigaction(signo, info, context);
  } else if (old.sa_handler == SIG_IGN) {
    return;
  } else if (old.sa_handler == SIG_DFL) {
    signal(signo, SIG_DFL);
    raise(signo);
  } else if (old.sa_handler) {
    old.sa_handler(signo);
  }
}

void Catch(int signo, siginfo_t* info, void* context) {
  Task* task = Self();
  const SignalSlot* slot = task ? &task->signals[signo] : nullptr;
  if (slot && slot->handler) {
    slot->handler(slot->data, signo);
  } else if (signo != SIGFPE) {
    PassOn(signo, info, context);
    return;
  }
  if (signo == SIGFPE && info && info->si_code > 0) MaskFloatingPoint(context);
}

bool Install(int signo) {
  Catchers& catchers = GetCatchers();
  std::lock_guard<std::mutex> guard(catchers.mu);
  if (catchers.installed[signo]) return true;
  struct sigaction action = {};
  action.sa_sigaction = Catch;
  action.sa_flags = SA_SIGINFO | SA_NODEFER | SA_RESTART;
  sigemptyset(&action.sa_mask);
  if (sigaction(signo, &action, &catchers.previous[signo]) != 0) return false;
  catchers.installed[signo] = true;
  return true;
}

}  // namespace

extern "C" {

HOST_API int THIMsignal(int signo, WqTaskSignalHandler handler, void* taskData) {
  Task* self = Self();
  if (!self || signo <= 0 || signo > kMaxSignal || signo == SIGKILL || signo == SIGSTOP) {
    return -1;
  }
  if (handler && !Install(signo)) return -1;
  // Written only by the task's own thread, which is also the thread its
  // catcher reads them on; clear the handler first so a signal in between
  // never pairs a new handler with old data.
  self->signals[signo].handler = nullptr;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  self->signals[signo].data = taskData;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  self->signals[signo].handler = handler;
  return 0;
}

}  // extern "C"
