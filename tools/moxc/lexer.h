// The tokens of a macro source text. Names and keywords are matched without
// regard to case: a name's text is kept in upper case, with its suffix
// ("@", "$"; "_" is a name character anyway). A line break ends a statement,
// except inside parentheses and brackets. "#" starts a comment that runs to
// the end of the line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "diagnostics.h"

namespace moxc {

enum class Tok {
  kName,
  kKeyword,
  kInt,
  kFloat,
  kString,
  kPunct,  // ( ) [ ] , . : = <> < <= > >= + - * / &
  kNewline,
  kEnd,
};

struct Token {
  Tok kind = Tok::kEnd;
  std::string text;  // upper-case name or keyword, punctuation, decoded string
  std::string raw;   // a name as written
  int64_t integer = 0;
  double number = 0.0;
  int line = 0;
};

// Keywords are names without a suffix that the language reserves.
bool IsKeyword(const std::string& upperName);

// The tokens of the text; the last is kEnd. Throws CompileError.
std::vector<Token> Tokenize(const std::string& file, const std::string& text);

}  // namespace moxc
