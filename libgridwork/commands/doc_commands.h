// Document and file commands: open, revert, save, write a copy, export
// through the conversion program, rename, delete, close, describe a
// document, and the small file queries. Each takes the sheet context first
// and raises its errors through SSMoxAbort, the argument being the path
// concerned.
//
// The document's path, display name and file name are the model's text
// buffers (textbuf::kFullPath, kDisplayName, kDocName); the second copy kept
// for link resolution is ctx->macro.linkPath. File-exists, read-only lock,
// inset document, reloading and relative links are the model's context
// flags; loading, closing, name-changed, saving, pending redisplay and the
// no-notice mode are the command layer's (docflag).
#pragma once

#include <cstdint>

#include "host/macro_values.h"
#include "model/messages/message_numbers.h"

namespace gridwork {

struct SSContext;

inline constexpr int kSpreadsheetFileKind = 203;

// 1010: saves the document over its file, keeping the old file until the
// new one is written; refused while the task holds the document only for
// reading. Returns 0 or the error number; errors are raised only with report
// set, and otherwise their text (null: the number's own) goes to failureText.
int SSwriteTheFile(SSContext* ctx, int report, const char** failureText = nullptr);
// Whether the path is the document's own file while the task holds it only
// for reading: no road may write it then.
bool IsOwnReadOnlyFile(const SSContext* ctx, const char* path);
// 1120: prepares a save (no writing).
void SSMoxSave(SSContext* ctx);
// 1037: writes a copy to [path, writer mode, relative-links flag].
void SSMoxWriteLocal(SSContext* ctx, MoxData args);
// 1113: [target, format code, group access, others' access].
void SSMoxExport(SSContext* ctx, MoxData args);

// 1180: [path, integer], read-only request, keep-calculation-off flag.
void SSMoxOpenFile(SSContext* ctx, MoxData pathArgs, MoxData readOnly, MoxData keepCalcOff);
// 1085.
void SSMoxRevert(SSContext* ctx);
// The path becomes document path, display name, link path and file name.
void ssSetDocumentPath(SSContext* ctx, const char* path);

// 1008: [new path, title mode, group access, others' access, read-only].
void SSMoxRename(SSContext* ctx, MoxData args);
// 1111: deletes the document's file; the sheet stays open.
void SSMoxDeleteDoc(SSContext* ctx);

// 1082 (ctx null: the file at element 0): [path, [names, objects, views]].
MoxData SSMoxExtDocInfo(SSContext* ctx, MoxData request);
// 1190: [1] when a line of the file starts with "CHART", else [0].
MoxData SSMoxFileContainsCharts(SSContext* ctx, MoxData args);
// 1052: [cell reference, text, cell kind].
void SSMoxCellFile(SSContext* ctx, MoxData args);
// 1224: a new data file name for a graphics or chart object.
MoxData SSMoxObjLoadFile(SSContext* ctx, MoxData name);

void SSRemoveDocName(SSContext* ctx);
int SSDocIsOpen(SSContext* ctx, const char* path);

}  // namespace gridwork
