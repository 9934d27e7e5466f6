// The range utilities of command 1267: a second dispatcher by function
// number. Numbers outside 1-36, and 18, give null; a function whose command
// is not built yet is refused as an invalid code, like an unbuilt command.
#include "commands/command_table.h"
#include "commands/format_commands.h"
#include "commands/mox_errors.h"
#include "files/text_import.h"
#include "host/texts.h"

namespace gridwork::cmdentry {

MoxData SSMoxPrsRngFuncs(SSContext* ctx, int32_t, const SSMoxArgs& args) {
  const int32_t number = WqIntFromDataPtr(args[1]);
  const MoxData value = args[2];
  switch (number) {
    case 29:
      return SSMoxGetCustomStyles(ctx);
    case 30:
      SSMoxSetCustomStyles(ctx, value);
      return 0;
    case 34:
      SSMoxDelimImport(ctx, value);
      return 0;
    case 35:
      SSMoxColImport(ctx, value);
      return 0;
    default:
      break;
  }
  if (number < 1 || number > 36 || number == 18) return 0;
  SSMoxAbort(ctx, kMsgMacroFailed, "SSMoxPrsRngFuncs", XLT("Invalid command code"));
  return 0;
}

}  // namespace gridwork::cmdentry
