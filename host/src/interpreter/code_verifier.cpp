// The code check (code_verifier.h): a linear decode of the function from its
// prologue to its end word, then a walk over every path from the first
// operation that follows the operand stack depth and the open traps.
#include "code_verifier.h"

#include <array>
#include <cstring>
#include <mutex>
#include <vector>

#include "builtin_table.h"
#include "host/mox_code.h"
#include "interpreter_state.h"

namespace host::interp {
namespace {

using mox::Op;

// The limit holds along a single path: a TRY reached with 255 traps open is refused.
constexpr uint32_t kMostTraps = 255;
constexpr uint16_t kMostArguments = 255;

// The table has an entry for each of the 65,536 values a code word can take, so a word read from
// the code is an index in range and an unknown one gives null. It is filled once, on the first
// call.
const mox::OpInfo* OpOf(uint16_t word) {
  static const auto* table = [] {
    auto* t = new std::array<const mox::OpInfo*, 65536>();  // never destroyed
    t->fill(nullptr);
    for (const mox::OpInfo& op : mox::kOps) (*t)[op.code] = &op;
    return t;
  }();
  return (*table)[word];
}

// Checks one function in three passes whose order matters: the prologue gives the slot counts that
// the decode tests operands against, and the decode gives the operation list that the path walk
// steps through. The first failure ends the run, and its text is kept in fault_.
class Verifier {
 public:
  Verifier(const ModuleRt& m, const FunctionRt& f) : m_(m), f_(f), w_(m.header->code) {}

  // On failure only *fault is written; on success only the three counts are.
  bool Run(std::string* fault, uint16_t* params, uint16_t* locals, uint16_t* stack) {
    if (!Prologue() || !Decode() || !Paths()) {
      *fault = fault_;
      return false;
    }
    *params = params_;
    *locals = locals_;
    *stack = most_;
    return true;
  }

 private:
  bool Fail(const std::string& why) {
    fault_ = why;
    return false;
  }
  // Positions in messages count from the function's kind word, the same base that jump operands
  // use.
  bool FailAt(size_t p, const std::string& why) {
    return Fail("word " + std::to_string(p - start_) + ": " + why);
  }

  bool Prologue() {
    start_ = f_.entryWord;
    // The alignment is in bytes and start_ in 16-bit words, hence the half.
    if (start_ < mox::kEntryAlign / 2)
      return Fail("its entry lies in the code array's first 8 bytes");
    // This must come before the reads of p[0] to p[4] below.
    if (start_ + mox::kPrologueWords > m_.codeWords) return Fail("its prologue runs past the code");
    const uint16_t* p = w_ + start_;
    if (!mox::IsFunctionKind(p[0])) return Fail("its kind word is " + std::to_string(p[0]));
    if (p[1] != mox::kPrologueMark) return Fail("its prologue has no mark word");
    if (p[2] > kMostArguments) return Fail("it has more than 255 parameters");
    if (p[3] < mox::kLocalBase) return Fail("its locals word is below 1,000");
    params_ = p[2];
    // The locals word carries the slot base: with a base of 1,000, a word of 1,003 means three
    // locals, in slots 1,000 to 1,002.
    locals_ = static_cast<uint16_t>(p[3] - mox::kLocalBase);
    most_ = p[4];
    return true;
  }

  // Parameters are numbered from 1 and locals from kLocalBase, so with two parameters and three
  // locals the slots 1, 2 and base to base + 2 pass. The drop marker passes only where a result is
  // written, never where a slot is read.
  bool SlotOk(uint16_t s, bool mayDrop) const {
    if (s == mox::kDropResult) return mayDrop;
    if (s >= 1 && s <= params_) return true;
    return s >= mox::kLocalBase && s - mox::kLocalBase < locals_;
  }

  bool ConstantOk(uint16_t c) const {
    if (c < 1 || c >= m_.constantCount) return false;
    const uintptr_t slot = m_.header->constants[c];
    // A boxed constant is its address with the low two bits set to 01. The tag has to be tested
    // before 1 is taken off and the box's kind byte is read.
    if ((slot & 3) != 1) return false;
    const auto* box = reinterpret_cast<const unsigned char*>(slot - 1);
    return box[0] == mox::kBoxString || box[0] == mox::kBoxInteger || box[0] == mox::kBoxDouble;
  }

  bool OperandOk(char kind, uint16_t v, size_t p) {
    switch (kind) {
      case 'c':
        return ConstantOk(v) ||
               FailAt(p, "constant slot " + std::to_string(v) + " is not in the table");
      case 'v':
        return v <= mox::kInlineMax + 1 || FailAt(p, "an inline integer is out of range");
      case 'f':
        // The operand is the entry's byte offset divided by kEntryAlign, which is why the message
        // multiplies it back. A negative index marks a place where no function starts.
        return (static_cast<size_t>(v) < m_.entryIndex.size() && m_.entryIndex[v] >= 0) ||
               FailAt(p, "a call to " + std::to_string(v * mox::kEntryAlign) +
                             ", which is no function's entry");
      case 'i':
        return v < m_.imports.size() ||
               FailAt(p, "import record " + std::to_string(v) + " does not exist");
      case 'b':
        return BuiltinByNumber(v) || FailAt(p, "builtin " + std::to_string(v) + " does not exist");
      case 'n':
        return v <= kMostArguments || FailAt(p, "more than 255 arguments");
      case 'd':
        return SlotOk(v, true) ||
               FailAt(p, "slot " + std::to_string(v) + " is not a parameter or local");
      case 's':
        return SlotOk(v, false) ||
               FailAt(p, "slot " + std::to_string(v) + " is not a parameter or local");
      case 'm':
        return v < m_.variables.size() ||
               FailAt(p, "module variable " + std::to_string(v) + " does not exist");
      case 'g':
        return v < m_.globals.size() ||
               FailAt(p, "global variable " + std::to_string(v) + " does not exist");
      default:
        // A jump may lead forward to words not decoded yet, so its target can only be judged once
        // isOp_ is complete.
        return true;  // 't' after the decode, 'k' by the paths
    }
  }

  // Every operation from the prologue to the end word.
  bool Decode() {
    size_t p = start_ + mox::kPrologueWords;
    for (;;) {
      if (p >= m_.codeWords) return Fail("its code runs past the code array without an end word");
      // Jump operands are 16-bit offsets from the entry and could not name anything farther away.
      if (p - start_ > 65535) return Fail("it has no end word within 65,535 words");
      const mox::OpInfo* op = OpOf(w_[p]);
      if (!op) return FailAt(p, "an unknown operation " + std::to_string(w_[p]));
      const size_t n = mox::OperandCount(*op);
      // The last operand lies at p + n, so this has to hold before the loop below reads the
      // operands.
      if (p + n >= m_.codeWords) return FailAt(p, "operands run past the code array");
      for (size_t k = 0; k < n; ++k)
        if (!OperandOk(op->operands[k], w_[p + 1 + k], p)) return false;
      ops_.push_back(static_cast<uint32_t>(p));
      // The end word is listed as an operation first, so a jump may lead to it. An operand of the
      // same value does not end the decode, because p steps over operands.
      if (w_[p] == mox::kEndWord) break;
      p += 1 + n;
    }
    end_ = p;
    // Prologue and operand words keep -1, which is how a jump into the middle of an operation is
    // found out.
    isOp_.assign(end_ - start_ + 1, -1);
    for (size_t k = 0; k < ops_.size(); ++k) isOp_[ops_[k] - start_] = static_cast<int32_t>(k);
    return true;
  }

  // The operation a jump operand names, or -1.
  int32_t Target(uint16_t t) const {
    const size_t p = start_ + t;
    if (p < start_ + mox::kPrologueWords || p > end_) return -1;
    return isOp_[p - start_];
  }

  // What is known on arrival at an operation, before it runs. A depth of -1 means that no path has
  // reached it yet.
  struct State {
    int32_t depth = -1;
    uint32_t traps = 0;
  };

  // The first arrival fixes an operation's state and queues it; later ones must bring the same
  // state. If one path arrives with one value on the stack and another with two, the function is
  // refused. Each operation is thus queued at most once, and the walk ends even when the code
  // loops.
  bool Reach(int32_t op, State s, size_t from) {
    if (op < 0) return FailAt(from, "a jump to a place that is no operation of the function");
    if (s.depth > most_)
      return FailAt(from, "the operand stack grows past the prologue's " + std::to_string(most_));
    State& have = states_[static_cast<size_t>(op)];
    if (have.depth < 0) {
      have = s;
      work_.push_back(op);
      return true;
    }
    if (have.depth != s.depth || have.traps != s.traps)
      return FailAt(ops_[static_cast<size_t>(op)], "paths meet with different stacks or traps");
    return true;
  }

  // Starts at operation 0 with an empty stack and no traps. Operations that no path reaches have
  // been decoded, but their stack use is not checked.
  bool Paths() {
    states_.assign(ops_.size(), State{});
    if (!Reach(0, {0, 0}, start_)) return false;
    while (!work_.empty()) {
      const int32_t k = work_.back();
      work_.pop_back();
      const size_t p = ops_[static_cast<size_t>(k)];
      const State s = states_[static_cast<size_t>(k)];
      const uint16_t* a = w_ + p + 1;
      int32_t pops = 0, pushes = 0;
      bool falls = true;
      // Kept apart from the -1 of a bad target, which must still go to Reach to be reported.
      int32_t jump = -2;  // -2: none
      State jumpState{};
      uint32_t traps = s.traps;
      switch (static_cast<Op>(w_[p])) {
        case Op::POP:
          pops = 1;
          break;
        case Op::DUP:
          pops = 1;
          pushes = 2;
          break;
        case Op::PUSHNULL:
        case Op::PUSHK:
        case Op::PUSHI:
        case Op::LOAD:
        case Op::LOADM:
        case Op::LOADG:
          pushes = 1;
          break;
        case Op::STORE:
        case Op::STOREM:
        case Op::STOREG:
          pops = 1;
          break;
        case Op::INDEX:
          pops = 2;
          pushes = 1;
          break;
        case Op::STOREX:
        case Op::STOREXM:
        case Op::STOREXG:
          // The pops are the indices and one value more: a path of two indices takes three.
          if (a[1] < 1) return FailAt(p, "a store path without indices");
          pops = a[1] + 1;
          break;
        case Op::MKARRAY:
          pops = a[0];
          pushes = 1;
          break;
        case Op::ADD:
        case Op::SUB:
        case Op::MUL:
        case Op::DIV:
        case Op::MOD:
        case Op::CONCAT:
        case Op::EQ:
        case Op::NE:
        case Op::LT:
        case Op::LE:
        case Op::GT:
        case Op::GE:
          pops = 2;
          pushes = 1;
          break;
        case Op::NEG:
        case Op::NOT:
          pops = 1;
          pushes = 1;
          break;
        case Op::JUMP:
          falls = false;
          jump = Target(a[0]);
          jumpState = {s.depth, traps};
          break;
        case Op::JUMPF:
        case Op::JUMPT:
          pops = 1;
          jump = Target(a[0]);
          jumpState = {s.depth - 1, traps};
          break;
        case Op::ANDJ:
        case Op::ORJ:
          // The value stays on the stack when the jump is taken and is dropped otherwise: from
          // depth 3 the target sees 3 and the next operation 2.
          if (s.depth < 1) return FailAt(p, "the operand stack underflows");
          pops = 1;
          jump = Target(a[0]);
          jumpState = {s.depth, traps};
          break;
        case Op::FORTEST:
        case Op::FORSTEP:
          // The two values are used in place and pops stays 0, so the general underflow test below
          // would not notice their absence.
          if (s.depth < 2) return FailAt(p, "a loop step without its limit and step");
          jump = Target(a[1]);
          jumpState = {s.depth, traps};
          // FORTEST can go on to the next operation or jump; FORSTEP only jumps.
          falls = static_cast<Op>(w_[p]) == Op::FORTEST;
          break;
        case Op::RET:
          pops = 1;
          falls = false;
          break;
        case Op::RETL:
        case Op::END:
          falls = false;
          break;
        case Op::TRY:
          if (traps >= kMostTraps) return FailAt(p, "traps nest too deeply");
          jump = Target(a[0]);
          // The handler is entered at the depth the TRY had and without the new trap; only the
          // operations that follow the TRY count it as open.
          jumpState = {s.depth, traps};
          traps = traps + 1;
          break;
        case Op::ENDTRY:
          if (traps == 0) return FailAt(p, "a trap ends that was not set");
          traps = traps - 1;
          break;
        case Op::CALLF:
        case Op::CALLI:
        case Op::CALLB:
          pops = a[1];
          pushes = 1;
          break;
        case Op::CALLFD:
        case Op::CALLID:
        case Op::CALLBD:
          pops = a[1];
          break;
        case Op::CALLF0:
        case Op::CALLI0:
          pushes = 1;
          break;
        case Op::CALLF0D:
        case Op::CALLI0D:
        case Op::CALLB0D:
          break;
        case Op::CALLN:
          // One value is taken besides the a[0] arguments, so a call with two arguments pops
          // three.
          pops = a[0] + 1;
          pushes = 1;
          break;
        case Op::CALLND:
          pops = a[0] + 1;
          break;
      }
      // Tested before the pushes are added, since a sum such as 0 - 1 + 1 would hide the
      // underflow.
      if (s.depth < pops) return FailAt(p, "the operand stack underflows");
      const int32_t after = s.depth - pops + pushes;
      if (after > most_)
        return FailAt(p, "the operand stack grows past the prologue's " + std::to_string(most_));
      if (jump != -2 && !Reach(jump, jumpState, p)) return false;
      if (falls) {
        // Operations are numbered in code order, so k + 1 is the next one whatever the number of
        // operands.
        const size_t next = static_cast<size_t>(k) + 1;
        if (next >= ops_.size()) return FailAt(p, "its code runs into its end word's place");
        if (!Reach(static_cast<int32_t>(next), {after, traps}, p)) return false;
      }
    }
    return true;
  }

  const ModuleRt& m_;
  const FunctionRt& f_;
  // The whole module's code array; start_ and end_ are positions in it.
  const uint16_t* w_;
  size_t start_ = 0, end_ = 0;
  // most_ is the depth the prologue declares. The walk holds the code to it and does not work out
  // a smaller one.
  uint16_t params_ = 0, locals_ = 0, most_ = 0;
  std::vector<uint32_t> ops_;  // word positions of the operations
  std::vector<int32_t> isOp_;  // from the entry: operation number or -1
  std::vector<State> states_;
  std::vector<int32_t> work_;
  std::string fault_;
};

}  // namespace

// The verdict is kept in the function's state: 0 not checked yet, 1 accepted, 2 refused. Later
// calls return it without checking again.
bool VerifyFunction(ModuleRt& module, uint32_t function) {
  FunctionRt& f = module.functions[function];
  // Pairs with the release store below: a thread that sees a verdict also sees the counts and the
  // fault text written before it.
  const uint8_t state = f.state.load(std::memory_order_acquire);
  if (state != 0) return state == 1;
  std::string fault;
  uint16_t params = 0, locals = 0, stack = 0;
  // Runs without the lock, so two threads may check the same function at once; each has its own
  // Verifier.
  const bool sound = Verifier(module, f).Run(&fault, &params, &locals, &stack);
  std::lock_guard<SpinLock> guard(InterpreterLock());
  // Only the first thread to get here publishes; a later one leaves the fields alone, as others
  // may already be reading them. For a refused function the three counts are stored as 0.
  if (f.state.load(std::memory_order_relaxed) == 0) {
    f.params = params;
    f.locals = locals;
    f.stack = stack;
    f.fault = fault;
    f.state.store(sound ? 1 : 2, std::memory_order_release);
  }
  return f.state.load(std::memory_order_relaxed) == 1;
}

}  // namespace host::interp
