// The module's export table: {name, function} pairs sorted by name in byte
// order and ended by a null pair, through which the host reaches the module.
#pragma once

#include "host/shlib.h"

namespace gridwork {

extern WqShlibFunc SSexp_fntable[];
// Set once the sibling pointers were initialized.
extern int SSShlibPtrsInitialized;

}  // namespace gridwork

extern "C" {
// On the first call binds the sibling stubs (InitShlibImportFuncPtrs);
// every call returns SSexp_fntable.
__attribute__((visibility("default"))) WqShlibFunc* SSGetExportTable(void);
}
