// The saved window settings the native file keeps for each window.
#pragma once

namespace gridwork {

struct SSContext;
struct SSWinInfo;

// Clears the description's two edit-line flags and copies the process-wide
// settings for showing the edit line and in-cell editing into it.
void ssInitWinInfo(SSContext* ctx, SSWinInfo* info);

}  // namespace gridwork
