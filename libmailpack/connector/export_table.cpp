// The export table of the mail connector and the first-call binding hook.
#include "connector/connector.h"

namespace mailpack {

int OMShlibPtrsInitialized = 0;

void InitShlibImportFuncPtrs() {}

WqShlibFunc OMexp_fntable[] = {
    {"OMailMoxInstall", reinterpret_cast<void*>(&OMailMoxInstall)},
    {nullptr, nullptr},
};

}  // namespace mailpack

extern "C" WqShlibFunc* OMGetExportTable(void) {
  if (!mailpack::OMShlibPtrsInitialized) {
    mailpack::InitShlibImportFuncPtrs();
    mailpack::OMShlibPtrsInitialized = 1;
  }
  return mailpack::OMexp_fntable;
}
