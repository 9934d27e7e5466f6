// The popup menu of the sheet and two small exports: the items for the
// current selection, the exported SSSetRmInfo that hands them to the
// host's menu service, and GetSSPathname.
#pragma once

#include <vector>

namespace gridwork {

struct SSContext;

struct SSPopupItem {
  const char* label;  // untranslated
  const char* macro;
};

// The items, in menu order: cut, copy, paste, the special paste unless a
// cut waits and paste special is not allowed, numbers, character settings
// and, for a selection of one range, the insert and delete pair of its kind.
std::vector<SSPopupItem> ssPopupItems(SSContext* ctx);

// Enters text at the cell of the reference text through LoadCell; the
// cursor stays unless goTo; 0, or 20580 for a bad reference.
int SSMoxDoPutCell(SSContext* ctx, const char* cellText, const char* text, int noGoTo, int unused);

}  // namespace gridwork

extern "C" {
// Builds the popup menu of the calling task's sheet for the menu handle
// and gives it to the host (xmSetRmInfo, whose result it returns); on a
// locked sheet the lock result, and no menu; 0 without a sheet.
__attribute__((visibility("default"))) int SSSetRmInfo(void* menu);
// The document path of the calling task's sheet; null without one.
__attribute__((visibility("default"))) const char* GetSSPathname(void);
}
