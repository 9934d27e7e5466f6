// The menu files of host/data/menus/ (docs/formats/menu-files.md): the menus
// of a window's menu bar, each a title and its items, and the macro the
// window manager's close runs. A file is read once and kept for the
// process; a file that does not read gives no menu bar (the reason goes to
// the tracer).
#pragma once

#include <istream>
#include <memory>
#include <string>
#include <vector>

namespace host::x11 {

struct MenuItem {
  std::string label;       // shown, unless the label macro gives one
  std::string macro;       // started in the window's task when chosen
  std::string accel;       // the key shown at the right, for the user only
  std::string labelMacro;  // answers the label when the menu opens
  bool separator = false;
};

struct Menu {
  std::string title;
  std::vector<MenuItem> items;
};

struct MenuFile {
  std::vector<Menu> menus;
  std::string closeMacro;  // empty: the window manager's close closes the window
};

// Reads a menu file's text; false with the line and the reason.
bool ParseMenuFile(std::istream& in, MenuFile* out, std::string* error);

// The menu file of that name ("spreadsheet"), read at its first use; null
// when there is none or it does not read.
std::shared_ptr<const MenuFile> LoadMenuFile(const std::string& name);

}  // namespace host::x11
