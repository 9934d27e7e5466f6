// The tree control's builtins (DB_TRAY_...): a tree takes tree nodes
// (TREE_NODE_ [TITLE, VALUE, SUBNODES, EXPANDED, INFO]), one top node or an
// array of them, and names its nodes by paths of its own: the index of the
// top node, then of each subnode on the way down. A node's VALUE and INFO
// are kept as the macro gave them; INFO that is a text or a number is shown
// after the title.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "../internal/builtin_args.h"
#include "../internal/host_builtins.h"
#include "control_args.h"
#include "dialog_model.h"
#include "dialog_window.h"
#include "host/interpreter.h"
#include "host/macro_values.h"
#include "host/testing/dialogs_testing.h"
#include "tree_control.h"

namespace host::dialogs {
namespace {

using host::interp::Arg;
using host::interp::TextArg;

// Deeper trees are refused: a tree node nests by value, never by reference.
constexpr int kMostDepth = 64;

std::string Kept(MoxData v) {
  if (v == 0) return "";
  int32_t length = 0;
  void* buffer = MoxWriteDataToBuf(v, &length);
  if (!buffer) return "";
  std::string out(static_cast<const char*>(buffer), static_cast<size_t>(std::max(0, length)));
  MoxDestroyDataBuf(buffer);
  return out;
}

MoxData Field(MoxData node, int32_t k) {
  return WqIsArray(node) && k < WqArraySize(node) ? WqArrayElement(node, k) : 0;
}

void SetInfo(TreeNode& node, MoxData info) {
  node.info = Kept(info);
  node.note = CellText(info);
}

std::vector<TreeNode> ReadNodes(MoxData list, int depth, const char* builtin);

TreeNode ReadNode(MoxData v, int depth, const char* builtin) {
  if (!WqIsArray(v) || depth > kMostDepth) MoxStrAbort(kDialogError, "Not a tree node", builtin);
  TreeNode node;
  node.title = CellText(Field(v, 0));
  node.value = Kept(Field(v, 1));
  node.subnodes = ReadNodes(Field(v, 2), depth + 1, builtin);
  const MoxData expanded = Field(v, 3);
  node.expanded = expanded != 0 && WqIsNumber(expanded) && WqFloatFromDataPtr(expanded) != 0;
  SetInfo(node, Field(v, 4));
  return node;
}

std::vector<TreeNode> ReadNodes(MoxData list, int depth, const char* builtin) {
  std::vector<TreeNode> out;
  for (int32_t k = 0; WqIsArray(list) && k < WqArraySize(list); ++k)
    out.push_back(ReadNode(WqArrayElement(list, k), depth, builtin));
  return out;
}

// One node (an array whose title is not an array) or an array of them.
std::vector<TreeNode> NodesArg(int32_t n, const MoxData* a, int32_t i, const char* builtin) {
  const MoxData v = Arg(n, a, i);
  if (v == 0) return {};
  if (WqIsArray(v) && WqArraySize(v) > 0 && !WqIsArray(WqArrayElement(v, 0)))
    return {ReadNode(v, 0, builtin)};
  if (!WqIsArray(v)) MoxStrAbort(kDialogError, "Not a tree node", builtin);
  return ReadNodes(v, 0, builtin);
}

TreePath PathOf(MoxData v) {
  TreePath path;
  if (WqIsNumber(v)) path.push_back(WqIntFromDataPtr(v));
  for (int32_t k = 0; WqIsArray(v) && k < WqArraySize(v); ++k) path.push_back(WqIntFromArray(v, k));
  return path;
}

// One path (an array of numbers, or a top node's index) or an array of
// paths.
std::vector<TreePath> PathsArg(int32_t n, const MoxData* a, int32_t i) {
  const MoxData v = Arg(n, a, i);
  std::vector<TreePath> out;
  if (v == 0) return out;
  if (WqIsArray(v) && WqArraySize(v) > 0 && WqIsArray(WqArrayElement(v, 0))) {
    for (int32_t k = 0; k < WqArraySize(v); ++k) out.push_back(PathOf(WqArrayElement(v, k)));
  } else if (!WqIsArray(v) || WqArraySize(v) > 0) {
    out.push_back(PathOf(v));
  }
  return out;
}

MoxData PathValue(const TreePath& path) {
  MoxData out = WqMakeArray(0);
  for (size_t k = 0; k < path.size(); ++k)
    out = WqAddIntToArray(out, static_cast<int32_t>(k), path[k]);
  return out;
}

std::vector<std::string> TitlesOf(const std::vector<TreeNode>& nodes, const TreePath& path) {
  std::vector<std::string> titles;
  const std::vector<TreeNode>* level = &nodes;
  for (int32_t at : path) {
    if (at < 0 || static_cast<size_t>(at) >= level->size()) return {};
    titles.push_back((*level)[static_cast<size_t>(at)].title);
    level = &(*level)[static_cast<size_t>(at)].subnodes;
  }
  return titles;
}

std::optional<TreePath> PathOfTitles(const std::vector<TreeNode>& nodes,
                                     const std::vector<std::string>& titles) {
  if (titles.empty()) return std::nullopt;
  TreePath path;
  const std::vector<TreeNode>* level = &nodes;
  for (const std::string& title : titles) {
    auto it = std::find_if(level->begin(), level->end(),
                           [&](const TreeNode& node) { return node.title == title; });
    if (it == level->end()) return std::nullopt;
    path.push_back(static_cast<int32_t>(it - level->begin()));
    level = &it->subnodes;
  }
  return path;
}

// A node that was in the tree before under the same titles stays open or
// closed as it was.
void KeepOpen(const std::vector<TreeNode>& before, std::vector<TreeNode>& after) {
  for (TreeNode& node : after) {
    auto it = std::find_if(before.begin(), before.end(),
                           [&](const TreeNode& old) { return old.title == node.title; });
    if (it == before.end()) continue;
    if (!it->subnodes.empty()) node.expanded = it->expanded;
    KeepOpen(it->subnodes, node.subnodes);
  }
}

bool Within(const TreePath& p, const TreePath& top) {
  return p.size() >= top.size() && std::equal(top.begin(), top.end(), p.begin());
}

// DB_TRAY_SET_DATA@(DBOX, NAME, NODES): the tree's nodes. The selection and
// the node the keys are on stay on the nodes of the same titles where they
// can, and nodes of the same titles keep being open or closed.
MoxData DbTraySetData(int32_t n, const MoxData* a) {
  std::vector<TreeNode> nodes = NodesArg(n, a, 2, "DB_TRAY_SET_DATA@");
  WithControl(n, a, "DB_TRAY_SET_DATA@", [&](Control& c) {
    KeepOpen(c.nodes, nodes);
    const std::vector<std::string> current = TitlesOf(c.nodes, c.current);
    std::vector<std::vector<std::string>> chosen;
    for (const TreePath& p : c.chosen) chosen.push_back(TitlesOf(c.nodes, p));
    c.nodes = std::move(nodes);
    c.current = PathOfTitles(c.nodes, current).value_or(TreePath{});
    c.chosen.clear();
    for (const auto& titles : chosen)
      if (auto p = PathOfTitles(c.nodes, titles)) c.chosen.push_back(*p);
    KeepTreeInView(c);
  });
  return 0;
}

// DB_TRAY_GET_SELECTIONS@(DBOX, NAME): the paths of the nodes selected, in
// the tree's order.
MoxData DbTrayGetSelections(int32_t n, const MoxData* a) {
  std::vector<TreePath> paths;
  WithControl(n, a, "DB_TRAY_GET_SELECTIONS@", [&](Control& c) { paths = TreeSelections(c); });
  MoxData out = WqMakeArray(0);
  for (size_t k = 0; k < paths.size(); ++k)
    out = WqWriteArray(out, static_cast<int32_t>(k), PathValue(paths[k]));
  return out;
}

// DB_TRAY_SET_SELECTIONS@(DBOX, NAME, PATHS or PATH): selects the nodes
// (those the tree has); the first becomes the node the keys are on, the
// nodes above it open and it in view. Null or [] chooses none (a tree of
// one selection then has the node the keys are on).
MoxData DbTraySetSelections(int32_t n, const MoxData* a) {
  std::vector<TreePath> paths = PathsArg(n, a, 2);
  WithControl(n, a, "DB_TRAY_SET_SELECTIONS@", [&](Control& c) {
    std::erase_if(paths, [&](const TreePath& p) { return !TreeNodeAt(c.nodes, p); });
    if (!paths.empty()) ChooseTreeNode(c, paths.front());
    c.chosen = paths;
  });
  return 0;
}

// DB_TRAY_DELETE_NODE@(DBOX, NAME, PATH): the node goes with its subnodes;
// the paths of the nodes after it are one less. The keys move to the node
// that takes its place (else the one before, else the node above).
MoxData DbTrayDeleteNode(int32_t n, const MoxData* a) {
  const TreePath gone = PathOf(Arg(n, a, 2));
  bool found = false;
  WithControl(n, a, "DB_TRAY_DELETE_NODE@", [&](Control& c) {
    if (gone.empty() || !TreeNodeAt(c.nodes, gone)) return;
    found = true;
    const TreePath parent(gone.begin(), gone.end() - 1);
    std::vector<TreeNode>& level = parent.empty() ? c.nodes : TreeNodeAt(c.nodes, parent)->subnodes;
    level.erase(level.begin() + gone.back());
    auto shift = [&](TreePath& p) {
      if (Within(p, parent) && p.size() > parent.size() && p[parent.size()] > gone.back())
        --p[parent.size()];
    };
    std::erase_if(c.chosen, [&](const TreePath& p) { return Within(p, gone); });
    for (TreePath& p : c.chosen) shift(p);
    if (Within(c.current, gone)) {
      c.current = gone;
      if (!TreeNodeAt(c.nodes, c.current)) {
        if (gone.back() > 0)
          --c.current.back();
        else
          c.current.pop_back();
      }
    } else {
      shift(c.current);
    }
    KeepTreeInView(c);
  });
  if (!found) MoxStrAbort(kDialogError, "No such tree node", "DB_TRAY_DELETE_NODE@");
  return 0;
}

// DB_TRAY_DELETE_SUBNODES@(DBOX, NAME, PATH): the node's subnodes go; the
// keys on one of them move to the node.
MoxData DbTrayDeleteSubnodes(int32_t n, const MoxData* a) {
  const TreePath at = PathOf(Arg(n, a, 2));
  bool found = false;
  WithControl(n, a, "DB_TRAY_DELETE_SUBNODES@", [&](Control& c) {
    TreeNode* node = TreeNodeAt(c.nodes, at);
    if (!node) return;
    found = true;
    node->subnodes.clear();
    std::erase_if(c.chosen,
                  [&](const TreePath& p) { return p.size() > at.size() && Within(p, at); });
    if (c.current.size() > at.size() && Within(c.current, at)) c.current = at;
    KeepTreeInView(c);
  });
  if (!found) MoxStrAbort(kDialogError, "No such tree node", "DB_TRAY_DELETE_SUBNODES@");
  return 0;
}

// DB_TRAY_SET_ATTR@(DBOX, NAME, PATH, FIELD, VALUE): one field of the node,
// named as the tree node's fields are ("TITLE", "VALUE", "SUBNODES",
// "EXPANDED", "INFO") or by its index.
MoxData DbTraySetAttr(int32_t n, const MoxData* a) {
  const TreePath at = PathOf(Arg(n, a, 2));
  const MoxData which = Arg(n, a, 3);
  static const char* const kFields[] = {"TITLE", "VALUE", "SUBNODES", "EXPANDED", "INFO"};
  int field = WqIsNumber(which) ? WqIntFromDataPtr(which) : -1;
  if (WqIsString(which)) {
    std::string name = TextArg(n, a, 3);
    for (char& ch : name) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    for (int k = 0; k < 5; ++k)
      if (name == kFields[k]) field = k;
  }
  if (field < 0 || field > 4)
    MoxStrAbort(kDialogError, "Not a field of a tree node", TextArg(n, a, 3).c_str());
  const MoxData v = Arg(n, a, 4);
  std::vector<TreeNode> subnodes;
  if (field == 2) subnodes = ReadNodes(v, 1, "DB_TRAY_SET_ATTR@");
  bool found = false;
  WithControl(n, a, "DB_TRAY_SET_ATTR@", [&](Control& c) {
    TreeNode* node = TreeNodeAt(c.nodes, at);
    if (!node) return;
    found = true;
    switch (field) {
      case 0:
        node->title = CellText(v);
        break;
      case 1:
        node->value = Kept(v);
        break;
      case 2:
        node->subnodes = std::move(subnodes);
        std::erase_if(c.chosen,
                      [&](const TreePath& p) { return p.size() > at.size() && Within(p, at); });
        if (c.current.size() > at.size() && Within(c.current, at)) c.current = at;
        break;
      case 3:
        node->expanded = v != 0 && WqIsNumber(v) && WqFloatFromDataPtr(v) != 0;
        break;
      default:
        SetInfo(*node, v);
        break;
    }
    KeepTreeInView(c);
  });
  if (!found) MoxStrAbort(kDialogError, "No such tree node", "DB_TRAY_SET_ATTR@");
  return 0;
}

// DB_TRAY_REFRESH@(DBOX, NAME): the tree drawn again as it is now, when its
// box is shown by the calling task.
MoxData DbTrayRefresh(int32_t n, const MoxData* a) {
  WithControl(n, a, "DB_TRAY_REFRESH@", [](Control& c) { KeepTreeInView(c); });
  RefreshShownDialog(BoxArg(n, a, "DB_TRAY_REFRESH@"));
  return 0;
}

constexpr host::interp::HostBuiltin kBuiltins[] = {
    {"DB_TRAY_SET_DATA@", &DbTraySetData},
    {"DB_TRAY_GET_SELECTIONS@", &DbTrayGetSelections},
    {"DB_TRAY_SET_SELECTIONS@", &DbTraySetSelections},
    {"DB_TRAY_DELETE_NODE@", &DbTrayDeleteNode},
    {"DB_TRAY_DELETE_SUBNODES@", &DbTrayDeleteSubnodes},
    {"DB_TRAY_SET_ATTR@", &DbTraySetAttr},
    {"DB_TRAY_REFRESH@", &DbTrayRefresh},
};

}  // namespace

std::span<const host::interp::HostBuiltin> TreeBuiltins() { return kBuiltins; }

}  // namespace host::dialogs

namespace hosttest {

std::vector<std::string> ShownTreeRows(int32_t box, const std::string& control) {
  std::vector<std::string> out;
  host::dialogs::WithDialog(box, [&](host::dialogs::Dialog& d) {
    const host::dialogs::Control* c = host::dialogs::FindControl(d, control);
    if (!c) return;
    for (const host::dialogs::TreeRow& row : host::dialogs::ShownTreeRows(*c)) {
      std::string line(2 * (row.path.size() - 1), ' ');
      if (!row.node->subnodes.empty()) line += row.node->expanded ? "- " : "+ ";
      line += row.node->title;
      if (!row.node->note.empty()) line += "  " + row.node->note;
      out.push_back(line);
    }
  });
  return out;
}

}  // namespace hosttest
