// The host's dialog boxes as data: a box built from a named resource (or by
// the open dialog), its controls with their values, and what ended it. The
// table of open boxes belongs to the process; a box's id is what the macro
// value DIALOG_BOX_ carries, so the DB_ builtins reach the live box whatever
// copy of the record they are given. Values are kept as texts (numbers as
// their decimal text) and given back as numbers where the control holds one.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/api.h"
#include "host/macro_values.h"

namespace host::dialogs {

enum class ControlKind {
  kLabel,
  kField,
  kNoEcho,
  kToggle,
  kRadio,
  kList,
  kOptions,
  kScale,
  kButton,
  kPixmaps,
  kPanel,
  kEditBox,
  kTable
};

struct Control {
  ControlKind kind = ControlKind::kLabel;
  std::string name;
  std::string label;
  std::string panel;     // the option panel it sits on, empty for the box
  std::string callback;  // macro run when its value changes or it is pressed
  std::string value;
  std::vector<std::string> strings;  // radio, list and option choices, pixmaps
  int32_t low = 0, high = 100;       // a scale's range
  // Colours (an X colour name or "#rrggbb"), empty for the box's own.
  std::string foreground, background;
  bool grayed = false;
  bool isDefault = false;  // pressed by Return
  bool isCancel = false;   // pressed by Escape
  // An edit box's cursor (a byte offset, -1 at the end) and selection
  // [selStart, selEnd).
  int32_t cursor = -1;
  int32_t selStart = 0, selEnd = 0;
  // A table's rows of cells (its strings are the column titles), the rows
  // selected, the first row in view and the grid lines it leaves out.
  std::vector<std::vector<std::string>> rows;
  std::vector<int32_t> selections;
  int32_t topRow = 0;
  bool hideHorizontalGrid = false, hideVerticalGrid = false;
  bool multiSelect = false;  // a table whose rows are selected one by one
};

// A poke the box took: the sheet's dialog code and its text.
struct Poke {
  int32_t code = 0;
  std::string text;
};

struct Dialog {
  int32_t id = 0;
  std::string resource;
  std::string title;
  std::string help;
  std::vector<Control> controls;
  bool modeless = false;     // stays after Apply (DB_WINDOW_REMAIN@)
  bool acceptPokes = false;  // takes dialog pokes (DB_ACCEPT_POKES@)
  // The window's icon: an X bitmap of the dialog folder, and its title.
  std::string icon, iconTitle;
  std::vector<Poke> pokes;  // taken while shown, oldest first, not yet read
  std::string exitControl;
  bool cancelled = false;
  bool shown = false;
  TaskId owner = 0;
};

// The kind of a resource's control word ("label", "field", ...).
std::optional<ControlKind> KindOfWord(const std::string& word);
const char* WordOfKind(ControlKind kind);
bool HoldsNumber(ControlKind kind);
// A control named "poke_..." is not shown: a poke the box takes becomes its
// value and runs its callback.
bool IsPokeControl(const Control& c);

// The table of open boxes: a new box gets the next id; Find is null for a
// box that was closed; With runs f on the live box under the table's lock.
int32_t AddDialog(Dialog dialog);
bool WithDialog(int32_t id, const std::function<void(Dialog&)>& f);
std::optional<Dialog> CopyOfDialog(int32_t id);
void RemoveDialog(int32_t id);

Control* FindControl(Dialog& d, const std::string& name);

// The DIALOG_BOX_ record of a box: [ID, NAME, TITLE, GADGETS, EXIT_CTRL,
// CANCELLED], each gadget a GADGET_ [NAME, KIND, LABEL, VALUE, STRINGS,
// GRAYED, PANEL]; and the id a record (or a bare id) names, 0 for none.
MoxData DialogRecord(const Dialog& d);
MoxData ControlValue(const Control& c);
int32_t DialogIdOf(MoxData dbox);

}  // namespace host::dialogs
