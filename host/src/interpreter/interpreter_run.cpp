// The dispatch loop and the frames (interpreter_run.h).
//
// Invariants the loop keeps so that an error may leave it anywhere: every
// operand stack entry at or above the stack pointer is null, an operation
// reads its operands in place and pops them only once nothing can raise,
// and every frame's parameters, locals and stack region are dropped by
// whoever pops the frame (a return, a trap, or the guard of the run when an
// error or a task's end leaves it).
#include "interpreter_run.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <vector>

#include "code_verifier.h"
#include "host/mox_code.h"
#include "host/tasks.h"
#include "interpreter_machine.h"
#include "interpreter_state.h"
#include "value_ops.h"

namespace host::interp::machine {
namespace {

// Runs macro functions on one machine per thread. RunModuleFunction pushes a frame and Drive runs
// a Loop over it; calls between module functions push further frames without recursion in C++. A C
// function that calls back into a macro starts a nested run above the existing frames, with `base`
// marking where its own begin. Drive turns a MoxAbortError into a jump to a trap of its run, or
// lets it go to the run outside. Calls, backward jumps and caught errors use up a budget, and when
// it is spent SlowCheck looks at kill requests and the step limit.
std::atomic<int32_t> g_endRequest[WQ_MAX_TASKS];
std::atomic<int32_t> g_macroTask[WQ_MAX_TASKS];

// Pops every frame of a run that an error or a task's end left.
struct RunGuard {
  Machine& m;
  // The number of frames when the run began; those below it belong to outer runs and stay.
  size_t base;
  ~RunGuard() {
    while (m.frames.size() > base) PopFrame(m);
  }
};

// Gives the next slice of steps (calls and backward jumps), after a look at
// a kill request and at the step limit.
void NextSlice(Machine& m) {
  // With a limit of 100000 the first slice is 65536 and the second 34464, so the budget runs out
  // exactly at the limit. The slice is kept because SlowCheck works out the steps taken as slice
  // minus budget.
  m.slice =
      m.stepLimit ? std::min<int64_t>(kSlice, static_cast<int64_t>(m.stepLimit - m.steps)) : kSlice;
  m.budget = m.slice;
}

// The value of constant slot c (checked by the code check): integers and
// doubles inline, a text as the module's own value, borrowed.
Slot Constant(ModuleRt& m, uint16_t c) {
  // The type byte lies one element before the address in the table. Numbers start 4 bytes after it
  // and are read with memcpy, which asks for no alignment.
  const auto* box = reinterpret_cast<const unsigned char*>(m.header->constants[c] - 1);
  switch (box[0]) {
    case mox::kBoxInteger: {
      uint32_t word = 0;
      std::memcpy(&word, box + 4, sizeof word);
      return Slot::Int(mox::BoxIntValue(word));
    }
    case mox::kBoxDouble: {
      double v = 0;
      std::memcpy(&v, box + 4, sizeof v);
      return Slot::Float(v);
    }
    default:
      break;
  }
  std::lock_guard<SpinLock> guard(InterpreterLock());
  // Texts are made at first use, 0 meaning not made yet. The lock keeps two threads from resizing
  // the vector or filling the same entry together.
  if (m.texts.size() < m.constantCount) m.texts.resize(m.constantCount, 0);
  MoxData& text = m.texts[c];
  if (text == 0) {
    const MoxData made = WqMakeStrData(-1, reinterpret_cast<const char*>(box + 2));
    text = WqTaskCopyData(0, made);
    WqFreeData(made);
  }
  return Slot::Borrowed(text);
}

}  // namespace

Machine& M() {
  thread_local Machine machine;
  return machine;
}

std::atomic<bool (*)(uint32_t)> g_builtinFilter{nullptr};

[[noreturn]] void RaiseBadCode(const ModuleRt& m, const FunctionRt& f) {
  const std::string argument = m.name + ": " + (f.name ? f.name : "?") + ": " + f.fault;
  MoxStrAbort(MOX_ERR_MACRO_FAILED, "Bad macro code", argument.c_str());
}

void EnsureSlots(Machine& m, size_t n) {
  // Growth at least doubles: from 256, asking for 300 gives 512 and asking for 600 gives 600. A
  // resize may move the slots, so a Loop must Refresh before it uses V_ again.
  if (m.slots.size() < n) m.slots.resize(std::max(n, m.slots.size() * 2));
}
void EnsureStack(Machine& m, size_t n) {
  if (m.stack.size() < n) m.stack.resize(std::max(n, m.stack.size() * 2));
}

// Drops what the top frame holds and pops it, with its traps.
void PopFrame(Machine& m) {
  const Frame& f = m.frames.back();
  const uint32_t n = static_cast<uint32_t>(f.fn->params) + f.fn->locals;
  for (uint32_t k = 0; k < n; ++k) Drop(m.slots[f.slots + k]);
  // The whole region is dropped because the loop's sp_ is not known here; the unused entries are
  // null.
  for (uint32_t k = 0; k < f.fn->stack; ++k) Drop(m.stack[f.stack + k]);
  m.slotTop = f.slots;
  m.frames.pop_back();
  while (!m.traps.empty() && m.traps.back().frame >= m.frames.size()) m.traps.pop_back();
}

void SlowCheck(Machine& m) {
  EndTaskIfAsked();
  if (m.stepLimit) {
    m.steps += static_cast<uint64_t>(m.slice - m.budget);
    if (m.steps >= m.stepLimit) {
      // Leaves one step, so Drive's countdown after catching this error comes straight back here
      // and raises again, this time outside its try. A macro's trap therefore cannot swallow the
      // limit.
      m.budget = 1;
      RaiseMacroError("The macro ran too long");
    }
  }
  NextSlice(m);
}

// Copies the variables' values on the frame's stack: a call may change the
// variables they belong to.
void Settle(Slot* S, size_t from, size_t to) {
  // The copy replaces the reference in place, so a later call over the same entries finds them
  // owned and copies nothing.
  for (size_t k = from; k < to; ++k)
    if (S[k].kind == SlotKind::kVarRef) S[k] = Slot::Owned(WqCopyData(S[k].h));
}

Slot Loop::Run() {
  Load();
  // For a new run this is the frame's empty stack; after a trap it is the depth saved at TRY.
  sp_ = m_.resumeSp;
  for (;;) {
    switch (static_cast<Op>(*pc_)) {
      case Op::POP:
        Drop(S_[--sp_]);
        pc_ += 1;
        break;
      case Op::DUP: {
        Slot copy = S_[sp_ - 1];
        // An owned handle has one holder, so the duplicate needs its own copy or both entries
        // would free it.
        if (copy.kind == SlotKind::kOwned) copy = Slot::Owned(WqCopyData(copy.h));
        S_[sp_++] = copy;
        pc_ += 1;
        break;
      }
      case Op::PUSHNULL:
        S_[sp_++] = Slot();
        pc_ += 1;
        break;
      case Op::PUSHK:
        S_[sp_] = Constant(*F_->module, pc_[1]);
        ++sp_;
        pc_ += 2;
        break;
      case Op::PUSHI:
        // The operand word is one more than the value: 0 pushes -1, 1 pushes 0 and 65535 pushes
        // 65534.
        S_[sp_++] = Slot::Int(static_cast<int32_t>(pc_[1]) - 1);
        pc_ += 2;
        break;
      case Op::LOAD:
        S_[sp_++] = Share(Local(pc_[1]));
        pc_ += 2;
        break;
      case Op::STORE: {
        // Made independent before the old value is dropped, since in x = x the entry may share the
        // local's own handle.
        Slot v = TakeOwned(S_[--sp_]);
        Slot& t = Local(pc_[1]);
        Drop(t);
        t = v;
        pc_ += 2;
        break;
      }
      case Op::LOADM:
      case Op::LOADG: {
        std::lock_guard<SpinLock> guard(InterpreterLock());
        const Slot& v = Variable(static_cast<Op>(*pc_), pc_[1]);
        // A handle is pushed as a reference, without a copy; Settle copies it if a call comes
        // while it is still on the stack.
        S_[sp_++] = v.IsHandle() ? Slot::Handle(SlotKind::kVarRef, v.h) : v;
        pc_ += 2;
        break;
      }
      case Op::STOREM:
      case Op::STOREG: {
        Slot v = S_[--sp_];
        S_[sp_] = Slot();
        if (v.IsHandle()) v = Slot::Owned(TakeInterpreterHandle(v));
        Slot old;
        {
          std::lock_guard<SpinLock> guard(InterpreterLock());
          Slot& t = Variable(static_cast<Op>(*pc_), pc_[1]);
          old = t;
          t = v;
        }
        // Dropped after the lock is let go, so that the spin lock covers just the exchange.
        Drop(old);
        pc_ += 2;
        break;
      }
      case Op::INDEX: {
        const int32_t i = IndexOf(S_[sp_ - 1]);
        // Fetched before the drops below, since the array on the stack may be what holds the
        // element.
        Slot e = Element(S_[sp_ - 2], i);
        Drop(S_[sp_ - 1]);
        Drop(S_[sp_ - 2]);
        S_[sp_ - 2] = e;
        --sp_;
        pc_ += 1;
        break;
      }
      case Op::STOREX:
      case Op::STOREXM:
      case Op::STOREXG: {
        const uint16_t k = pc_[2];
        // The indices lie below the value. With sp_ = 7 and k = 2 they are entries 4 and 5 and the
        // value is entry 6; all three are dropped and sp_ becomes 4.
        Slot* indices = S_ + sp_ - 1 - k;
        if (static_cast<Op>(*pc_) == Op::STOREX) {
          StorePath(Local(pc_[1]), indices, k, S_[sp_ - 1], false);
        } else {
          std::lock_guard<SpinLock> guard(InterpreterLock());
          StorePath(Variable(static_cast<Op>(*pc_), pc_[1]), indices, k, S_[sp_ - 1], true);
        }
        for (uint32_t j = 0; j <= k; ++j) Drop(S_[sp_ - 1 - j]);
        sp_ -= k + 1u;
        pc_ += 3;
        break;
      }
      case Op::MKARRAY: {
        const uint16_t k = pc_[1];
        MoxData a = WqMakeArray(k);
        for (uint32_t j = 0; j < k; ++j) {
          Slot& e = S_[sp_ - k + j];
          switch (e.kind) {
            case SlotKind::kNull:
              break;
            case SlotKind::kInt:
              a = WqAddIntToArray(a, static_cast<int32_t>(j), e.i);
              break;
            case SlotKind::kFloat:
              a = WqAddFloatToArray(a, static_cast<int32_t>(j), e.f);
              break;
            case SlotKind::kOwned:
              a = WqWriteArray(a, static_cast<int32_t>(j), e.h);
              break;
            default:
              a = WqAddDataToArray(a, static_cast<int32_t>(j), e.h);
              break;
          }
          // Cleared without Drop: an owned handle has been handed to the array, and the other
          // kinds hold nothing to free.
          e = Slot();
        }
        sp_ -= k;
        S_[sp_++] = Slot::Owned(a ? a : WqMakeArray(0));
        pc_ += 2;
        break;
      }
      case Op::ADD: {
        Slot& a = S_[sp_ - 2];
        const Slot& b = S_[sp_ - 1];
        int32_t r = 0;
        // The sum goes to r, so on overflow, as in 2147483647 + 1, both operands are still whole
        // when Binary passes them to Arithmetic.
        if (a.kind == SlotKind::kInt && b.kind == SlotKind::kInt &&
            !__builtin_add_overflow(a.i, b.i, &r)) {
          a.i = r;
          S_[--sp_].kind = SlotKind::kNull;
          pc_ += 1;
          break;
        }
        Binary();
        break;
      }
      case Op::SUB: {
        Slot& a = S_[sp_ - 2];
        const Slot& b = S_[sp_ - 1];
        int32_t r = 0;
        if (a.kind == SlotKind::kInt && b.kind == SlotKind::kInt &&
            !__builtin_sub_overflow(a.i, b.i, &r)) {
          a.i = r;
          S_[--sp_].kind = SlotKind::kNull;
          pc_ += 1;
          break;
        }
        Binary();
        break;
      }
      case Op::MUL:
      case Op::DIV:
      case Op::MOD:
        Binary();
        break;
      case Op::LT:
      case Op::LE:
      case Op::GT:
      case Op::GE:
      case Op::EQ:
      case Op::NE: {
        Slot& a = S_[sp_ - 2];
        const Slot& b = S_[sp_ - 1];
        if (a.kind == SlotKind::kInt && b.kind == SlotKind::kInt) {
          bool t = false;
          switch (static_cast<Op>(*pc_)) {
            case Op::LT:
              t = a.i < b.i;
              break;
            case Op::LE:
              t = a.i <= b.i;
              break;
            case Op::GT:
              t = a.i > b.i;
              break;
            case Op::GE:
              t = a.i >= b.i;
              break;
            case Op::EQ:
              t = a.i == b.i;
              break;
            default:
              t = a.i != b.i;
              break;
          }
          a.i = t;
          S_[--sp_].kind = SlotKind::kNull;
          pc_ += 1;
          break;
        }
        Slot r = Compare(static_cast<Op>(*pc_), a, b);
        Replace2(r);
        break;
      }
      case Op::CONCAT: {
        Slot r = Join(S_[sp_ - 2], S_[sp_ - 1]);
        Replace2(r);
        break;
      }
      case Op::NEG: {
        Slot r = Negate(S_[sp_ - 1]);
        Drop(S_[sp_ - 1]);
        S_[sp_ - 1] = r;
        pc_ += 1;
        break;
      }
      case Op::NOT: {
        const bool t = Truth(S_[sp_ - 1]);
        Drop(S_[sp_ - 1]);
        S_[sp_ - 1] = Slot::Int(!t);
        pc_ += 1;
        break;
      }
      case Op::JUMP:
        Jump(pc_[1]);
        break;
      case Op::JUMPF:
      case Op::JUMPT: {
        const bool t = Truth(S_[sp_ - 1]);
        Drop(S_[--sp_]);
        if (t == (static_cast<Op>(*pc_) == Op::JUMPT))
          Jump(pc_[1]);
        else
          pc_ += 2;
        break;
      }
      case Op::ANDJ:
      case Op::ORJ: {
        const bool t = Truth(S_[sp_ - 1]);
        // ANDJ jumps on false and ORJ on true, and the deciding value then stays on the stack as
        // the result. Otherwise it is dropped to make room for the right side's value.
        if (t == (static_cast<Op>(*pc_) == Op::ORJ)) {
          Jump(pc_[1]);
        } else {
          Drop(S_[--sp_]);
          pc_ += 2;
        }
        break;
      }
      case Op::FORTEST: {
        const Slot& v = Local(pc_[1]);
        const Slot &limit = S_[sp_ - 2], &step = S_[sp_ - 1];
        bool passed;
        // Limit and step stay on the stack between rounds. For 1 to 10 by 3 the variable takes 1,
        // 4, 7 and 10, and 13 ends the loop. A negative step turns the comparison round; a step of
        // 0 counts as upward.
        if (v.kind == SlotKind::kInt && limit.kind == SlotKind::kInt && step.kind == SlotKind::kInt)
          passed = step.i >= 0 ? v.i > limit.i : v.i < limit.i;
        else
          passed = Truth(
              Compare(Truth(Compare(Op::GE, step, Slot::Int(0))) ? Op::GT : Op::LT, v, limit));
        if (passed)
          Jump(pc_[2]);
        else
          pc_ += 3;
        break;
      }
      case Op::FORSTEP: {
        Slot& v = Local(pc_[1]);
        const Slot& step = S_[sp_ - 1];
        int32_t r = 0;
        if (v.kind == SlotKind::kInt && step.kind == SlotKind::kInt &&
            !__builtin_add_overflow(v.i, step.i, &r)) {
          v.i = r;
        } else {
          // Reached on overflow too, with v unchanged. The old value is dropped once the sum
          // exists, so an error in Arithmetic leaves the local whole.
          Slot next = Arithmetic(Op::ADD, v, step);
          Drop(v);
          v = next;
        }
        Jump(pc_[2]);
        break;
      }
      case Op::TRY:
        // Notes how deep the frames and the operand stack are now, which is what EnterTrap cuts
        // back to.
        m_.traps.push_back({static_cast<uint32_t>(m_.frames.size() - 1), F_->entry + pc_[1], sp_});
        pc_ += 2;
        break;
      case Op::ENDTRY:
        m_.traps.pop_back();
        pc_ += 1;
        break;
      case Op::RET: {
        // Return drops what the frame holds, so the result must own its value before that.
        Slot r = TakeOwned(S_[--sp_]);
        if (Return(r)) return r;
        break;
      }
      case Op::RETL: {
        Slot& v = Local(pc_[1]);
        Slot r = TakeOwned(v);
        if (Return(r)) return r;
        break;
      }
      case Op::END: {
        Slot r;
        if (Return(r)) return r;
        break;
      }
      case Op::CALLF:
        CallOwn(pc_[1], pc_[2], {true, 0}, 3);
        break;
      case Op::CALLFD:
        CallOwn(pc_[1], pc_[2], {false, pc_[3]}, 4);
        break;
      case Op::CALLF0:
        CallOwn(pc_[1], 0, {true, 0}, 2);
        break;
      case Op::CALLF0D:
        CallOwn(pc_[1], 0, {false, pc_[2]}, 3);
        break;
      case Op::CALLI:
        CallImport(pc_[1], pc_[2], {true, 0}, 3);
        break;
      case Op::CALLID:
        CallImport(pc_[1], pc_[2], {false, pc_[3]}, 4);
        break;
      case Op::CALLI0:
        CallImport(pc_[1], 0, {true, 0}, 2);
        break;
      case Op::CALLI0D:
        CallImport(pc_[1], 0, {false, pc_[2]}, 3);
        break;
      case Op::CALLB:
        CallBuiltin(pc_[1], pc_[2], {true, 0}, 3);
        break;
      case Op::CALLB0D:
        CallBuiltin(pc_[1], 0, {false, pc_[2]}, 3);
        break;
      case Op::CALLBD:
        CallBuiltin(pc_[1], pc_[2], {false, pc_[3]}, 4);
        break;
      case Op::CALLN:
        CallByName(pc_[1], {true, 0}, 2);
        break;
      case Op::CALLND:
        CallByName(pc_[1], {false, pc_[2]}, 3);
        break;
    }
  }
}

void Loop::Load() {
  F_ = &m_.frames.back();
  pc_ = F_->pc;
  params_ = F_->fn->params;
  Refresh();
}

void Loop::Refresh() {
  S_ = m_.stack.data();
  V_ = m_.slots.data() + F_->slots;
}

Slot& Loop::Local(uint16_t s) {
  // Parameters are numbered from 1 and locals from kLocalBase, and they lie side by side. With two
  // parameters, word 1 is V_[0], word 2 is V_[1] and kLocalBase itself is V_[2].
  return V_[s >= mox::kLocalBase ? params_ + (s - mox::kLocalBase) : s - 1u];
}

Slot& Loop::Variable(Op op, uint16_t index) {
  const bool module = op == Op::LOADM || op == Op::STOREM || op == Op::STOREXM;
  return module ? F_->module->variables[index] : F_->module->globals[index]->value;
}

void Loop::Jump(uint16_t target) {
  const uint16_t* to = F_->entry + target;
  // A loop has to jump backward, or to itself, hence <=. Counting these jumps keeps an endless
  // loop within reach of a kill request, while forward jumps cost nothing.
  if (to <= pc_ && --m_.budget <= 0) {
    F_->pc = pc_;
    SlowCheck(m_);
  }
  pc_ = to;
}

void Loop::Binary() {
  Slot r = Arithmetic(static_cast<Op>(*pc_), S_[sp_ - 2], S_[sp_ - 1]);
  Replace2(r);
}

void Loop::Replace2(Slot& r) {
  Drop(S_[sp_ - 1]);
  Drop(S_[sp_ - 2]);
  S_[sp_ - 2] = r;
  --sp_;
  pc_ += 1;
}

bool Loop::Return(Slot& r) {
  // Copied because PopFrame removes the frame F_ points at.
  const Frame done = *F_;
  PopFrame(m_);
  if (m_.frames.size() == base_) return true;
  Load();
  // The callee's stack began where its arguments lay, so this is the caller's depth with the
  // arguments popped.
  sp_ = done.stack;
  Deliver(r, {done.push, done.result});
  return false;
}

void Loop::Deliver(Slot& r, ResultTo to) {
  if (to.push) {
    S_[sp_++] = r;
  } else if (to.slot != mox::kDropResult) {
    Slot& t = Local(to.slot);
    Drop(t);
    t = r;
  } else {
    Drop(r);
  }
}

void Loop::BeforeCall(size_t next) {
  // Load takes the caller up again from here once a module function returns, and after a C call
  // pc_ is read back from it.
  F_->pc = pc_ + next;
  if (--m_.budget <= 0) SlowCheck(m_);
  Settle(S_, F_->stack, sp_);
}

void Loop::CallOwn(uint16_t f, uint16_t n, ResultTo to, size_t words) {
  BeforeCall(words);
  Enter(*F_->module, static_cast<uint32_t>(F_->module->entryIndex[f]), n, to);
}

void Loop::Enter(ModuleRt& module, uint32_t index, uint16_t n, ResultTo to) {
  FunctionRt& fn = module.functions[index];
  // Comes first because the room made below rests on the function's params, locals and stack
  // figures.
  if (!VerifyFunction(module, index)) RaiseBadCode(module, fn);
  if (m_.frames.size() >= kMaxFrames)
    MoxStrAbort(MOX_ERR_MACRO_FAILED, "Macro calls nested too deeply", fn.name);
  const uint32_t slots = m_.slotTop, stack = sp_ - n;
  EnsureSlots(m_, static_cast<size_t>(slots) + fn.params + fn.locals);
  EnsureStack(m_, static_cast<size_t>(stack) + fn.stack + 1);
  // Either Ensure call may have moved its vector, so S_ is read again here and V is taken
  // afterwards.
  Refresh();
  Slot* V = m_.slots.data() + slots;
  for (uint32_t j = 0; j < n; ++j) {
    Slot& a = S_[sp_ - 1 - j];
    // With three arguments and two parameters, the top two entries move to V[0] and V[1] and the
    // third is dropped. With too few arguments the remaining parameters are null, as PopFrame left
    // those slots.
    if (j < fn.params)
      V[j] = a;
    else
      Drop(a);
    a = Slot();
  }
  sp_ = stack;
  m_.slotTop = slots + fn.params + fn.locals;
  m_.frames.push_back(
      {&module, &fn, fn.entry, fn.entry + mox::kPrologueWords, slots, stack, to.slot, to.push});
  Load();
}

namespace {

// Resumes at the innermost trap of the run, with the frames above it popped
// and its stack cut back; false when the run has none.
bool EnterTrap(Machine& m, size_t base, const MoxAbortError& e) {
  // A trap below base belongs to an outer run and cannot be entered from here: the C call between
  // the two runs has to unwind first.
  if (m.traps.empty() || m.traps.back().frame < base) return false;
  const Trap t = m.traps.back();
  // Removed before the handler runs, so that an error raised in the handler goes to the next trap
  // out.
  m.traps.pop_back();
  while (m.frames.size() > t.frame + 1) PopFrame(m);
  Frame& f = m.frames.back();
  // Entries below the depth were there at TRY and are kept for the code after the handler.
  for (uint32_t k = t.depth; k < f.stack + f.fn->stack; ++k) Drop(m.stack[k]);
  f.pc = t.handler;
  m.resumeSp = t.depth;
  m.caught.number = e.number();
  m.caught.text = e.text();
  m.caught.argument = e.argument();
  return true;
}

Slot Drive(Machine& m, size_t base) {
  for (;;) {
    try {
      // A new Loop takes its state from the top frame and resumeSp, which serves both the first
      // start and the resume at a handler.
      return Loop(m, base).Run();
    } catch (const MoxAbortError& e) {
      // A trap's handler may lead back to what raised: each entry is a step.
      if (--m.budget <= 0) SlowCheck(m);
      if (!EnterTrap(m, base, e)) throw;
    }
  }
}

}  // namespace
}  // namespace host::interp::machine

namespace host::interp {

using namespace machine;

MoxData RunModuleFunction(const FunctionRef& ref, int32_t count, const MoxData* args) {
  Machine& m = M();
  ModuleRt& module = *ref.module;
  FunctionRt& fn = module.functions[ref.function];
  if (!VerifyFunction(module, ref.function)) RaiseBadCode(module, fn);
  if (m.frames.size() >= kMaxFrames)
    MoxStrAbort(MOX_ERR_MACRO_FAILED, "Macro calls nested too deeply", fn.name);
  const size_t base = m.frames.size();
  // Stands before the frame is pushed, so that an error or a task's end leaves no frame of this
  // run on the machine.
  RunGuard guard{m, base};
  // Above everything the frames below may hold.
  uint32_t stack = 0;
  // The outer loop's sp_ is not known here, so the new stack starts past the whole region of the
  // frame below: one at 40 with a stack figure of 8 gives 48.
  if (base) stack = m.frames.back().stack + m.frames.back().fn->stack;
  const uint32_t slots = m.slotTop;
  EnsureSlots(m, static_cast<size_t>(slots) + fn.params + fn.locals);
  EnsureStack(m, static_cast<size_t>(stack) + fn.stack + 1);
  // The caller lends the arguments, so dropping them with the frame frees nothing. Extra arguments
  // are ignored, and parameters without one stay null.
  for (int32_t j = 0; j < count && j < fn.params; ++j) m.slots[slots + j] = Slot::Borrowed(args[j]);
  m.slotTop = slots + fn.params + fn.locals;
  m.frames.push_back(
      {&module, &fn, fn.entry, fn.entry + mox::kPrologueWords, slots, stack, 0, true});
  m.resumeSp = stack;
  Slot r = Drive(m, base);
  return TakeHandle(r);
}

const CaughtError& CurrentCaughtError() { return M().caught; }

bool RequestTaskEnd(TaskId task, int32_t uid) {
  if (task <= 0 || task >= WQ_MAX_TASKS || uid == 0) return false;
  // The uid must be the one MarkMacroTask stored for this task number, so a task that has not been
  // marked is refused.
  if (g_macroTask[task].load() != uid) return false;
  g_endRequest[task].store(uid);
  return true;
}

void EndTaskIfAsked() {
  const TaskId self = DezoMyPid();
  if (self <= 0 || self >= WQ_MAX_TASKS) return;
  const int32_t uid = g_endRequest[self].load(std::memory_order_relaxed);
  // A request left for an earlier task of the same number carries another uid and is passed over.
  if (uid == 0 || uid != DezoUIDPid(self)) return;
  g_endRequest[self].store(0);
  THIMexit(0);
}

void MarkMacroTask() {
  const TaskId self = DezoMyPid();
  if (self > 0 && self < WQ_MAX_TASKS) g_macroTask[self].store(DezoUIDPid(self));
}

void SetStepLimit(uint64_t operations) {
  Machine& m = M();
  // 0 lifts the limit. The count and the slice start afresh together, so steps used from the old
  // slice are not charged to the new limit. It holds for the calling thread's machine.
  m.stepLimit = operations;
  m.steps = 0;
  NextSlice(m);
}

// One filter serves the builtin calls of all threads, unlike the step limit; null lifts it.
void SetBuiltinFilter(bool (*allowed)(uint32_t)) { g_builtinFilter.store(allowed); }

}  // namespace host::interp
