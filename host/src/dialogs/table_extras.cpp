// The table's further builtins: whether the user may drag its column
// borders (and the columns' widths) or type into its cells, and its marker column (the corner's
// pictures, a picture for each row, its width). Pictures are X bitmaps of
// the dialog folder, named by plain names.
#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "../internal/builtin_args.h"
#include "../internal/host_builtins.h"
#include "control_args.h"
#include "dialog_model.h"
#include "dialog_resources.h"

namespace host::dialogs {
namespace {

using host::interp::Arg;
using host::interp::IntArg;

constexpr int32_t kWidestMarker = 200;
constexpr int32_t kWidestColumn = 4000;

// Runs f on the named table; raises for a control of another kind.
template <typename F>
void WithTable(int32_t n, const MoxData* a, const char* builtin, F f) {
  bool table = true;
  WithControl(n, a, builtin, [&](Control& c) {
    table = c.kind == ControlKind::kTable;
    if (table) f(c);
  });
  if (!table) MoxStrAbort(kDialogError, "The control is not a table", builtin);
}

// Picture names: one text or an array of them; null and "" for none.
std::vector<std::string> PicturesArg(int32_t n, const MoxData* a, int32_t i, const char* builtin) {
  std::vector<std::string> names;
  const MoxData v = Arg(n, a, i);
  if (WqIsArray(v)) {
    for (int32_t k = 0; k < WqArraySize(v); ++k) {
      const MoxData e = WqArrayElement(v, k);
      names.push_back(WqIsString(e) ? WqStrPtrFromDataPtr(e) : "");
    }
  } else if (WqIsString(v)) {
    names.push_back(WqStrPtrFromDataPtr(v));
  }
  for (const std::string& name : names)
    if (!name.empty() && ResourceFile(name, ".xbm").empty())
      MoxStrAbort(kDialogError, "A picture is named by a plain name", name.c_str());
  return names;
}

// DB_TABLE_ALLOW_COLUMN_RESIZING@(DBOX, NAME [, ON [, WIDTHS]]): WIDTHS,
// an array of pixels, sets the columns' widths (0 or null: as wide as the
// column's widest text; the last column takes what is left). The answer is
// each column's width as set or dragged, 0 where none is, so that a macro
// can keep what the user dragged.
MoxData DbTableAllowColumnResizing(int32_t n, const MoxData* a) {
  const bool on = IntArg(n, a, 2, 1) != 0;
  const MoxData given = Arg(n, a, 3);
  std::vector<int32_t> widths;
  if (WqIsArray(given))
    for (int32_t k = 0; k < WqArraySize(given); ++k) {
      const MoxData w = WqArrayElement(given, k);
      widths.push_back(WqIsNumber(w) ? std::clamp(WqIntFromDataPtr(w), 0, kWidestColumn) : 0);
    }
  std::vector<int32_t> now;
  WithTable(n, a, "DB_TABLE_ALLOW_COLUMN_RESIZING@", [&](Control& c) {
    c.resizableColumns = on;
    if (WqIsArray(given)) c.columnWidths = widths;
    size_t columns = c.strings.size();
    for (const auto& row : c.rows) columns = std::max(columns, row.size());
    for (size_t k = 0; k < std::max<size_t>(columns, 1); ++k)
      now.push_back(k < c.columnWidths.size() ? c.columnWidths[k] : 0);
  });
  MoxData answer = WqMakeArray(0);
  for (size_t k = 0; k < now.size(); ++k)
    answer = WqWriteArray(answer, static_cast<int32_t>(k), WqMakeIntData(now[k]));
  return answer;
}

// DB_TABLE_ALLOW_EDITING@(DBOX, NAME [, ON]): the user types into the
// cells; DB_TABLE_GET_DATA@ reads what was typed.
MoxData DbTableAllowEditing(int32_t n, const MoxData* a) {
  const bool on = IntArg(n, a, 2, 1) != 0;
  WithTable(n, a, "DB_TABLE_ALLOW_EDITING@", [&](Control& c) {
    c.editableCells = on;
    c.currentColumn = 0;
  });
  return 0;
}

// DB_TABLE_CORNER_PIXMAPS@(DBOX, NAME, PICTURES): the corner above the
// marker column shows the first.
MoxData DbTableCornerPixmaps(int32_t n, const MoxData* a) {
  std::vector<std::string> names = PicturesArg(n, a, 2, "DB_TABLE_CORNER_PIXMAPS@");
  WithTable(n, a, "DB_TABLE_CORNER_PIXMAPS@",
            [&](Control& c) { c.cornerPixmaps = std::move(names); });
  return 0;
}

// DB_TABLE_MARKER_PIXMAPS@(DBOX, NAME, PICTURES): a picture for each row,
// in the rows' order ("" or null: none).
MoxData DbTableMarkerPixmaps(int32_t n, const MoxData* a) {
  std::vector<std::string> names = PicturesArg(n, a, 2, "DB_TABLE_MARKER_PIXMAPS@");
  WithTable(n, a, "DB_TABLE_MARKER_PIXMAPS@",
            [&](Control& c) { c.markerPixmaps = std::move(names); });
  return 0;
}

// DB_TABLE_SET_MARKER_WIDTH@(DBOX, NAME, PIXELS): 0 shows no marker column.
MoxData DbTableSetMarkerWidth(int32_t n, const MoxData* a) {
  const int32_t width = std::clamp(IntArg(n, a, 2), 0, kWidestMarker);
  WithTable(n, a, "DB_TABLE_SET_MARKER_WIDTH@", [&](Control& c) { c.markerWidth = width; });
  return 0;
}

constexpr host::interp::HostBuiltin kBuiltins[] = {
    {"DB_TABLE_ALLOW_COLUMN_RESIZING@", &DbTableAllowColumnResizing},
    {"DB_TABLE_ALLOW_EDITING@", &DbTableAllowEditing},
    {"DB_TABLE_CORNER_PIXMAPS@", &DbTableCornerPixmaps},
    {"DB_TABLE_MARKER_PIXMAPS@", &DbTableMarkerPixmaps},
    {"DB_TABLE_SET_MARKER_WIDTH@", &DbTableSetMarkerWidth},
};

}  // namespace

std::span<const host::interp::HostBuiltin> TableExtraBuiltins() { return kBuiltins; }

}  // namespace host::dialogs
