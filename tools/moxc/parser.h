// The parser of macro sources: a module's text, with the files it includes,
// into its ModuleAst. Grammar (docs/macro-language.md tells it in full):
//
//   module   := line*
//   line     := "module" NAME STRING | "include" STRING
//             | ("global" | "var") typed ("," typed)* | "import" NAME ("," NAME)*
//             | "record" NAME "(" [typed ("," typed)*] ")"
//             | "command" NAME params "=" INT "(" [expr ("," expr)*] ")"
//             | "twin" NAME "=" NAME | "forward" NAME params "=" call
//             | "function" NAME params NL body "end"
//   typed    := NAME [":" TYPE]          TYPE := NAME | "[" NAME ["]"]
//   body     := ("local" typed ("," typed)* NL | stmt)*
//   stmt     := lvalue "=" expr | call | "return" [expr] | "break" | "continue"
//             | "if" expr NL body ("elif" expr NL body)* ["else" NL body] "end"
//             | "while" expr NL body "end"
//             | "for" NAME "=" expr "to" expr ["step" expr] NL body "end"
//             | "try" NL body "catch" NL body "end"
//   expr     := or-expressions over "or", "and", "not", "= <> < <= > >=", "&",
//               "+ -", "* / mod", unary "-", postfix "[expr]" and ".FIELD"
//   primary  := INT | FLOAT | STRING | "null" | "true" | "false" | NAME | call
//             | "(" expr ")" | "[" [expr ("," expr)*] "]"
//   call     := NAME "(" [expr ("," expr)*] ")" | "call" "(" expr ("," expr)* ")"
//
// An included file holds record and global lines only; it is looked for
// beside the including file, then in the include folders.
#pragma once

#include <string>
#include <vector>

#include "ast.h"

namespace moxc {

struct SourceFile {
  std::string path;  // as reported in errors
  std::string text;
};

// Reads a file; false when it cannot be read.
bool ReadSourceFile(const std::string& path, std::string* text);

// Parses the module; throws CompileError. `includeDirs` are searched for
// included files after the including file's own folder.
ModuleAst ParseModule(const SourceFile& source, const std::vector<std::string>& includeDirs);

}  // namespace moxc
