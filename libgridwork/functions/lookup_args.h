// What the lookup and reference functions share: the lookup key, the table
// argument (a range or an array, held for its walk), the number arguments,
// and the value of an item read from a table. Internal to the lookup and
// reference families.
#pragma once

#include <cstdint>
#include <string>

namespace gridwork {

struct SSContext;

namespace lookup {

// A number, or a text compared whole (texts of any length).
struct Key {
  bool isText = false;
  double number = 0.0;
  std::string text;
};

// The key: a number or a text; any other kind fails with 10.
bool FetchKey(SSContext* ctx, int16_t* status, Key* key);
// A table, list or vector: a range or an array held for its walk (kind 37).
// Otherwise false: an error or not-available kind passes on, a missing one
// gives 0, any other 10.
bool FetchTable(SSContext* ctx, int16_t* status);
// A number argument, truncated toward zero. absent says whether the
// argument may be left out (then *value is kept and true returned);
// otherwise a missing one gives 0. An error or not-available kind passes
// on, any other kind gives 10.
bool FetchWhole(SSContext* ctx, int16_t* status, double* value, bool mayBeAbsent);
// The start of the table searches: the text flag cleared, ranges delivered
// whole and arrays walked, the key and the table fetched and the table's
// walk stopped, so the next fetch takes the argument after it.
bool KeyAndTable(SSContext* ctx, int16_t* status, int* textFlag, Key* key);
// Reads the arguments again from the first, taking the key and the table
// once more so that the table's walk starts at its first cell; sets status
// 4 and gives the table's dimensions (false when they cannot be read).
bool RestartAtTable(SSContext* ctx, int16_t* status, int32_t* rows, int32_t* columns);
// Ends the walk of the held range or array, so the next fetch moves on to
// the next argument.
void StopWalk(SSContext* ctx);
// An item of a table as the result: a number, a text (its reference taken),
// 0 for an empty item; any other kind fails with that kind.
double ItemResult(SSContext* ctx, int16_t* status, int* textFlag, int16_t kind, double value);

}  // namespace lookup
}  // namespace gridwork
