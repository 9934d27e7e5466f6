// What the interaction front end hears of a cell change: the user's hook
// macros and the last cell touched (for menu status).
#pragma once

#include <cstdint>

#include "state/cell.h"

namespace gridwork {

struct SSContext;

// Kinds of SSCallBack.
inline constexpr int kHookStroke = 1;       // a stroke ended
inline constexpr int kHookDoubleClick = 2;  // a cell was double-clicked
inline constexpr int kHookBeforeEntry = 4;  // a cell entry is about to be stored
inline constexpr int kHookAfterReturn = 8;  // a cell entry was stored

// Starts the hook macro of the kind as a new task, with the document path, a
// blank and the full address of the cell (the current cell when addr is
// null) as its argument: the document's own macro when its bit is set and it
// has one (the stroke hook also under the process-wide bit), else the
// process-wide macro. A name that came with the document's file starts only
// as the host's document-macro setting allows. 1 when one was started; 0
// when neither bit is set (or the setting refused). The put of a typed entry
// whose load-cell hook SSPreEntryHook ran is not hooked again.
int SSCallBack(SSContext* ctx, int kind, const SSCoord* addr);
// The load-cell hook of a typed entry, run before the entry is stored: the
// hook macro of kind kHookBeforeEntry is called (and waited for) with one
// argument, the array [full address of the cell, the typed text]. 1 when the
// hook put something into the cell itself: the entry is then taken, and the
// caller stores nothing; 0 otherwise (no hook, or it left the cell alone).
// A failing hook is traced and the entry stored. After a 0 the caller stores
// the entry and then calls SSEndEntryHook.
int SSPreEntryHook(SSContext* ctx, const SSCoord& at, const char* text);
void SSEndEntryHook(SSContext* ctx);
// Remembers the cell as the last cell touched.
void SSStoreLastCell(SSContext* ctx, uint32_t cellId, const SSCoord* addr);
// Key handler (rows 86, 87); it does nothing.
int ToggleAttrs(SSContext* ctx, int32_t argument);
// The double-click action of a cell: the double-click hook when it runs;
// else in an external link's target, its source opened as a document; else
// a document cell (kind 202) launched with "ss_launch", or a text
// "@name rest" starting the macro name with the argument rest. 1 when
// something was started or refused with a message, else 0.
int SSCellMacro(SSContext* ctx, int column, int32_t row, int sheet);
// The obsolete style lookup: shows "GetStyle Called" and fails (-1).
int GetStyle();
// The display text (at most size - 1 bytes) of the whole sheet range.
void getFullGridRngStr(SSContext* ctx, char* text, int size, int sheet);

}  // namespace gridwork
