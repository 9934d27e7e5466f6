// Services of the neighbouring subsystems that the commands call and that
// are not in the tree yet. Each has its least body here until its own
// folder provides it (the folder is named with each); the behaviour given is
// all the commands rely on.
#pragma once

#include <cstdint>

#include "host/macro_values.h"
#include "host/tasks.h"
#include "interaction/dialog_pokes.h"
#include "restructure/undo_journal.h"
#include "state/cell.h"

namespace gridwork {

struct SSContext;


// model/ (cell entry): enters a text at the current window's current cell as
// typed input; 0 when the entry was refused.
int LoadCell(SSContext* ctx, const char* text);
// interaction/: enters text at the cell of the reference text through
// LoadCell; the cursor stays unless goTo; 0, or 20580 for a bad reference.
int SSMoxDoPutCell(SSContext* ctx, const char* cellText, const char* text, int noGoTo, int unused);

// commands/: 1 when something was copied (not cut) and the document still
// owns the clipboard, else 0.
int ssPasteSpecialAllowed(SSContext* ctx);
// commands/: the common width of the columns of the references text in the
// view.
int SSGetColWidths(SSContext* ctx, int32_t view, const char* text);

// host (file service and paths): the absolute form of a path, links kept;
// 0, or -1 when it does not fit kMoxPathMax.
int MakeAbsolutePathname(char* out, const char* path, int flag);
// host: the file mode for the owner's read and write plus the group's and
// others' access codes (0 none, 1 read, 2 read and write).
int WqChmodValueFromCodes(const char* path, int groupCode, int othersCode);
// host: tells the file service's listeners what happened to the path.
void FSPokeAll(const char* path, int what);
// host: the macro object value of a task made from its two words, and the
// two words of a macro object value (null for anything else).
MoxData WqTaskCreateMoxObject(TaskId task, int32_t high, int32_t low, int32_t flag);
const int32_t* MoxObjPtr(MoxData value);

// printing/: closes the print preview when it is open.
void SSPreviewExit(SSContext* ctx);
// commands/ (transfers of a window): takes incoming data (the transfer
// record, the transfer-in option), and pastes the host's selection.
void ssDoWinXferIn(SSContext* ctx, const void* body, int option);
void ssDoWinXferPaste(SSContext* ctx);
// commands/: the macro symbol id of one of the module's local macros.
int32_t SSMoxMacroId(SSContext* ctx, int32_t local);
// objects/: closes the chart tasks of the document.
void SSCloseAllChartObjs(SSContext* ctx);


}  // namespace gridwork
