// The parsed form of a macro module: declarations, functions and their
// statements and expressions, with the place each was written. Names are in
// upper case. The table lines (command, twin, forward) are kept as written;
// the code generator expands them into functions.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "diagnostics.h"

namespace moxc {

struct Expr;
using ExprPtr = std::unique_ptr<Expr>;

enum class ExprKind {
  kInt,     // integer
  kFloat,   // number
  kString,  // text
  kNull,
  kName,        // a parameter, local, module or global variable
  kIndex,       // a[b]: children {a, b}
  kField,       // a.NAME: children {a}
  kCall,        // NAME(children...)
  kCallByName,  // call(children[0], children[1...])
  kArray,       // [children...]
  kUnary,       // op children[0]: "-" or "NOT"
  kBinary,      // children[0] op children[1]
};

struct Expr {
  Expr() = default;
  Expr(Expr&&) = default;
  Expr& operator=(Expr&&) = default;
  // Takes the children apart without recursion: a long chain of binary operators is a tree as
  // deep as it is long.
  ~Expr();

  ExprKind kind = ExprKind::kNull;
  int line = 0;
  int64_t integer = 0;
  double number = 0.0;
  std::string text;  // string value, name, field, callee or operator
  std::vector<ExprPtr> children;
};

inline Expr::~Expr() {
  std::vector<ExprPtr> pending = std::move(children);
  while (!pending.empty()) {
    ExprPtr e = std::move(pending.back());
    pending.pop_back();
    if (!e) continue;
    for (ExprPtr& c : e->children) pending.push_back(std::move(c));
    e->children.clear();
  }
}

struct Stmt;
using Block = std::vector<std::unique_ptr<Stmt>>;

enum class StmtKind { kAssign, kCall, kIf, kWhile, kFor, kReturn, kTry, kBreak, kContinue };

struct Stmt {
  StmtKind kind = StmtKind::kCall;
  int line = 0;
  ExprPtr target;                   // kAssign: the left side; kFor: the loop variable (a kName)
  ExprPtr value;                    // kAssign, kCall, kReturn (may be null), kFor: the start
  ExprPtr limit, step;              // kFor (step may be null)
  std::vector<ExprPtr> conditions;  // kIf: one per if/elif; kWhile: one
  std::vector<Block> blocks;        // kIf: one per condition, then else; kWhile, kFor: the body;
                                    // kTry: the body and the catch block
};

struct TypedName {
  std::string name;
  std::string type;  // "" untyped; "[T" an array of T
  int line = 0;
};

struct Function {
  std::string name;
  std::string file;
  int line = 0;
  std::vector<TypedName> params;
  std::vector<TypedName> locals;
  Block body;
};

struct Record {
  std::string name;
  std::vector<TypedName> fields;
  SourcePos at;
  bool fromInclude = false;
};

// command NAME(PARAMS) = CODE(ARGS)
struct CommandLine {
  std::string name;
  std::vector<TypedName> params;
  int64_t code = 0;
  std::vector<ExprPtr> args;
  SourcePos at;
};

// twin SS_X = SSX_X
struct TwinLine {
  std::string name;
  std::string target;
  SourcePos at;
};

// forward NAME(PARAMS) = CALLEE(ARGS)
struct ForwardLine {
  std::string name;
  std::vector<TypedName> params;
  ExprPtr call;  // a kCall or kCallByName over the parameters
  SourcePos at;
};

struct ModuleAst {
  std::string name;        // as written
  std::string sourcePath;  // the image's source path field
  SourcePos at;
  std::vector<TypedName> globals;
  std::vector<TypedName> variables;
  std::vector<Record> records;
  std::vector<std::pair<std::string, SourcePos>> imports;
  std::vector<CommandLine> commands;
  std::vector<TwinLine> twins;
  std::vector<ForwardLine> forwards;
  std::vector<Function> functions;
  std::vector<std::string> files;  // the source and every included file read
};

}  // namespace moxc
