// The dialog tree: its rows shown, the current node and the selection, and
// its drawing (indented titles, the open/close boxes, a node's information
// after its title, selected rows inverted).
#include "tree_control.h"

#include <X11/keysym.h>

#include <algorithm>
#include <string>

namespace host::dialogs {
namespace {

// Flattens the node tree into the rows that are open to view and does its key handling, clicks and
// drawing on that list, which is rebuilt from the nodes on every call. Control holds the shared
// state: nodes, current, chosen and topRow. Keys and clicks change it through ChooseTreeNode or
// SetOpen, and both finish in KeepTreeInView, which puts current on a shown row and topRow in
// range. Painting only reads that state, so code that changes the nodes must call KeepTreeInView
// before the next paint.
constexpr int kPad = 2;
constexpr int kIndent = 16;
constexpr int kBox = 9;  // the open/close box's side

int RowHeight(XFontStruct* font) { return font->ascent + font->descent + 4; }

int32_t RowOf(const std::vector<TreeRow>& rows, const TreePath& path) {
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i].path == path) return static_cast<int32_t>(i);
  return -1;
}

// Depth first, each node before its subnodes. The one path is pushed and popped along the way and
// copied into each row, while the row's node pointer points into the tree itself, so rows must not
// outlive a change to the node vectors.
void Walk(const std::vector<TreeNode>& nodes, TreePath& path, std::vector<TreeRow>& out) {
  for (size_t i = 0; i < nodes.size(); ++i) {
    path.push_back(static_cast<int32_t>(i));
    out.push_back({path, &nodes[i]});
    if (nodes[i].expanded) Walk(nodes[i].subnodes, path, out);
    path.pop_back();
  }
}

// Opens or closes the node; closing it brings the current node up to it
// when it was below.
bool SetOpen(Control& c, const TreePath& path, bool open) {
  // A node without subnodes, or one already in the wanted state, gives false, which tells the
  // caller that nothing changed.
  TreeNode* node = TreeNodeAt(c.nodes, path);
  if (!node || node->subnodes.empty() || node->expanded == open) return false;
  node->expanded = open;
  if (!open && c.current.size() > path.size() &&
      std::equal(path.begin(), path.end(), c.current.begin())) {
    // ChooseTreeNode replaces the whole selection, so a tree of several selections gets its own
    // back; nodes chosen below the closed one stay chosen though hidden.
    const std::vector<TreePath> kept = c.chosen;
    ChooseTreeNode(c, path);
    if (c.multiSelect) c.chosen = kept;
  }
  KeepTreeInView(c);
  return true;
}

// Moves the keys to the node: it becomes the one selected unless the tree
// takes several selections.
void MoveTo(Control& c, const TreePath& path) {
  const std::vector<TreePath> kept = c.chosen;
  ChooseTreeNode(c, path);
  if (c.multiSelect) c.chosen = kept;
}

void Toggle(Control& c, const TreePath& path) {
  // Taken before ChooseTreeNode overwrites c.chosen. TreeSelections also drops paths that no
  // longer lead to a node.
  std::vector<TreePath> selected = TreeSelections(c);
  if (auto it = std::find(selected.begin(), selected.end(), path); it != selected.end())
    selected.erase(it);
  else
    selected.push_back(path);
  ChooseTreeNode(c, path);
  c.chosen = selected;
}

}  // namespace

int TreeHeight(XFontStruct* font) { return kTreeRows * RowHeight(font) + 2 * kPad; }

TreeNode* TreeNodeAt(std::vector<TreeNode>& nodes, const TreePath& path) {
  // The cast is sound because the nodes came in as non-const; the const overload does the walk.
  return const_cast<TreeNode*>(TreeNodeAt(static_cast<const std::vector<TreeNode>&>(nodes), path));
}

// Each index picks from the level below the last one: {2, 0} is the first subnode of the third top
// node. An empty path or an index out of range gives null.
const TreeNode* TreeNodeAt(const std::vector<TreeNode>& nodes, const TreePath& path) {
  const std::vector<TreeNode>* level = &nodes;
  const TreeNode* node = nullptr;
  for (int32_t at : path) {
    if (at < 0 || static_cast<size_t>(at) >= level->size()) return nullptr;
    node = &(*level)[static_cast<size_t>(at)];
    level = &node->subnodes;
  }
  return node;
}

std::vector<TreeRow> ShownTreeRows(const Control& c) {
  std::vector<TreeRow> out;
  TreePath path;
  Walk(c.nodes, path, out);
  return out;
}

// Drops stale and repeated paths, then sorts them index by index, which is the tree's order: {1},
// {1, 0}, {2}. With one selection and nothing chosen, the current node counts as selected.
std::vector<TreePath> TreeSelections(const Control& c) {
  std::vector<TreePath> out;
  for (const TreePath& p : c.chosen)
    if (TreeNodeAt(c.nodes, p) && std::find(out.begin(), out.end(), p) == out.end())
      out.push_back(p);
  if (!c.multiSelect && c.chosen.empty() && TreeNodeAt(c.nodes, c.current))
    out.push_back(c.current);
  std::sort(out.begin(), out.end());
  return out;
}

void ChooseTreeNode(Control& c, const TreePath& path) {
  if (!TreeNodeAt(c.nodes, path)) return;
  // Opens the nodes above but not the node itself: for {1, 0, 2} these are {1} and {1, 0}. Were
  // one left closed, KeepTreeInView would move current up to it.
  for (size_t depth = 1; depth < path.size(); ++depth)
    TreeNodeAt(c.nodes, TreePath(path.begin(), path.begin() + static_cast<long>(depth)))->expanded =
        true;
  c.current = path;
  c.chosen.assign(1, path);
  KeepTreeInView(c);
}

void KeepTreeInView(Control& c) {
  const std::vector<TreeRow> rows = ShownTreeRows(c);
  if (rows.empty()) {
    c.current.clear();
    c.topRow = 0;
    return;
  }
  // The nearest node above the current one that is shown.
  TreePath at = c.current;
  while (!at.empty() && RowOf(rows, at) < 0) at.pop_back();
  // Reached when not even the top node of the path exists, or when current was empty.
  if (at.empty()) at = rows.front().path;
  c.current = at;
  const int32_t row = RowOf(rows, at);
  const int32_t count = static_cast<int32_t>(rows.size());
  if (row < c.topRow) c.topRow = row;
  // Scrolls just far enough to make the row the last one shown: if kTreeRows were 6, row 7 would
  // give topRow 2, showing rows 2 to 7.
  if (row >= c.topRow + kTreeRows) c.topRow = row - kTreeRows + 1;
  // Closing or deleting nodes can leave topRow past the end; this leaves no blank rows while there
  // are enough to fill the view.
  c.topRow = std::clamp(c.topRow, 0, std::max(0, count - kTreeRows));
}

bool TreeKey(Control& c, KeySym sym) {
  const std::vector<TreeRow> rows = ShownTreeRows(c);
  if (rows.empty()) return false;
  const int32_t count = static_cast<int32_t>(rows.size());
  // A current node that is not among the rows counts as the first row.
  const int32_t row = std::max(0, RowOf(rows, c.current));
  const TreePath here = rows[static_cast<size_t>(row)].path;
  const TreeNode& node = *rows[static_cast<size_t>(row)].node;
  auto moveRow = [&](int32_t to) {
    // Clamped, so a page key near an end stops at the first or last row.
    MoveTo(c, rows[static_cast<size_t>(std::clamp(to, 0, count - 1))].path);
    return true;
  };
  switch (sym) {
    case XK_Up:
    case XK_KP_Up:
      return moveRow(row - 1);
    case XK_Down:
    case XK_KP_Down:
      return moveRow(row + 1);
    case XK_Prior:
    case XK_KP_Prior:
      return moveRow(row - kTreeRows);
    case XK_Next:
    case XK_KP_Next:
      return moveRow(row + kTreeRows);
    case XK_Home:
    case XK_KP_Home:
      return moveRow(0);
    case XK_End:
    case XK_KP_End:
      return moveRow(count - 1);
    case XK_Right:
    case XK_KP_Right:
      if (node.subnodes.empty()) return false;
      if (!node.expanded) return SetOpen(c, here, true);
      // Walk puts the first subnode right after its open parent, so the next row is that subnode.
      return moveRow(row + 1);
    case XK_Left:
    case XK_KP_Left:
      if (node.expanded && !node.subnodes.empty()) return SetOpen(c, here, false);
      // A top node has no node above to move to.
      if (here.size() < 2) return false;
      MoveTo(c, TreePath(here.begin(), here.end() - 1));
      return true;
    case XK_plus:
    case XK_KP_Add:
      return SetOpen(c, here, true);
    case XK_minus:
    case XK_KP_Subtract:
      return SetOpen(c, here, false);
    case XK_space:
      if (c.multiSelect) {
        Toggle(c, here);
        return true;
      }
      return SetOpen(c, here, !node.expanded);
    default:
      return false;
  }
}

bool TreeClick(Control& c, XFontStruct* font, const XRectangle& r, int valueX, int x, int y,
               bool control) {
  const int from = y - r.y - kPad;
  // The sign is tested first because division rounds toward zero: -3 / 20 is 0 and would hit the
  // first row.
  if (from < 0 || from / RowHeight(font) >= kTreeRows) return false;
  const std::vector<TreeRow> rows = ShownTreeRows(c);
  const int32_t row = c.topRow + from / RowHeight(font);
  if (row >= static_cast<int32_t>(rows.size())) return false;
  const TreeRow& hit = rows[static_cast<size_t>(row)];
  // Must match boxX in PaintTree, or clicks miss the drawn box. The test below allows two pixels
  // more on either side.
  const int boxX = r.x + valueX + 4 + kIndent * static_cast<int>(hit.path.size() - 1);
  if (!hit.node->subnodes.empty() && x >= boxX - 2 && x < boxX + kBox + 2)
    return SetOpen(c, hit.path, !hit.node->expanded);
  if (c.multiSelect && control)
    Toggle(c, hit.path);
  else
    ChooseTreeNode(c, hit.path);
  return true;
}

void PaintTree(Display* d, ::Window w, GC gc, XFontStruct* font, const Control& c,
               const XRectangle& r, int valueX, unsigned long ink, unsigned long paper) {
  const int x = r.x + valueX;
  const int width = r.width - valueX;
  const int height = RowHeight(font);
  XDrawRectangle(d, w, gc, x, r.y, static_cast<unsigned>(width), r.height - 2u);
  const std::vector<TreeRow> rows = ShownTreeRows(c);
  const std::vector<TreePath> selected = TreeSelections(c);
  XRectangle clip{static_cast<short>(x + 1), static_cast<short>(r.y + 1),
                  static_cast<unsigned short>(std::max(1, width - 2)),
                  static_cast<unsigned short>(std::max(1, r.height - 4))};
  // Keeps long titles inside the frame.
  XSetClipRectangles(d, gc, 0, 0, &clip, 1, Unsorted);
  for (int i = 0; i < kTreeRows && c.topRow + i < static_cast<int>(rows.size()); ++i) {
    const TreeRow& row = rows[static_cast<size_t>(c.topRow + i)];
    const int y = r.y + kPad + i * height;
    const int boxX = x + 4 + kIndent * static_cast<int>(row.path.size() - 1);
    const int boxY = y + (height - kBox) / 2;
    const bool inverted = std::find(selected.begin(), selected.end(), row.path) != selected.end();
    if (!row.node->subnodes.empty()) {
      // X outlines cover one pixel more than the size given, so kBox - 1 draws a box of kBox
      // pixels.
      XDrawRectangle(d, w, gc, boxX, boxY, kBox - 1, kBox - 1);
      XDrawLine(d, w, gc, boxX + 2, boxY + kBox / 2, boxX + kBox - 3, boxY + kBox / 2);
      if (!row.node->expanded)
        XDrawLine(d, w, gc, boxX + kBox / 2, boxY + 2, boxX + kBox / 2, boxY + kBox - 3);
    }
    std::string text = row.node->title;
    if (!row.node->note.empty()) text += "  " + row.node->note;
    const int textX = boxX + kBox + 5;
    const int textWidth = XTextWidth(font, text.data(), static_cast<int>(text.size()));
    if (inverted) {
      // Fills with the foreground the GC already has, so the caller must pass it set to ink; the
      // title is then drawn in paper and ink is put back for the next row.
      XFillRectangle(d, w, gc, textX - 2, y, static_cast<unsigned>(textWidth + 4),
                     static_cast<unsigned>(height));
      XSetForeground(d, gc, paper);
    }
    XDrawString(d, w, gc, textX, y + 2 + font->ascent, text.data(), static_cast<int>(text.size()));
    XSetForeground(d, gc, ink);
    // Where the keys are, when it need not be a selected node.
    if (c.multiSelect && row.path == c.current)
      XDrawRectangle(d, w, gc, textX - 3, y, static_cast<unsigned>(textWidth + 5),
                     static_cast<unsigned>(height - 1));
  }
  // The GC is the caller's, and a clip left on it would cut off later drawing.
  XSetClipMask(d, gc, None);
}

}  // namespace host::dialogs
