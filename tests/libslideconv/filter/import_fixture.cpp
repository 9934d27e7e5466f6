// The import test driver (see import_fixture.h).
#include "import_fixture.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "driver/ole_services.h"
#include "records/ppt_atom.h"
#include "records/ppt_info.h"
#include "storage/wide_path.h"

// Drives the import from tests through a table of named service functions. The reporting callbacks
// turn what the filter sends into text lines in file-level state, which the fixture's accessors
// then read or search. The constructor fills the table, empties that state and hooks the dispatch
// trace; after that a test either runs a whole conversion or opens just the import state, and the
// destructor unhooks the trace and releases the state.
extern "C" int wqppt_main(const compdoc::WCHAR16*, const compdoc::WCHAR16*, ofShlibFuncInfo*);

namespace slideconv::testing {
namespace {

// Callbacks get no context argument, so their records live here, shared by every fixture:
// constructing a second one wipes what the first recorded.
std::vector<std::string> gLines;
std::vector<std::pair<int, std::string>> gTrace;
int gNumSlides = 0;

void Line(const std::string& s) { gLines.push_back(s); }

// One call can add two lines, the text first; status 1 gives "error: Error Code: 0x00000001".
void ReportError(int status, const char* text) {
  if (text != nullptr) Line(std::string("error: ") + text);
  if (status != 0) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "error: Error Code: 0x%08x", static_cast<unsigned>(status));
    Line(buf);
  }
}

// Zero and null mean nothing to report, so a call adds between zero and three lines, in this
// order.
void ReportStatus(int status, int taskStatus, const char* name) {
  if (status != 0) Line("status: " + std::to_string(status));
  if (name != nullptr) Line(std::string("task: ") + name);
  if (taskStatus != 0) Line("taskstatus: " + std::to_string(taskStatus));
}

void LogString(const char* text) {
  if (text != nullptr) Line(std::string("log: ") + text);
}

void ReportStgError(int status, const char* name, const char* extra) {
  if (extra != nullptr) Line(std::string("error: ") + extra);
  if (status != 0) {
    char* text = compdoc::driver::get_oleErrorString(status, name);
    Line(std::string("error: ") + text);
    // The error text is heap memory that this caller owns.
    std::free(text);
  }
}

void Font(const char*, int* mode, char** replacement, int) { *mode = 0, *replacement = nullptr; }
void Object(int* mode) { *mode = 0; }
void Formula(const char*, int* mode, char** replacement) { *mode = 0, *replacement = nullptr; }
void SystemDir(char** text) { *text = strdup(GW_BINARY_DIR "/install"); }
void NoText(char** text) { *text = nullptr; }
// A display no server takes: the import's font access fails at once instead of reaching whatever
// server another program runs on display 0.
void Display(char** text) { *text = strdup(":9999"); }
void Zero(int* value) { *value = 0; }
void NumSlides(int* value) { *value = gNumSlides; }

void Trace(int type, const char* name) { gTrace.emplace_back(type, name); }

// The cast erases the signature, so the compiler cannot check a callback against the slot it is
// listed under.
template <class F>
void* Fn(F* f) {
  return reinterpret_cast<void*>(f);
}

}  // namespace

ImportFixture::ImportFixture() {
  using namespace compdoc::driver;
  const ofShlibFuncInfo t[] = {{"OleReportError", Fn(&ReportError)},
                               {"OleReportStatus", Fn(&ReportStatus)},
                               {"OleLogString", Fn(&LogString)},
                               {"OleGetUnknownFont", Fn(&Font)},
                               {"OleGetUnknownObject", Fn(&Object)},
                               {"OleGetUnknownFormula", Fn(&Formula)},
                               {"OleGetUnknownLink", Fn(&Formula)},
                               {"OleGetSystemDir", Fn(&SystemDir)},
                               {"OleGetUserDir", Fn(&NoText)},
                               {"OleGetWqLangDir", Fn(&NoText)},
                               {"OleGetDisplayName", Fn(&Display)},
                               {"OleGetWqLang", Fn(&Zero)},
                               {"OleGetNumSlides", Fn(&NumSlides)},
                               {"OleGetFSBehavior", Fn(&Zero)},
                               {"OleReportStgError", Fn(&ReportStgError)},
                               {"StgOpenStorage", Fn(&StgOpenStorage)},
                               {"sbstowcs", Fn(&sbstowcs)},
                               {"wcstosbs", Fn(&wcstosbs)},
                               {"wcslen", Fn(&compdoc::driver::wcslen)},
                               {"wcscpy", Fn(&compdoc::driver::wcscpy)},
                               {"MultiByteToWideChar", Fn(&MultiByteToWideChar)},
                               {nullptr, nullptr}};
  // The copy checks no bounds: the list with its null terminator must fit the kFilterServiceCount
  // + 1 entries of table_.
  std::copy(std::begin(t), std::end(t), table_);
  gLines.clear();
  gTrace.clear();
  // SetNumSlides therefore has to follow construction.
  gNumSlides = 0;
  ppt_dispatch_trace = Trace;
}

ImportFixture::~ImportFixture() {
  ppt_dispatch_trace = nullptr;
  // Matters after Begin, which leaves the import state alive.
  pptReleaseImport(ppt);
}

int ImportFixture::Import(const std::string& input, const std::string& output) {
  // The temporary wide strings live until the call returns, so the pointers are good only for its
  // duration.
  return wqppt_main(Wide(input).c_str(), Wide(output).c_str(), table_);
}

pptInfo* ImportFixture::Begin(const std::string& input) {
  pptInfo* info = InitPPT(table_);
  info->inPath = Wide(input);
  info->inputBytes = input;
  compdoc::IStorage* storage = nullptr;
  // A failed open is not reported here; the state is still returned, with its storage not set by
  // this method.
  if (info->StgOpenStorage(info->inPath.c_str(), nullptr, 0x10, nullptr, 0, &storage) == 0)
    info->storage = storage;
  return info;
}

std::vector<std::string>& ImportFixture::lines() { return gLines; }
std::vector<std::pair<int, std::string>>& ImportFixture::trace() { return gTrace; }
void ImportFixture::SetNumSlides(int n) { gNumSlides = n; }

std::vector<std::string> ImportFixture::Tasks() const {
  std::vector<std::string> tasks;
  for (const std::string& l : gLines)
    if (l.rfind("task: ", 0) == 0) tasks.push_back(l.substr(6));
  // "task: Done" yields "Done"; "taskstatus: 1000" is passed over, since its fifth character is no
  // colon.
  return tasks;
}

bool ImportFixture::Has(const std::string& line) const {
  // Matches whole lines, kind prefix included: "Done" does not find "task: Done".
  return std::find(gLines.begin(), gLines.end(), line) != gLines.end();
}

std::u16string Wide(const std::string& utf8) { return compdoc::storage::Utf8ToUtf16(utf8); }

std::string ReadFile(const std::string& path) {
  // A file that cannot be opened reads as an empty string, the same as an empty file.
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace slideconv::testing
