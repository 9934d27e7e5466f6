// The function compiler: statements and expressions into the words of the
// instruction set (host/mox_opcodes.def), with the operand stack depth kept
// as code is emitted, so the prologue can give the most the function needs.
// Calls resolve in this order: a function of the module (the direct forms),
// a numbered builtin (the builtin forms, argument count checked), any other
// name (an import record). call(TEXT, ...) is resolved at run time.
#include <cmath>
#include <cstring>
#include <map>

#include "codegen.h"
#include "host/mox_code.h"

namespace moxc {
namespace {

using mox::Op;

const mox::BuiltinInfo* FindBuiltin(const std::string& name) {
  for (const mox::BuiltinInfo& b : mox::kBuiltins)
    if (name == b.name) return &b;
  return nullptr;
}

// Where a call's result goes.
struct Result {
  enum Kind { kPush, kStore } kind = kPush;
  uint16_t slot = mox::kDropResult;
  static Result Push() { return {}; }
  static Result Drop() { return {kStore, mox::kDropResult}; }
  static Result Into(uint16_t slot) { return {kStore, slot}; }
};

// A variable a name stands for.
struct VarRef {
  enum Kind { kSlot, kModule, kGlobal } kind = kSlot;
  uint16_t index = 0;  // slot number, or list index
  std::string type;
};

class FunctionCompiler {
 public:
  FunctionCompiler(const Function& f, ModuleContext& m) : f_(f), m_(m) {}

  FunctionCode Run() {
    if (f_.params.size() > 255) Error(f_.line, "more than 255 parameters");
    if (f_.locals.size() > 60000) Error(f_.line, "too many locals");
    uint16_t slot = 1;
    for (const TypedName& p : f_.params) Declare(p, slot++);
    slot = mox::kLocalBase;
    for (const TypedName& l : f_.locals) Declare(l, slot++);
    Statements(f_.body);
    Emit(Op::END);
    FunctionCode out;
    out.words = {mox::KindOfName(f_.name),
                 mox::kPrologueMark,
                 static_cast<uint16_t>(f_.params.size()),
                 static_cast<uint16_t>(mox::kLocalBase + f_.locals.size()),
                 static_cast<uint16_t>(maxDepth_),
                 0};
    for (const Fixup& j : jumps_) {
      const size_t at = labels_[static_cast<size_t>(j.label)].position;
      body_[j.position] = static_cast<uint16_t>(mox::kPrologueWords + at);
    }
    if (body_.size() + mox::kPrologueWords > 65535)
      Error(f_.line, "the function's code is too long");
    for (size_t p : ownCalls_) out.ownCalls.push_back(p + mox::kPrologueWords);
    for (size_t p : importRefs_) out.importRefs.push_back(p + mox::kPrologueWords);
    out.words.insert(out.words.end(), body_.begin(), body_.end());
    return out;
  }

 private:
  struct Label {
    size_t position = 0;
    bool bound = false;
    int depth = -1;  // operand stack depth where a jump reaches it
  };
  struct Fixup {
    size_t position;
    int label;
  };
  struct Loop {
    int breakLabel, continueLabel;
    int tryDepth;
  };

  [[noreturn]] void Error(int line, const std::string& message) const {
    Fail({f_.file, line}, message);
  }

  void Declare(const TypedName& n, uint16_t slot) {
    if (!vars_.emplace(n.name, VarRef{VarRef::kSlot, slot, n.type}).second)
      Error(n.line, "'" + n.name + "' is declared twice in '" + f_.name + "'");
    if (!n.type.empty()) m_.UseType(n.type);
  }

  // ---- Emission ----
  void Adjust(int delta) {
    depth_ += delta;
    if (depth_ < 0) depth_ = 0;  // only after unreachable code
    if (depth_ > maxDepth_) maxDepth_ = depth_;
    if (maxDepth_ > 60000) Error(line_, "an expression nests too deeply");
  }
  void Word(uint16_t w) { body_.push_back(w); }
  void Emit(Op op) { Word(static_cast<uint16_t>(op)); }
  void Emit(Op op, uint16_t a) {
    Emit(op);
    Word(a);
  }
  void Emit(Op op, uint16_t a, uint16_t b) {
    Emit(op, a);
    Word(b);
  }
  void Emit(Op op, uint16_t a, uint16_t b, uint16_t c) {
    Emit(op, a, b);
    Word(c);
  }

  int NewLabel() {
    labels_.push_back({});
    return static_cast<int>(labels_.size()) - 1;
  }
  void Jump(Op op, int label, int depthAtTarget) {
    Emit(op);
    jumps_.push_back({body_.size(), label});
    Word(0);
    Label& l = labels_[static_cast<size_t>(label)];
    l.depth = depthAtTarget;
  }
  void Bind(int label) {
    Label& l = labels_[static_cast<size_t>(label)];
    l.position = body_.size();
    l.bound = true;
    if (l.depth >= 0) depth_ = l.depth;
  }

  // ---- Constants and literals ----
  void PushInt(int64_t v, int line) {
    if (v >= mox::kInlineMin && v <= mox::kInlineMax) {
      Emit(Op::PUSHI, static_cast<uint16_t>(v + 1));
    } else {
      Constant c;
      if (v >= mox::kBoxIntMin && v <= mox::kBoxIntMax) {
        c.type = mox::kBoxInteger;
        c.integer = static_cast<int32_t>(v);
      } else {
        c.type = mox::kBoxDouble;
        c.number = static_cast<double>(v);
      }
      Emit(Op::PUSHK, m_.ConstantSlot(c, {f_.file, line}));
    }
    Adjust(1);
  }
  void PushFloat(double v, int line) {
    Constant c;
    c.type = mox::kBoxDouble;
    c.number = v;
    Emit(Op::PUSHK, m_.ConstantSlot(c, {f_.file, line}));
    Adjust(1);
  }
  void PushString(const std::string& s, int line) {
    Constant c;
    c.type = mox::kBoxString;
    c.text = s;
    Emit(Op::PUSHK, m_.ConstantSlot(c, {f_.file, line}));
    Adjust(1);
  }

  // ---- Names and types ----
  VarRef Variable(const std::string& name, int line) {
    if (auto it = vars_.find(name); it != vars_.end()) return it->second;
    if (int i = m_.VariableIndex(name); i >= 0)
      return {VarRef::kModule, static_cast<uint16_t>(i), m_.VariableType(i)};
    if (int i = m_.GlobalIndex(name); i >= 0)
      return {VarRef::kGlobal, static_cast<uint16_t>(i), m_.GlobalType(i)};
    if (m_.FunctionIndex(name) >= 0 || FindBuiltin(name))
      Error(line, "'" + name + "' is a function: call it with ( )");
    Error(line, "unknown name '" + name + "'");
  }

  std::string TypeOf(const Expr& e) {
    switch (e.kind) {
      case ExprKind::kName:
        return Variable(e.text, e.line).type;
      case ExprKind::kIndex: {
        const std::string t = TypeOf(*e.children[0]);
        return !t.empty() && t[0] == '[' ? t.substr(1) : "";
      }
      case ExprKind::kField: {
        const Record& r = RecordOf(*e.children[0], e);
        return r.fields[static_cast<size_t>(FieldIndex(r, e))].type;
      }
      default:
        return "";
    }
  }

  std::string Spelled(const Expr& e) {
    switch (e.kind) {
      case ExprKind::kName:
        return e.text;
      case ExprKind::kIndex:
        return Spelled(*e.children[0]) + "[...]";
      case ExprKind::kField:
        return Spelled(*e.children[0]) + "." + e.text;
      default:
        return "the value";
    }
  }

  const Record& RecordOf(const Expr& base, const Expr& field) {
    const std::string t = TypeOf(base);
    if (t.empty())
      Error(field.line,
            Spelled(base) + " has no record type to take the field " + field.text + " from");
    if (t[0] == '[')
      Error(field.line, Spelled(base) + " is an array of " + t.substr(1) + ": index it first");
    const Record* r = m_.FindRecord(t);
    if (!r) Error(field.line, "unknown record type " + t);
    m_.UseType(t);
    return *r;
  }

  int FieldIndex(const Record& r, const Expr& field) {
    for (size_t i = 0; i < r.fields.size(); ++i)
      if (r.fields[i].name == field.text) return static_cast<int>(i);
    Error(field.line, "record " + r.name + " has no field " + field.text);
  }

  // ---- Expressions ----
  void Value(const Expr& e) {
    line_ = e.line;
    switch (e.kind) {
      case ExprKind::kInt:
        return PushInt(e.integer, e.line);
      case ExprKind::kFloat:
        return PushFloat(e.number, e.line);
      case ExprKind::kString:
        return PushString(e.text, e.line);
      case ExprKind::kNull:
        Emit(Op::PUSHNULL);
        return Adjust(1);
      case ExprKind::kName: {
        const VarRef v = Variable(e.text, e.line);
        Emit(v.kind == VarRef::kSlot     ? Op::LOAD
             : v.kind == VarRef::kModule ? Op::LOADM
                                         : Op::LOADG,
             v.index);
        return Adjust(1);
      }
      case ExprKind::kIndex:
        Value(*e.children[0]);
        Value(*e.children[1]);
        Emit(Op::INDEX);
        return Adjust(-1);
      case ExprKind::kField: {
        const Record& r = RecordOf(*e.children[0], e);
        const int index = FieldIndex(r, e);
        Value(*e.children[0]);
        PushInt(index, e.line);
        Emit(Op::INDEX);
        return Adjust(-1);
      }
      case ExprKind::kCall:
      case ExprKind::kCallByName:
        return Call(e, Result::Push());
      case ExprKind::kArray:
        for (const ExprPtr& c : e.children) Value(*c);
        if (e.children.size() > 65535) Error(e.line, "too many elements");
        Emit(Op::MKARRAY, static_cast<uint16_t>(e.children.size()));
        return Adjust(1 - static_cast<int>(e.children.size()));
      case ExprKind::kUnary:
        Value(*e.children[0]);
        return Emit(e.text == "-" ? Op::NEG : Op::NOT);
      case ExprKind::kBinary:
        return Binary(e);
    }
  }

  // A chain of binary operators is a tree as deep as the chain is long: its left spine is walked
  // with a loop, from the innermost operator out.
  void Binary(const Expr& top) {
    static const std::map<std::string, Op> kOps = {
        {"+", Op::ADD},   {"-", Op::SUB},    {"*", Op::MUL}, {"/", Op::DIV},
        {"MOD", Op::MOD}, {"&", Op::CONCAT}, {"=", Op::EQ},  {"<>", Op::NE},
        {"<", Op::LT},    {"<=", Op::LE},    {">", Op::GT},  {">=", Op::GE}};
    std::vector<const Expr*> spine;
    const Expr* left = &top;
    for (; left->kind == ExprKind::kBinary; left = left->children[0].get()) spine.push_back(left);
    Value(*left);
    for (auto it = spine.rbegin(); it != spine.rend(); ++it) {
      const Expr& e = **it;
      if (e.text == "AND" || e.text == "OR") {
        const int done = NewLabel();
        Jump(e.text == "AND" ? Op::ANDJ : Op::ORJ, done, depth_);
        Adjust(-1);
        Value(*e.children[1]);
        Bind(done);
        continue;
      }
      Value(*e.children[1]);
      Emit(kOps.at(e.text));
      Adjust(-1);
    }
  }

  // Arguments last first, so the first is on top.
  size_t Arguments(const std::vector<ExprPtr>& args, size_t first) {
    for (size_t i = args.size(); i-- > first;) Value(*args[i]);
    return args.size() - first;
  }

  void Call(const Expr& e, Result r) {
    line_ = e.line;
    if (e.kind == ExprKind::kCallByName) {
      const size_t n = Arguments(e.children, 1);
      Value(*e.children[0]);
      if (r.kind == Result::kPush)
        Emit(Op::CALLN, static_cast<uint16_t>(n));
      else
        Emit(Op::CALLND, static_cast<uint16_t>(n), r.slot);
      Adjust(-static_cast<int>(n) - 1 + (r.kind == Result::kPush ? 1 : 0));
      return;
    }
    const size_t n = e.children.size();
    if (n > 255) Error(e.line, "more than 255 arguments");
    const auto count = static_cast<uint16_t>(n);
    const bool push = r.kind == Result::kPush;
    if (const int f = m_.FunctionIndex(e.text); f >= 0) {
      Arguments(e.children, 0);
      if (n == 0) {
        Emit(push ? Op::CALLF0 : Op::CALLF0D);
        ownCalls_.push_back(body_.size());
        Word(static_cast<uint16_t>(f));
      } else {
        Emit(push ? Op::CALLF : Op::CALLFD);
        ownCalls_.push_back(body_.size());
        Word(static_cast<uint16_t>(f));
        Word(count);
      }
      if (!push) Word(r.slot);
    } else if (const mox::BuiltinInfo* b = FindBuiltin(e.text)) {
      if (static_cast<int32_t>(n) < b->leastArgs ||
          (b->mostArgs >= 0 && static_cast<int32_t>(n) > b->mostArgs))
        Error(e.line, e.text + " takes " + ArgumentCount(*b) + ", not " + std::to_string(n));
      Arguments(e.children, 0);
      const auto number = static_cast<uint16_t>(b->number);
      if (push)
        Emit(Op::CALLB, number, count);
      else if (n == 0)
        Emit(Op::CALLB0D, number, r.slot);
      else
        Emit(Op::CALLBD, number, count, r.slot);
    } else {
      Arguments(e.children, 0);
      const uint16_t i = m_.ImportIndex(e.text);
      Emit(n == 0 ? (push ? Op::CALLI0 : Op::CALLI0D) : (push ? Op::CALLI : Op::CALLID));
      importRefs_.push_back(body_.size());
      Word(i);
      if (n) Word(count);
      if (!push) Word(r.slot);
    }
    Adjust(-static_cast<int>(n) + (push ? 1 : 0));
  }

  static std::string ArgumentCount(const mox::BuiltinInfo& b) {
    auto args = [](int n) { return std::to_string(n) + (n == 1 ? " argument" : " arguments"); };
    if (b.mostArgs < 0) return "at least " + args(b.leastArgs);
    if (b.leastArgs == b.mostArgs) return args(b.leastArgs);
    return std::to_string(b.leastArgs) + " to " + args(b.mostArgs);
  }

  // ---- Statements ----
  void Statements(const Block& block) {
    for (const auto& s : block) Statement(*s);
  }

  void Statement(const Stmt& s) {
    line_ = s.line;
    switch (s.kind) {
      case StmtKind::kAssign:
        return Assign(s);
      case StmtKind::kCall:
        return Call(*s.value, Result::Drop());
      case StmtKind::kIf:
        return If(s);
      case StmtKind::kWhile:
        return While(s);
      case StmtKind::kFor:
        return For(s);
      case StmtKind::kReturn:
        return Return(s);
      case StmtKind::kTry:
        return Try(s);
      case StmtKind::kBreak:
      case StmtKind::kContinue: {
        if (loops_.empty())
          Error(s.line,
                s.kind == StmtKind::kBreak ? "break outside a loop" : "continue outside a loop");
        const Loop& l = loops_.back();
        for (int i = tryDepth_; i > l.tryDepth; --i) Emit(Op::ENDTRY);
        Jump(Op::JUMP, s.kind == StmtKind::kBreak ? l.breakLabel : l.continueLabel, depth_);
        return;
      }
    }
  }

  void Assign(const Stmt& s) {
    const Expr& t = *s.target;
    if (t.kind == ExprKind::kName) {
      const VarRef v = Variable(t.text, t.line);
      if (v.kind == VarRef::kSlot &&
          (s.value->kind == ExprKind::kCall || s.value->kind == ExprKind::kCallByName))
        return Call(*s.value, Result::Into(v.index));
      Value(*s.value);
      Emit(v.kind == VarRef::kSlot     ? Op::STORE
           : v.kind == VarRef::kModule ? Op::STOREM
                                       : Op::STOREG,
           v.index);
      return Adjust(-1);
    }
    // An element or field: the indices from the variable out, then the value.
    std::vector<const Expr*> path;
    const Expr* base = &t;
    while (base->kind == ExprKind::kIndex || base->kind == ExprKind::kField) {
      path.insert(path.begin(), base);
      base = base->children[0].get();
    }
    if (base->kind != ExprKind::kName) Error(t.line, "only elements of a variable can be assigned");
    const VarRef v = Variable(base->text, base->line);
    for (const Expr* step : path) {
      if (step->kind == ExprKind::kIndex) {
        Value(*step->children[1]);
      } else {
        const Record& r = RecordOf(*step->children[0], *step);
        PushInt(FieldIndex(r, *step), step->line);
      }
    }
    Value(*s.value);
    const auto k = static_cast<uint16_t>(path.size());
    Emit(v.kind == VarRef::kSlot     ? Op::STOREX
         : v.kind == VarRef::kModule ? Op::STOREXM
                                     : Op::STOREXG,
         v.index, k);
    Adjust(-1 - static_cast<int>(path.size()));
  }

  void If(const Stmt& s) {
    const int end = NewLabel();
    for (size_t i = 0; i < s.conditions.size(); ++i) {
      Value(*s.conditions[i]);
      const int next = NewLabel();
      Adjust(-1);
      Jump(Op::JUMPF, next, depth_);
      Statements(s.blocks[i]);
      const bool more = i + 1 < s.blocks.size();
      if (more) Jump(Op::JUMP, end, depth_);
      Bind(next);
    }
    if (s.blocks.size() > s.conditions.size()) Statements(s.blocks.back());
    Bind(end);
  }

  void While(const Stmt& s) {
    const int top = NewLabel(), end = NewLabel();
    labels_[static_cast<size_t>(top)].depth = depth_;
    Bind(top);
    Value(*s.conditions[0]);
    Adjust(-1);
    Jump(Op::JUMPF, end, depth_);
    loops_.push_back({end, top, tryDepth_});
    Statements(s.blocks[0]);
    loops_.pop_back();
    Jump(Op::JUMP, top, depth_);
    Bind(end);
  }

  void For(const Stmt& s) {
    const VarRef v = Variable(s.target->text, s.target->line);
    if (v.kind != VarRef::kSlot) Error(s.line, "a loop variable is a parameter or a local");
    Value(*s.limit);
    if (s.step)
      Value(*s.step);
    else
      PushInt(1, s.line);
    Value(*s.value);
    Emit(Op::STORE, v.index);
    Adjust(-1);
    const int test = NewLabel(), next = NewLabel(), end = NewLabel();
    labels_[static_cast<size_t>(test)].depth = depth_;
    Bind(test);
    Emit(Op::FORTEST, v.index);
    jumps_.push_back({body_.size(), end});
    Word(0);
    labels_[static_cast<size_t>(end)].depth = depth_;
    loops_.push_back({end, next, tryDepth_});
    Statements(s.blocks[0]);
    loops_.pop_back();
    labels_[static_cast<size_t>(next)].depth = depth_;
    Bind(next);
    Emit(Op::FORSTEP, v.index);
    jumps_.push_back({body_.size(), test});
    Word(0);
    Bind(end);
    Emit(Op::POP);
    Emit(Op::POP);
    Adjust(-2);
  }

  void Return(const Stmt& s) {
    if (!s.value) {
      Emit(Op::PUSHNULL);
      Emit(Op::RET);
      return;
    }
    if (s.value->kind == ExprKind::kName) {
      const VarRef v = Variable(s.value->text, s.value->line);
      if (v.kind == VarRef::kSlot) return Emit(Op::RETL, v.index);
    }
    Value(*s.value);
    Emit(Op::RET);
    Adjust(-1);
  }

  void Try(const Stmt& s) {
    const int handler = NewLabel(), end = NewLabel();
    Jump(Op::TRY, handler, depth_);
    ++tryDepth_;
    Statements(s.blocks[0]);
    --tryDepth_;
    Emit(Op::ENDTRY);
    Jump(Op::JUMP, end, depth_);
    Bind(handler);
    Statements(s.blocks[1]);
    Bind(end);
  }

  const Function& f_;
  ModuleContext& m_;
  std::map<std::string, VarRef> vars_;
  std::vector<uint16_t> body_;
  std::vector<Label> labels_;
  std::vector<Fixup> jumps_;
  std::vector<size_t> ownCalls_, importRefs_;
  std::vector<Loop> loops_;
  int depth_ = 0, maxDepth_ = 0, tryDepth_ = 0, line_ = 0;
};

}  // namespace

FunctionCode CompileFunction(const Function& f, ModuleContext& module) {
  return FunctionCompiler(f, module).Run();
}

}  // namespace moxc
