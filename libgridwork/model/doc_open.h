// Opening a document file at start-up: the read-only stream under the host's
// task read lock, the first-line check (current revision, old revision to
// convert, anything else refused) and the document's access rights.
#pragma once

#include <cstdio>

namespace gridwork {

struct SSContext;

inline constexpr int kErrNoSuchFile = 10254;
inline constexpr int kErrNotSpreadsheet = 10406;
inline constexpr int kErrConversionFailed = 10407;

// 0 (the document has a file, or is new under this path) or an error number.
int SSOpenDoc(SSContext* ctx, const char* path, int* converted);

// A stream for reading under the task's read lock; null with *error set
// (10406 for a path that is neither a regular file nor a folder).
// With a null context the calling task is used.
FILE* SSReadOnlyfopen(SSContext* ctx, const char* path, int* error);
int SSReadOnlyfclose(SSContext* ctx, const char* path, FILE* stream);

void SSSetAccessForNewDoc(SSContext* ctx);
void SSSetAccessFromFile(SSContext* ctx, const char* path);

// First-line tests: a current-revision spreadsheet header; a revision-2
// native file (needsConversion set when its second word asks for it).
bool ssIsRev3Header(const char* line);
bool ssIsRev2Header(const char* line, int* needsConversion);

}  // namespace gridwork
