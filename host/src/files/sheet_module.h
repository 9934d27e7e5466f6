// The spreadsheet module's entries that the host's link services call on a
// windowless instance of a document, found in the export table the launcher
// registered (WqSetModuleExports). Internal to the host's files family.
#pragma once

#include <cstdint>

#include "../modules/module_exports.h"
#include "host/doc_links.h"
#include "host/tasks.h"

// A sheet instance's context, opaque to the host; named only so that calls
// through the module's table have the entries' exact types.
namespace gridwork {
struct SSContext;
}

namespace host::files {

struct SheetModule {
  int32_t (*create)(TaskId, int32_t) = nullptr;
  int (*get)(int32_t, gridwork::SSContext**) = nullptr;
  int (*read)(int32_t, const char*, const char*) = nullptr;
  int (*localize)(gridwork::SSContext*, const char*) = nullptr;
  int (*write)(int32_t, const char*) = nullptr;
  int32_t (*release)(int32_t) = nullptr;
  int (*getLinks)(gridwork::SSContext*, int, SSLinkedDocList*) = nullptr;
  void (*changeLinks)(gridwork::SSContext*, const SSLinkedDocList*) = nullptr;

  template <typename F>
  static bool Bind(const char* name, F* fn) {
    *fn = reinterpret_cast<F>(host::addins::ModuleExport(WQ_APP_SPREADSHEET, name));
    return *fn != nullptr;
  }
  // True when every entry was found.
  bool Found() {
    return Bind("SSCreateSSX", &create) && Bind("SSGetSSXFromUid", &get) &&
           Bind("SSXReadFile", &read) && Bind("SSLocalizeLinks", &localize) &&
           Bind("SSXWriteFile", &write) && Bind("SSFreeSSXbyUID", &release) &&
           Bind("SSGetLinks", &getLinks) && Bind("SSChangeLinks", &changeLinks);
  }
};

}  // namespace host::files
