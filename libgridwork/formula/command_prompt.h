// Argument prompts of commands: lists of references separated by commas or
// blanks, each item checked against the prompt's kind (cells and ranges,
// whole columns, whole rows, one cell ...), and the default sheet names read
// through the same path.
#pragma once

#include <cstdint>

#include "state/cell.h"

namespace gridwork {

struct SSContext;

// Kinds of prompt: what an item may be.
enum class SSPromptKind : int {
  kArea = 0,         // a cell, a range, whole columns or whole rows
  kCellOrRange = 1,  // a cell or a range
  kColumns = 2,      // whole columns
  kRows = 3,         // whole rows
  kSpans = 4,        // whole columns or whole rows
  kCell = 5,         // a single cell
  kSpansAlt = 6,     // whole columns or whole rows (its own message)
};

// Results of ReadPrompt.
inline constexpr int kPromptItem = 0;     // an item was read
inline constexpr int kPromptEnd = 1;      // no item left
inline constexpr int kPromptTooLong = 2;  // more than kMaxPromptItem characters
inline constexpr int kPromptEmpty = 3;    // an empty item
inline constexpr int kPromptBadItem = 4;  // not a reference of the kind

inline constexpr int kMaxPromptItem = 512;

// Reads the item at *position (blanks skipped) and parses it by kind; the
// position moves past the comma or blank that ended the item. On success,
// the one-shot unmark flag removes the selection mark equal to the item.
int ReadPrompt(SSContext* ctx, int kind, const char* text, SSRange* out, int* position);
// 0 when the text is a non-empty list of items of the kind, with exactly
// `expected` items unless expected is 0; else the kind's message id.
int32_t VfyPrompt(SSContext* ctx, int kind, const char* text, int expected);
// ReadPrompt's result for the first item of the text.
int Read1(SSContext* ctx, int kind, const char* text, SSRange* out);
// The sheet number 0..255 that a default sheet name (one or two letters)
// gives, else -1.
int IsDefPlateStr(SSContext* ctx, const char* text);

}  // namespace gridwork
