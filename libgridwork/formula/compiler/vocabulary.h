// The translatable vocabulary: every word of the sheet's own language that a
// user reads or types (function names and their argument help, operator
// words, true and false, cell-state and error words, status-line
// abbreviations, the characters that delimit names and numbers). Each word
// exists in English here and is translated through the host's translators;
// the loaded words live in process-wide variables read by the compiler, the
// formula printer, the evaluator, names and the display.
//
// getBlocks(ctx, 1, 1) loads the translated vocabulary and the builtin names
// once per process; the native file reader and writer switch to English
// with getBlocks(ctx, 0, 0) around file access and back with
// getBlocks(ctx, 1, 0). The translators' texts are kept, never freed.
#pragma once

#include <cstdint>

#include "formula/compiler/reserved_names.h"
// The catalogue reads (Get_String, strget) belong to the message unit.
#include "model/messages/messages.h"

namespace gridwork {

struct SSContext;

inline constexpr int kStatusAbbrevs = 20;
inline constexpr int kTokenWords = 38;
inline constexpr int kSpecialFuncs = 6;
inline constexpr int kNameChunkBytes = 2560;

extern const char* ZstlStrings[kStatusAbbrevs];
extern const char* ZtkStrings[kTokenWords];
extern const char* ZsplFuncs[kSpecialFuncs];
// ZrsvdNames (formula/compiler/reserved_names.h) holds the reserved range names.

extern char DollarChar, GraphChar, TooBigChar, NoRangeChar;

extern const char *TrueStr, *FalseStr, *NoStr, *YesStr, *foreignComment;
extern const char *ObsolStr, *ErrorStr, *NaStr, *PendStr, *CircStr;
extern const char *DivZeroStr, *NumErrStr, *RefErrStr, *TypeErrStr, *UdefNameStr, *XArgsStr,
    *FailStr, *DbErr1Str, *DbErr2Str, *DbErr3Str;
extern const char *IdxGopen, *IdxGclosed, *IdxMrange, *IdxMcolumn, *IdxMrow, *IdxCcirc, *IdxCerror,
    *IdxCNA, *IdxCobs, *IdxCpend;

// Character lists, always translated.
extern const char *PrsDelim, *NotFuncStr, *NmBadChars, *NmBadChars311, *VwBadChars;
// Words always translated in their context.
extern const char *ScienceChar, *ROW_TAIL, *PointWrd, *EditWrd, *GoalDflPrec, *IdxCommaSep,
    *SpanStr, *NameInQuestion, *AllStr, *CurrentStr, *EmptyStr;

// Local names of the graph pseudo-function and of PREDICT.
extern const char *BltGraphStr, *BltPredictStr;

// The string chunk of the reserved names and its fill offset.
extern char nchunk[kNameChunkBytes];
extern int32_t SSchks;

// The English lists, for readers that run before the first load.
inline constexpr const char* kEnglishNotFuncStr = " \":;*^+-/,)>#<=$'!.&";
inline constexpr const char* kEnglishNmBadChars = "\"*^+-/,)>#<=(.$~!:;?&";

// The status word of a formula state (cell kinds 103-117, as loaded: the
// cell-state words in their context); null for every other kind.
const char* ssFormulaStateWord(int kind);

void getBlocks(SSContext* ctx, int translate, int fillBuiltins);
void SSgetRsvdNames(SSContext* ctx, int translate);
// A copy of the text in the string chunk from SSchks on; a text that no
// longer fits is kept in process-wide memory instead, never past the chunk.
const char* enterStr(SSContext* ctx, const char* text);

// The translators of the vocabulary loader and of the cell-status help (the
// host's XLT and XLT2 by default).
struct SSTranslators {
  const char* (*xlt)(const char* text);
  const char* (*xlt2)(const char* context, const char* text);
};
SSTranslators& ssTranslators();

}  // namespace gridwork
