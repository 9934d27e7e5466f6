// The attribute dump for debugging: the native file's attribute table and
// row and column formats, then one line per cell with its attribute prefix
// and address. The file replaces the one of the given name only when whole
// (0600), and a link planted at the name is replaced, never followed.
#include <cerrno>
#include <new>
#include <string>

#include "commands/command_table.h"
#include "commands/range_commands.h"
#include "files/attr_strings.h"
#include "files/dump_file.h"
#include "files/dump_writer.h"
#include "files/rowcol_format_lines.h"
#include "formula/compiler/ref_text.h"
#include "host/texts.h"
#include "model/cell_kinds.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/messages/macro_errors.h"
#include "model/range_arith.h"
#include "model/range_walks.h"
#include "model/ss_context.h"
#include "runtime/error_codes.h"
#include "runtime/file_replace.h"

namespace gridwork {
namespace {

struct CellLines {
  dump::DumpSession* session;
  std::string* text;
};

int CellLine(SSContext* ctx, uint32_t id, SSCoord* at, void* data) {
  auto* lines = static_cast<CellLines*>(data);
  const SSCell* cell = CellPtr(ctx, id);
  std::string prefix = DumpStyleProtection(lines->session->attrs, cell->attr, false);
  if (const size_t colon = prefix.find(':'); colon != std::string::npos) prefix[colon] = '!';
  *lines->text += prefix;
  *lines->text += getstrcord(ctx, *at);
  *lines->text += CellIsFormula(ctx, cell->kind) ? ";\n" : ":\n";
  return 1;
}

}  // namespace

void SSMoxDebugDumpAttrs(SSContext* ctx, MoxData pathValue) {
  if (!WqIsString(pathValue))
    SSMoxAbort(ctx, kMsgMacroFailed, nullptr, XLT("filename not specified"));
  const std::string path = WqStrPtrFromDataPtr(pathValue);
  std::string text;
  try {
    dump::DumpSession s;
    DumpAttrTable(ctx, &s.out, true, &s.attrs);
    DumpRowColFormats(ctx, ssCurrentRevision(), &s);
    text.swap(s.out.text);
    CellLines lines{&s, &text};
    for (int sheet = 0; sheet < kMaxSheets; ++sheet) {
      const SSRange whole{
          0, kMaxRow, 0, static_cast<int16_t>(sheet), kMaxColumn, static_cast<int16_t>(sheet)};
      RngAction(ctx, &whole, &CellLine, &lines);
    }
  } catch (const std::bad_alloc&) {
    SSMoxAbort(ctx, ErrnoErrOf(ENOMEM), path.c_str(), XLT("Error writing to file "));
  }
  wqrt::ReplaceOptions options;
  options.mode = 0600;
  options.followLinks = false;
  if (const int error = wqrt::ReplaceFile(path.c_str(), text, options); error != 0)
    SSMoxAbort(ctx, ErrnoErrOf(error), path.c_str(), XLT("Error writing to file "));
}

}  // namespace gridwork
