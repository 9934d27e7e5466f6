// The assertion hooks: called wherever a state should be impossible. They never
// stop the program; the caller carries on after them. SSFault counts its calls
// process-wide so that tests can see that an impossible state was reported.
#pragma once

#include <cstdint>

namespace gridwork {

struct SSContext;

void SSFault(SSContext* ctx, const char* file, int line);
void Check_Assert();

// Number of SSFault calls since the process started.
uint64_t SSFaultCount();

}  // namespace gridwork

#define SS_FAULT(ctx) ::gridwork::SSFault((ctx), __FILE__, __LINE__)
