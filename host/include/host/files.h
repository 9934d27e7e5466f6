// Files of the host: streams opened for a task, task locks on paths, access
// information, temporary files and the auto-save backups of documents.
//
// Locks are the host's own, between tasks, on the file's absolute path (links
// resolved). A task may hold any number of read and write locks on a path;
// read locks never conflict, a write lock conflicts with another task's write
// lock. They hold between processes too: they are also taken as advisory
// fcntl record locks on the file (an exclusive lock on byte 0 while a write
// lock is held, a shared one on byte 1 while a read lock is), so a write lock
// of another process counts as another task's. Every lock, stream and
// temporary file (WqTempFile) of a task goes when the task ends, and the
// record locks with the process. Errors are the suite's message numbers
// (ErrnoErr).
#pragma once

#include <stdint.h>
#include <stdio.h>

#include "host/api.h"

// Another task holds the write lock of the file ("Could not get a write lock
// on the file").
#define WQ_ERR_FILE_LOCKED 10340
// The task holds no such lock (from AFTaskUnlockFile).
#define WQ_ERR_NOT_LOCKED 10331
// The longest path the host's path buffers hold (a buffer of 1026 bytes).
#define WQ_PATH_MAX 1025

extern "C" {

// Opens a file for the task (0: the calling task) with a stdio mode. A mode
// that writes ('w', 'a' or '+') is refused while another task holds the
// file's write lock (errno EAGAIN). Only regular files are opened, and the
// open never waits: a folder is refused with EISDIR, a FIFO, device or socket
// with EINVAL. Null with errno set on failure. The stream does not pass to
// child programs.
HOST_API FILE* AFTaskfopen(TaskId task, const char* path, const char* mode);
// Closes a stream from AFTaskfopen. `taskStream` is 1 for such a stream (the
// only use); the path names it for the host. The result of fclose: 0, or -1
// with errno set (also for a null stream).
HOST_API int AFfclose(FILE* stream, int taskStream, const char* path);

// Takes a lock on the path for the task (0: the calling task). *readOnly
// non-zero asks for a read lock, which is always granted. Otherwise a write
// lock: when another task holds the write lock, or the file exists and may
// not be written, an interactive request (interactive non-zero) falls back to
// a read lock and sets *readOnly to 1; a request that is not interactive
// fails (WQ_ERR_FILE_LOCKED, or the error of the access test) and takes
// nothing. A file that does not exist yet can be locked for writing. A null
// readOnly asks for a write lock. Returns 0 or an error number.
HOST_API int AFTaskLockFile(const char* path, TaskId task, int* readOnly, int interactive);
// Releases one read lock (readOnly non-zero) or one write lock of the task on
// the path. Returns 0, or WQ_ERR_NOT_LOCKED when the task holds none.
HOST_API int AFTaskUnlockFile(const char* path, TaskId task, int readOnly);

// A new file about to replace the document at `path` (a save writes it beside
// the document and renames it over): AFLockReplacement takes on the new file,
// open for writing on `fd`, the locks the process holds on `path` towards
// other processes, so that none of them finds the document unlocked while it
// changes; AFReplaceDone then hands them over (replaced non-zero: the rename
// succeeded) or drops them (the new file was not used). Both return 0.
HOST_API int AFLockReplacement(const char* path, int fd);
HOST_API int AFReplaceDone(const char* path, int replaced);

// What the host knows of a path. *readOnly (in: read-only requested) comes
// back set when requested or when the file (or, for a new file, its folder)
// may not be written; *groupAccess and *othersAccess are 2 when the group or
// others may write the file, 1 when they may read it, 0 otherwise (0 for a
// file that does not exist); *exists is 1 when the file exists. Returns 0, or
// with *readOnly set the error that keeps the path from being used (the file
// cannot be read, the folder does not exist or cannot be written). Any output
// but readOnly may be null.
HOST_API int AFGetAccessInfo(const char* path, int* readOnly, int* groupAccess, int* othersAccess,
                             int* exists);
// The calling task is done with the file: its locks on the path are released.
// Returns 0.
HOST_API int AFDoneWithFile(const char* path);

// The mode of a document file: read and write for its owner, and for the
// group and for others their access codes (0 none, 1 read, 2 read and write,
// as AFGetAccessInfo answers them). The path is not looked at.
HOST_API int WqChmodValueFromCodes(const char* path, int groupCode, int othersCode);
// Tells every other sheet task what happened to the document at the path: a
// host document event (WQ_MSG_DOC_EVENT) of that kind (4 saved, 6 a task
// that had it open ended, 18 opened by an editing task) with the path. A
// path longer than WQ_PATH_MAX is not told.
HOST_API void FSPokeAll(const char* path, int what);
// Tells the user that the document being opened is of an older revision
// and is converted as it opens (in the status line and on standard error,
// as WqErrorMessage shows a text).
HOST_API void Post2_1OpenMessage(void);

// Copies the file `from` to `to` (created, or truncated, with mode 0777 under
// the umask) in blocks of 4096 bytes. The first argument is the caller's
// context and not read. Returns 0, or -1 when `from` cannot be opened (`to` is
// then not created) or a read, write or close fails.
HOST_API int WqCopyFile(void* ctx, const char* from, const char* to);

// ---- Link paths and document kinds ----

// The path of a link merged with the folder of the document that holds it:
// an absolute path or a URL ("scheme://...") stays, a relative one is joined
// to the folder (made absolute against the working folder), "." segments
// dropped and each ".." taking back the segment before it. A new text of the
// calling task (TaskFree); null when memory runs out.
HOST_API char* WqMergePaths(const char* folder, const char* path);
// The link path as a document at documentPath stores it: an absolute path
// becomes relative to the document's folder ("../" where they part), which
// WqMergePaths with that folder turns back into the same path; a relative
// path, a URL, or a document without a path leave it unchanged. `out` holds
// at least WQ_PATH_MAX + 1 bytes; a result that does not fit is the link path
// cut to WQ_PATH_MAX. Returns out.
HOST_API char* AFGetLinkPath(const char* documentPath, const char* linkPath, char* out);
// The absolute form of a path: joined to the working folder when relative,
// "." segments dropped and each ".." taking back the segment before it, by
// the text alone (symbolic links are kept, and the file need not exist).
// `out` holds at least WQ_PATH_MAX + 1 bytes; the last argument is not read.
// 0, or -1 for an empty path or a result longer than WQ_PATH_MAX.
HOST_API int MakeAbsolutePathname(char* out, const char* path, int flag);
// Non-zero when the text is a URL: "scheme://..." with a scheme of letters.
HOST_API int WqIsURL(const char* text);
// Fetches a file, http or https URL into a new temporary file of the calling
// task (WqTempFile, mode 0600) whose path goes to localPath (at least
// WQ_PATH_MAX + 1 bytes); the caller deletes it (WqDeleteTempfile). A file URL
// ("file:///path", "file://localhost/path", %XX escapes decoded) is copied;
// an http URL is fetched by the program curl, started with an argument
// vector, following redirects only to http and https, for at most 120
// seconds; an HTTP error status is a failure. The last argument is not read.
// 0, or the suite's code of the system error (errno is set; EIO for a failed
// fetch, EPROTONOSUPPORT for another scheme), with no file left and
// localPath empty.
HOST_API int WqFetchURL(const char* url, char* localPath, int flags);
// The document type code of the file's first line when it is a suite document
// header (203 spreadsheets, 201 graphics, 210 macro data, 211 query data,
// ...); for a file without one, the foreign spreadsheet formats the import
// converter reads, by their leading bytes: 100 Lotus WKS/WK1, 109 Lotus
// WK3/WK4, 101 SYLK, 102 DIF, 107 an Excel workbook in a compound file, 108 a
// bare Excel BIFF stream; 0 for a file of any other content (a data file) or
// one that cannot be read. Opens through AFTaskfopen, so a FIFO or a device is
// never waited on.
HOST_API int RecognizeFile(const char* path);

// ---- Hexadecimal documents (type 219) ----
// Data that is no suite document travels inside other documents as a
// hexadecimal document: its header line ("*BEGIN HEX ... ENCODING=NONE"),
// lines of at most 64 upper-case hex digits (two per byte), and "*END HEX",
// each line ended by a newline (docs/formats/hex-document.md).

// The document of `length` bytes: 0 with *hex a new block of the calling task
// (TaskFree) of *hexLength bytes, not NUL-terminated; -1 when memory runs out
// or the length is negative.
HOST_API int HEXBinToHexBuffer(const void* data, int32_t length, char** hex, int32_t* hexLength);
// The bytes of a hexadecimal document of hexLength bytes: 0 with *data a new
// block of the calling task (at least one byte, TaskFree) of *length bytes;
// -1 when the text is no hexadecimal document (header, digit lines of an even
// number of hex digits, ender) or memory runs out.
HOST_API int HEXHexToBinBuffer(const char* hex, int32_t hexLength, void** data, int32_t* length);

// ---- Temporary files ----

// The temporary directory (AtempDir), fixed for the process.
HOST_API extern const char* DezoTempDir;

// Makes a new temporary file (created empty, exclusively, mode 0600) from a
// template whose last run of '%' is replaced; a template without '/' names a
// file in the temporary directory, a null template is "wq%%%%%%". The path
// goes into `out` when given (at least 1026 bytes) and is returned; without
// `out` the returned path stays valid until the calling thread's next call.
// Null with errno set on failure (a path over 1025 characters: ENAMETOOLONG).
// WqTempFile's file belongs to the calling task and is deleted when the task
// ends or the process exits; WqTasklessTempFile's and WqCreateTempfile's nobody's.
HOST_API char* WqTempFile(const char* tmpl, char* out);
HOST_API char* WqTasklessTempFile(const char* tmpl, char* out);
// The same with the template as a full path, filled in place; returns tmpl.
HOST_API char* WqCreateTempfile(char* tmpl);
// Deletes a temporary file. Returns 0 (also for a null or empty path), or the
// error of the removal.
HOST_API int WqDeleteTempfile(const char* path);
HOST_API int WqDeleteTasklessTempfile(const char* path);

// Makes a new, empty auto-save backup file for the document in the temporary
// directory (exclusively, mode 0600), removes the document's previous one,
// and writes its path into backupPath (at least 1026 bytes). Returns 0 or an
// error number.
HOST_API int WqMakeBackupFile(const char* docPath, char* backupPath);
// Removes the document's backup file, if there is one. Returns 0.
HOST_API int WqRmBackupFile(const char* docPath);

// The suite's document type of a file name, by its extension: WQ_DOC_SHEET
// for the native spreadsheet file (".ms"), 0 for anything else.
#define WQ_DOC_SHEET 2
HOST_API int DocTypeFromName(const char* name);

// The suffix of native spreadsheet files, without its dot ("ms").
HOST_API extern const char* DezoSprdSfx;

// The file's modification time in seconds since the epoch; 0 for a null or
// empty path or a file that cannot be reached. The first argument (the
// caller's context) is not used.
HOST_API uint32_t getDocTime(void* ctx, const char* path);

// 1 when some task of the process holds the document open (a read or write
// lock of the lock table), else 0.
HOST_API int MoxbIsFileOpen(const char* path);

// Links of the suite's documents as the host keeps them. WqGetDocLinksInfo
// gives a handle (above 0) for one entry of a document's link list;
// WqChangeDocLinksInfo hands the host the document at the path for that
// handle so that the links it keeps follow the document: 0, or an error
// (an unknown handle, a document that cannot be read). WqLocalizeDocLinks
// writes a copy of the document at path to out with its links made local:
// a spreadsheet (RecognizeFile 203) is read into a windowless instance of
// the spreadsheet module registered with WqSetModuleExports, its links made
// local (SSLocalizeLinks, against the sheet's own folder, or base when path
// and out are one file) and written to out; any other document is copied as
// it is. 0 or an error (ENOSYS without the module, ELOOP for a sheet that
// is being localized already on this task); out is left alone on failure.
HOST_API int32_t WqGetDocLinksInfo(const void* entry);
HOST_API int WqChangeDocLinksInfo(const char* path, int32_t handle);
HOST_API int WqLocalizeDocLinks(const char* path, int flags, const char* out, const char* base);

// Converts a document written by a later revision of the suite into a
// temporary copy in the current revision: its path into out (at least 1026
// bytes) and non-zero when a copy was made. The stand-in converts no newer
// revisions: out receives the same path and the answer is 0.
HOST_API int FSFilterDocToCurRev(const char* path, char* out);

// The graphics converter of the suite (graphics of revision-2 documents): a
// conversion state and a file record of the converter's own, a mode and a
// word that is 0. 0 on success. The stand-in has no converter: every call
// answers ENOSYS and changes nothing.
HOST_API int GCruzudid(void* state, void* record, int mode, int zero);

}  // extern "C"
