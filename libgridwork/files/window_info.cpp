// Saved window settings.
#include "files/window_info.h"

#include "model/preferences.h"
#include "model/window_record.h"

namespace gridwork {

// Overwrites just these display fields of the caller's record, so its other flag bits stay; null
// is accepted.
void ssInitWinInfo(SSContext*, SSWinInfo* info) {
  if (!info) return;
  info->flags &= ~(kWinInfoHeadersHidden | kWinInfoTabsHidden);
  info->editLineShown = SSShowEditline;
  info->inCellShown = SSShowInCellEditline;
}

}  // namespace gridwork
