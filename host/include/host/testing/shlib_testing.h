// Test API of the sibling-library loader: the folder libraries come from,
// and how often each index was asked for, opened and installed.
#pragma once

#include <cstdint>
#include <string>

#include "host/api.h"

namespace hosttest {

struct ShlibCounts {
  int32_t loadRequests = 0;  // calls of WqLoadShlib
  int32_t opens = 0;         // successful dlopen calls
  int32_t installs = 0;      // calls of WqMoxInstallForShlib while loaded
};

// Replaces the library folder (an empty text restores the default).
HOST_API void SetShlibFolder(const std::string& folder);
HOST_API ShlibCounts ShlibCountsOf(int32_t index);
// Forgets the counts (loaded libraries stay loaded).
HOST_API void ClearShlibCounts();
// Forgets the handles of the open libraries, so that the next load opens the
// library again from the folder in force (one test's library does not stay
// bound for the next test of the process). Nothing is unloaded: addresses
// bound from a forgotten handle stay valid.
HOST_API void ForgetShlibs();

}  // namespace hosttest
