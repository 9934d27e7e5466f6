// The tree of a dialog (tree_control.cpp): a control of kind "tree" that
// shows its nodes one to a row, each subnode indented below its node while
// that node is open, a box with "+" or "-" before a node that has
// subnodes. Its value is the path of the node the keys are on; the nodes
// selected are kept apart. Up, Down, Home, End and the page keys move along
// the rows shown, Right opens a node (or goes to its first subnode), Left
// closes it (or goes to its node above), "+" and "-" open and close, and a
// click on a node's box opens or closes it, elsewhere on its row chooses
// it. With one selection the node the keys are on is the one selected and
// Space opens or closes it; in a tree of several selections
// (DB_CTRL_MULTI_SELECT@) Space, or a click with Control, adds the node to
// the selection or drops it.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <vector>

#include "dialog_model.h"

namespace host::dialogs {

// Rows a tree shows at once.
inline constexpr int kTreeRows = 8;

int TreeHeight(XFontStruct* font);

// The node at the path, null when it leads nowhere.
TreeNode* TreeNodeAt(std::vector<TreeNode>& nodes, const TreePath& path);
const TreeNode* TreeNodeAt(const std::vector<TreeNode>& nodes, const TreePath& path);

// A row shown: the node's path and its depth (path size - 1).
struct TreeRow {
  TreePath path;
  const TreeNode* node;
};
// The rows shown, top to bottom: each node, then its subnodes while it is
// open.
std::vector<TreeRow> ShownTreeRows(const Control& c);

// The nodes selected, in the tree's order: those chosen, else (one
// selection only) the current node; each leads to a node.
std::vector<TreePath> TreeSelections(const Control& c);

// Makes the node current and the one selected: the nodes above it open, it
// comes into view. A path that leads nowhere changes nothing.
void ChooseTreeNode(Control& c, const TreePath& path);

// Keeps the current node on a row shown (a node above it closed: that
// node) and in view.
void KeepTreeInView(Control& c);

// A key pressed in the focused tree: true when it changed the tree.
bool TreeKey(Control& c, KeySym sym);

// A click at the point of the slot's rectangle (the tree drawn from
// valueX): true when it opened, closed or chose a node.
bool TreeClick(Control& c, XFontStruct* font, const XRectangle& r, int valueX, int x, int y,
               bool control);

void PaintTree(Display* d, ::Window w, GC gc, XFontStruct* font, const Control& c,
               const XRectangle& r, int valueX, unsigned long ink, unsigned long paper);

}  // namespace host::dialogs
