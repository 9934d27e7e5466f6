// Reference text: cell coordinates, ranges, sheets and views written as the
// user sees and types them ("A:B12", "$A:$B$12", "A:A1..A:C5", "Costs:",
// "A:Summary"). Every text written with sheet letters reads back through the
// reference parser to the same coordinates.
//
// Each writer comes in two forms: one returning a std::string, and one that
// writes into a caller buffer of `size` bytes, cutting the text to fit and
// always terminating it (nothing is written when size is 0). The buffer forms
// return the number of characters written, the NUL not counted.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "formula/compiler/ref_types.h"
#include "state/cell.h"

namespace gridwork {

struct SSContext;
struct SSView;
struct SSFuncEntry;

// Row formats of getrowstr: 0 "%4d", 2 "%d" (every reference text), any other
// mode "%04d". The row is taken as a 16-bit value; a negative one is written
// as "%d" of its negation.
inline constexpr int kRowRightAligned = 0;
inline constexpr int kRowPlain = 2;

std::string getcolstr(SSContext* ctx, int16_t column);
std::string getrowstr(SSContext* ctx, int32_t row, int mode);
// The sheet prefix with its colon: the sheet's name unless letters are forced
// or the sheet has none (or lies at or beyond the sheet count), else letters.
std::string getplatestr(SSContext* ctx, int16_t sheet, bool forceLetters);
std::string getstrcord(SSContext* ctx, SSCoord cell);
std::string getrngstr(SSContext* ctx, const SSRange& range);
std::string getfullrowstr(SSContext* ctx, int32_t row, int16_t sheet);
std::string getfullcolstr(SSContext* ctx, int16_t column, int16_t sheet);
std::string getRfullrngstr(SSContext* ctx, const SSRelRange& range, SSCoord origin);
std::string xgetviewstr(SSContext* ctx, const SSView* view, bool forceName, bool forceLetters);

// The same texts appended to out, for writers that build a longer text.
void appendcolstr(std::string& out, int16_t column);
void appendrowstr(std::string& out, int32_t row, int mode);
void appendplatestr(SSContext* ctx, std::string& out, int16_t sheet, bool forceLetters);

int getcolstr(SSContext* ctx, char* buffer, size_t size, int16_t column);
int getrowstr(SSContext* ctx, char* buffer, size_t size, int32_t row, int mode);
int getplatestr(SSContext* ctx, char* buffer, size_t size, int16_t sheet, bool forceLetters);
// 1 with the name copied when the sheet exists and has a name, else 0.
int getPlateName(SSContext* ctx, char* buffer, size_t size, int16_t sheet);
int getstrcord(SSContext* ctx, char* buffer, size_t size, SSCoord cell);
int getfullstrcord(SSContext* ctx, char* buffer, size_t size, SSCoord cell);
void getrngstr(SSContext* ctx, char* buffer, size_t size, const SSRange& range);
void getfullrngstr(SSContext* ctx, char* buffer, size_t size, const SSRange& range);
int getfullrowstr(SSContext* ctx, char* buffer, size_t size, int32_t row, int16_t sheet);
int getfullcolstr(SSContext* ctx, char* buffer, size_t size, int16_t column, int16_t sheet);
int getRfullrngstr(SSContext* ctx, char* buffer, size_t size, const SSRelRange& range,
                   SSCoord origin);
int xgetviewstr(SSContext* ctx, char* buffer, size_t size, const SSView* view, bool forceName,
                bool forceLetters);
int getviewstr(SSContext* ctx, char* buffer, size_t size, const SSView* view, bool forceName);

// The absolute, ordered range of a range token's payload at the origin cell.
// Where a dimension comes out reversed, the two corners' absolute flags of
// that dimension are exchanged in the payload so that they follow their
// coordinates.
void ssSplRngFromRef(SSContext* ctx, SSRange* out, SSRangeRefPayload* payload, SSCoord origin);

// The name to write for a function-table entry: its English name while the
// file vocabulary is on in a non-English installation, else its local name.
const char* ssGetFuncName(SSContext* ctx, const SSFuncEntry* entry);

// Copies text into a caller buffer of size bytes, cut to fit and terminated;
// the characters written.
int ssCopyCut(char* buffer, size_t size, const std::string& text);

}  // namespace gridwork
