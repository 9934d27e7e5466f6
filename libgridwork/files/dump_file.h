// The native document file: entry points of its writer and reader.
//
// DumpWimbel writes a whole document (to a path, or into the context's write
// buffer while the context's writing-buffer flag is set); LoadWimbel reads
// one (from a path, or from the read buffer the caller filled). A save never
// loses the previous file (files/file_replace.h).
//
// Writes and loads use process-wide reader and writer state (the line length,
// the loader's notes and maps), so one write or load runs at a time.
#pragma once

#include <cstdint>

namespace gridwork {

struct SSContext;

// Formula modes of DumpWimbel.
inline constexpr int kDumpFullFormulas = 0;   // every formula written in full
inline constexpr int kDumpShareFormulas = 1;  // "Formula: %d" sharing (every save)
inline constexpr int kDumpValuesOnly = 2;     // values only

inline constexpr int kDumpLineLength = 80;

// Writes the document with the revision and line length; 0, or the suite's
// file-system code (ErrnoErr) on an open, write, flush or rename failure.
int DumpWimbel(SSContext* ctx, double revision, const char* path, int formulaMode, int lineLength);

// Loads a document into the context, streaming the file. path null: the
// caller filled ctx->file.readBuf / readLength (the buffer is freed by the
// load). Returns 0 or an error code: -1 empty input, 10409/10410/10415 header
// codes, 10406 for a path that is no regular file, the suite's file-system
// code (ErrnoErr) when the file cannot be opened or read, 10264 when memory
// ran out (what was read until then stays). Bad lines never fail a load: they
// become notes, stored as text cells in column A when the load ends.
int LoadWimbel(SSContext* ctx, const char* path, int oldFormat, int hostWindow, int valuesOnly);

// The revision of the file being read (meaningful during a load) and of the
// current program (current version / 100).
double ssCurrentRevision();

// Frees a buffer DumpWimbel left in the context in memory mode.
void ssFreeWriteBuf(SSContext* ctx);

}  // namespace gridwork
