// Link lists exchanged with the host. An object's data goes out to the host
// through an exclusive temporary file and comes back from it; the file is
// removed on every path, and the object keeps its old data when the host
// or the file fails.
#include "files/link_lists.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "display/formats/range_attrs.h"
#include "files/dump_sections.h"
#include "formula/compiler/ref_parse.h"
#include "formula/formula_links.h"
#include "host/files.h"
#include "host/memory.h"
#include "host/tasks.h"
#include "model/sheet_cells.h"
#include "model/ss_context.h"
#include "objects/object_lists.h"
#include "objects/sheet_object.h"

namespace gridwork {
namespace {

constexpr const char* kSheetStartMacro = "ss_start_inset@";
// Counts characters without the terminator, so a field filled up to this limit needs 101 bytes.
constexpr size_t kTextMax = 100;

// Copies at most max characters of the text and its terminator.
void CopyText(char* field, const char* text, size_t max) {
  // A null text is taken as empty. The field must hold max + 1 bytes, because the terminator is
  // written even when the text is cut: with max 100, a text of 250 characters leaves 100 and a
  // zero at index 100.
  const size_t n = text != nullptr ? std::min(std::strlen(text), max) : 0;
  if (n != 0) std::memcpy(field, text, n);
  field[n] = '\0';
}

// Takes the field's size from its array type, so a max larger than the field is lowered to N - 1.
// It needs a real array; a field already passed on as a pointer has to go through CopyText with a
// limit the caller vouches for.
template <size_t N>
void Put(char (&field)[N], const char* text, size_t max = N - 1) {
  CopyText(field, text, std::min(max, N - 1));
}

// The path merged with the folder: a task text, freed by the guard.
struct Merged {
  // The text lives as long as this object. In a call such as Put(d.path, Merged(...).c_str()) the
  // temporary lasts until the full expression ends, so the copy is made before the text is freed.
  char* text;
  Merged(const std::string& folder, const char* path) : text(WqMergePaths(folder.c_str(), path)) {}
  ~Merged() { TaskFree(DezoMyPid(), text); }
  const char* c_str() const { return text != nullptr ? text : ""; }
};

// An exclusive temporary file, removed when it goes.
struct TempFile {
  // Must stay declared before made: members are initialized in declaration order, and the
  // initializer of made has WqTempFile write the name into path. In the other order the empty
  // initializer would wipe that name.
  char path[WQ_PATH_MAX + 1] = "";
  bool made = WqTempFile(nullptr, path) != nullptr;
  ~TempFile() {
    if (made) WqDeleteTempfile(path);
  }
};

// Appends to out, so callers hand in an empty string. On false, out may already hold the part read
// before the error and is not to be used. O_NOFOLLOW makes the open fail when the last part of the
// path is a symbolic link.
bool ReadWhole(const char* path, std::string* out) {
  const int fd = ::open(path, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  char buf[65536];
  bool ok = true;
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    // A read interrupted by a signal has moved no data and is simply repeated; any other negative
    // result ends the loop as a failure, and 0 is the normal end of the file.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ok = false;
    if (n <= 0) break;
    out->append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return ok;
}

// Replaces the embedded data of object i of the sheet; false (the object
// unchanged) when no memory was left.
bool SetObjectData(SSContext* ctx, int sheet, int i, const std::string& data) {
  SSObject** list = ssGetObjList(ctx, sheet);
  // Record and data share one block, so new data means resizing the whole object. The block may
  // move: the list slot is updated at once, and any SSObject pointer or reference taken before
  // this call must be fetched again from the list.
  auto* grown =
      static_cast<SSObject*>(TaskRealloc(OwnerTask(ctx), list[i], sizeof(SSObject) + data.size()));
  if (grown == nullptr) return false;
  list[i] = grown;
  std::memcpy(ObjData(grown), data.data(), data.size());
  grown->dataLength = static_cast<int32_t>(data.size());
  return true;
}

// Sends the object's data through a temporary file to the host step and
// takes back what the step left there; false when anything failed.
template <typename Step>
bool RoundTrip(SSContext* ctx, int sheet, int i, Step step) {
  TempFile temp;
  if (!temp.made) return false;
  // This pointer is used just to write the data out. After the step, SetObjectData looks the
  // object up again by sheet and index.
  SSObject* o = ssGetObjList(ctx, sheet)[i];
  if (SSWriteBufAsDoc(ctx, temp.path, 0600, ObjData(o), o->dataLength) != 0) return false;
  std::string data;
  // The order matters: the file is read only after the step reports 0, and the object is touched
  // only after the whole file has been read. A failure at any point therefore leaves the old data
  // in place, and temp removes the file on return.
  return step(temp.path) == 0 && ReadWhole(temp.path, &data) && SetObjectData(ctx, sheet, i, data);
}

// The two text fields arrive as bare pointers, so their size is not checked here; each must have
// room for kTextMax + 1 bytes.
void FillObject(SSContext* ctx, const SSObject& o, char* docTypeText, char* startMacro,
                int32_t* docType, int32_t* appType) {
  *docType = o.docType;
  *appType = o.appType;
  CopyText(docTypeText, getObjTokenStrFromType(ctx, o.type), kTextMax);
  CopyText(startMacro, o.macro, kTextMax);
}

template <typename Visit>
void EachObject(SSContext* ctx, Visit visit) {
  // Count and list are fetched anew at each turn, so a visitor may resize the object it is given
  // and have its slot replaced. Empty slots are skipped. The reference passed to the visitor goes
  // stale once the visitor resizes that object.
  for (int sheet = 0; sheet < ctx->docGlobals->sheetCount; ++sheet)
    for (int i = 0; i < ssGetNumObjs(ctx, sheet); ++i)
      if (ssGetObjList(ctx, sheet)[i] != nullptr) visit(sheet, i, *ssGetObjList(ctx, sheet)[i]);
}

// The copy belongs to the owner task and has to be freed with TaskFree under that same task, as
// SSChangeLinks does with the path it replaces. Null when no memory was left.
char* TaskCopy(SSContext* ctx, const char* text) {
  const size_t n = std::strlen(text) + 1;
  auto* p = static_cast<char*>(TaskAlloc(OwnerTask(ctx), n));
  if (p != nullptr) std::memcpy(p, text, n);
  return p;
}

}  // namespace

int ssWriteGraphicFileToBuf(SSContext* ctx, SSObject** object) {
  if (object == nullptr || *object == nullptr) return -1;
  const Merged merged(dump::ssDocFolder(ctx), (*object)->path);
  std::string data;
  // An empty file counts as a failure, so a link to one does not wipe the data already embedded.
  if (!ReadWhole(merged.c_str(), &data) || data.empty()) return -1;
  auto* grown =
      static_cast<SSObject*>(TaskRealloc(OwnerTask(ctx), *object, sizeof(SSObject) + data.size()));
  if (grown == nullptr) return -1;
  *object = grown;
  std::memcpy(ObjData(grown), data.data(), data.size());
  grown->dataLength = static_cast<int32_t>(data.size());
  return 0;
}

// Names are compared exactly, case included, and the first match wins when several entries share a
// name.
int getLinkIdx(SSContext*, const char* name, const SSLinkedDocEntry* entries, int count) {
  for (int i = 0; i < count; ++i)
    if (std::strcmp(entries[i].name, name) == 0) return i;
  return -1;
}

int getObjIdx(SSContext*, const char* name, const SSEmbeddedDocEntry* entries, int count) {
  for (int i = 0; i < count; ++i)
    if (std::strcmp(entries[i].name, name) == 0) return i;
  return -1;
}

}  // namespace gridwork

using namespace gridwork;

// Works in two rounds because the embedded count is not known in advance: the first walk over the
// objects fills the linked entries and counts the embedded ones, the second fills the array sized
// from that count.
int SSGetLinks(SSContext* ctx, int, SSLinkedDocList* list) {
  const int count = ctx->docGlobals->extLinkCount;
  const std::string folder = dump::ssDocFolder(ctx);
  *list = SSLinkedDocList{count, 0, nullptr, nullptr};
  // One entry more than needed is requested, so a count of 0 still asks for a real block and null
  // can only mean that memory ran out. With 3 links, 4 entries are allocated and linkedCount stays
  // 3.
  list->linked = static_cast<SSLinkedDocEntry*>(
      TrueCalloc(static_cast<size_t>(count) + 1, sizeof(SSLinkedDocEntry)));
  if (list->linked == nullptr) list->linkedCount = 0;
  // Shared by both walks below: names take the first entries, linked objects continue after them,
  // and whatever exceeds linkedCount is left out.
  int n = 0;
  dump::EachName(ctx, [&](uint32_t, const SSNameEntry& e) {
    if (e.sourcePath == nullptr || n >= list->linkedCount) return;
    SSLinkedDocEntry& d = list->linked[n++];
    Put(d.path, Merged(folder, e.sourcePath).c_str());
    Put(d.sourceName, e.sourceText, kTextMax);
    Put(d.name, e.name, kTextMax);
    d.docType = 203;
    d.appType = WQ_APP_SPREADSHEET;
    Put(d.startMacro, kSheetStartMacro);
    // Asked last, since the host is handed the record itself and should find its path and types
    // filled in.
    d.linkInfo = WqGetDocLinksInfo(&d);
  });
  int embedded = 0;
  EachObject(ctx, [&](int, int, const SSObject& o) {
    if ((o.flags & objflag::kLinked) == 0) {
      ++embedded;
      return;
    }
    if (n >= list->linkedCount) return;
    SSLinkedDocEntry& d = list->linked[n++];
    Put(d.path, Merged(folder, o.path).c_str());
    Put(d.name, o.name, kTextMax);
    FillObject(ctx, o, d.docTypeText, d.startMacro, &d.docType, &d.appType);
    d.linkInfo = WqGetDocLinksInfo(&d);
  });
  list->embedded = static_cast<SSEmbeddedDocEntry*>(
      TrueCalloc(static_cast<size_t>(embedded) + 1, sizeof(SSEmbeddedDocEntry)));
  list->embeddedCount = list->embedded != nullptr ? embedded : 0;
  int m = 0;
  EachObject(ctx, [&](int, int, const SSObject& o) {
    if ((o.flags & objflag::kLinked) != 0 || m >= list->embeddedCount) return;
    SSEmbeddedDocEntry& d = list->embedded[m++];
    Put(d.name, o.name, kTextMax);
    FillObject(ctx, o, d.docTypeText, d.startMacro, &d.docType, &d.appType);
    d.linkInfo = WqGetDocLinksInfo(&d);
  });
  return 1;
}

void SSChangeLinks(SSContext* ctx, const SSLinkedDocList* list) {
  if (list == nullptr) return;
  const std::string folder = dump::ssDocFolder(ctx);
  dump::EachName(ctx, [&](uint32_t id, const SSNameEntry&) {
    SSNameEntry* e = NameEntry(ctx, id);
    if (e->sourcePath == nullptr) return;
    const int k = getLinkIdx(ctx, e->name, list->linked, list->linkedCount);
    if (k < 0) return;
    // The copy is made before the old path is freed, so a name keeps its old path when memory runs
    // out.
    if (char* path = TaskCopy(ctx, list->linked[k].path)) {
      TaskFree(OwnerTask(ctx), e->sourcePath);
      e->sourcePath = path;
    }
  });
  EachObject(ctx, [&](int sheet, int i, SSObject& o) {
    if ((o.flags & objflag::kIncomplete) != 0) return;
    if ((o.flags & objflag::kLinked) != 0) {
      const int k = getLinkIdx(ctx, o.name, list->linked, list->linkedCount);
      if (k < 0) return;
      const SSLinkedDocEntry& d = list->linked[k];
      const Merged merged(folder, d.path);
      // The host gets newPath when the entry has one, otherwise the entry's path merged with the
      // document's folder.
      const char* handed = d.newPath[0] != '\0' ? d.newPath : merged.c_str();
      Put(o.path, d.path, kObjTextMax);
      WqChangeDocLinksInfo(handed, d.linkInfo);
      return;
    }
    const int k = getObjIdx(ctx, o.name, list->embedded, list->embeddedCount);
    if (k < 0) return;
    const int32_t info = list->embedded[k].linkInfo;
    RoundTrip(ctx, sheet, i, [&](const char* temp) { return WqChangeDocLinksInfo(temp, info); });
    // Fetched again from the list because RoundTrip may have moved the object, which leaves o
    // dangling.
    ssGetObjList(ctx, sheet)[i]->path[0] = '\0';
  });
}

int SSLocalizeLinks(SSContext* ctx, const char* basePath) {
  // A std::string must not be built from a null pointer, so a null basePath becomes an empty text.
  const std::string base = basePath != nullptr ? basePath : "";
  const SSCoord origin = ssCurrentCell(ctx);
  dump::EachName(ctx, [&](uint32_t id, const SSNameEntry&) {
    SSNameEntry* e = NameEntry(ctx, id);
    if (e->sourcePath == nullptr) return;
    SSRange r{};
    getRngFromNameP(ctx, e, &r, origin);
    Protect(ctx, &r, 0);
    TaskFree(OwnerTask(ctx), e->sourcePath);
    TaskFree(OwnerTask(ctx), e->sourceText);
    // A null sourcePath is what marks a name as unlinked in the other walks here, so the pointers
    // must not keep pointing at freed text.
    e->sourcePath = e->sourceText = nullptr;
  });
  EachObject(ctx, [&](int sheet, int i, SSObject& o) {
    if ((o.flags & objflag::kIncomplete) != 0) return;
    if ((o.flags & objflag::kLinked) != 0) {
      const Merged merged(base, o.path);
      TempFile temp;
      std::string data;
      // The host writes the localized file to temp, which then becomes the object's data. The
      // linked flag and the path are cleared only after all four steps succeed.
      if (!temp.made || WqLocalizeDocLinks(merged.c_str(), 0, temp.path, base.c_str()) != 0 ||
          !ReadWhole(temp.path, &data) || !SetObjectData(ctx, sheet, i, data))
        return;
      SSObject* now = ssGetObjList(ctx, sheet)[i];
      now->flags &= ~objflag::kLinked;
      now->path[0] = '\0';
      return;
    }
    // An embedded object has no file of its own, so the same temporary path serves as both the
    // source and the target of the host call.
    if (RoundTrip(ctx, sheet, i, [&](const char* temp) {
          return WqLocalizeDocLinks(temp, 0, temp, base.c_str());
        }))
      ssGetObjList(ctx, sheet)[i]->path[0] = '\0';
  });
  ctx->docGlobals->extLinkCount = 0;
  return 0;
}
