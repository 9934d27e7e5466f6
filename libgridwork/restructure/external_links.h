// External links: named ranges whose target cells are filled from a range
// or name of another file. A link is a name entry with a non-zero link
// serial, a source path (relative paths are resolved against the document's
// folder at every load), a source text and a time stamp: the source file's
// modification time at its last good load. Links of one native source file
// load together, so the file is read once.
//
// A load converts and checks the source first and only then clears the
// targets, splices and stamps: a source that cannot be fetched, read or
// converted leaves the targets as they were, and, its stamp unchanged, is
// tried again by the next update or poll. URL sources are fetched only on
// an explicit create, change or update, never when a document opens or by
// the poll.
#pragma once

#include <string>

#include "files/splice_loader.h"
#include "state/cell.h"

namespace gridwork {

struct SSContext;
struct SSNameEntry;

// Creates (replace 0) or changes (replace 1) the link of the name to the
// source text of the file at path, its target starting at the cell, and
// loads it. The result of ISRLoad, or 0 when refused (20558 the name exists,
// 27902 a link to the document itself).
int CrtISR(SSContext* ctx, const char* source, const char* path, const char* name, int replace,
           const SSCoord* first, int option);
// Loads the run of count records that share one source file: 1 when loaded,
// 0 when up to date, refused or failed (reported through SSBellMsg, but
// only once while a failed link is polled again unforced). Any of
// force, forceQuery and forceAll loads an up-to-date link; forceQuery goes
// on to the query converter. fetch lets a URL source be fetched (an
// explicit create, change or update); without it a URL run is skipped.
int ISRLoad(SSContext* ctx, SSLinkSortRecord* records, int count, int force, int fetch,
            int forceQuery, int forceAll);
// Loads every link of the document, one source file at a time; 1 when some
// run was loaded. forceQuery (the update command) also fetches URL sources.
int UpdtISRs(SSContext* ctx, int forceQuery, int forceAll);
// The records of every name with a source path, sorted by source path, in
// a new task block (TaskFree; null when there is none); returns the count.
int ssSortLinks(SSContext* ctx, uint32_t nameList, SSLinkSortRecord** out);
// qsort comparison: strcmp of the source paths.
int link_compare(const void* a, const void* b);
// From *first, sets *last over the following records with the same source
// path while the source is a native sheet file; other kinds go alone.
void getLinksWithSamePath(SSContext* ctx, const SSLinkSortRecord* records, int count, int* first,
                          int* last);
// Fills the record from the name: the target resolved against the current
// cell, the texts (not copied), the link option.
void rngToLink(SSContext* ctx, const SSNameEntry* entry, uint32_t nameId, SSLinkSortRecord* record);
// A link's source path resolved against the document's folder (a URL or an
// absolute path stays as it is).
std::string ssLinkSourcePath(SSContext* ctx, const char* path);
// 1 when the path is this document's own path.
int IsMyDoc(SSContext* ctx, const char* path);
// While it lives, a load of the URL on this thread reads the local copy the
// caller already fetched instead of fetching the URL again: a command that
// checks a URL source before it makes the link fetches it once.
class SSPrefetchedSource {
 public:
  SSPrefetchedSource(const std::string& url, const std::string& local);
  ~SSPrefetchedSource();
  SSPrefetchedSource(const SSPrefetchedSource&) = delete;
  SSPrefetchedSource& operator=(const SSPrefetchedSource&) = delete;
};
// The local copy registered for the URL on this thread, else empty.
std::string ssPrefetchedCopy(const std::string& url);
// Sets every link's time stamp to its source file's modification time.
void UpdateLinkTimeStamps(SSContext* ctx);
// The link poll: reloads the links whose readable, non-URL source files are
// newer than their last load; returns the number of source files loaded. A
// document without links switches the poll off.
int ssLinksUpdated(SSContext* ctx);

}  // namespace gridwork
