// Installation of the mail modules: the package table hands the five headers
// to the host in the order the modules rely on, followed by the library's
// identification texts (read by tools that search a binary for "@(#)", not by
// the library).
#include "connector/connector.h"

namespace mailpack {

const void* const openmail_mox_packages[OM_MODULE_COUNT + OM_PACKAGE_TEXTS] = {
#define OM_MODULE(module) &MOX_BIN_##module,
#include "connector/mail_modules.def"
#undef OM_MODULE
    "@(#)Version: 1.0 " __DATE__,
    "@(#)Machine: " MAILPACK_MACHINE,
};

void OMailMoxInstall() { MoxInstallModule(OM_MODULE_COUNT, openmail_mox_packages); }

}  // namespace mailpack
