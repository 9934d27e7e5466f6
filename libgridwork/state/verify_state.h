// The structure check's state while it runs (the context's verify member):
// the report being written and what was found.
#pragma once

#include <cstdint>
#include <cstdio>

namespace gridwork {

struct SSVerifyState {
  std::FILE* file;      // the report while the check runs, else null
  int32_t errors;       // inconsistencies found
  int32_t writeFailed;  // a write to the report failed
};

}  // namespace gridwork
