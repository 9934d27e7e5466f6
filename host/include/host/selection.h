// The selection service: a window offers the X PRIMARY selection or the
// CLIPBOARD to other clients with a list of typed-data ids; when another
// client takes it, the offering task gets a transfer message of sub-kind
// WQ_TRANSFER_LOST. A request of another client reaches the owning task as a
// transfer message of sub-kind WQ_TRANSFER_REQUEST whose record names the
// type and a file object to write; the task answers it exactly once with
// WqDoneConvert. Plain text (31) travels as STRING and UTF8_STRING, every
// other type as an atom of its own ("WQ_SS_FILE", ...), and TARGETS lists
// them. Data larger than one X request moves in pieces (INCR) both ways; a
// transfer whose peer falls silent for ten seconds ends.
#pragma once

#include <stdint.h>

#include "host/api.h"
#include "host/macro_values.h"

// Selections.
#define WqXA_PRIMARY 0
#define WqXA_CLIPBOARD 1

// Typed-data ids of an offer (a list ends with 0).
#define WqXA_STRING 31  // plain text
#define WqXA_SS_FILE 40
#define WqXA_WP_FILE 41
#define WqXA_MOX_DATA 42
#define WqXA_MOX_TABLE 43
#define WqXA_QUERY_DATA 44
#define WqXA_GEGE_FILE 45
#define WqXA_INSET 46
#define WqXA_EQN_FILE 47
#define WqXA_LENGTH 50

// The transfer message: a body of WQ_TRANSFER_BODY bytes, a WqTransferRecord.
#define WQ_MSG_TRANSFER 184
#define WQ_TRANSFER_BODY 1048
#define WQ_TRANSFER_REQUEST 0  // data requested from the owning task
#define WQ_TRANSFER_IN 1       // data arriving
#define WQ_TRANSFER_PASTE 2    // a paste requested
#define WQ_TRANSFER_LOST 3     // the selection went to another client

// File-object words: how the area of a transfer record names its data.
#define WQ_FILEOBJ_PATH 0    // the area holds the path of a file
#define WQ_FILEOBJ_MEMORY 1  // the area's first 32-bit word is a host data block

#define WQ_FILEOBJ_AREA 1028

// The transfer record (a host wire format, 1,048 bytes).
typedef struct WqTransferRecord {
  int32_t kind;         // WQ_TRANSFER_*
  int32_t type;         // typed-data id; 0 none, and in an answer "refused"
  int32_t fileObjWord;  // WQ_FILEOBJ_*
  unsigned char fileObjArea[WQ_FILEOBJ_AREA];
  int32_t exitClipboard;  // non-zero: asked through the exit clipboard
  int32_t selection;      // of a request: WqXA_PRIMARY or WqXA_CLIPBOARD
} WqTransferRecord;

// A converter of the exit clipboard: answers the request record (the first
// argument is the host window the clipboard came from, which may be gone).
typedef void (*WqSelectionConverter)(int32_t hostWindow, void* record);

// A stream on a file object (OpenFileObjFmode).
typedef struct WqFileObjectStream WqFileObjectStream;

extern "C" {

// The answer to a WqXA_LENGTH request, read by WqDoneConvert.
HOST_API extern int32_t WqSelectionLength;

// Offers the selection (WqXA_PRIMARY or WqXA_CLIPBOARD) from the host
// window with the 0-ended list of typed-data ids (copied); the window's
// task owns it from then on. Without a display the offer is only kept.
// Returns 0, -1 for an unknown selection or window.
HOST_API int WqRegisterSelectionAndConverters(int32_t selection, int16_t window,
                                              const int32_t* types);
// 1 when the host window holds the offer of the selection, else 0.
HOST_API int WqIAmSelectionOwner(int32_t selection, int16_t window);
// Non-zero when one of the host windows of the 0-ended list holds the offer.
HOST_API int WqIOwnSelection(int32_t selection, const int32_t* windows);
// Asks the owner of the selection for its data, as the first type of the
// 0-ended preference list it can give, into the 1,048-byte record (type 0:
// nothing it could give). The work window of the host window receives the
// data; the caller waits (letting other tasks run) at most ten seconds for
// the answer and for each piece of an incremental one.
// The record's data block lives until the task's next WqGetSelection or its
// end. 0 on failure (no display, no owner, no answer), else 1.
HOST_API int WqGetSelection(int32_t selection, int16_t window, const int32_t* types, void* record);
// Completes a request: the record's type says what its file object holds
// (0: refused; WqXA_LENGTH: WqSelectionLength). Returns 0, -1 for a record
// that names no open request.
HOST_API int WqDoneConvert(void* record);
// Hands the window's clipboard offer to the exit clipboard, which outlives
// the window and its task: the converter is called now, in the calling
// task, once for each offered type with the exit-clipboard flag set, and
// later requests are answered from what it gave, until another client
// takes the clipboard. Returns 0, -1 when the window holds no clipboard
// offer.
HOST_API int WqMoveClipboardToExitClipboard(int16_t window, WqSelectionConverter converter);
// Puts plain text on the exit clipboard (what a dialog's control copies):
// the host owns the CLIPBOARD from then on and answers from the text until
// another client takes it. Without a display the text is only kept.
// Returns 0, -1 for a negative length.
HOST_API int WqOfferClipboardText(const char* text, int32_t length);
// The CLIPBOARD's plain text, whoever owns it (the exit clipboard's own
// text without asking the server), into *text (the caller frees it). The
// caller waits as WqGetSelection does. 1 when there was text, else 0.
HOST_API int WqGetClipboardText(MoxData* text);

// ---- File objects ----
// Opens a stream on the file object with a stdio mode ("r", "w", "a"): a
// path object opens its file (for writing: a new temporary file of the
// task, exclusively, mode 0600, whose path goes into the area); a memory
// object reads or replaces its data block. Null on failure.
HOST_API WqFileObjectStream* OpenFileObjFmode(int32_t word, void* area, const char* mode);
// Writes a text; 0, or -1 when it cannot.
HOST_API int FSfputs(const char* text, WqFileObjectStream* stream);
// Reads a line (with its newline) of at most size - 1 bytes; null at the end.
HOST_API char* FSfgets(char* buffer, int32_t size, WqFileObjectStream* stream);
// Closes the stream (a written memory object takes its data now); 0 or -1.
HOST_API int CloseFileObject(WqFileObjectStream* stream);
// Writes the object's data to the file at path, created with the permission
// bits when new, truncated when it exists (links are not followed). 0 or an
// error code.
HOST_API int FSWriteFileObjAsFile(const char* path, int32_t permission, int32_t word,
                                  const void* area);
// Reads the file into the object's data. 0 or an error code.
HOST_API int FSReadFileIntoFileObj(const char* path, int32_t word, void* area);

// ---- Macro data through a transfer ----
// Writes the value (MoxWriteDataToBuf form) into the record's file object;
// 0 or an error code.
HOST_API int WqWriteMoxDataToClipboard(void* record, MoxData value);
// Reads an inset description from the record's file object into *value (the
// caller frees it); `path` (WQ_PATH_MAX + 1 bytes) receives the file of
// embedded data the host wrote, or an empty text when there is none. 0 or an
// error code.
HOST_API int WqInsetMoxDataFromClipboard(const void* record, MoxData* value, char* path);

}  // extern "C"

static_assert(sizeof(WqTransferRecord) == WQ_TRANSFER_BODY, "the transfer record is a wire format");
