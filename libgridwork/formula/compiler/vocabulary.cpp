// The vocabulary loader. Each word is listed once with its English text and
// its glossary context; getBlocks walks the lists and stores either the
// translation or the English text. Before the first load the variables hold
// the English words, so readers that run early see a usable vocabulary.
#include "formula/compiler/vocabulary.h"

#include <cstring>
#include <deque>
#include <string>

#include "formula/compiler/builtin_table.h"
#include "formula/compiler/func_categories.h"
#include "formula/compiler/function_table.h"
#include "host/texts.h"
#include "model/fault_hook.h"
#include "model/ss_context.h"

namespace gridwork {

const char* ZstlStrings[kStatusAbbrevs] = {"",  "B",  "G", "F", "S", "C", "CO", "P", "D",  "GR",
                                           "T", "DN", "X", "Y", "",  "'", "\"", "^", "\\", "P"};
// Indexed by token type, which is how the tokenizer finds "#AND#" at 22 and "^" at 25. Types
// without a fixed text hold null, so a reader must test for it.
const char* ZtkStrings[kTokenWords] = {
    nullptr, nullptr, "+",     "-",     "*",     "/",     "(",     ")",     "-",     nullptr,
    nullptr, " ",     nullptr, nullptr, ",",     nullptr, "=",     ">",     ">=",    "<",
    "<=",    "<>",    "#AND#", "#OR#",  "#NOT#", "^",     nullptr, nullptr, nullptr, "#XOR#",
    "ERR",   "ERR",   nullptr, nullptr, "&",     "REF",   nullptr, nullptr};
const char* ZsplFuncs[kSpecialFuncs] = {"TRUE", "FALSE", "PI", "ERROR", "NA", "RAND"};

// Single characters: a load keeps just the first character of each translation.
char DollarChar = '$', GraphChar = '*', TooBigChar = '*', NoRangeChar = '?';

const char *TrueStr = "TRUE", *FalseStr = "FALSE", *NoStr = "N", *YesStr = "Y",
           *foreignComment = "!";
const char *ObsolStr = "OBSOLETE", *ErrorStr = "ERROR", *NaStr = "NA", *PendStr = "PENDING",
           *CircStr = "CIRCULAR";
const char *DivZeroStr = "ERR#DIV/0", *NumErrStr = "ERR#NUM", *RefErrStr = "ERR#REF",
           *TypeErrStr = "ERR#TYPE", *UdefNameStr = "ERR#NAME", *XArgsStr = "ERR#ARGS",
           *FailStr = "ERR#FAIL", *DbErr1Str = "ERR#DB1", *DbErr2Str = "ERR#DB2",
           *DbErr3Str = "ERR#DB3";
const char *IdxGopen = "Open", *IdxGclosed = "Closed", *IdxMrange = "Range", *IdxMcolumn = "Column",
           *IdxMrow = "Row", *IdxCcirc = "Circular", *IdxCerror = "Error", *IdxCNA = "NA",
           *IdxCobs = "Obsolete", *IdxCpend = "Pending";

// The tokenizer looks in PrsDelim for the characters that may end a number, so a translation of
// this list changes which formulas compile.
const char *PrsDelim = " ;+*^/-),>#<=&", *NotFuncStr = kEnglishNotFuncStr,
           *NmBadChars = kEnglishNmBadChars, *NmBadChars311 = "\"*^+-/,)>#<=(.$~!;?&",
           *VwBadChars = "@~|*\"{}?";
// The tokenizer reads the first two characters of ScienceChar as the exponent letters, so a
// translation must keep them in front.
const char *ScienceChar = "eE-+", *ROW_TAIL = ": ", *PointWrd = "Point", *EditWrd = "Edit ",
           *GoalDflPrec = ".01", *IdxCommaSep = ", ", *SpanStr = "-", *NameInQuestion = "??",
           *AllStr = "All", *CurrentStr = "Current", *EmptyStr = "'empty'";

// Unlike the other words these have no English start value. They stay null until getBlocks runs
// with fillBuiltins set.
const char *BltGraphStr = nullptr, *BltPredictStr = nullptr;

// enterStr packs NUL-terminated texts one after another in here; SSchks is the offset of the next
// free byte.
char nchunk[kNameChunkBytes];
int32_t SSchks = 0;

namespace {

// Ties a variable to its text: slot is the address of the pointer to replace, and english is both
// the translator's key and the fallback. The context is null for lists that are looked up by their
// text alone.
struct Word {
  const char** slot;
  const char* english;
  const char* context;
};

// The English text is a string although the slot holds one character, because the translators take
// strings.
struct Letter {
  char* slot;
  const char* english;
  const char* context;
};

// Runs parallel to kStatusEnglish. A null context, at 0 and 14, marks an entry that is always the
// empty string. The context also keeps equal letters apart: "P" stands at 7 for percent and at 19
// for a protected cell.
const char* const kStatusContexts[kStatusAbbrevs] = {
    nullptr,
    "SS nb fmt abbr for Boolean",
    "SS nb fmt abbr for General",
    "SS nb fmt abbr for Fixed",
    "SS nb fmt abbr for Science",
    "SS nb fmt abbr for Currency",
    "SS nb fmt abbr for Comma",
    "SS nb fmt abbr for Percent",
    "SS nb fmt abbr for Date",
    "SS nb fmt abbr for Graph",
    "SS nb fmt abbr for Time",
    "SS nb fmt abbr for Default Number Style",
    "SS nb fmt abbr for user-def style x",
    "SS nb fmt abbr for user-def style y",
    nullptr,
    "SS abbr for left-just text",
    "SS abbr for right-just text",
    "SS abbr for centered text",
    "SS abbr for repeated text",
    "SS abbr for protected cell",
};
// The English texts need a table of their own, since a load overwrites ZstlStrings and a later
// load must still start from English.
const char* const kStatusEnglish[kStatusAbbrevs] = {"",  "B", "G",  "F", "S",  "C", "CO",
                                                    "P", "D", "GR", "T", "DN", "X", "Y",
                                                    "",  "'", "\"", "^", "\\", "P"};

// The type is the index into ZtkStrings, so the rows can leave out types that have no word.
struct TokenWord {
  int type;
  const char* english;
};
// A type missing here keeps what ZtkStrings already holds, null for those without a word. Types 3
// and 8 share "-", and 30 and 31 share "ERR"; as the context is the same too, each pair asks for
// the same translation.
const TokenWord kTokenEnglish[] = {
    {2, "+"},      {3, "-"},    {4, "*"},      {5, "/"},     {6, "("},      {7, ")"},
    {8, "-"},      {14, ","},   {16, "="},     {17, ">"},    {18, ">="},    {19, "<"},
    {20, "<="},    {21, "<>"},  {22, "#AND#"}, {23, "#OR#"}, {24, "#NOT#"}, {25, "^"},
    {29, "#XOR#"}, {30, "ERR"}, {31, "ERR"},   {34, "&"},    {35, "REF"},
};
// The blank is kept out of the table above because it is stored as a plain space and never
// translated.
constexpr int kBlankToken = 11;

const char* const kSpecialEnglish[kSpecialFuncs] = {"TRUE", "FALSE", "PI", "ERROR", "NA", "RAND"};
// The special functions with "ERR" in front. Both lists are looked up under kFunction, so a word
// they share is asked for with the same key.
const char* const kReservedEnglish[kReservedNameCount] = {"ERR",   "TRUE", "FALSE", "PI",
                                                          "ERROR", "NA",   "RAND"};

// Contexts are part of the lookup key, so changing one of these texts changes which translation is
// found.
constexpr const char* kCellState = "SS cell state";
constexpr const char* kGraphState = "SS graph state";
constexpr const char* kFunction = "SS function";
constexpr const char* kFunctionArgs = "SS function arguments";

const Letter kLetters[] = {
    {&DollarChar, "$", "SS currency char"},
    {&GraphChar, "*", "SS graph char"},
    {&TooBigChar, "*", "SS value-too-big char"},
    {&NoRangeChar, "?", "SS char for undefined range name"},
};

// Each English text here equals the start value of its variable, so a load with the translate flag
// off brings back the vocabulary the process began with.
const Word kWords[] = {
    {&TrueStr, "TRUE", "SS value true"},
    {&FalseStr, "FALSE", "SS value false"},
    {&NoStr, "N", "SS value no"},
    {&YesStr, "Y", "SS value yes"},
    {&foreignComment, "!", "SS comment char - translate as '!'"},
    {&ObsolStr, "OBSOLETE", kCellState},
    {&ErrorStr, "ERROR", kCellState},
    {&NaStr, "NA", kCellState},
    {&PendStr, "PENDING", kCellState},
    {&CircStr, "CIRCULAR", kCellState},
    {&DivZeroStr, "ERR#DIV/0", kCellState},
    {&NumErrStr, "ERR#NUM", kCellState},
    {&RefErrStr, "ERR#REF", kCellState},
    {&TypeErrStr, "ERR#TYPE", kCellState},
    {&UdefNameStr, "ERR#NAME", kCellState},
    {&XArgsStr, "ERR#ARGS", kCellState},
    {&FailStr, "ERR#FAIL", kCellState},
    {&DbErr1Str, "ERR#DB1", kCellState},
    {&DbErr2Str, "ERR#DB2", kCellState},
    {&DbErr3Str, "ERR#DB3", kCellState},
    {&IdxGopen, "Open", kGraphState},
    {&IdxGclosed, "Closed", kGraphState},
    {&IdxMrange, "Range", kGraphState},
    {&IdxMcolumn, "Column", kGraphState},
    {&IdxMrow, "Row", kGraphState},
    {&IdxCcirc, "Circular", kGraphState},
    {&IdxCerror, "Error", kGraphState},
    {&IdxCNA, "NA", kGraphState},
    {&IdxCobs, "Obsolete", kGraphState},
    {&IdxCpend, "Pending", kGraphState},
};

// Translated whatever the translate flag, with the whole text as the key.
const Word kCharLists[] = {
    {&PrsDelim, " ;+*^/-),>#<=&", nullptr},     {&NotFuncStr, kEnglishNotFuncStr, nullptr},
    {&NmBadChars, kEnglishNmBadChars, nullptr}, {&NmBadChars311, "\"*^+-/,)>#<=(.$~!;?&", nullptr},
    {&VwBadChars, "@~|*\"{}?", nullptr},
};

// Translated whatever the translate flag, in their context.
const Word kContextWords[] = {
    {&ScienceChar, "eE-+", "SS chars for scientific notation"},
    {&ROW_TAIL, ": ", "SS chars after row descriptor"},
    {&PointWrd, "Point", "SS mode"},
    {&EditWrd, "Edit ", "SS mode"},
    {&GoalDflPrec, ".01", "SS default precision"},
    {&IdxCommaSep, ", ", "SS general index separator char"},
    {&SpanStr, "-", "SS continuance index separator char"},
    {&NameInQuestion, "??", "SS string for unknown name"},
    {&AllStr, "All", "SS View name - must match S0ALL in strfl0.sor"},
    {&CurrentStr, "Current", "SS View name - must match S0CURRENT in strfl0.sor"},
    {&EmptyStr, "'empty'", "SS word for empty cell"},
};

const char* HostXlt(const char* text) { return XLT(text); }
const char* HostXlt2(const char* context, const char* text) { return XLT2(context, text); }

// A translator may answer null for a text it does not know; the English text then stands in, so
// callers need no null test.
const char* Translate(const char* context, const char* english) {
  const char* t = ssTranslators().xlt2(context, english);
  return t ? t : english;
}

// With the flag off the translator is not called at all.
const char* Pick(bool translate, const char* context, const char* english) {
  return translate ? Translate(context, english) : english;
}

// Texts that no longer fit in the chunk; kept for the process like the
// translators' texts.
std::deque<std::string>& ChunkOverflow() {
  // A deque does not move its elements when it grows at the end, so pointers handed out by
  // enterStr stay valid. The object is never deleted, which keeps them valid during process exit
  // as well.
  static auto* overflow = new std::deque<std::string>();
  return *overflow;
}

// Names go through Translate whatever getBlocks was told by its translate flag. The row r serves
// both func_table and Zbuiltins, so the two tables must keep the same order, and the same r is
// passed on to the function table.
void LoadBuiltins(SSContext* ctx) {
  for (int r = 0; r < kNamedBuiltins; ++r) {
    const char* english = func_table[r].englishName;
    const char* local = Translate(kFunction, english);
    // A function without argument help passes null on instead of asking for the translation of a
    // null key.
    const char* help =
        func_table[r].argHelp ? Translate(kFunctionArgs, func_table[r].argHelp) : nullptr;
    Zbuiltins[r].name = local;
    // These two pointers are taken from the name just stored, so they match what the function
    // table holds.
    if (r == kGraphRow) BltGraphStr = local;
    if (r == kPredictRow) BltPredictStr = local;
    int32_t pair[2] = {0, 0};
    insertFuncIntoTable(ctx, local, english, r, BuiltinKind(Zbuiltins[r].flags), pair, 1);
    ssAddBuiltinFunc(ctx, local, english, help, BuiltinCategory(Zbuiltins[r].flags));
  }
}

}  // namespace

// The returned reference can be written to, so a host or a test can install its own functions.
// Words already loaded stay as they are until getBlocks runs again.
SSTranslators& ssTranslators() {
  static SSTranslators translators{&HostXlt, &HostXlt2};
  return translators;
}

// Covers 103 to 117, one kind for each of the 15 words: 103 gives ObsolStr, 108 gives DivZeroStr,
// 117 gives DbErr3Str. Any other kind gives null.
const char* ssFormulaStateWord(int kind) {
  if (kind < 103 || kind > 117) return nullptr;  // asked of every cell shown
  // Filled on each call from the current pointers, so a reload shows at once; a static array would
  // keep the words of the first call. The order follows the kinds and differs from that of kWords.
  const char* const words[] = {ObsolStr,   ErrorStr,    NaStr,     PendStr,    CircStr,
                               DivZeroStr, UdefNameStr, NumErrStr, TypeErrStr, RefErrStr,
                               XArgsStr,   FailStr,     DbErr1Str, DbErr2Str,  DbErr3Str};
  return words[kind - 103];
}

// Copies the text with its NUL into the chunk, or into the overflow list when it does not fit
// whole. An overflowing text leaves SSchks where it was, so a shorter one may still go into the
// chunk afterwards.
const char* enterStr(SSContext* ctx, const char* text) {
  const size_t n = std::strlen(text) + 1;
  // The sign is tested before the cast, which would turn a negative offset into a huge one.
  if (SSchks < 0 || static_cast<size_t>(SSchks) + n > sizeof nchunk) {
    ChunkOverflow().emplace_back(text);
    return ChunkOverflow().back().c_str();
  }
  char* copy = nchunk + SSchks;
  std::memcpy(copy, text, n);
  SSchks += static_cast<int32_t>(n);
  return copy;
}

void SSgetRsvdNames(SSContext* ctx, int translate) {
  for (int i = 0; i < kReservedNameCount; ++i) {
    ZrsvdNames[i] = enterStr(ctx, Pick(translate != 0, kFunction, kReservedEnglish[i]));
  }
}

// Reloads the vocabulary in two groups: words that follow the translate flag, and character lists,
// context words and built-in names that are translated regardless. Because the English texts come
// from constant tables, it can be called again after a change of language or with the flag off.
void getBlocks(SSContext* ctx, int translate, int fillBuiltins) {
  const bool tr = translate != 0;
  for (int i = 0; i < kStatusAbbrevs; ++i) {
    // An entry without a context is set to an empty string, not null, so readers of ZstlStrings
    // can use it directly.
    ZstlStrings[i] = kStatusContexts[i] ? Pick(tr, kStatusContexts[i], kStatusEnglish[i]) : "";
  }
  if (fillBuiltins) LoadBuiltins(ctx);
  ZtkStrings[kBlankToken] = " ";
  for (const TokenWord& w : kTokenEnglish) ZtkStrings[w.type] = Pick(tr, "SS operator", w.english);
  // Takes the first character of the text; an empty translation would store NUL.
  for (const Letter& l : kLetters) *l.slot = Pick(tr, l.context, l.english)[0];
  for (const Word& w : kWords) *w.slot = Pick(tr, w.context, w.english);
  for (int i = 0; i < kSpecialFuncs; ++i) ZsplFuncs[i] = Pick(tr, kFunction, kSpecialEnglish[i]);
  SSgetRsvdNames(ctx, translate);
  for (const Word& w : kCharLists) {
    // These lists have no context, so the one-argument translator is called directly and its null
    // answer is handled here, not in Translate.
    const char* t = ssTranslators().xlt(w.english);
    *w.slot = t ? t : w.english;
  }
  // Has to follow the loop above, or the context would receive the list from before this load. The
  // context may be null, in which case only the shared variables are set.
  if (ctx) ctx->badNameChars = NmBadChars;
  for (const Word& w : kContextWords) *w.slot = Translate(w.context, w.english);
  SSchks = 0;
}

}  // namespace gridwork
