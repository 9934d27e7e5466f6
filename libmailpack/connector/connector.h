// The mail connector: its export table, the binding hook the host calls
// first, and the installer of its five compiled macro modules. The host
// reaches the library through OMGetExportTable only; everything else is
// found in the table by name.
#pragma once

#include "host/modules.h"
#include "host/shlib.h"

#define OM_EXPORT __attribute__((visibility("default")))

// Modules installed by OMailMoxInstall, and the two identification texts
// that follow their headers in openmail_mox_packages.
#define OM_MODULE_COUNT 5
#define OM_PACKAGE_TEXTS 2

extern "C" {

// The export table; on the first call only, InitShlibImportFuncPtrs runs
// first and the first-call flag is set.
OM_EXPORT WqShlibFunc* OMGetExportTable(void);

}  // extern "C"

namespace mailpack {

extern WqShlibFunc OMexp_fntable[];
extern int OMShlibPtrsInitialized;  // the first-call flag
// The library imports nothing through the host's binding service.
void InitShlibImportFuncPtrs();

// MoxInstallModule(OM_MODULE_COUNT, openmail_mox_packages).
void OMailMoxInstall();
// The five module headers in installation order, then the "@(#)" texts.
extern const void* const openmail_mox_packages[OM_MODULE_COUNT + OM_PACKAGE_TEXTS];

}  // namespace mailpack

// The headers, named for their modules, compiled from macros/<module>.mox.
extern "C" {
#define OM_MODULE(module) extern const MoxModuleHeader MOX_BIN_##module;
#include "connector/mail_modules.def"
#undef OM_MODULE
}
