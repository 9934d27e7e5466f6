// The table lines of a module expanded into functions:
//   command NAME(P...) = CODE(A...)  returns MOXBSSCALL([inst, task, CODE, A...]), inst the
//                                    first parameter when it is named SSX, else null; task
//                                    MACRO_SHEET_TASK@(), or for a given instance TASK_ID@()
//                                    (the task that holds it): (SSX and TASK_ID@()) or
//                                    MACRO_SHEET_TASK@()
//   twin SS_X = SSX_X                returns SSX_X(null, P2...), P the twin's parameters
//   forward NAME(P...) = CALLEE(A...) returns CALLEE(A...)
#include "table_lines.h"

#include <map>
#include <utility>
#include <vector>

namespace moxc {
namespace {

constexpr const char* kSheetCall = "MOXBSSCALL";
constexpr const char* kSheetTask = "MACRO_SHEET_TASK@";
constexpr const char* kOwnTask = "TASK_ID@";

ExprPtr Node(ExprKind kind, int line) {
  auto e = std::make_unique<Expr>();
  e->kind = kind;
  e->line = line;
  return e;
}

// A deep copy made with a work list, not recursion: a chain of binary operators in an argument
// is a tree as deep as it is long.
ExprPtr Clone(const Expr& e) {
  auto copyNode = [](const Expr& from) {
    auto c = std::make_unique<Expr>();
    c->kind = from.kind;
    c->line = from.line;
    c->integer = from.integer;
    c->number = from.number;
    c->text = from.text;
    return c;
  };
  ExprPtr root = copyNode(e);
  std::vector<std::pair<const Expr*, Expr*>> pending{{&e, root.get()}};
  while (!pending.empty()) {
    const auto [from, to] = pending.back();
    pending.pop_back();
    for (const ExprPtr& child : from->children) {
      to->children.push_back(copyNode(*child));
      pending.emplace_back(child.get(), to->children.back().get());
    }
  }
  return root;
}

ExprPtr NameRef(const std::string& name, int line) {
  ExprPtr e = Node(ExprKind::kName, line);
  e->text = name;
  return e;
}

ExprPtr CallOf(const char* name, int line) {
  ExprPtr e = Node(ExprKind::kCall, line);
  e->text = name;
  return e;
}

ExprPtr Binary(const char* op, ExprPtr a, ExprPtr b, int line) {
  ExprPtr e = Node(ExprKind::kBinary, line);
  e->text = op;
  e->children.push_back(std::move(a));
  e->children.push_back(std::move(b));
  return e;
}

Function ReturningFunction(const std::string& name, const SourcePos& at,
                           std::vector<TypedName> params, ExprPtr value) {
  Function f;
  f.name = name;
  f.file = at.file;
  f.line = at.line;
  f.params = std::move(params);
  auto s = std::make_unique<Stmt>();
  s->kind = StmtKind::kReturn;
  s->line = at.line;
  s->value = std::move(value);
  f.body.push_back(std::move(s));
  return f;
}

}  // namespace

std::vector<Function> ExpandTableLines(const ModuleAst& ast) {
  std::vector<Function> out;
  std::map<std::string, const std::vector<TypedName>*> params;
  for (const Function& f : ast.functions) params[f.name] = &f.params;

  for (const CommandLine& c : ast.commands) {
    if (c.code < 0 || c.code > 65535) Fail(c.at, "a command code is a number from 0 to 65535");
    if (c.args.size() > 5) Fail(c.at, "a command takes at most five arguments");
    const int line = c.at.line;
    ExprPtr array = Node(ExprKind::kArray, line);
    const bool instance = !c.params.empty() && c.params[0].name == "SSX";
    array->children.push_back(instance ? NameRef("SSX", line) : Node(ExprKind::kNull, line));
    // A windowless instance is reached through the task that holds it.
    ExprPtr task = CallOf(kSheetTask, line);
    if (instance)
      task = Binary("OR", Binary("AND", NameRef("SSX", line), CallOf(kOwnTask, line), line),
                    std::move(task), line);
    array->children.push_back(std::move(task));
    ExprPtr code = Node(ExprKind::kInt, line);
    code->integer = c.code;
    array->children.push_back(std::move(code));
    for (const ExprPtr& a : c.args) array->children.push_back(Clone(*a));
    ExprPtr call = Node(ExprKind::kCall, line);
    call->text = kSheetCall;
    call->children.push_back(std::move(array));
    out.push_back(ReturningFunction(c.name, c.at, c.params, std::move(call)));
    params[c.name] = &c.params;
  }
  for (const ForwardLine& fw : ast.forwards) {
    out.push_back(ReturningFunction(fw.name, fw.at, fw.params, Clone(*fw.call)));
    params[fw.name] = &fw.params;
  }
  for (const TwinLine& t : ast.twins) {
    auto it = params.find(t.target);
    if (it == params.end())
      Fail(t.at, "the twin's procedure '" + t.target + "' is not defined in this module");
    if (it->second->empty()) Fail(t.at, "'" + t.target + "' has no instance parameter to fill");
    std::vector<TypedName> own(it->second->begin() + 1, it->second->end());
    ExprPtr call = Node(ExprKind::kCall, t.at.line);
    call->text = t.target;
    call->children.push_back(Node(ExprKind::kNull, t.at.line));
    for (const TypedName& p : own) call->children.push_back(NameRef(p.name, t.at.line));
    out.push_back(ReturningFunction(t.name, t.at, std::move(own), std::move(call)));
  }
  return out;
}

}  // namespace moxc
