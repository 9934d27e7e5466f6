// Formula to text: a compiled formula written back as typed, for an origin
// cell. Every token that carries an ordinal is written in ordinal order, so
// blanks, parentheses, comments, the leading sign and cancelled double signs
// come back; references come back relative to the origin, function names in
// the current vocabulary, numbers through the number formatter.
//
// The display forms stop at kFormulaTextLimit characters (the edit line's
// buffer); the file form is never cut, so a file keeps every formula whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace gridwork {

struct SSContext;

inline constexpr int kFormulaTextLimit = 1096;

// The worker: the whole text (limit 0) or the text up to the first token
// that starts at or after limit characters. forceLetters writes sheet
// letters in place of sheet names; localeSymbols takes the currency,
// thousands and decimal characters of the context's locale record.
std::string xGetDspForm(SSContext* ctx, uint32_t id, int16_t column, int32_t row, int16_t sheet,
                        bool forceLetters, bool localeSymbols, int limit);

// With sheet names and the context's number symbols, cut at 1,096
// characters. REQUIRES: buffer holds kFormulaTextLimit + 1 bytes.
void GetDspForm(SSContext* ctx, uint32_t id, char* buffer, int16_t column, int32_t row,
                int16_t sheet);
std::string GetDspForm(SSContext* ctx, uint32_t id, int16_t column, int32_t row, int16_t sheet);

// The file form: sheet letters, the locale's number symbols, never cut.
std::string dGetDspForm(SSContext* ctx, uint32_t id, int16_t column, int32_t row, int16_t sheet);

}  // namespace gridwork
