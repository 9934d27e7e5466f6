// The function-name table and the registration of add-in functions.
#pragma once

namespace gridwork {

struct SSContext;

// Installs the add-in worksheet function libraries (once per process).
void ssInstallAddinFuncs(SSContext* ctx);

}  // namespace gridwork
