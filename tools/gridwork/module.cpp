// Loading the module (module.h). The library is the one this build made
// (GW_GRIDWORK_MODULE); the table is searched by name, as the host does.
// The suite's compiled macro modules are installed as the suite does it:
// the spreadsheet's through its exported SSMoxInstall, the mail
// connector's through OMailMoxInstall in the table of its library
// (GW_MAILPACK_MODULE), when that library is there; the mail library is
// loaded only when a name is called that nothing installed holds, so a run
// that sends no mail never loads it.
#include "module.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "host/modules.h"
#include "host/shlib.h"
#include "host/suite_libs.h"
#include "host/tasks.h"
#include "host/x11.h"

namespace launcher {
namespace {

GridworkModule g_module;

void* Entry(const WqShlibFunc* table, const char* name) {
  for (const WqShlibFunc* e = table; e->name != nullptr; ++e)
    if (std::strcmp(e->name, name) == 0) return e->func;
  return nullptr;
}

void InstallMail() {
  if (const WqShlibFunc* mail = WqLoadSuiteLibrary(GW_MAILPACK_MODULE, "OMGetExportTable"))
    if (auto mailInstall = reinterpret_cast<void (*)()>(WqFindExport(mail, "OMailMoxInstall")))
      mailInstall();
}

template <typename F>
bool Bind(const WqShlibFunc* table, const char* name, F** out, std::string* error) {
  *out = reinterpret_cast<F*>(Entry(table, name));
  if (*out == nullptr) *error = std::string("the export table has no ") + name;
  return *out != nullptr;
}

// Loads the module and binds the entries; false with the reason in *error.
bool LoadGridwork(GridworkModule* module, std::string* error) {
  // Global, as the suite loads its modules: the add-in libraries the sheet
  // installs bind the spreadsheet's addEntryToFuncTable from it.
  void* handle = ::dlopen(GW_GRIDWORK_MODULE, RTLD_NOW | RTLD_GLOBAL);
  if (handle == nullptr) {
    const char* why = ::dlerror();
    *error = why != nullptr ? why : "cannot load " GW_GRIDWORK_MODULE;
    return false;
  }
  using ExportTable = WqShlibFunc* (*)();
  auto exports = reinterpret_cast<ExportTable>(::dlsym(handle, "SSGetExportTable"));
  if (exports == nullptr) {
    *error = GW_GRIDWORK_MODULE " has no SSGetExportTable";
    return false;
  }
  const WqShlibFunc* table = exports();
  GridworkModule m;
  if (!Bind(table, "SSruzudid", &m.SSruzudid, error) ||
      !Bind(table, "SSCreateSSX", &m.SSCreateSSX, error) ||
      !Bind(table, "SSFreeSSXbyUID", &m.SSFreeSSXbyUID, error) ||
      !Bind(table, "SSXReadFile", &m.SSXReadFile, error) ||
      !Bind(table, "MoxbSSCall", &m.MoxbSSCall, error) ||
      !Bind(table, "ssRenderAssociatedGraphic", &m.ssRenderAssociatedGraphic, error) ||
      !Bind(table, "ssMeasureInsetObject", &m.ssMeasureInsetObject, error))
    return false;
  int32_t (*install)(void) = nullptr;
  if (!Bind(table, "SSMoxInstall", &install, error)) return false;
  // The host's window manager reaches the module's window exports (the
  // sheet-tab strip, the zoom button) through the same table, and the
  // macro builtins its entries (MoxbSSCall, ssXUtil, the date functions).
  WqSetModuleExports(WQ_APP_SPREADSHEET, table);
  WqAddSuiteLibrary("libgridwork", table);
  if (const int32_t refused = install(); refused != 0) {
    *error = std::to_string(refused) + " of the spreadsheet's macro modules were refused";
    return false;
  }
  MoxInstallOnDemand(&InstallMail);
  *module = g_module = m;
  return true;
}

}  // namespace

TaskId StartGridwork(GridworkModule* module) {
  ::setenv("WQ_INSTALL_DIR", GW_INSTALL_FOLDER, 0);
  const TaskId self = WqHostStart("gridwork");
  std::string why;
  if (self == 0 || !LoadGridwork(module, &why)) {
    std::fprintf(stderr, "gridwork: %s\n", self == 0 ? "the host did not start" : why.c_str());
    return 0;
  }
  return self;
}

const GridworkModule& Gridwork() { return g_module; }

}  // namespace launcher
