// A control's text through the X clipboard (DB_CTRL_COPY@, DB_CTRL_CUT@,
// DB_CTRL_PASTE@): the host puts what a control copies on the exit
// clipboard, where other clients (and the sheet) find it, and a paste takes
// the clipboard's text from whoever owns it. A no-echo field's text never
// goes to the clipboard.
#include <algorithm>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "../internal/builtin_args.h"
#include "../internal/host_builtins.h"
#include "control_args.h"
#include "dialog_model.h"
#include "host/selection.h"
#include "table_control.h"
#include "tree_control.h"

namespace host::dialogs {
namespace {

using host::interp::Boolean;

// What the control has to copy: an edit box's selection, a field's text,
// the choice of a list, the cells of a table's selected rows (a tab
// between cells, a line break between rows), the titles of a tree's
// selected nodes; false when it has nothing.
bool CopiedText(const Control& c, std::string* out) {
  out->clear();
  switch (c.kind) {
    case ControlKind::kEditBox: {
      const size_t size = c.value.size();
      const size_t from = std::min(size, static_cast<size_t>(std::max(0, c.selStart)));
      const size_t to = std::min(size, static_cast<size_t>(std::max(0, c.selEnd)));
      if (from >= to) return false;
      *out = c.value.substr(from, to - from);
      return true;
    }
    case ControlKind::kField:
      *out = c.value;
      return !out->empty();
    case ControlKind::kRadio:
    case ControlKind::kList:
    case ControlKind::kOptions: {
      const long at = std::strtol(c.value.c_str(), nullptr, 10);
      if (at < 0 || static_cast<size_t>(at) >= c.strings.size()) return false;
      *out = c.strings[static_cast<size_t>(at)];
      return true;
    }
    case ControlKind::kTable: {
      std::vector<int32_t> rows = TableSelections(c);
      std::sort(rows.begin(), rows.end());
      rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
      for (size_t k = 0; k < rows.size(); ++k) {
        if (k > 0) *out += '\n';
        const auto& cells = c.rows[static_cast<size_t>(rows[k])];
        for (size_t i = 0; i < cells.size(); ++i) *out += (i > 0 ? "\t" : "") + cells[i];
      }
      return !rows.empty();
    }
    case ControlKind::kTree: {
      const std::vector<TreePath> paths = TreeSelections(c);
      for (size_t k = 0; k < paths.size(); ++k)
        *out += (k > 0 ? "\n" : "") + TreeNodeAt(c.nodes, paths[k])->title;
      return !paths.empty();
    }
    default:
      return false;
  }
}

bool Offer(const std::string& text) {
  return WqOfferClipboardText(text.data(), static_cast<int32_t>(text.size())) == 0;
}

// DB_CTRL_COPY@(DBOX, NAME): 1 when the control had text to copy.
MoxData DbCtrlCopy(int32_t n, const MoxData* a) {
  std::string text;
  bool any = false;
  WithControl(n, a, "DB_CTRL_COPY@", [&](Control& c) { any = CopiedText(c, &text); });
  return Boolean(any && Offer(text));
}

// DB_CTRL_CUT@(DBOX, NAME): copies an edit box's selection or a field's
// text and takes it out of the control; 1 when it did.
MoxData DbCtrlCut(int32_t n, const MoxData* a) {
  std::string text;
  bool any = false;
  WithControl(n, a, "DB_CTRL_CUT@", [&](Control& c) {
    if (c.kind != ControlKind::kEditBox && c.kind != ControlKind::kField) return;
    any = CopiedText(c, &text) && Offer(text);
    if (!any) return;
    if (c.kind == ControlKind::kField) {
      c.value.clear();
      return;
    }
    const size_t from = static_cast<size_t>(std::max(0, c.selStart));
    c.value.erase(from, text.size());
    c.cursor = static_cast<int32_t>(from);
    c.selStart = c.selEnd = 0;
  });
  return Boolean(any);
}

// The part of the text the control takes: its valid characters (line
// breaks only in an edit box), within its length.
std::string Taken(const Control& c, const std::string& text, size_t kept) {
  std::string out;
  for (char ch : text) {
    if (ch == '\n' || ch == '\r') {
      if (c.kind == ControlKind::kEditBox && ch == '\n') out += ch;
      continue;
    }
    if (!c.validChars.empty() && c.validChars.find(ch) == std::string::npos) continue;
    out += ch;
  }
  if (c.maxLength > 0)
    out.resize(std::min(out.size(), kept >= static_cast<size_t>(c.maxLength)
                                        ? 0
                                        : static_cast<size_t>(c.maxLength) - kept));
  return out;
}

// DB_CTRL_PASTE@(DBOX, NAME): the clipboard's text into an edit box (in
// place of its selection, at its cursor) or at the end of a field, as much
// of it as the control takes; 1 when something went in.
MoxData DbCtrlPaste(int32_t n, const MoxData* a) {
  WithControl(n, a, "DB_CTRL_PASTE@", [](Control&) {});
  MoxData clip = 0;
  if (WqGetClipboardText(&clip) == 0) return Boolean(false);
  const std::string text(WqStrPtrFromDataPtr(clip), static_cast<size_t>(WqDataLength(clip)));
  WqFreeData(clip);
  bool any = false;
  WithControl(n, a, "DB_CTRL_PASTE@", [&](Control& c) {
    if (c.kind == ControlKind::kField || c.kind == ControlKind::kNoEcho) {
      const std::string in = Taken(c, text, c.value.size());
      c.value += in;
      any = !in.empty();
    } else if (c.kind == ControlKind::kEditBox) {
      const size_t size = c.value.size();
      size_t from = std::min(size, static_cast<size_t>(std::max(0, c.selStart)));
      size_t to = std::min(size, static_cast<size_t>(std::max(0, c.selEnd)));
      if (from >= to)
        from = to = c.cursor < 0 ? size : std::min(size, static_cast<size_t>(c.cursor));
      const std::string in = Taken(c, text, size - (to - from));
      c.value.replace(from, to - from, in);
      c.cursor = static_cast<int32_t>(from + in.size());
      c.selStart = c.selEnd = 0;
      any = !in.empty() || to > from;
    }
  });
  return Boolean(any);
}

constexpr host::interp::HostBuiltin kBuiltins[] = {
    {"DB_CTRL_COPY@", &DbCtrlCopy},
    {"DB_CTRL_CUT@", &DbCtrlCut},
    {"DB_CTRL_PASTE@", &DbCtrlPaste},
};

}  // namespace

std::span<const host::interp::HostBuiltin> ClipboardBuiltins() { return kBuiltins; }

}  // namespace host::dialogs
