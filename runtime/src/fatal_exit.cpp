// The last-resort exit with a message. Only callers whose design ends the
// process use it; the runtime reports bad input as error results instead.
#include "runtime/fatal_exit.h"

#include <cstdio>
#include <cstdlib>

extern "C" RT_API void tempAbort(const char* message) {
  std::fprintf(stderr, "%s\n", message != nullptr ? message : "");
  std::fflush(stderr);
  std::exit(1);
}
