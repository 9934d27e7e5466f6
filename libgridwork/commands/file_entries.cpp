// The command entries of the macro commands whose work is done in files/:
// the data-file import (1067) and the HTML utilities (1318).
#include "commands/command_table.h"
#include "files/data_file_import.h"
#include "files/html_export.h"

namespace gridwork::cmdentry {

MoxData SSMoxAsciiImport(SSContext* ctx, int32_t, const SSMoxArgs& args) {
  gridwork::SSMoxAsciiImport(ctx, args[1]);
  return 0;
}

MoxData SSMoxHTMLUtils(SSContext* ctx, int32_t, const SSMoxArgs& args) {
  return gridwork::SSMoxHTMLUtils(ctx, args[1], args[2]);
}

}  // namespace gridwork::cmdentry
