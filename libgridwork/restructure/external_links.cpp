// External links: creating one, collecting the document's links into
// records sorted by source path, updating them run by run, and the link
// poll. Loading one run is link_load.cpp's.
#include "restructure/external_links.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "files/dump_sections.h"
#include "files/link_tree.h"
#include "formula/compiler/ref_parse.h"
#include "formula/formula_links.h"
#include "formula/names/named_ranges.h"
#include "host/files.h"
#include "host/memory.h"
#include "host/tasks.h"
#include "host/texts.h"
#include "model/doc_globals.h"
#include "model/doc_names.h"
#include "model/messages/macro_errors.h"
#include "model/messages/message_numbers.h"
#include "model/preferences.h"
#include "model/ss_context.h"
#include "model/window_record.h"
#include "model/zarray.h"

namespace gridwork {
namespace {

// The copy belongs to the document's owner task, the same task CrtISR names when it frees a link's
// old texts. Null means no memory was left.
char* CopyText(SSContext* ctx, const char* text) {
  const size_t n = std::strlen(text) + 1;
  auto* p = static_cast<char*>(TaskAlloc(OwnerTask(ctx), n));
  if (p != nullptr) std::memcpy(p, text, n);
  return p;
}

// Every name entry of the document's list with a source path, in list order.
template <typename Visit>
void EachLink(SSContext* ctx, Visit visit) {
  // A document with no name list has handle 0 and gets no visit. The array size is read again on
  // each pass, and each entry is looked up by its id.
  const auto list = static_cast<uint32_t>(ctx->docGlobals->handles[handle::kNames]);
  for (int32_t i = 0; list != 0 && i < zSizeArray(ctx, list); ++i) {
    const auto id = static_cast<uint32_t>(zReadArray(ctx, list, nullptr, i, nullptr));
    SSNameEntry* e = NameEntry(ctx, id);
    if (e != nullptr && e->sourcePath != nullptr) visit(id, e);
  }
}

// Grows the task block of records by one; false when memory runs out.
bool Append(SSContext* ctx, SSLinkSortRecord** records, int* count) {
  // When no memory is left, the old block and the count stay as they were, so records already
  // collected remain usable. The new slot is not initialised; both callers fill it with rngToLink
  // at once.
  const size_t bytes = sizeof(SSLinkSortRecord) * static_cast<size_t>(*count + 1);
  void* grown = *records == nullptr ? TaskAlloc(OwnerTask(ctx), bytes)
                                    : TaskRealloc(OwnerTask(ctx), *records, bytes);
  if (grown == nullptr) return false;
  *records = static_cast<SSLinkSortRecord*>(grown);
  ++*count;
  return true;
}

void Trace(SSContext* ctx, const char* what, const char* sourcePath) {
  if (WQTrace)
    WQTracer("Spreadsheet <%s>:%s updating external link <%s>\n",
             ssDocText(ctx, textbuf::kFullPath), what, sourcePath);
}

// Loads every run of the sorted records; the number of runs loaded.
int LoadRuns(SSContext* ctx, SSLinkSortRecord* records, int count, int fetch, int forceQuery,
             int forceAll) {
  int loaded = 0;
  // Only the last statement of the loop moves first. With native sources a, a, b the runs are
  // records 0 to 1 (last - first + 1 = 2), then record 2 alone. The records must already be sorted
  // by path.
  for (int first = 0; first < count;) {
    int last = first;
    getLinksWithSamePath(ctx, records, count, &first, &last);
    Trace(ctx, "Start", records[first].sourcePath);
    // The force argument is 0, so ISRLoad leaves an up-to-date run alone unless forceQuery or
    // forceAll is set.
    if (ISRLoad(ctx, records + first, last - first + 1, 0, fetch, forceQuery, forceAll) != 0)
      ++loaded;
    Trace(ctx, "End", records[first].sourcePath);
    first = last + 1;
  }
  return loaded;
}

bool HasUrlSource(SSContext* ctx) {
  bool any = false;
  EachLink(ctx, [&](uint32_t, SSNameEntry* e) { any = any || WqIsURL(e->sourcePath) != 0; });
  return any;
}

}  // namespace

std::string ssLinkSourcePath(SSContext* ctx, const char* path) {
  // The merged path is copied into the string before its block is freed, and that block is freed
  // under DezoMyPid(), not the document's owner task. A failed merge gives an empty string.
  char* merged = WqMergePaths(dump::ssDocFolder(ctx).c_str(), path);
  std::string out = merged != nullptr ? merged : "";
  TaskFree(DezoMyPid(), merged);
  return out;
}

int IsMyDoc(SSContext* ctx, const char* path) {
  // The comparison is byte for byte, so a relative path has to be resolved first, as CrtISR does.
  return path != nullptr && std::strcmp(path, ssDocText(ctx, textbuf::kFullPath)) == 0 ? 1 : 0;
}

int link_compare(const void* a, const void* b) {
  return std::strcmp(static_cast<const SSLinkSortRecord*>(a)->sourcePath,
                     static_cast<const SSLinkSortRecord*>(b)->sourcePath);
}

void rngToLink(SSContext* ctx, const SSNameEntry* entry, uint32_t nameId,
               SSLinkSortRecord* record) {
  *record = SSLinkSortRecord{};
  // The target depends on the cell current at this moment. The text pointers set below belong to
  // the name entry, so a record must not be used after the entry's texts are replaced.
  getRngFromNameP(ctx, entry, &record->target, ssCurrentCell(ctx));
  record->nameId = static_cast<int32_t>(nameId);
  record->sourceName = entry->sourceText;
  record->sourcePath = entry->sourcePath;
  record->useExtAttrs = (entry->flags & nameflag::kUseExtAttrs) != 0 ? 1 : 0;
  // A source given as a range of the linked document (its first sheet
  // unless it names one) is found before the file is read.
  const char* text = entry->sourceText;
  // A single cell is tried first, an area only if that fails. If neither parses, sourceFound stays
  // 0 and ISRLoad treats the text as a name to look up in the source file.
  if (text != nullptr && *text != '\0' &&
      (ssPrsCell(ctx, text, &record->source, 0) || ssPrsArea(ctx, text, &record->source, 0)))
    record->sourceFound = 1;
}

int ssSortLinks(SSContext* ctx, uint32_t, SSLinkSortRecord** out) {
  SSLinkSortRecord* records = nullptr;
  int count = 0;
  EachLink(ctx, [&](uint32_t id, SSNameEntry* e) {
    if (Append(ctx, &records, &count)) rngToLink(ctx, e, id, &records[count - 1]);
  });
  // Sorting puts equal paths next to each other, which getLinksWithSamePath needs to find a whole
  // run. With no links the sort is skipped and *out is null.
  if (count > 0) std::qsort(records, static_cast<size_t>(count), sizeof *records, link_compare);
  *out = records;
  return count;
}

void getLinksWithSamePath(SSContext* ctx, const SSLinkSortRecord* records, int count, int* first,
                          int* last) {
  *last = *first;
  if (*first >= count) return;
  const std::string path = ssLinkSourcePath(ctx, records[*first].sourcePath);
  // The kind of file is judged by the resolved path, but the loop below compares the stored texts.
  // Two spellings of one file, such as "a" and "./a", therefore form two runs.
  if (WqIsURL(path.c_str()) || RecognizeFile(path.c_str()) != kDocTypeSheet) return;
  while (*last + 1 < count &&
         std::strcmp(records[*last + 1].sourcePath, records[*first].sourcePath) == 0)
    ++*last;
}

void UpdateLinkTimeStamps(SSContext* ctx) {
  EachLink(ctx, [&](uint32_t, SSNameEntry* e) {
    // A link whose last load failed keeps its stamp, so the poll retries it.
    if ((e->flags & nameflag::kLoadFailed) != 0) return;
    const std::string path = ssLinkSourcePath(ctx, e->sourcePath);
    // The time is stored signed; ssLinksUpdated and ISRLoad turn it back to unsigned before they
    // compare it.
    e->timeStamp = static_cast<int32_t>(getDocTime(ctx, path.c_str()));
  });
}

namespace {
// One registration at a time: a sheet task's commands run on its thread.
thread_local std::string gPrefetchedUrl;
thread_local std::string gPrefetchedCopy;
}  // namespace

// Both strings are copied, so the arguments need not outlive the call. Two of these objects must
// not overlap on one thread: the second replaces the first's entry, and either destructor clears
// it.
SSPrefetchedSource::SSPrefetchedSource(const std::string& url, const std::string& local) {
  gPrefetchedUrl = url;
  gPrefetchedCopy = local;
}

SSPrefetchedSource::~SSPrefetchedSource() {
  gPrefetchedUrl.clear();
  gPrefetchedCopy.clear();
}

std::string ssPrefetchedCopy(const std::string& url) {
  return !gPrefetchedUrl.empty() && url == gPrefetchedUrl ? gPrefetchedCopy : std::string();
}

int CrtISR(SSContext* ctx, const char* source, const char* path, const char* name, int replace,
           const SSCoord* first, int option) {
  if (name == nullptr || path == nullptr || first == nullptr) return 0;
  // An existing name is refused only when replace is 0 and the name is valid; an existing but
  // invalid name is taken over.
  if (const uint32_t found = NameGen(ctx, name, 0);
      found != 0 && replace == 0 && nameIsValid(ctx, found)) {
    SSBellMsg(ctx, kMsgLinkNameExists, nullptr, nullptr);
    return 0;
  }
  SSDocGlobals* g = ctx->docGlobals;
  // The serial is taken before the self-link check, so a refused link uses one up and serials can
  // have gaps.
  const int32_t serial = ++g->linkSerialCounter;
  if (IsMyDoc(ctx, ssLinkSourcePath(ctx, path).c_str())) {
    SSBellMsg(ctx, kMsgLinkToItself, nullptr, nullptr);
    return 0;
  }
  const uint32_t id = NameGen(ctx, name, 1);
  if (id == 0) return 0;
  // The fields run first row, last row, first column, first sheet, last column, last sheet. Row 4,
  // column 2, sheet 1 gives {4, 4, 2, 1, 2, 1}.
  const SSRange cell{first->row,   first->row,    first->column,
                     first->sheet, first->column, first->sheet};
  SSRelRange target{};
  RngToRRng(ctx, cell, &target);
  RedefName(ctx, id, &target);
  // Both texts are copied before the old ones are freed, so a caller may pass the entry's own
  // texts.
  char* newPath = CopyText(ctx, path);
  char* newSource = CopyText(ctx, source != nullptr ? source : "");
  SSNameEntry* e = NameEntry(ctx, id);
  TaskFree(OwnerTask(ctx), e->sourcePath);
  TaskFree(OwnerTask(ctx), e->sourceText);
  e->sourcePath = newPath;
  e->sourceText = newSource;
  e->linkSerial = serial;
  // Stamp 0 is older than any real file time, so if the load below fails, a later poll still finds
  // the source newer.
  e->timeStamp = 0;
  e->flags = (e->flags & ~(nameflag::kUseExtAttrs | nameflag::kUndefined)) |
             ((option & 1) != 0 ? nameflag::kUseExtAttrs : 0);
  ++g->extLinkCount;
  SSLinkSortRecord record{};
  rngToLink(ctx, e, id, &record);
  // This load is forced and may fetch a URL. The name and its link texts stay in place even when
  // it returns 0.
  return ISRLoad(ctx, &record, 1, 1, 1, 0, 0);
}

int UpdtISRs(SSContext* ctx, int forceQuery, int forceAll) {
  const SSCoord kept = ssCurrentCell(ctx);
  // With forceAll set, the link tree is asked only if SSRecursiveUpdateExtLink is on; otherwise
  // every run is loaded directly.
  const bool checked = forceAll == 0 || SSRecursiveUpdateExtLink != 0;
  // A relinking start (option d) loads without asking the link tree.
  const bool relink = checked && ctx->startup.relink != 0;
  // The link tree cannot tell whether a URL source changed: an explicit
  // update fetches such sources whatever it says.
  const int fetch = forceQuery != 0 ? 1 : 0;
  // A 0 from CheckAllISR ends the update, unless this is an explicit update and some link has a
  // URL source.
  if (checked && !relink && CheckAllISR(ctx, forceQuery, forceAll) == 0 &&
      (fetch == 0 || !HasUrlSource(ctx)))
    return 0;
  SSLinkSortRecord* records = nullptr;
  const int count =
      ssSortLinks(ctx, static_cast<uint32_t>(ctx->docGlobals->handles[handle::kNames]), &records);
  const int loaded = LoadRuns(ctx, records, count, fetch, forceQuery, forceAll);
  TaskFree(OwnerTask(ctx), records);
  // A relinking start saves what it loaded; its current cell no longer matters.
  if (relink) return 0;
  if (ctx->curWin != nullptr) ctx->curWin->currentCell = kept;
  return loaded > 0 ? 1 : 0;
}

int ssLinksUpdated(SSContext* ctx) {
  // With no links left, the flag and the period are both reset.
  if (ctx->docGlobals->extLinkCount == 0) {
    SetFlag(ctx, ctxflag::kLinkPollArmed, false);
    ctx->timers.linkPollPeriod = 0;
    return 0;
  }
  SSLinkSortRecord* records = nullptr;
  int count = 0;
  EachLink(ctx, [&](uint32_t id, SSNameEntry* e) {
    const std::string path = ssLinkSourcePath(ctx, e->sourcePath);
    // Sources that cannot be read are passed over here without a message, whereas ISRLoad would
    // report them.
    if (path.empty() || WqIsURL(path.c_str()) || ::access(path.c_str(), R_OK) != 0) return;
    // Equal times count as up to date: with stamp 100, a file time of 100 is skipped and 101 is
    // loaded.
    if (static_cast<uint32_t>(e->timeStamp) >= getDocTime(ctx, path.c_str())) return;
    if (Append(ctx, &records, &count)) rngToLink(ctx, e, id, &records[count - 1]);
  });
  if (count == 0) return 0;
  std::qsort(records, static_cast<size_t>(count), sizeof *records, link_compare);
  // With every force argument 0, ISRLoad reports a failing link once and stays quiet on later
  // polls.
  const int loaded = LoadRuns(ctx, records, count, 0, 0, 0);
  TaskFree(OwnerTask(ctx), records);
  return loaded;
}

}  // namespace gridwork
