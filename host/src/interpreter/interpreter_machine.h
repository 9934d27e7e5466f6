// The machine of the macro interpreter (interpreter_run.cpp): a thread's
// frames, slots, operand stack and traps, and the dispatch loop over them.
// interpreter_run.cpp holds the loop and the calls inside the machine,
// interpreter_calls.cpp the calls out of it (builtins, functions registered
// in C, imports and calls by name).
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "call_targets.h"
#include "host/mox_code.h"
#include "interpreter_run.h"
#include "interpreter_state.h"
#include "value_ops.h"

namespace host::interp::machine {

using mox::Op;

// Calls and backward jumps between two looks at a kill request.
constexpr int64_t kSlice = 1 << 16;

struct Frame {
  ModuleRt* module;
  FunctionRt* fn;
  const uint16_t* entry;
  const uint16_t* pc;  // where the frame goes on once its callee returns
  uint32_t slots;      // first parameter in the machine's slots
  uint32_t stack;      // first operand stack entry of the frame
  uint16_t result;     // the caller's slot for the result (0 drops it)
  bool push;           // the result goes onto the caller's stack
};

struct Trap {
  uint32_t frame;
  const uint16_t* handler;
  uint32_t depth;  // absolute operand stack index at TRY
};

struct Machine {
  Machine() {
    frames.reserve(kMaxFrames + 1);
    slots.resize(256);
    stack.resize(256);
  }
  std::vector<Frame> frames;
  std::vector<Slot> slots;
  std::vector<Slot> stack;
  std::vector<Trap> traps;
  uint32_t slotTop = 0;
  uint32_t resumeSp = 0;
  CaughtError caught;
  int64_t budget = kSlice;
  int64_t slice = kSlice;  // the budget given last
  uint64_t stepLimit = 0;
  uint64_t steps = 0;
  ThreadState* thread = &Thread();
};

Machine& M();

extern std::atomic<bool (*)(uint32_t)> g_builtinFilter;

[[noreturn]] void RaiseBadCode(const ModuleRt& m, const FunctionRt& f);
void EnsureSlots(Machine& m, size_t n);
void EnsureStack(Machine& m, size_t n);
// Drops what the top frame holds and pops it, with its traps.
void PopFrame(Machine& m);
// A look at a kill request and at the step limit, then the next slice.
void SlowCheck(Machine& m);
// Copies the variables' values on the frame's stack: a call may change the
// variables they belong to.
void Settle(Slot* S, size_t from, size_t to);

// Where a call's result goes.
struct ResultTo {
  bool push;
  uint16_t slot;
};

class Loop {
 public:
  Loop(Machine& m, size_t base) : m_(m), base_(base) {}

  Slot Run();

 private:
  // Takes the top frame's state into the loop.
  void Load();
  // The stack and slots again, after anything that may have grown them.
  void Refresh();

  Slot& Local(uint16_t s);

  Slot& Variable(Op op, uint16_t index);

  void Jump(uint16_t target);

  // A two-operand operation through value_ops.
  void Binary();
  void Replace2(Slot& r);

  // Returns from the top frame; true when it was the run's own.
  bool Return(Slot& r);

  void Deliver(Slot& r, ResultTo to);

  void BeforeCall(size_t next);

  void CallOwn(uint16_t f, uint16_t n, ResultTo to, size_t words);

  // Pushes the frame of a module function, its arguments moved from the
  // stack; the loop goes on in it.
  void Enter(ModuleRt& module, uint32_t index, uint16_t n, ResultTo to);

  // The arguments as handles for a call out of the machine: `temps` holds
  // the handles made for inline numbers.
  void Handles(uint16_t n, MoxData* argv, MoxData* temps, int* made);

  // Calls a builtin or a function registered in C with the arguments on the
  // stack; an error it reports with WqError, or an exception it throws, is
  // raised here.
  void CallOut(const CallTarget& target, const char* name, uint16_t n, ResultTo to, bool record);

  void CallBuiltin(uint16_t b, uint16_t n, ResultTo to, size_t words);

  void Call(const CallTarget& target, const char* name, uint16_t n, ResultTo to);

  void CallImport(uint16_t i, uint16_t n, ResultTo to, size_t words);

  void CallByName(uint16_t n, ResultTo to, size_t words);

  Machine& m_;
  size_t base_;
  Frame* F_ = nullptr;
  const uint16_t* pc_ = nullptr;
  Slot* S_ = nullptr;
  Slot* V_ = nullptr;
  uint32_t sp_ = 0;
  uint16_t params_ = 0;
};

}  // namespace host::interp::machine
