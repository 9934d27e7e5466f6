// The formula tokenizer: cuts the text of a formula into tokens for the
// compiler (numbers in the document's locale, string literals, comments,
// operators and operator words, function names, the special functions
// written without parentheses, range names, cell and range references, ERR
// and REF). It runs inside a compilation: errors throw SSCompileError with
// the message id and text offset. It writes into the text: reference letters
// are upper-cased and the locale's decimal character becomes ".".
#pragma once

#include <cstdint>

#include "formula/compiler/compiler.h"

namespace gridwork {

// Tokens in order into the main list until the end of the text.
void GetToks(SSCompileState* cs);
// The next token, or null at the end of the text.
SSToken* GetToken(SSCompileState* cs);
// A number token, or null when the text does not start a number.
SSToken* PrsForNum(SSCompileState* cs);
// Error 20609 at the position for a value of 1.000000001e306 or more.
void TstNumTooBig(SSCompileState* cs, double value, int32_t position);

// 1 when the character occurs in the list (NUL is never found).
int char_inlist(SSContext* ctx, const char* list, char c);
// 1 when the character is NUL or occurs in the list.
int xchar_inlist(SSContext* ctx, const char* list, char c);
// 0 when the text begins with the word, compared without regard to case.
int PstrcmpNC(const char* text, const char* word);

// The context's argument separator and comment character (',' and ';' until
// the locale's characters are loaded).
char ArgSeparator(SSContext* ctx);
char CommentChar(SSContext* ctx);

// Names, functions and references at the current position (compiler_names).
SSToken* PrsNameOrRef(SSCompileState* cs);

// Range names as the compiler meets them. lookup gives the id of a name
// entry for the text (a defined name, or an undefined entry made for it); 0
// refuses the formula with 20481 at the name. text gives an entry's name for
// printing. The defaults answer through the names hook of the formula links
// and know no texts; the names subsystem installs its own.
struct SSCompilerNameHooks {
  int32_t (*lookup)(SSContext* ctx, const char* name);
  const char* (*text)(SSContext* ctx, int32_t id);
};
SSCompilerNameHooks& ssCompilerNameHooks();

}  // namespace gridwork
