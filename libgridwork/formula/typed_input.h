// Typed cell input: the text accepted from the edit line becomes the content
// of the current cell of the current window: a formula, an array formula
// over the context's entry range (while the array-entry flag is set), a
// number or date, or a truth value or a time, or a text with an optional
// alignment prefix.
// Locked sheets, protected cells (unless a macro put overrides protection)
// and array output cells refuse it with a message and keep their content;
// a put typed on the edit line with the macro recorder on is recorded as a
// macro line whose text literal is escaped so that it cannot end early.
#pragma once

#include <cstdint>
#include <string>

#include "model/messages/message_numbers.h"
#include "state/cell.h"

namespace gridwork {

struct SSContext;

inline constexpr const char* kArrayOutputText = "Cannot edit, cell is output from an array formula";

// The cell id stored at the current cell, or 0 when nothing was stored.
int LoadCell(SSContext* ctx, const char* text);
// Compiles the text at the current cell and stores it as a formula.
uint32_t PutForm(SSContext* ctx, const char* text, int arrayIndex);
// Frees a compiled formula that no cell took (a shared one stays).
void releaseUnusedForm(SSContext* ctx, uint32_t formula);
// Stores the text (after an alignment prefix) as a text cell; an empty
// text clears the cell.
uint32_t PutStr(SSContext* ctx, const char* text);
// The text as the inside of a recorded string literal: backslash and double
// quote preceded by a backslash, control characters as \n, \t, \r or \xHH.
std::string ssFixString(SSContext* ctx, const char* text);
// Writes the recorded macro line of a put of text into the current cell,
// or of an array formula over the range.
void SSRecordPutCell(SSContext* ctx, const char* text);
void SSRecordArrayFormula(SSContext* ctx, const char* text, const SSRange* range);

}  // namespace gridwork
