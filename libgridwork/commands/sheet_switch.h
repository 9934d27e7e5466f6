// The sheet commands of macros: another sheet or view shown in the current
// window (command 1253, interaction/sheet_show.h), a sheet added
// after the last, names read and set, the list of sheets, the current
// window's tab strip shown or hidden, the kind of a reference text, and a
// sheet moved or copied to another position. Errors are raised through
// SSMoxAbort.
#pragma once

#include "host/macro_values.h"

namespace gridwork {

struct SSContext;

// Command 1252: the new sheet's default-view text, shown in the current
// window; null when the open edit could not be accepted (the sheet is made
// all the same).
MoxData SSMoxNewSheet(SSContext* ctx);
// Command 1243: names the sheet of the number, or with its own default
// letters takes its name away.
void SSMoxSetWorkSheetName(SSContext* ctx, MoxData number, MoxData name);
// Command 1244: [the sheet's name or default letters].
MoxData SSMoxGetWorkSheetName(SSContext* ctx, MoxData number);
// Command 1247: one text per sheet, its name or default letters.
MoxData SSMoxGetSheets(SSContext* ctx);
// Commands 1245 and 1246: -1 while the current window shows its tab strip,
// else 0; a non-zero integer shows it, 0 hides it.
MoxData SSMoxGetSheetsDisplay(SSContext* ctx);
void SSMoxSetSheetsDisplay(SSContext* ctx, MoxData show);
// Command 1250: 27 for one reference of whole rows, 7 of whole columns, 2
// of a cell or range; else null.
MoxData SSMoxGetSelectionType(SSContext* ctx, MoxData text);

// Commands 1286 and 1295: the source sheet moved before, or copied to, the
// target position (each a sheet text or a number); with allViews the copy
// takes every view of the source, else the current view as its default.
void SSMoxMoveSheet(SSContext* ctx, MoxData source, MoxData target);
void SSMoxCopySheet(SSContext* ctx, MoxData source, MoxData target, MoxData allViews);

}  // namespace gridwork
