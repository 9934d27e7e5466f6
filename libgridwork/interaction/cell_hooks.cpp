// Cell hooks of the front end: the user's hook macros (stroke ended, double
// click, before and after a cell entry), each run only when its document
// bit or its process-wide bit is set; a cell's own double-click action (an
// external link's source opened, a document launched, "@macro argument"
// started); the last cell touched is kept for the command-status queries.
#include "interaction/cell_hooks.h"

#include <cctype>
#include <cstddef>
#include <cstring>
#include <string>

#include "display/formats/display_text.h"
#include "files/dump_sections.h"
#include "formula/compiler/formula_print.h"
#include "formula/compiler/range_text.h"
#include "formula/compiler/ref_text.h"
#include "formula/names/named_ranges.h"
#include "host/doc_macros.h"
#include "host/files.h"
#include "host/interpreter.h"
#include "host/memory.h"
#include "host/tasks.h"
#include "host/texts.h"
#include "interaction/edit_line/cell_entry_text.h"
#include "model/attr_accessors.h"
#include "model/cell_kinds.h"
#include "model/cell_store.h"
#include "model/current_window.h"
#include "model/doc_globals.h"
#include "model/doc_names.h"
#include "model/messages/macro_errors.h"
#include "model/messages/message_numbers.h"
#include "model/ss_context.h"
#include "model/window_record.h"
#include "restructure/transfers.h"
#include "state/macro_state.h"

namespace gridwork {
namespace {

constexpr size_t kHookAddressSize = 128;

// A macro name: a letter or "_" first, then letters, digits, "_", "." or "$".
bool IsIdentifier(const std::string& text) {
  if (text.empty() || !(std::isalpha(static_cast<unsigned char>(text[0])) || text[0] == '_'))
    return false;
  for (const char c : text)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '.' && c != '$')
      return false;
  return true;
}

// A double click in a link's target opens the link's source as a document.
void OpenLinkSource(SSContext* ctx, const SSNameEntry* link) {
  const std::string folder = dump::ssDocFolder(ctx);
  char* merged = WqMergePaths(folder.c_str(), link->sourcePath);
  if (!merged) return;
  const std::string path = merged;
  TaskFree(DezoMyPid(), merged);
  int32_t kind = 0;
  const int check = docIsValid(ctx, path.c_str(), &kind);
  if (check != 0) {
    SSBellMsg(ctx, check == kMsgFileUnreadable ? kMsgLinkedFileUnreadable : check, link->sourcePath,
              nullptr);
  } else if (docTypeIsValidWq(ctx, kind)) {
    SetCurSSTask(ctx);
    MoxbNewTask("ss_open_doc_array$", path.c_str());
  } else {
    SSBellMsg(ctx, kMsgNotASheetDocument, link->sourcePath, nullptr);
  }
}

void CopyText(char* out, const std::string& text) {
  const size_t n = std::min(text.size(), static_cast<size_t>(kEditTextMax));
  std::memcpy(out, text.data(), n);
  out[n] = '\0';
}

}  // namespace

namespace {

bool SameCell(const SSCoord& a, const SSCoord& b) {
  return a.row == b.row && a.column == b.column && a.sheet == b.sheet;
}

// The macro a hook of the kind runs, null when none runs: the document's own
// when its bit is set and it has one (the stroke hook also under the
// process-wide bit), else the process-wide one when that bit is set. A name
// that came with the document's file runs only as the host's document-macro
// setting allows; one a macro set in this run needs no asking.
const char* HookMacro(SSContext* ctx, int kind) {
  int index = 0;
  const char* fallback = nullptr;
  switch (kind) {
    case kHookStroke:
      index = callback::kSelect, fallback = "user_callback$";
      break;
    case kHookDoubleClick:
      index = callback::kDoubleClick, fallback = "dbl_click_user_callback$";
      break;
    case kHookBeforeEntry:
      index = callback::kLoadCell, fallback = "user_pre_cr_callback$";
      break;
    case kHookAfterReturn:
      index = callback::kReturn, fallback = "user_post_cr_callback$";
      break;
    default:
      return nullptr;
  }
  const uint32_t bits = ctx->macro.callbackFlags[index];
  const bool own = (bits & callback::kEnabled) != 0;
  if (!own && !(bits & callback::kGlobal)) return nullptr;
  const char* name = ctx->docGlobals->callbackMacros[index];
  const bool named = name != nullptr && *name != '\0' && (own || kind == kHookStroke);
  if (!named) return fallback;
  if ((bits & callback::kFromFile) != 0 &&
      !WqDocumentMacroAllowed(name, ssDocText(ctx, textbuf::kFullPath)))
    return nullptr;
  return name;
}

std::string FullAddress(SSContext* ctx, const SSCoord& at) {
  char where[kHookAddressSize];
  getfullstrcord(ctx, where, sizeof where, at);
  return where;
}

}  // namespace

int SSCallBack(SSContext* ctx, int kind, const SSCoord* addr) {
  // The typed entry's own hook has run (or runs now) for this cell: a put
  // there is the hook's writing or the entry's storing, not hooked again.
  SSEntryHook& entry = ctx->edit.entryHook;
  if (kind == kHookBeforeEntry && entry.state != 0 && addr && SameCell(*addr, entry.cell)) {
    if (entry.state == 1) entry.wrote = 1;
    return 0;
  }
  if (!addr && !ctx->curWin) return 0;  // no cell to name
  const char* macro = HookMacro(ctx, kind);
  if (macro == nullptr) return 0;
  const SSCoord at = addr ? *addr : ctx->curWin->currentCell;
  const std::string argument =
      std::string(ssDocText(ctx, textbuf::kFullPath)) + " " + FullAddress(ctx, at);
  SetCurSSTask(ctx);
  MoxbNewTask(macro, argument.c_str());
  return 1;
}

int SSPreEntryHook(SSContext* ctx, const SSCoord& at, const char* text) {
  SSEntryHook& entry = ctx->edit.entryHook;
  entry = SSEntryHook{at, 0, 0};
  const char* found = HookMacro(ctx, kHookBeforeEntry);
  if (found == nullptr) return 0;
  // The name may go while the hook runs (it can set another).
  const std::string macro = found;
  MoxData info = WqMakeArray(0);
  info = WqAddStrToArray(info, 0, FullAddress(ctx, at).c_str());
  info = WqAddStrToArray(info, 1, text);
  MoxData args = WqAddDataToArray(WqMakeArray(0), 0, info);
  entry.state = 1;
  SetCurSSTask(ctx);
  MoxData result = 0;
  const int32_t status = MoxCallByNameMoxArgArray(macro.c_str(), &result, args);
  if (status != 0)
    WQTracer("load-cell hook %s failed (%d): %s\n", macro.c_str(), static_cast<int>(status),
             WqStrFromArray(result, 0));
  WqFreeData(result);
  WqFreeData(args);
  const bool wrote = entry.wrote != 0;
  entry.state = wrote ? 0 : 2;
  return wrote ? 1 : 0;
}

void SSEndEntryHook(SSContext* ctx) { ctx->edit.entryHook = SSEntryHook{}; }

void SSStoreLastCell(SSContext* ctx, uint32_t cellId, const SSCoord* addr) {
  SSLastCell& s = ctx->edit.lastCell;
  // The texts are read as strings: clearing their first bytes is enough,
  // and keeps a bulk load (a put a cell) from wiping two kilobytes each time.
  std::memset(&s, 0, offsetof(SSLastCell, displayText));
  s.displayText[0] = '\0';
  s.entryText[0] = '\0';
  if (!addr) return;
  s.at = *addr;
  if (cellId == 0) return;
  SSCell* cell = CellPtr(ctx, cellId);
  s.value = cell->value;
  s.kind = cell->kind;
  s.face = static_cast<int16_t>(SS_GET_CELL_FACE_CP(ctx, cell));
  s.fontSize = s.fontSize2 = static_cast<int16_t>(SS_GET_CELL_FSIZE_CP(ctx, cell));
  s.bold = static_cast<uint8_t>(SS_GET_CELL_BOLD_CP(ctx, cell) & 3);
  s.italic = static_cast<uint8_t>(SS_GET_CELL_ITALIC_CP(ctx, cell) & 3);
  s.underline = static_cast<uint8_t>(SS_GET_CELL_ULINE_CP(ctx, cell) & 3);
  s.visibility = static_cast<uint8_t>(SS_GET_CELL_VISIB_CP(ctx, cell) & 3);
  if (const SSBorderRec* b = SS_GET_CELL_BORDERS_CP(ctx, cell)) {
    std::memcpy(s.borders, b->sides, sizeof s.borders);
    std::memcpy(s.shades, b->shades, sizeof s.shades);
  }
  s.style = static_cast<int16_t>(SS_GET_CELL_STYLE_CP(ctx, cell));
  s.precision = static_cast<int16_t>(SS_GET_CELL_PREC_CP(ctx, cell));
  s.align[0] = s.align[1] = static_cast<uint8_t>(SS_GET_CELL_HALIGN_CP(ctx, cell) & 7);
  s.protection = static_cast<uint8_t>(SS_GET_CELL_PROT_CP(ctx, cell) & 3);
  char display[kDspTextSize];
  NewDspStr(ctx, cellId, cell, -1, display, 1);
  CopyText(s.displayText, display);
  const int kind = cell->kind;
  if (kind == Kind(SSCellKind::kConstant) || kind == Kind(SSCellKind::kText) ||
      kind == Kind(SSCellKind::kEmpty))
    CopyText(s.entryText, display);
  else
    CopyText(s.entryText, GetDspForm(ctx, static_cast<uint32_t>(cell->objId), addr->column,
                                     addr->row, addr->sheet));
  if (HasProtection(ctx, cellId)) s.protection = 1;
}

int ToggleAttrs(SSContext*, int32_t) { return 0; }

int SSCellMacro(SSContext* ctx, int column, int32_t row, int sheet) {
  const SSCoord at{row, static_cast<int16_t>(column), static_cast<int16_t>(sheet)};
  if (SSCallBack(ctx, kHookDoubleClick, &at)) return 1;
  if (const SSNameEntry* link = CellInExtRange(ctx, sheet, row, column, 0)) {
    OpenLinkSource(ctx, link);
    return 1;
  }
  const uint32_t id = GetCell(ctx, column, row, sheet);
  if (id == 0) return 0;
  SSCell* cell = CellPtr(ctx, id);
  const int kind = cell->kind;
  if (kind != Kind(SSCellKind::kText) && kind != Kind(SSCellKind::kDocument)) return 0;
  char display[kDspTextSize];
  NewDspStr(ctx, id, cell, -1, display, 1);
  const std::string text = display;
  const size_t blank = text.find(' ');
  const std::string head = text.substr(0, blank);
  SetCurSSTask(ctx);
  if (kind == Kind(SSCellKind::kDocument)) {
    MoxbNewTask("ss_launch", head.c_str());
    return 1;
  }
  if (head.size() < 2 || head[0] != '@' || !IsIdentifier(head.substr(1))) return 0;
  const std::string rest = blank == std::string::npos ? "" : text.substr(blank + 1);
  if (!WqDocumentMacroAllowed(head.substr(1).c_str(), ssDocText(ctx, textbuf::kFullPath))) return 0;
  MoxbNewTask(head.substr(1).c_str(), rest.c_str());
  return 1;
}

// The obsolete style lookup: nothing has styles of this kind any more. It
// fails with its message and the task goes on.
int GetStyle() {
  SuperMessage("GetStyle Called");
  return -1;
}

void getFullGridRngStr(SSContext* ctx, char* text, int size, int sheet) {
  const auto s = static_cast<int16_t>(sheet);
  const SSRange whole{-1, 32766, -1, s, 701, s};
  DspOneRange(ctx, &whole, text, size);
}

}  // namespace gridwork
