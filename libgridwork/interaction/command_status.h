// Menu command status: the host asks, before it shows a menu or a tool
// bar, the state of each item (a macro of the module "ss_syms") through the
// exported SSCmdStatus. The answer is a status code; the selection state
// that many items read is computed once per request stamp and kept in the
// context (SSMenuStatus), so every item of one series sees one state.
#pragma once

#include <cstdint>

#include "state/cell.h"

namespace gridwork {

struct SSContext;

// Status codes.
inline constexpr int kCmdAvailable = 0;
inline constexpr int kCmdGreyed = 1;
inline constexpr int kCmdToggleOn = 2;
inline constexpr int kCmdToggleOff = 3;
inline constexpr int kCmdOptionOff = 4;
inline constexpr int kCmdOptionOn = 5;
inline constexpr int kCmdNotPresent = 6;

// The status of the command index (macro id less the module's first id)
// after the lock, editing and window checks, by the index's rule.
int ssCmdStatusOf(SSContext* ctx, int32_t stamp, int index, int32_t hostWindow);
// 1 when the current cell's sheet is locked and the index is greyed then.
int ssGreyMBItemsWhenSheetLocked(SSContext* ctx, int index, const SSCoord& cell);
// 5 when the selection's typeface is the family (the point size is the
// size, the document's zoom the percent), else 4; a custom zoom gives 5.
int IsSameTypeface(SSContext* ctx, const char* family);
int IsSamePointSize(SSContext* ctx, int size);
int IsSameZoomFactor(SSContext* ctx, int percent);
int IsCustomZoomFactor(SSContext* ctx);
// 1 when the document has a defined name of the kind: 1 plain, 2 an
// external link, 3 either.
int ssHasNames(SSContext* ctx, int kind);
// Refreshes the selection state for the stamp (computed again only for a
// new stamp).
void ssRefreshMenuState(SSContext* ctx, int32_t stamp);
// The rule of one index, with the state refreshed where the rule reads it.
int ssCmdRule(SSContext* ctx, int32_t stamp, int index, int32_t hostWindow);

}  // namespace gridwork

extern "C" {
// The exported entry: (ignored, request stamp, ignored, macro id, host
// window id) -> status code; 0 for a task without sheet or an id outside
// the module.
__attribute__((visibility("default"))) int SSCmdStatus(void* unused1, int32_t stamp, void* unused2,
                                                       int32_t macroId, int32_t hostWindow);
// Keeps the host's 16-bit menu-bar value in the current window of the
// calling task's sheet (nothing without one).
__attribute__((visibility("default"))) void SSUpdateMenuBarInfo(int32_t value);
}
