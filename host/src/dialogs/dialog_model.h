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
#include <utility>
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
  kTable,
  kTree
};

// A node of a tree control: its title, its value and information (macro
// values kept in their buffer form, empty for null), whether its subnodes
// show, and those. A node is named by its path: the index of its top node,
// then of each subnode on the way down.
struct TreeNode {
  std::string title;
  std::string value, info;
  std::string note;  // the information as shown: a text or a number's text
  bool expanded = false;
  std::vector<TreeNode> subnodes;
};
using TreePath = std::vector<int32_t>;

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
  // A table whose column borders the user drags (the widths given, 0 or
  // none: as wide as its texts), whose cells the user types into (the
  // column the keys are in), and its marker column: the corner's pictures,
  // a picture for each row and its width (-1: as wide as the pictures).
  bool resizableColumns = false, editableCells = false;
  std::vector<int32_t> columnWidths;
  int32_t currentColumn = 0;
  std::vector<std::string> cornerPixmaps, markerPixmaps;
  int32_t markerWidth = -1;
  // What typing may put in a field or an edit box: at most maxLength
  // characters (0: any number), only those of validChars (empty: any).
  int32_t maxLength = 0;
  std::string validChars;
  // Drawn in the fixed-width font; its own area's colour (the field's box,
  // the edit box, the cells), empty for the paper's.
  bool monospace = false;
  std::string widgetColour;
  // A toggle of a group of which at most one is on; a control the focus
  // and the pointer pass by; a field that keeps the end of its text in view,
  // and the first character (a table: column) shown.
  std::string muxGroup;
  bool pickable = true;
  bool keepEndInView = false;
  int32_t firstColumn = 0;
  // The items of the menu a right click (or Shift+F10) on it pops up:
  // label and macro.
  std::vector<std::pair<std::string, std::string>> rightMenu;
  // A tree's top nodes, the node the keys are on and the nodes selected
  // (topRow is its first shown row).
  std::vector<TreeNode> nodes;
  TreePath current;
  std::vector<TreePath> chosen;
  // Shown in the box (hidden: neither laid out nor focused); its place in
  // pixels as the macro set it (a position -1 and a size 0: where and as
  // large as the layout makes it) and the width of its lines.
  bool displayed = true;
  int32_t xpos = -1, ypos = -1, width = 0, height = 0;
  int32_t lineThickness = 1;
  // A change by the user ends the display with this control as the exit
  // (returnOnChange) or presses the default button (pickDefault); Return
  // in it ends the display with it (typingReturn).
  bool returnOnChange = false, pickDefault = false, typingReturn = false;
};

// An item of a box's menu bar: its label and the macro it stands for; a
// label "-" is a separator line. Status 0 grayed, 1 active, 2 active and
// checked.
struct MenuItem {
  std::string label, macro;
  int32_t status = 1;
};
struct Menu {
  std::string title;
  std::vector<MenuItem> items;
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
  std::vector<Menu> menuBar;
  // The express line: a line of text along the box's foot, when shown.
  bool expressLine = false;
  std::string expressText;
  // Its size: variable (DB_VAR_SIZE@) with the size asked for, the size its
  // window has while shown, and the macro told of a resize by the user.
  bool resizable = false;
  int32_t varWidth = 0, varHeight = 0;
  int32_t width = 0, height = 0;
  std::string resizeMacro;
  // The size the macro set (DB_WIDTH@, DB_HEIGHT@; 0: as its controls need).
  int32_t setWidth = 0, setHeight = 0;
  int32_t parent = 0;  // the box whose window it is shown over
  // The control to take the keyboard focus (DB_SET_KEYFOCUS@; each request
  // counts, so that the window moves the focus once), and the one that has
  // it while the box is shown.
  std::string keyFocus;
  int32_t focusRequests = 0;
  std::string focused;
  std::string exitControl;
  // How it ended: "button", "return", "escape", "close" (the window
  // manager), "menu" (an item of its menu bar, whose [title, label] is
  // menuChoice), "change" (a control that returns on a change); "" while
  // not ended.
  std::string exitHow;
  std::vector<std::string> menuChoice;
  bool cancelled = false;
  bool shown = false;
  TaskId owner = 0;
  bool ownerless = false;  // its window stays when the owner task ends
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
// The enabled item of the menu bar that stands for the macro (names compare
// without case), null for none.
const MenuItem* FindMenuItem(const Dialog& d, const std::string& macro, std::string* title);

// When the named toggle is on and one of a group, the group's others go
// off; the names of those that went off.
std::vector<std::string> KeepOneOn(Dialog& d, const std::string& name);

// The DIALOG_BOX_ record of a box: [ID, NAME, TITLE, GADGETS, EXIT_CTRL,
// CANCELLED], each gadget a GADGET_ [NAME, KIND, LABEL, VALUE, STRINGS,
// GRAYED, PANEL]; and the id a record (or a bare id) names, 0 for none.
MoxData DialogRecord(const Dialog& d);
MoxData ControlValue(const Control& c);
int32_t DialogIdOf(MoxData dbox);

}  // namespace host::dialogs
