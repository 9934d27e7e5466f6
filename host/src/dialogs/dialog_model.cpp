// The table of open dialog boxes and their records as macro values.
#include "dialog_model.h"

#include <cctype>
#include <cstdlib>
#include <map>
#include <mutex>

namespace host::dialogs {
namespace {

// Keeps the process's open boxes in one map under one mutex, and turns boxes and controls into
// macro values. A box enters through AddDialog, which gives it its id, is changed in place through
// WithDialog or read as a snapshot through CopyOfDialog, and leaves through RemoveDialog. The
// other functions take no lock: they work on the Dialog or Control handed to them, so for a live
// box they belong inside WithDialog's callback. Control values are stored as text, and
// ControlValue decides by kind what a macro gets to see.
struct KindWord {
  ControlKind kind;
  const char* word;
};
// Read in both directions, by KindOfWord and WordOfKind. A kind added to ControlKind needs a row
// here, or its word is unknown and WordOfKind answers "?".
constexpr KindWord kWords[] = {
    {ControlKind::kLabel, "label"},     {ControlKind::kField, "field"},
    {ControlKind::kNoEcho, "noecho"},   {ControlKind::kToggle, "toggle"},
    {ControlKind::kRadio, "radio"},     {ControlKind::kList, "list"},
    {ControlKind::kOptions, "options"}, {ControlKind::kScale, "scale"},
    {ControlKind::kButton, "button"},   {ControlKind::kPixmaps, "pixmaps"},
    {ControlKind::kPanel, "panel"},     {ControlKind::kEditBox, "editbox"},
    {ControlKind::kTable, "table"},     {ControlKind::kTree, "tree"}};

// Guards both gDialogs and gNextId. It is not recursive, so code that holds it must not call back
// into the functions that take it.
std::mutex gMu;
std::map<int32_t, Dialog> gDialogs;
// Starts at 1 and only counts up: 0 stays free to mean no box, and a removed box's id is not
// handed to the next one.
int32_t gNextId = 1;

MoxData Str(const std::string& s) {
  return WqMakeStrData(static_cast<int32_t>(s.size()), s.data());
}

}  // namespace

std::optional<ControlKind> KindOfWord(const std::string& word) {
  for (const KindWord& k : kWords)
    if (word == k.word) return k.kind;
  return std::nullopt;
}

const char* WordOfKind(ControlKind kind) {
  for (const KindWord& k : kWords)
    if (k.kind == kind) return k.word;
  return "?";
}

// The kinds whose value text is a decimal number. ControlValue turns these into numbers; a tree is
// not among them because it answers a path.
bool HoldsNumber(ControlKind kind) {
  return kind == ControlKind::kToggle || kind == ControlKind::kRadio ||
         kind == ControlKind::kList || kind == ControlKind::kOptions ||
         kind == ControlKind::kScale || kind == ControlKind::kPixmaps ||
         kind == ControlKind::kTable;
}

bool IsPokeControl(const Control& c) { return c.name.starts_with("poke_"); }

int32_t AddDialog(Dialog dialog) {
  std::lock_guard<std::mutex> guard(gMu);
  dialog.id = gNextId++;
  // The id is copied out first, because dialog is moved into the map on the next line.
  const int32_t id = dialog.id;
  gDialogs.emplace(id, std::move(dialog));
  return id;
}

// Runs f with the table locked and answers false, without calling f, when the id is unknown. f
// must not call AddDialog, WithDialog, CopyOfDialog or RemoveDialog, which would lock the same
// mutex again, and must not keep the reference after it returns, since the box may then be
// removed.
bool WithDialog(int32_t id, const std::function<void(Dialog&)>& f) {
  std::lock_guard<std::mutex> guard(gMu);
  auto it = gDialogs.find(id);
  if (it == gDialogs.end()) return false;
  f(it->second);
  return true;
}

// The copy is made under the lock and is independent of the table: changes to it do not reach the
// live box.
std::optional<Dialog> CopyOfDialog(int32_t id) {
  std::lock_guard<std::mutex> guard(gMu);
  auto it = gDialogs.find(id);
  if (it == gDialogs.end()) return std::nullopt;
  return it->second;
}

void RemoveDialog(int32_t id) {
  std::lock_guard<std::mutex> guard(gMu);
  gDialogs.erase(id);
}

// The pointer goes into d.controls and is good only until that vector is changed in size or d goes
// away. The first of several controls with the same name wins.
Control* FindControl(Dialog& d, const std::string& name) {
  for (Control& c : d.controls)
    if (c.name == name) return &c;
  return nullptr;
}

// Answers the first match in bar order, and writes title only when there is one. The pointer goes
// into d, so it lasts no longer than d's menus stay unchanged.
const MenuItem* FindMenuItem(const Dialog& d, const std::string& macro, std::string* title) {
  const auto upper = [](std::string s) {
    for (char& ch : s) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return s;
  };
  const std::string key = upper(macro);
  for (const Menu& m : d.menuBar)
    for (const MenuItem& item : m.items)
      if (item.status != 0 && item.label != "-" && upper(item.macro) == key) {
        if (title) *title = m.title;
        return &item;
      }
  return nullptr;
}

// Acts only when the named control is a toggle, has a group and is on; otherwise nothing changes
// and the list is empty. With A and B both "1" and C "0" in one group, calling it for A sets B to
// "0" and returns B alone.
std::vector<std::string> KeepOneOn(Dialog& d, const std::string& name) {
  std::vector<std::string> off;
  const Control* on = FindControl(d, name);
  if (!on || on->kind != ControlKind::kToggle || on->muxGroup.empty() || on->value == "0" ||
      on->value.empty())
    return off;
  const std::string group = on->muxGroup;
  for (Control& c : d.controls)
    if (c.name != name && c.kind == ControlKind::kToggle && c.muxGroup == group && c.value != "0") {
      c.value.assign(1, '0');
      off.push_back(c.name);
    }
  return off;
}

MoxData ControlValue(const Control& c) {
  if (c.kind == ControlKind::kTree) {
    // The path of the node the keys are on, as an array: current {2, 0} gives [2, 0], the first
    // subnode of the third top node. With no current node the array is empty.
    MoxData path = WqMakeArray(0);
    for (size_t k = 0; k < c.current.size(); ++k)
      path = WqAddIntToArray(path, static_cast<int32_t>(k), c.current[k]);
    return path;
  }
  // strtol reads an empty or non-numeric text as 0.
  if (HoldsNumber(c.kind))
    return WqMakeIntData(static_cast<int32_t>(std::strtol(c.value.c_str(), nullptr, 10)));
  if (c.kind == ControlKind::kButton || c.kind == ControlKind::kPanel ||
      c.kind == ControlKind::kLabel)
    return Str(c.label);
  // A no-echo control gets here too and yields its real text, so a caller that must not pass it on
  // has to test the kind first, as DialogRecord does.
  return Str(c.value);
}

MoxData DialogRecord(const Dialog& d) {
  MoxData gadgets = WqMakeArray(0);
  int32_t k = 0;
  for (const Control& c : d.controls) {
    // A no-echo field's text never leaves the host in a record.
    MoxData g = WqAddStrToArray(WqAddStrToArray(0, 0, c.name.c_str()), 1, WordOfKind(c.kind));
    g = WqAddStrToArray(g, 2, c.label.c_str());
    g = WqWriteArray(g, 3, c.kind == ControlKind::kNoEcho ? 0 : ControlValue(c));
    MoxData strings = WqMakeArray(0);
    for (size_t i = 0; i < c.strings.size(); ++i)
      strings = WqAddStrToArray(strings, static_cast<int32_t>(i), c.strings[i].c_str());
    g = WqWriteArray(g, 4, strings);
    g = WqAddIntToArray(g, 5, c.grayed ? 1 : 0);
    g = WqAddStrToArray(g, 6, c.panel.c_str());
    gadgets = WqWriteArray(gadgets, k++, g);
  }
  // The positions written here are what macros index by. The id must stay at 0, where DialogIdOf
  // looks for it.
  MoxData r = WqAddIntToArray(0, 0, d.id);
  r = WqAddStrToArray(WqAddStrToArray(r, 1, d.resource.c_str()), 2, d.title.c_str());
  r = WqWriteArray(r, 3, gadgets);
  // Null while no exit control is set.
  r = WqWriteArray(r, 4, d.exitControl.empty() ? 0 : Str(d.exitControl));
  return WqAddIntToArray(r, 5, d.cancelled ? 1 : 0);
}

// A record [7, ...] and the bare number 7 both give 7. Null, an empty array and values of other
// types give 0, which no box has as its id.
int32_t DialogIdOf(MoxData dbox) {
  if (dbox == 0) return 0;
  if (WqIsArray(dbox)) return WqArraySize(dbox) > 0 ? WqIntFromArray(dbox, 0) : 0;
  if (WqIsNumber(dbox)) return WqIntFromDataPtr(dbox);
  return 0;
}

}  // namespace host::dialogs
