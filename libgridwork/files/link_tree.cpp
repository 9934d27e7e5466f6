// Building the link tree from the documents' summaries and starting the
// background updates. A background sheet task gets its document's path as
// an argument of its own ("-d1", "-f", path), never inside a composed text.
#include "files/link_tree.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "files/dump_sections.h"
#include "formula/compiler/ref_parse.h"
#include "formula/compiler/ref_text.h"
#include "formula/formula_links.h"
#include "host/files.h"
#include "host/interpreter.h"
#include "host/macro_values.h"
#include "host/tasks.h"
#include "host/texts.h"
#include "model/doc_names.h"
#include "model/object_heap.h"
#include "model/preferences.h"
#include "model/ss_context.h"
#include "model/view_record.h"
#include "model/zarray.h"
#include "objects/object_lists.h"
#include "objects/sheet_object.h"

namespace gridwork {
namespace {

// The most characters copied into a node's path; the terminator can land at index 1025, so the
// field needs 1026 bytes.
constexpr size_t kPathMax = 1025;

// One list for the whole process, shared by all levels of the recursion. It has to be emptied
// after each walk, as CheckAllISR does, or the next walk would take its documents for already
// seen.
std::vector<std::string>& Visited() {
  static std::vector<std::string> dList;
  return dList;
}

bool IsOwnPath(SSContext* ctx, const char* path) {
  return std::strcmp(ssDocText(ctx, textbuf::kFullPath), path) == 0;
}

// Does nothing when the document is already open or the file cannot be written, since the
// background task could not save its update there.
void StartBackgroundSheet(SSContext* ctx, const char* path) {
  if (MoxbIsFileOpen(path) || ::access(path, W_OK) != 0) return;
  if (WQTrace != 0)
    WQTracer("Spreadsheet <%s>:Starting SpreadSheet <%s> in background to update external links \n",
             ssDocText(ctx, textbuf::kFullPath), path);
  const char* const argv[] = {"spreadsheet", "-d1", "-f", path};
  ACpproc(WQ_APP_SPREADSHEET, 4, argv);
}

}  // namespace

// 1 when the path is new, 0 when it was listed before. This is what ends the recursion on circular
// links: with A linking to B and B back to A, the second visit to A gets 0 and goes no deeper.
int addDocToList(SSContext*, const char* path) {
  auto& visited = Visited();
  for (const std::string& p : visited)
    if (p == path) return 0;
  visited.emplace_back(path);
  return 1;
}

// Each node owns its sublist, so clearing the top nodes releases the whole tree. The list object
// itself stays with the caller.
void ssFreeDocLinks(SSContext*, SSDocLinkList* list) {
  if (list != nullptr) list->nodes.clear();
}

// Judges by the text after the last dot alone, without opening the file; a null path or one
// without a dot gives 0.
int ssQuickDocIsSS(SSContext*, const char* path) {
  const char* dot = path != nullptr ? std::strrchr(path, '.') : nullptr;
  return dot != nullptr && std::strcmp(dot + 1, DezoSprdSfx) == 0 ? 1 : 0;
}

int ssDataDocHasSavedData(SSContext*, const char* path) {
  const MoxData arg = WqMakeStrData(static_cast<int32_t>(std::strlen(path)), path);
  MoxData result = 0;
  const int32_t rc = MoxCallByName("sql_file_has_saved_data$", &result, 1, arg);
  // When the macro call fails the answer is 1, so ssUpdateLinks does not ask for an update on the
  // strength of a failed query.
  const int answer = rc != 0 ? 1 : WqIntFromDataPtr(result);
  WqFreeData(arg);
  WqFreeData(result);
  return answer;
}

// Frees what the summary holds before refilling it, so s must be zero-initialized or hold an
// earlier summary.
void ssGetExtDocInfoFromCurrent(SSContext* ctx, int request, SSExtDocSummary* s) {
  ssExtDocInfoFree(s);
  if ((request & kSummaryObjects) != 0) {
    for (int sheet = 0; sheet < ctx->docGlobals->sheetCount; ++sheet)
      for (int i = 0; i < ssGetNumObjs(ctx, sheet); ++i) {
        const SSObject* o = ssGetObjList(ctx, sheet)[i];
        if (o == nullptr || (o->type != 1 && o->type != 2)) continue;
        // A null path tells the reader of the summary that the object is embedded rather than
        // linked.
        ssExtDocInfoAddGrObj(s, o->name, (o->flags & objflag::kLinked) != 0 ? o->path : nullptr,
                             o->type);
      }
  }
  if ((request & kSummaryNames) != 0) {
    const SSCoord origin = ssCurrentCell(ctx);
    dump::EachName(ctx, [&](uint32_t, const SSNameEntry& e) {
      SSRange r{};
      RRngToRng(ctx, e.range, &r, origin);
      char text[512];
      getfullrngstr(ctx, text, sizeof text, r);
      ssExtDocInfoAddName(s, e.name, text, e.sourcePath,
                          e.sourceText != nullptr ? e.sourceText : "");
    });
  }
  if ((request & kSummaryViews) != 0) {
    const auto views = static_cast<uint32_t>(ctx->docGlobals->handles[handle::kViews]);
    for (int32_t i = 0; views != 0 && i < zSizeArray(ctx, views); ++i) {
      const auto id = static_cast<uint32_t>(zReadArray(ctx, views, nullptr, i, nullptr));
      // The id is checked before ObjPtr turns it into a pointer that getviewstr reads through.
      if (id == 0 || !IsValidObj(ctx, id)) continue;
      char text[256];
      getviewstr(ctx, text, sizeof text, static_cast<const SSView*>(ObjPtr(ctx, id)), true);
      ssExtDocInfoAddView(s, text);
    }
  }
}

// Returns 0 only for a document already visited. A document whose summary cannot be read gives 1
// with an empty list.
int newGetLinksInSS(SSContext* ctx, const char* path, SSDocLinkList* list) {
  list->nodes.clear();
  if (!addDocToList(ctx, path)) return 0;
  SSExtDocSummary s{};
  const int request = kSummaryNames | kSummaryObjects;
  if (IsOwnPath(ctx, path)) {
    ssGetExtDocInfoFromCurrent(ctx, request, &s);
  } else if (!SSGetExtDocInfo(ctx, path, &s, request, nullptr, RecognizeFile(path), nullptr, 0)) {
    ssExtDocInfoFree(&s);
    return 1;
  }
  // Sized once, before the loop, so the node references stay valid while the recursion fills the
  // sublists. There is one node per name; a name without a source keeps an empty path, which
  // ssUpdateLinks skips.
  list->nodes.resize(static_cast<size_t>(s.nameCount));
  for (int32_t i = 0; i < s.nameCount; ++i) {
    SSDocLinkNode& node = list->nodes[static_cast<size_t>(i)];
    node.path[0] = '\0';
    node.docType = 0;
    const char* source = s.names[i].sourcePath;
    if (source == nullptr) continue;
    const size_t n = std::min(std::strlen(source), kPathMax);
    std::memcpy(node.path, source, n);
    node.path[n] = '\0';
    node.docType = ssQuickDocIsSS(ctx, node.path) ? kDocTypeSheet : RecognizeFile(node.path);
    node.links = std::make_unique<SSDocLinkList>();
    if (SSRecursiveUpdateExtLink != 0) {
      newGetLinksInSS(ctx, node.path, node.links.get());
      // An empty sublist is dropped; ssUpdateLinks takes the null that remains as nothing to do
      // below this node.
      if (node.links->nodes.empty()) node.links.reset();
    }
  }
  ssExtDocInfoFree(&s);
  return 1;
}

int ssUpdateLinks(SSContext* ctx, const char* path, int docType, SSDocLinkList* list,
                  int queryRefresh, int savedData) {
  if (docType != kDocTypeSheet || list == nullptr) return 0;
  const uint32_t time = getDocTime(ctx, path);
  bool deeper = false, needed = false;
  for (SSDocLinkNode& node : list->nodes) {
    if (node.path[0] == '\0') continue;
    // The call stands left of the || so that every child is visited even when deeper is already
    // true; swapped, the documents after the first hit would not be updated.
    deeper = ssUpdateLinks(ctx, node.path, node.docType, node.links.get(), queryRefresh,
                           savedData) != 0 ||
             deeper;
    const bool query = node.docType == kDocTypeQuery;
    // A source newer than the document calls for an update: with the document at time 500 and a
    // source at 700, needed becomes true. Once it is true, the remaining tests are skipped for
    // later nodes. The saved-data test applies just to queries linked directly from the current
    // document.
    needed =
        needed || (query && queryRefresh) || getDocTime(ctx, node.path) > time ||
        (savedData && query && IsOwnPath(ctx, path) && ssDataDocHasSavedData(ctx, node.path) == 0);
  }
  // The current document is not started in the background; its need for an update is reported
  // through the result alone.
  if (needed && !IsOwnPath(ctx, path)) StartBackgroundSheet(ctx, path);
  return needed || deeper ? 1 : 0;
}

int CheckAllISR(SSContext* ctx, int queryRefresh, int savedData) {
  const std::string path = ssDocText(ctx, textbuf::kFullPath);
  SSDocLinkList list;
  newGetLinksInSS(ctx, path.c_str(), &list);
  const int rc = ssUpdateLinks(ctx, path.c_str(), kDocTypeSheet, &list, queryRefresh, savedData);
  ssFreeDocLinks(ctx, &list);
  Visited().clear();
  return rc;
}

}  // namespace gridwork
