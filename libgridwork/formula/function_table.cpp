// The function-name table. Until it lands there is no table to register
// add-in functions in, so installing them does nothing.
#include "formula/function_table.h"

namespace gridwork {

void ssInstallAddinFuncs(SSContext*) {}

}  // namespace gridwork
