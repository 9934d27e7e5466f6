// Puts the sibling libraries back to "never loaded" between tests of one
// process: the host forgets its handles, the binder's tables lose their
// addresses and every pointer goes back to its stub. A test that loads the
// word-processor stand-in then leaves nothing bound for a later test that
// expects no library.
#pragma once

#include "host/testing/shlib_testing.h"
#include "siblings/sibling_stubs.h"

namespace gridwork::testing {

inline void ForgetSiblingLibraries() {
  hosttest::ForgetShlibs();
  GEExpFuncPtrTbl = nullptr;
  WPExpFuncPtrTbl = nullptr;
  for (WqShlibFunc* entry = GEImportTable; entry->name; ++entry) entry->func = nullptr;
  for (WqShlibFunc* entry = WPImportTable; entry->name; ++entry) entry->func = nullptr;
  InitShlibImportFuncPtrs();
}

}  // namespace gridwork::testing
