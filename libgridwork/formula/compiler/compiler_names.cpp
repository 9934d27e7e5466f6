// The tokenizer's last rule: a function name (followed by "(", or one of
// the special functions that may go without), ERR and REF, a range name, or
// a cell or range reference with sheet prefixes and "$" markers. Names are
// read at most 30 characters at a time; reference rows are capped while
// read, so no text length overflows anything. Names read
// from files of old revisions have their now-forbidden characters replaced.
#include <cctype>
#include <cstring>
#include <string>

#include "formula/compiler/function_table.h"
#include "formula/compiler/ref_parse.h"
#include "formula/compiler/tokenizer.h"
#include "formula/compiler/vocabulary.h"
#include "formula/formula_links.h"
#include "formula/names/range_names.h"
#include "model/doc_globals.h"
#include "model/ss_context.h"

namespace gridwork {

namespace {

bool IsAlpha(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int32_t DefaultLookup(SSContext* ctx, const char* name) { return ssLookupName(ctx, name); }
const char* DefaultText(SSContext*, int32_t) { return nullptr; }

struct Corner {
  int32_t column = 0, row = 0, sheet = 0;
  int16_t columnAbs = 0, rowAbs = 0, sheetAbs = 0;
};

// One corner at cs->pos; letters are upper-cased in the text.
Corner ReadCorner(SSCompileState* cs) {
  SSContext* ctx = cs->ctx;
  char* text = cs->text;
  int32_t at = cs->pos;
  Corner k;
  k.sheet = cs->originSheet;
  int length = 0;
  int16_t sheet = 0;
  if (text[at] == '$' && IsPlatePrefix(ctx, text + at + 1, &length, &sheet)) {
    k.sheetAbs = 1;
    k.sheet = sheet;
    at += 1 + length;
  } else if (IsPlatePrefix(ctx, text + at, &length, &sheet)) {
    k.sheet = sheet;
    at += length;
  }
  if (text[at] == '$') k.columnAbs = 1, ++at;
  if (!IsAlpha(text[at])) cs->Fail(cmsg::kEndsAfterOperator, at);
  text[at] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[at])));
  k.column = text[at++] - 'A';
  if (IsAlpha(text[at])) {
    text[at] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[at])));
    k.column = (k.column + 1) * 26 + (text[at++] - 'A');
  }
  if (text[at] == '$') k.rowAbs = 1, ++at;
  int32_t value = 0;
  int digits = 0;
  while (IsDigit(text[at])) {
    if (value <= 32767) value = value * 10 + (text[at] - '0');
    ++digits, ++at;
  }
  if (value > 32767) cs->Fail(cmsg::kBadRow, at);
  if (digits == 0) cs->Fail(cmsg::kNoRowDigits, at);
  if (value == 0) cs->Fail(cmsg::kBadRow, at);
  k.row = value - 1;
  cs->pos = at;
  return k;
}

int16_t Rel(int32_t value, int32_t origin, int16_t isAbs) {
  return static_cast<int16_t>(isAbs ? value : value - origin);
}

SSToken* ReadReference(SSCompileState* cs) {
  SSContext* ctx = cs->ctx;
  const int32_t start = cs->pos;
  const Corner a = ReadCorner(cs);
  const char* p = cs->text + cs->pos;
  if (p[0] == '.' && p[1] == '.') {
    while (cs->text[cs->pos] == '.') ++cs->pos;
    const Corner b = ReadCorner(cs);
    const char c = cs->text[cs->pos];
    if (!(c == CommentChar(ctx) || xchar_inlist(ctx, PrsDelim, c))) {
      cs->Fail(cmsg::kBadAfterReference, cs->pos);
    }
    auto* t = reinterpret_cast<SSRangeRefTok*>(NewTok(cs, SSTokenType::kRange, start));
    auto put = [&](int dim, int32_t va, int16_t fa, int32_t vb, int16_t fb, int32_t origin) {
      const bool swap = vb < va;
      t->words[dim] = Rel(swap ? vb : va, origin, swap ? fb : fa);
      t->words[dim + 3] = swap ? fb : fa;
      t->words[6 + dim] = Rel(swap ? va : vb, origin, swap ? fa : fb);
      t->words[6 + dim + 3] = swap ? fa : fb;
    };
    put(0, a.column, a.columnAbs, b.column, b.columnAbs, cs->originColumn);
    put(1, a.row, a.rowAbs, b.row, b.rowAbs, cs->originRow);
    put(2, a.sheet, a.sheetAbs, b.sheet, b.sheetAbs, cs->originSheet);
    return &t->head;
  }
  const char c = *p;
  if (!(c == CommentChar(ctx) || xchar_inlist(ctx, PrsDelim, c))) {
    cs->Fail(cmsg::kBadAfterReference, cs->pos);
  }
  auto* t = reinterpret_cast<SSCellRefTok*>(NewTok(cs, SSTokenType::kCellRef, start));
  t->column = Rel(a.column, cs->originColumn, a.columnAbs);
  t->row = Rel(a.row, cs->originRow, a.rowAbs);
  t->sheet = Rel(a.sheet, cs->originSheet, a.sheetAbs);
  t->columnAbs = a.columnAbs;
  t->rowAbs = a.rowAbs;
  t->sheetAbs = a.sheetAbs;
  return &t->head;
}

SSToken* FunctionTok(SSCompileState* cs, int32_t start, int32_t end, bool noParen) {
  int32_t pair[2] = {0, 0};
  const int row = func_id(cs->ctx, cs->text + start, cs->text + end, pair);
  // The graph pseudo-function outside chart formulas: never compiled.
  if (row < 0) cs->Fail(cmsg::kCallAfterOperand, start);
  auto* t = reinterpret_cast<SSFunctionTok*>(NewTok(cs, SSTokenType::kFunction, start));
  t->row = static_cast<int16_t>(row);
  t->noParen = noParen ? 1 : 0;
  t->bucket = static_cast<int16_t>(pair[0]);
  t->position = static_cast<int16_t>(pair[1]);
  cs->pos = end;
  return &t->head;
}

// Files before this revision allowed characters in names that are
// operators now; their names are read with those characters replaced.
constexpr double kFixedNamesRevision = 3.2;

bool OldFileNames(SSContext* ctx) {
  return ctx->fileReading && ctx->docGlobals && ctx->docGlobals->revision < kFixedNamesRevision;
}

SSToken* NameTok(SSCompileState* cs, int32_t start, int32_t length) {
  std::string name(cs->text + start, static_cast<size_t>(length));
  if (OldFileNames(cs->ctx)) ssFixName(cs->ctx, name.data());
  const int32_t id = ssCompilerNameHooks().lookup(cs->ctx, name.c_str());
  if (id == 0) cs->Fail(cmsg::kUndefinedName, start);
  auto* t = reinterpret_cast<SSNameTok*>(NewTok(cs, SSTokenType::kRangeName, cs->pos));
  t->nameId = id;
  cs->pos = start + length;
  return &t->head;
}

}  // namespace

SSCompilerNameHooks& ssCompilerNameHooks() {
  static SSCompilerNameHooks hooks{&DefaultLookup, &DefaultText};
  return hooks;
}

SSToken* PrsNameOrRef(SSCompileState* cs) {
  SSContext* ctx = cs->ctx;
  const char* text = cs->text;
  const int32_t p = cs->pos;
  const char* s = text + p;
  if (IsAlpha(s[0]) && (IsDigit(s[1]) || (IsAlpha(s[1]) && IsDigit(s[2])))) {
    return ReadReference(cs);
  }
  int32_t q = p;
  while (text[q] != '\0' && text[q] != '(' && !char_inlist(ctx, NotFuncStr, text[q])) ++q;
  if (text[q] == '(' && q > p) return FunctionTok(cs, p, q, false);
  for (const char* word : ZsplFuncs) {
    if (!word || PstrcmpNC(s, word) != 0) continue;
    const int32_t end = p + static_cast<int32_t>(std::strlen(word));
    if (xchar_inlist(ctx, NotFuncStr, text[end])) return FunctionTok(cs, p, end, true);
  }
  for (SSTokenType type : {SSTokenType::kBadCell, SSTokenType::kRef}) {
    const char* word = ZtkStrings[static_cast<int>(type)];
    if (PstrcmpNC(s, word) == 0 && xchar_inlist(ctx, NotFuncStr, text[q])) {
      SSToken* t = NewTok(cs, type, p);
      cs->pos = p + static_cast<int32_t>(std::strlen(word));
      return t;
    }
  }
  const int32_t nameStart = (s[0] != '\0' && s[0] == NoRangeChar) ? p + 1 : p;
  const char* bad = ctx->badNameChars ? ctx->badNameChars : NmBadChars;
  int32_t n = 0;
  while (n < kMaxNameChars && text[nameStart + n] != '\0' &&
         !char_inlist(ctx, bad, text[nameStart + n])) {
    if (n < 3 && IsDigit(text[nameStart + n])) return ReadReference(cs);
    ++n;
  }
  int length = 0;
  int16_t sheet = 0;
  if (n < 3 || IsPlatePrefix(ctx, s, &length, &sheet)) return ReadReference(cs);
  // Names are looked up with blanks and tabs trimmed and print without
  // them: blanks after the name are left to be read as blank tokens, so they
  // print too; a tab at either end, or a blank after "?", is refused.
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (n > 0 && blank(text[nameStart + n - 1])) --n;
  if (n == 0 || blank(text[nameStart])) return ReadReference(cs);
  return NameTok(cs, nameStart, n);
}

}  // namespace gridwork
