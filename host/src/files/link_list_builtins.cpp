// The link-list builtins: a document's links as the macros read and change
// them, over the host's store of link lists. A spreadsheet is read into a
// windowless instance of the registered module, which lists its links
// (SSGetLinks), applies changed paths (SSChangeLinks) and is written back;
// another kind of document has no links.
//   GET_LINKS_INFO@(PATH) keeps the document's list and answers its link
//   information, a number; GET_LINKS_LIST_FROM_INFO@(INFO) the list as
//   [linked, embedded]: linked entries [PATH, NAME, SOURCE_NAME, DOC_TYPE,
//   APP_TYPE, TYPE_TEXT, START_MACRO, NEW_PATH] (external links and linked
//   objects), embedded ones [NAME, DOC_TYPE, APP_TYPE, TYPE_TEXT,
//   START_MACRO]; UPDATE_LINKS_INFO_FROM_LIST@(INFO, LIST) takes the PATH
//   and NEW_PATH of such a list's linked entries, by position, into the kept
//   list (the count taken); CHANGE_LINKS_FROM_INFO@(INFO [, OUTPUT]) applies
//   the kept list's paths to the document and writes it to OUTPUT, or over
//   itself; LOCALIZE_LINKS_FROM_INFO@(INFO [, OUTPUT]) writes a copy with
//   every link made local to OUTPUT, or to a new temporary file of the
//   calling task, and answers its path; DOC_HAS_LINKS@(PATH) 1 when the
//   document has a link. A kept list goes when the task that made it ends.
// Failures raise 4135 with the path or the number.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

#include "../internal/builtin_args.h"
#include "../internal/host_builtins.h"
#include "../internal/task_hooks.h"
#include "host/files.h"
#include "host/interpreter.h"
#include "host/memory.h"
#include "runtime/error_codes.h"
#include "sheet_module.h"

namespace host::files {
namespace {

using host::interp::Arg;
using host::interp::Text;
using host::interp::TextArg;

constexpr int32_t kLinkError = 4135;
constexpr int kSheetDocument = 203;  // RecognizeFile's type of a spreadsheet

struct Info {
  std::string path;
  TaskId owner = 0;
  bool sheet = false;
};

std::mutex g_mu;
std::map<int32_t, Info>& Infos() {
  static auto* infos = new std::map<int32_t, Info>;  // never destroyed
  return *infos;
}
int32_t g_next = 1;

// The store's list number of a link information: apart from the numbers a
// sheet task's start-up switches use.
std::string Key(int32_t info) { return "links-info-" + std::to_string(info); }

void DropTaskInfos(TaskId task) {
  std::lock_guard<std::mutex> guard(g_mu);
  for (auto it = Infos().begin(); it != Infos().end();) {
    if (it->second.owner != task) {
      ++it;
      continue;
    }
    WqFreeDocLinkList(Key(it->first).c_str());
    it = Infos().erase(it);
  }
}
[[maybe_unused]] const bool kHookRegistered = (host::RegisterTaskEndHook(DropTaskInfos), true);

[[noreturn]] void Fail(const char* text, const std::string& argument) {
  MoxStrAbort(kLinkError, text, argument.c_str());
}

std::string PathArg(int32_t n, const MoxData* a, int32_t i, const char* builtin) {
  const std::string path = TextArg(n, a, i);
  if (!WqIsString(Arg(n, a, i)) || path.empty() || path.size() > WQ_PATH_MAX ||
      path.find('\0') != std::string::npos)
    Fail("A path is expected", builtin);
  return path;
}

// Whether the readable document is a spreadsheet.
bool IsSheet(const std::string& path) {
  if (::access(path.c_str(), R_OK) != 0) Fail("The document cannot be read", path);
  return RecognizeFile(path.c_str()) == kSheetDocument;
}

SheetModule BoundModule() {
  SheetModule m;
  if (!m.Found()) Fail("The spreadsheet module is not loaded", "");
  return m;
}

// Reads the sheet into a windowless instance of the calling task and runs
// work(uid, ctx) on it; the instance is freed on every path. 0, or the
// error of the read or of the work.
template <typename Work>
int WithSheet(SheetModule& m, const std::string& path, Work work) {
  const int32_t uid = m.create(DezoMyPid(), 0);
  if (uid == 0) return ErrnoErrOf(ENOMEM);
  int rc = 0;
  try {
    rc = m.read(uid, path.c_str(), path.c_str());
    gridwork::SSContext* ctx = nullptr;
    if (rc == 0 && m.get(uid, &ctx) != 0) rc = ErrnoErrOf(EINVAL);
    if (rc == 0) rc = work(uid, ctx);
  } catch (const host::MoxAbortError& e) {
    rc = e.number() != 0 ? e.number() : -1;  // the sheet's file code raises its failures
  }
  m.release(uid);
  return rc;
}

// The sheet's list; the caller owns its arrays.
SSLinkedDocList ReadList(const std::string& path) {
  SheetModule m = BoundModule();
  SSLinkedDocList list{};
  const int rc = WithSheet(m, path, [&](int32_t, gridwork::SSContext* ctx) {
    m.getLinks(ctx, 0, &list);
    return 0;
  });
  if (rc != 0) {
    TrueFree(list.linked);
    TrueFree(list.embedded);
    Fail("The document cannot be read", path);
  }
  return list;
}

Info InfoArg(int32_t n, const MoxData* a) {
  const int32_t info = host::interp::IntArg(n, a, 0);
  std::lock_guard<std::mutex> guard(g_mu);
  const auto it = Infos().find(info);
  if (it == Infos().end()) Fail("No link information of that number", std::to_string(info));
  return it->second;
}

// The kept list of the information; it stays the store's.
SSLinkedDocList* KeptList(int32_t n, const MoxData* a) {
  InfoArg(n, a);
  SSLinkedDocList* list = WqDocLinkList(Key(host::interp::IntArg(n, a, 0)).c_str());
  if (list == nullptr) Fail("No link information of that number", TextArg(n, a, 0));
  return list;
}

MoxData GetLinksInfo(int32_t n, const MoxData* a) {
  const std::string path = PathArg(n, a, 0, "GET_LINKS_INFO@");
  Info info{path, DezoMyPid(), IsSheet(path)};
  SSLinkedDocList list{};
  if (info.sheet) list = ReadList(path);
  int32_t number = 0;
  {
    std::lock_guard<std::mutex> guard(g_mu);
    number = g_next++;
    Infos()[number] = info;
  }
  WqPutDocLinkList(Key(number).c_str(), &list);
  return WqMakeIntData(number);
}

MoxData LinkedRow(const SSLinkedDocEntry& e) {
  MoxData row = WqMakeArray(0);
  row = WqWriteArray(row, 0, Text(e.path));
  row = WqWriteArray(row, 1, Text(e.name));
  row = WqWriteArray(row, 2, Text(e.sourceName));
  row = WqWriteArray(row, 3, WqMakeIntData(e.docType));
  row = WqWriteArray(row, 4, WqMakeIntData(e.appType));
  row = WqWriteArray(row, 5, Text(e.docTypeText));
  row = WqWriteArray(row, 6, Text(e.startMacro));
  return WqWriteArray(row, 7, Text(e.newPath));
}

MoxData EmbeddedRow(const SSEmbeddedDocEntry& e) {
  MoxData row = WqMakeArray(0);
  row = WqWriteArray(row, 0, Text(e.name));
  row = WqWriteArray(row, 1, WqMakeIntData(e.docType));
  row = WqWriteArray(row, 2, WqMakeIntData(e.appType));
  row = WqWriteArray(row, 3, Text(e.docTypeText));
  return WqWriteArray(row, 4, Text(e.startMacro));
}

MoxData GetLinksListFromInfo(int32_t n, const MoxData* a) {
  const SSLinkedDocList* list = KeptList(n, a);
  MoxData linked = WqMakeArray(0), embedded = WqMakeArray(0);
  for (int32_t k = 0; k < list->linkedCount; ++k)
    linked = WqWriteArray(linked, k, LinkedRow(list->linked[k]));
  for (int32_t k = 0; k < list->embeddedCount; ++k)
    embedded = WqWriteArray(embedded, k, EmbeddedRow(list->embedded[k]));
  return WqWriteArray(WqWriteArray(WqMakeArray(0), 0, linked), 1, embedded);
}

// A path of an entry's row into a field of 1,025 bytes.
void PutPath(char (&field)[1025], MoxData value) {
  const std::string text = WqIsString(value) ? WqStrPtrFromDataPtr(value) : "";
  if (text.size() >= sizeof field) Fail("A link path is too long", text);
  std::snprintf(field, sizeof field, "%s", text.c_str());
}

MoxData UpdateLinksInfoFromList(int32_t n, const MoxData* a) {
  SSLinkedDocList* list = KeptList(n, a);
  const MoxData given = Arg(n, a, 1);
  const MoxData rows = WqIsArray(given) && WqArraySize(given) > 0 ? WqArrayElement(given, 0) : 0;
  if (!WqIsArray(rows)) Fail("A list of links is expected", "UPDATE_LINKS_INFO_FROM_LIST@");
  int32_t taken = 0;
  for (int32_t k = 0; k < WqArraySize(rows) && k < list->linkedCount; ++k) {
    const MoxData row = WqArrayElement(rows, k);
    if (!WqIsArray(row)) continue;
    SSLinkedDocEntry& e = list->linked[k];
    const MoxData path = WqArraySize(row) > 0 ? WqArrayElement(row, 0) : 0;
    if (WqIsString(path) && WqDataLength(path) > 0) PutPath(e.path, path);
    PutPath(e.newPath, WqArraySize(row) > 7 ? WqArrayElement(row, 7) : 0);
    ++taken;
  }
  return WqMakeIntData(taken);
}

MoxData ChangeLinksFromInfo(int32_t n, const MoxData* a) {
  const Info info = InfoArg(n, a);
  const SSLinkedDocList* list = KeptList(n, a);
  const std::string out =
      Arg(n, a, 1) != 0 ? PathArg(n, a, 1, "CHANGE_LINKS_FROM_INFO@") : info.path;
  if (!info.sheet) {
    // No links to change: the document itself is the result.
    if (out != info.path && WqCopyFile(nullptr, info.path.c_str(), out.c_str()) != 0)
      Fail("The document cannot be written", out);
    return WqMakeIntData(1);
  }
  SheetModule m = BoundModule();
  const int rc = WithSheet(m, info.path, [&](int32_t uid, gridwork::SSContext* ctx) {
    m.changeLinks(ctx, list);
    return m.write(uid, out.c_str());
  });
  if (rc != 0) Fail("The document's links cannot be changed", info.path);
  return WqMakeIntData(1);
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

MoxData LocalizeLinksFromInfo(int32_t n, const MoxData* a) {
  const Info info = InfoArg(n, a);
  std::string out;
  if (Arg(n, a, 1) != 0) {
    out = PathArg(n, a, 1, "LOCALIZE_LINKS_FROM_INFO@");
    // The copy is written over a file that is there (the caller's own).
    const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) Fail("The document cannot be written", out);
    ::close(fd);
  } else {
    const size_t dot = info.path.rfind('.');
    const bool extension = dot != std::string::npos && dot > info.path.rfind('/') + 1;
    const std::string tmpl = "lnk%%%%%%" + (extension ? info.path.substr(dot) : std::string());
    char made[WQ_PATH_MAX + 1];
    if (WqTempFile(tmpl.c_str(), made) == nullptr) Fail("The document cannot be written", tmpl);
    out = made;
  }
  if (WqLocalizeDocLinks(info.path.c_str(), 0, out.c_str(), FolderOf(info.path).c_str()) != 0)
    Fail("The document's links cannot be made local", info.path);
  return Text(out);
}

MoxData DocHasLinks(int32_t n, const MoxData* a) {
  const std::string path = PathArg(n, a, 0, "DOC_HAS_LINKS@");
  if (!IsSheet(path)) return WqMakeIntData(0);
  SSLinkedDocList list = ReadList(path);
  const bool has = list.linkedCount > 0;
  TrueFree(list.linked);
  TrueFree(list.embedded);
  return WqMakeIntData(has ? 1 : 0);
}

constexpr host::interp::HostBuiltin kBuiltins[] = {
    {"GET_LINKS_INFO@", &GetLinksInfo},
    {"GET_LINKS_LIST_FROM_INFO@", &GetLinksListFromInfo},
    {"UPDATE_LINKS_INFO_FROM_LIST@", &UpdateLinksInfoFromList},
    {"CHANGE_LINKS_FROM_INFO@", &ChangeLinksFromInfo},
    {"LOCALIZE_LINKS_FROM_INFO@", &LocalizeLinksFromInfo},
    {"DOC_HAS_LINKS@", &DocHasLinks},
};

}  // namespace

std::span<const host::interp::HostBuiltin> LinkListBuiltins() { return kBuiltins; }

}  // namespace host::files
