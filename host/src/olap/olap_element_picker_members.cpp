// The subset editor's membership form: the dimension's elements beside the
// members of the subset, in the order the user gives them. Several elements
// are added at once (the rows selected, else the current one), members are
// removed or moved up and down, a saved subset is opened by name, and a
// named subset is saved (or replaced, after a question) through the subset
// definition functions of the OLAP front end (KD_SUBSET_DEFINE@). In the
// advanced mode the elements are shown as the dimension's tree, each
// consolidated element above its components, and a consolidated element's
// components can be added.
//
// The box stays up between its buttons: each one but OK and Cancel ends a
// run of the box, the form changes its lists and shows it again.
#include <strings.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "../dialogs/dialog_display.h"
#include "../dialogs/dialog_model.h"
#include "../dialogs/dialog_resources.h"
#include "../dialogs/dialog_window.h"
#include "../dialogs/table_control.h"
#include "host/interpreter.h"
#include "host/tasks.h"
#include "host/texts.h"
#include "olap_element_picker.h"

namespace host::olap {
namespace {

namespace dlg = host::dialogs;

constexpr char kResource[] = "kd5_sube";
constexpr char kAll[] = "ALL";
constexpr char kUnnamed[] = "(Unnamed)";

bool SameName(const std::string& a, const std::string& b) {
  return strcasecmp(a.c_str(), b.c_str()) == 0;
}

std::string Trimmed(const std::string& s) {
  const size_t from = s.find_first_not_of(" \t");
  if (from == std::string::npos) return "";
  return s.substr(from, s.find_last_not_of(" \t") - from + 1);
}

// A macro function's answer (the caller's value); false with the error's
// text when it raised one.
bool CallMacro(const char* name, const std::vector<MoxData>& args, MoxData* result,
               std::string* error) {
  MoxData list = WqMakeArray(0);
  for (size_t i = 0; i < args.size(); ++i)
    list = WqWriteArray(list, static_cast<int32_t>(i), args[i]);
  MoxInit();
  *result = 0;
  const int32_t status = MoxCallByNameMoxArgArray(name, result, list);
  WqFreeData(list);
  if (status == 0) return true;
  const char* text = nullptr;
  const char* argument = nullptr;
  MoxLastError(&text, &argument);
  *error = text && *text ? text : "The subset could not be read or written";
  if (argument && *argument && std::string(argument) != "KD5")
    *error += ": " + std::string(argument);
  WqFreeData(*result);
  *result = 0;
  return false;
}

MoxData Texts(const std::vector<std::string>& texts) {
  MoxData list = WqMakeArray(0);
  for (size_t i = 0; i < texts.size(); ++i)
    list = WqAddStrToArray(list, static_cast<int32_t>(i), texts[i].c_str());
  return list;
}

void ShowError(const std::string& text) { dlg::ShowMessage("error", "KD5", {text}, {"OK"}); }

// The rows chosen in a table: those selected, else the current one.
std::vector<int32_t> Chosen(const dlg::Control& c) {
  std::vector<int32_t> rows = dlg::TableSelections(c);
  const int32_t current = std::atoi(c.value.c_str());
  if (rows.empty() && !c.value.empty() && current >= 0 &&
      current < static_cast<int32_t>(c.rows.size()))
    rows.push_back(current);
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  return rows;
}

class MembersForm {
 public:
  MembersForm(std::string dim, MoxData info) : dim_(std::move(dim)) {
    const MoxData subset = WqArrayElement(info, kSubset);
    all_ = TextsOf(WqArrayElement(info, kAllElements));
    advanced_ = WqIntFromArray(WqArrayElement(info, kOpInfo), kAdvancedMode) != 0;
    name_ = Trimmed(WqStrFromArray(subset, kSubsetName));
    members_ = TextsOf(WqArrayElement(subset, kSubsetElements));
    single_ = WqStrFromArray(subset, kSingleElement);
    if (SameName(name_, kAll)) {
      members_ = all_;
      name_ = kAll;
    } else if (members_.empty() && !single_.empty()) {
      members_.push_back(single_);
    }
    if (SameName(name_, kUnnamed)) name_.clear();
    opened_ = name_;
    openedMembers_ = members_;
    ReadSaved();
    if (advanced_) ReadTree();
    if (elements_.empty())
      for (const std::string& e : all_) {
        elements_.push_back(e);
        shown_.push_back(e);
      }
  }

  bool Run(MoxData* answer) {
    dlg::Dialog box;
    std::string error;
    if (!dlg::LoadResource(kResource, {dim_}, &box, &error)) {
      WQTracer("KD5Subset.mbo: %s\n", error.c_str());
      return false;
    }
    box.owner = DezoMyPid();
    box.modeless = true;
    if (!advanced_)
      box.controls.erase(std::remove_if(box.controls.begin(), box.controls.end(),
                                        [](const dlg::Control& c) { return c.name == "children"; }),
                         box.controls.end());
    for (dlg::Control& c : box.controls)
      if (c.kind == dlg::ControlKind::kTable) c.multiSelect = true;
    id_ = dlg::AddDialog(std::move(box));
    Fill(true);
    bool done = false, ok = false;
    while (!done) {
      if (!dlg::ShowDialog(id_, "dialog")) break;
      std::string exit;
      std::vector<int32_t> elementRows, memberRows;
      int32_t savedAt = 0;
      dlg::WithDialog(id_, [&](dlg::Dialog& d) {
        exit = d.exitControl;
        if (const dlg::Control* c = dlg::FindControl(d, "name")) name_ = Trimmed(c->value);
        if (const dlg::Control* c = dlg::FindControl(d, "saved"))
          savedAt = std::atoi(c->value.c_str());
        if (const dlg::Control* c = dlg::FindControl(d, "available")) elementRows = Chosen(*c);
        if (const dlg::Control* c = dlg::FindControl(d, "members")) memberRows = Chosen(*c);
      });
      std::vector<int32_t> keep;
      if (exit == "add") {
        for (int32_t r : elementRows) Add(elements_[static_cast<size_t>(r)]);
      } else if (exit == "add_all") {
        for (const std::string& e : all_) Add(e);
      } else if (exit == "children") {
        for (int32_t r : elementRows)
          for (const std::string& kid : children_[elements_[static_cast<size_t>(r)]]) Add(kid);
      } else if (exit == "remove") {
        for (auto it = memberRows.rbegin(); it != memberRows.rend(); ++it)
          members_.erase(members_.begin() + *it);
      } else if (exit == "up" || exit == "down") {
        keep = Move(memberRows, exit == "up" ? -1 : 1);
      } else if (exit == "open") {
        Open(savedAt);
      } else if (exit == "save") {
        Save();
      } else if (exit == "OK") {
        done = ok = Finish(answer);
      }
      if (!done) Fill(exit == "open", keep, exit == "add" || exit == "children");
    }
    dlg::CloseDialogWindow(id_);
    dlg::RemoveDialog(id_);
    return ok;
  }

 private:
  void Add(const std::string& element) {
    if (std::find(members_.begin(), members_.end(), element) == members_.end())
      members_.push_back(element);
  }

  // Moves each chosen member one place (those at the end they move to
  // stay); the moved rows, to be kept selected.
  std::vector<int32_t> Move(std::vector<int32_t> rows, int by) {
    const int32_t count = static_cast<int32_t>(members_.size());
    std::set<int32_t> taken;
    if (by > 0) std::reverse(rows.begin(), rows.end());
    std::vector<int32_t> now;
    for (int32_t r : rows) {
      const int32_t to = r + by;
      if (to < 0 || to >= count || taken.count(to)) {
        taken.insert(r);
        now.push_back(r);
        continue;
      }
      std::swap(members_[static_cast<size_t>(r)], members_[static_cast<size_t>(to)]);
      taken.insert(to);
      now.push_back(to);
    }
    std::sort(now.begin(), now.end());
    return now;
  }

  void ReadSaved() {
    saved_.clear();
    MoxData names = 0;
    std::string ignored;
    if (CallMacro("KD5_READ_SUBSET_FILE_FOR_HEADERS$", {WqMakeStrData(-1, dim_.c_str())}, &names,
                  &ignored))
      saved_ = TextsOf(names);
    WqFreeData(names);
  }

  // The elements as the dimension's tree: those that are no element's
  // component first, each followed by its components, indented.
  void ReadTree() {
    MoxData lists = 0;
    std::string error;
    if (!CallMacro("KD5_RETRIEVE_DIMENSION_CHILDREN_LIST$", {WqMakeStrData(-1, dim_.c_str())},
                   &lists, &error)) {
      WQTracer("KD5Subset.mbo: %s\n", error.c_str());
      return;
    }
    std::set<std::string> components;
    for (size_t i = 0; i < all_.size(); ++i) {
      children_[all_[i]] = TextsOf(WqArrayElement(lists, static_cast<int32_t>(i)));
      for (const std::string& kid : children_[all_[i]]) components.insert(kid);
    }
    WqFreeData(lists);
    std::vector<std::string> path;
    for (const std::string& e : all_)
      if (!components.count(e)) Walk(e, &path);
  }

  void Walk(const std::string& element, std::vector<std::string>* path) {
    if (std::find(path->begin(), path->end(), element) != path->end()) return;
    elements_.push_back(element);
    shown_.push_back(std::string(2 * path->size(), ' ') + element);
    path->push_back(element);
    for (const std::string& kid : children_[element]) Walk(kid, path);
    path->pop_back();
  }

  void Open(int32_t at) {
    if (at < 0 || at > static_cast<int32_t>(saved_.size())) return;
    if (at == 0) {
      name_ = kAll;
      members_ = all_;
    } else {
      const std::string name = saved_[static_cast<size_t>(at - 1)];
      MoxData elements = 0;
      std::string error;
      if (!CallMacro("KD_GET_SUBSET$",
                     {WqMakeStrData(-1, dim_.c_str()), WqMakeStrData(-1, name.c_str())}, &elements,
                     &error)) {
        ShowError(error);
        return;
      }
      name_ = name;
      members_ = TextsOf(elements);
      WqFreeData(elements);
    }
    opened_ = name_;
    openedMembers_ = members_;
  }

  // Saves the members under the name typed; false when nothing was saved.
  bool Save() {
    if (name_.empty() || SameName(name_, kUnnamed)) {
      ShowError("Give the subset a name to save it");
      return false;
    }
    if (members_.empty()) {
      ShowError("Choose at least one element of the subset");
      return false;
    }
    const bool exists = std::any_of(saved_.begin(), saved_.end(),
                                    [&](const std::string& s) { return SameName(s, name_); });
    if (exists && !SameName(name_, opened_) &&
        dlg::ShowMessage("yesno", "KD5", {"Replace the saved subset " + name_ + "?"},
                         {"yes", "no"}) != "yes")
      return false;
    MoxData result = 0;
    std::string error;
    if (!CallMacro(
            "KD_SUBSET_DEFINE@",
            {WqMakeStrData(-1, dim_.c_str()), WqMakeStrData(-1, name_.c_str()), Texts(members_)},
            &result, &error)) {
      ShowError(error);
      return false;
    }
    WqFreeData(result);
    opened_ = name_;
    openedMembers_ = members_;
    ReadSaved();
    return true;
  }

  // The answer for OK: a named subset that changed is saved first; "ALL"
  // that lost members and a subset without a name are unnamed selections.
  bool Finish(MoxData* answer) {
    if (members_.empty()) {
      ShowError("Choose at least one element of the subset");
      return false;
    }
    std::string name = name_;
    if (name.empty() || SameName(name, kUnnamed) || (SameName(name, kAll) && members_ != all_)) {
      name = kUnnamed;
    } else if (SameName(name, kAll)) {
      name = kAll;
    } else if (!SameName(name, opened_) || members_ != openedMembers_) {
      if (!Save()) return false;
    }
    const bool keepsSingle = std::find(members_.begin(), members_.end(), single_) != members_.end();
    MoxData out = WqMakeArray(0);
    out = WqAddStrToArray(out, kSubsetName, name.c_str());
    out = WqWriteArray(out, kSubsetElements, Texts(members_));
    out = WqAddStrToArray(out, kSingleElement, keepsSingle ? single_.c_str() : members_[0].c_str());
    *answer = out;
    return true;
  }

  // The box shows the lists as they are now; `fresh` sets the name and the
  // saved subsets' choice too. Members in `keep` stay selected; `dropChosen`
  // clears the elements' selection.
  void Fill(bool fresh, const std::vector<int32_t>& keep = {}, bool dropChosen = false) {
    dlg::WithDialog(id_, [&](dlg::Dialog& d) {
      if (dlg::Control* c = dlg::FindControl(d, "name")) c->value = name_;
      if (dlg::Control* c = dlg::FindControl(d, "saved")) {
        c->strings.assign(1, kAll);
        c->strings.insert(c->strings.end(), saved_.begin(), saved_.end());
        if (fresh) {
          c->value = "0";
          for (size_t i = 0; i < saved_.size(); ++i)
            if (SameName(saved_[i], opened_)) c->value = std::to_string(i + 1);
        }
        if (std::atoi(c->value.c_str()) >= static_cast<int>(c->strings.size())) c->value = "0";
      }
      if (dlg::Control* c = dlg::FindControl(d, "available")) {
        c->rows.clear();
        for (const std::string& s : shown_) c->rows.push_back({s});
        if (dropChosen || fresh) c->selections.clear();
        if (c->value.empty()) c->value = "0";
      }
      if (dlg::Control* c = dlg::FindControl(d, "members")) {
        c->rows.clear();
        for (const std::string& s : members_) c->rows.push_back({s});
        c->selections = keep;
        const int32_t count = static_cast<int32_t>(members_.size());
        int32_t current = keep.empty() ? std::atoi(c->value.c_str()) : keep.front();
        current = std::clamp(current, 0, std::max(0, count - 1));
        c->value = std::to_string(current);
        c->topRow = std::clamp(c->topRow, 0, std::max(0, count - dlg::kTableRows));
        if (current < c->topRow) c->topRow = current;
        if (current >= c->topRow + dlg::kTableRows) c->topRow = current - dlg::kTableRows + 1;
      }
    });
  }

  std::string dim_;
  std::vector<std::string> all_;  // the dimension's elements in its order
  // The elements' table: each row's element and its text (indented in the
  // tree), and each element's components (advanced mode).
  std::vector<std::string> elements_, shown_;
  std::map<std::string, std::vector<std::string>> children_;
  std::vector<std::string> members_;
  std::vector<std::string> saved_;  // the dimension's defined subsets
  std::string name_, single_;
  // The subset as last opened or saved, to tell whether OK must save.
  std::string opened_;
  std::vector<std::string> openedMembers_;
  bool advanced_ = false;
  int32_t id_ = 0;
};

}  // namespace

bool EditSubsetMembers(const std::string& dim, MoxData info, MoxData* answer) {
  MembersForm form(dim, info);
  return form.Run(answer);
}

}  // namespace host::olap
