// Transfers of data to and from other tasks and X clients through the host's
// selection service (host/selection.h). A copy only notes what was copied
// (the document's copy mode and copy source, or the context's copied
// edit-line text or object); a request converts it when it comes, a clipboard
// request from the copy source, a primary one from the selection. A cut
// finishes with the first request that delivers data. Incoming data is
// dispatched by its typed-data id; text lines become rows of TAB-separated
// cells under one undo step.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/selection.h"
#include "state/cell.h"

namespace gridwork {

struct SSContext;

// Pastes at the ranges of the reference list: from this task's own copy
// when it owns the clipboard, else from the clipboard's owner. 0; 1 when the
// host could not fetch the selection; the host's error code when the data
// could not be written to a file; 20689 when references were lost and no
// overwrite warning was shown. *pasted is 0 when the clipboard held nothing.
int XferPaste(SSContext* ctx, const char* targets, int copyMode, int pasteMode, int transpose,
              int* pasted);
// Pastes another owner's primary selection at the current cell (text alone
// for a text-only paste, which goes to the edit line): 1 taken, else 0.
int ssPasteOtherSelection(SSContext* ctx, int textOnly);
// Answers a request for this task's data and completes it exactly once (the
// host's converter; the window is not read, the task's context is found).
void SSnewXferOut(int32_t hostWindow, void* record);
// SSnewXferOut's answer, for the context.
void ssServeRequest(SSContext* ctx, WqTransferRecord* record);
// Answers a request from the noted object: 1 answered (also refused), 0 not.
int ssCanProvideXferStuff(SSContext* ctx, WqTransferRecord* record);
// Takes incoming data of any type: 0 nothing taken, else 1.
int SSnewXferIn(SSContext* ctx, WqTransferRecord* record, int editLine);
// Takes incoming text: 0 when it is not text or cannot be read, else 1.
int SSxferAsciiIn(SSContext* ctx, WqTransferRecord* record, int editLine);
// Loads a TAB-separated line into the row from the column on: 0 when the
// object heap is full (the line is loaded still), else 1.
int SSLoadCellFromStr(SSContext* ctx, int column, int row, const char* line);
// A new copy of a range replaces the edit-line text or object noted before.
void ssForgetCopiedData(SSContext* ctx);
// Hands an owned clipboard to the host's exit clipboard; 1.
int SSExitClipboard(SSContext* ctx);
// 1 when one of the task's windows owns the clipboard.
int ssIOwnSelection(SSContext* ctx);
// 1 when something was copied (not cut) and the document still owns the
// clipboard, else 0.
int ssPasteSpecialAllowed(SSContext* ctx);
// The transfers a window's message loop hands on (commands/clipboard_commands.cpp):
// incoming data (the transfer record, the transfer-in option), at the
// target of a waiting macro paste when there is one, and the run of that
// paste.
void ssDoWinXferIn(SSContext* ctx, const void* body, int option);
void ssDoWinXferPaste(SSContext* ctx);
// After a failed conversion of a request (not the exit clipboard's): clears
// and redraws the selection.
void handleClipboardError(SSContext* ctx, const WqTransferRecord* record);
// 20561 for an unreadable file; else the file's kind in *kind and 0 when a
// link can read it, 20562 when not.
int docIsValid(SSContext* ctx, const char* path, int* kind);
// 1 for the suite's own data kinds.
int docTypeIsValidWq(SSContext* ctx, int kind);
// Clamps the range's end to the used extent, never below its start.
void ssLimitRngForCopy(SSContext* ctx, SSRange* range);

// The host window ids of every in-use window of the task, ended by 0.
std::vector<int32_t> ssWindowIdList(SSContext* ctx);
// The range's text form on its first sheet: display texts, TAB between
// cells, a newline between rows, none after the last.
std::string ssRangeText(SSContext* ctx, const SSRange& range);
// Writes the record's data to a new temporary file of the task (made
// exclusively, mode 0600) whose path goes into `path` (WQ_PATH_MAX + 1
// bytes): 0; -1 when no file could be made (nothing written); else the
// host's error code (the file is deleted).
int ssTransferToTempFile(const WqTransferRecord* record, char* path);

}  // namespace gridwork
