// The database commands. The array-formula queries among them: the
// consistency check of the document's array-formula table.
#include <string>

#include "commands/command_table.h"
#include "commands/mox_errors.h"
#include "formula/array_formulas.h"
#include "host/macro_values.h"

namespace gridwork {

// Command 1074: a one-element array holding 1 when the table is
// consistent; otherwise the macro is aborted with 4135 and the failure.
MoxData SSMoxVfyArrFormulas(SSContext* ctx) {
  std::string text;
  const int ok = VfyArrayFormulas(ctx, &text);
  if (ok == 0) SSMoxAbort(ctx, kMsgMacroFailed, nullptr, text.c_str());
  return WqAddIntToArray(WqMakeArray(0), 0, ok);
}

namespace cmdentry {
MoxData SSMoxVfyArrFormulas(SSContext* ctx, int32_t, const SSMoxArgs&) {
  return gridwork::SSMoxVfyArrFormulas(ctx);
}
}  // namespace cmdentry

}  // namespace gridwork
