// The argument rules of the text functions: a text argument through
// getStrArg, a number through the numeric rule, and the surplus rule after
// the last argument. Each leaves the status a failing call ends with.
#pragma once

#include <cstdint>

namespace gridwork {

struct SSContext;

// Fetches the next argument into value with its fetch status. 1 for a text
// (value holds the string id); else 0 with the status left as follows: an
// error or not-available status, and 0 for a missing argument, stay; any
// other status becomes 10.
int getStrArg(SSContext* ctx, int16_t* status, double* value);

namespace textargs {

// A number (status 36): true. Otherwise false with the status: an error or
// not-available status and 0 stay, any other becomes 10.
bool Number(SSContext* ctx, int16_t* status, double* value);
// True when no argument is left; otherwise false with status 17.
bool NoMore(SSContext* ctx, int16_t* status);

}  // namespace textargs
}  // namespace gridwork
