// The builtins of the suite's siblings that the stand-in does not carry: the
// foreign-format converters and the import wizard, the old-revision filter,
// remote calls, help mode and, until the mail client is there, mailing a
// document. Each answers with one defined error naming what is missing, so
// the module reports it; none succeeds silently. The export of a native
// file goes through the sheet's own export command on a windowless instance,
// which runs the export program.
#include <string>

#include "../internal/builtin_args.h"
#include "../internal/host_builtins.h"
#include "../modules/module_exports.h"
#include "host/interpreter.h"
#include "host/suite_libs.h"
#include "host/tasks.h"

namespace host::files {
namespace {

using host::interp::Arg;
using host::interp::Text;
using host::interp::TextArg;

constexpr int32_t kMissing = 4135;

[[noreturn]] void Missing(const char* what, const char* builtin) {
  MoxStrAbort(kMissing, what, builtin);
}

MoxData ImportExec(int32_t, const MoxData*) {
  Missing("No converter for foreign formats is installed", "SS_IMPORT_EXEC$");
}
MoxData ImportWizard(int32_t, const MoxData*) {
  Missing("No converter for foreign formats is installed", "IMPORT_WIZARD@");
}
MoxData ExportLive(int32_t, const MoxData*) {
  Missing("No converter for foreign formats is installed", "SSX_EXPORT_EXEC_LIVE$");
}
MoxData RunFilter(int32_t, const MoxData*) {
  Missing("The old-revision filter is not installed", "RUN_FILTER$");
}
MoxData RpcMissing(int32_t, const MoxData*) { Missing("Remote calls are not supported", "RPC"); }
MoxData HelpMode(int32_t, const MoxData*) { Missing("Help is not available", "ENTER_HELP_MODE@"); }

// No converter macro for any document type.
MoxData ConverterMacro(int32_t, const MoxData*) { return 0; }

// The revision of the native file the sheet writes, as its hundreds form.
MoxData RevisionNumber(int32_t, const MoxData*) { return Text("441"); }

// The sheet export command's format code of a format letter; 0 for none.
int32_t FormatCode(const std::string& type, const std::string& rowcol) {
  if (type == "l") return 2;
  if (type == "s") return 3;
  if (type == "d") return 4;
  if (type == "V") return 5;
  if (type == "A") return rowcol == "C" ? 7 : rowcol == "R" ? 8 : 6;
  if (type == "3") return 9;
  if (type == "x3") return 10;
  if (type == "r2") return 11;
  if (type == "x4") return 12;
  return 0;
}

using ModuleCall = MoxData (*)(MoxData);

ModuleCall SheetExport(const char* name) {
  void* f = host::addins::ModuleExport(WQ_APP_SPREADSHEET, name);
  if (!f) f = WqFindSuiteExport(name);
  if (!f) MoxStrAbort(kMissing, "The spreadsheet module is not loaded", name);
  return reinterpret_cast<ModuleCall>(f);
}

// SS_EXPORT_EXEC$(INFILE, OUTFILE, TYPE [, ROWCOL]): the native file read
// into a windowless instance, written by the sheet's export command in the
// format of the letter, the instance freed on every road. The command's
// error, if any, stays reported for the caller.
MoxData ExportExec(int32_t n, const MoxData* a) {
  const std::string in = TextArg(n, a, 0), out = TextArg(n, a, 1);
  const int32_t format = FormatCode(TextArg(n, a, 2), TextArg(n, a, 3));
  if (format == 0)
    MoxStrAbort(kMissing, "No converter for this format is installed", TextArg(n, a, 2).c_str());
  if (in.empty() || out.empty())
    MoxStrAbort(kMissing, "A file to export and a target are expected", "SS_EXPORT_EXEC$");
  const ModuleCall util = SheetExport("ssXUtil");
  const ModuleCall call = SheetExport("MoxbSSCall");
  MoxData made = util(WqAddIntToArray(WqAddIntToArray(0, 0, 1), 1, WqMyTaskUID()));
  const int32_t ssx = WqIntFromDataPtr(made);
  WqFreeData(made);
  if (ssx <= 0) MoxStrAbort(kMissing, "No windowless sheet could be made", "SS_EXPORT_EXEC$");
  MoxData read = WqAddStrToArray(WqAddIntToArray(WqAddIntToArray(0, 0, 3), 1, ssx), 2, in.c_str());
  read = WqAddIntToArray(WqAddIntToArray(read, 3, 0), 4, 1);
  WqFreeData(util(read));
  WqFreeData(read);
  MoxData request = WqAddStrToArray(0, 0, out.c_str());
  request = WqAddIntToArray(WqAddIntToArray(WqAddIntToArray(request, 1, format), 2, 0), 3, 0);
  MoxData args =
      WqAddIntToArray(WqAddIntToArray(WqAddIntToArray(0, 0, ssx), 1, WqMyTaskUID()), 2, 1113);
  args = WqAddDataToArray(args, 3, request);
  MoxData result = call(args);
  WqFreeData(args);
  WqFreeData(request);
  WqFreeData(util(WqAddIntToArray(WqAddIntToArray(0, 0, 2), 1, ssx)));
  WqFreeData(result);
  return WqMakeIntData(1);
}

constexpr host::interp::HostBuiltin kBuiltins[] = {
    {"SS_IMPORT_EXEC$", &ImportExec},
    {"IMPORT_WIZARD@", &ImportWizard},
    {"SSX_EXPORT_EXEC_LIVE$", &ExportLive},
    {"RUN_FILTER$", &RunFilter},
    {"RPC_CONNECT@", &RpcMissing},
    {"RPC_CHANNEL_MASTER@", &RpcMissing},
    {"RPC_LIST@", &RpcMissing},
    {"ENTER_HELP_MODE@", &HelpMode},
    {"GET_CVTMACRO_FOR_DOCTYPE$", &ConverterMacro},
    {"REVISION_NUMBER_100_FMT@", &RevisionNumber},
    {"SS_EXPORT_EXEC$", &ExportExec},
};

}  // namespace

std::span<const host::interp::HostBuiltin> ConverterBuiltins() { return kBuiltins; }

}  // namespace host::files
