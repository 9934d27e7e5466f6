// User formats through the macro interpreter: the user's text for a value,
// and the style array it may answer with applied to the cell.
#include "display/formats/user_formats.h"

#include <algorithm>
#include <cstring>

#include "display/formats/display_text.h"
#include "formula/style_arrays.h"
#include "host/interpreter.h"
#include "host/tasks.h"
#include "model/attr_accessors.h"
#include "model/cell_store.h"
#include "model/formats/colour_table.h"
#include "model/formats/typeface_table.h"
#include "model/object_heap.h"
#include "model/ss_context.h"

namespace gridwork {
namespace {

// The 9-element description of the displayed cell handed to the user macro.
MoxData Description(SSContext* ctx, const SSCell* cell, int which, int precision) {
  SSFaceTable& faces = ctx->docGlobals->faceTable;
  const int colour = SS_GET_CELL_COLOR_CP(ctx, cell);
  // The default foreground gets a fixed name instead of a table lookup. A colour without a name
  // goes to the macro as an empty string.
  const char* colourName =
      colour == kColorDefaultFg ? kWorkAreaForeground : SSGetColorNameFromIndex(ctx, colour);
  MoxData d = WqMakeArray(0);
  // Bold and italic are passed as -1 or 0, and a state other than 1 counts as off. The element
  // numbers are what the user's macro sees, so they must not shift.
  d = WqAddIntToArray(d, 0, SS_GET_CELL_BOLD_CP(ctx, cell) == 1 ? -1 : 0);
  d = WqAddIntToArray(d, 1, SS_GET_CELL_ITALIC_CP(ctx, cell) == 1 ? -1 : 0);
  d = WqAddIntToArray(d, 2, SS_GET_CELL_ULINE_CP(ctx, cell));
  d = WqAddStrToArray(d, 3, SSGetFontNameFromIndex(ctx, &faces, SS_GET_CELL_FACE_CP(ctx, cell)));
  d = WqAddStrToArray(d, 4, colourName != nullptr ? colourName : "");
  d = WqAddIntToArray(d, 5, SS_GET_CELL_FSIZE_CP(ctx, cell));
  d = WqAddIntToArray(d, 6, SS_GET_CELL_HALIGN_CP(ctx, cell));
  d = WqAddStrToArray(d, 7, which == 12 ? "user_format_x" : "user_format_y");
  d = WqAddIntToArray(d, 8, precision);
  return d;
}

// Cuts text to kDspTextMax characters; out needs one more byte for the terminator.
void CopyText(char* out, const char* text) {
  const size_t n = std::min(std::strlen(text), static_cast<size_t>(kDspTextMax));
  std::memcpy(out, text, n);
  out[n] = '\0';
}

// The type word is read only once the id is known to be valid. Zero, a stale id or an object that
// is not a cell gives null.
SSCell* LiveCell(SSContext* ctx, uint32_t id) {
  if (id == 0 || IsValidObj(ctx, id) == 0) return nullptr;
  if ((ObjTypeWord(ctx, id) & kOMTypeMask) != static_cast<uint16_t>(OMType::kCell)) return nullptr;
  return CellPtr(ctx, id);
}

}  // namespace

// The description comes from the given record, else from the live cell of cellIndex, else from a
// blank cell with the document's default attributes. The macro gets that description and the
// value, and its answer may be an array, a string or a number; other answers return 0 with out
// empty.
int ssUserFormatText(SSContext* ctx, const SSCell* cell, uint32_t cellIndex, double value,
                     int precision, char* out, int which) {
  out[0] = '\0';
  SSCell defaults{};
  defaults.attr = ctx->defAttrDex;
  if (cell == nullptr) cell = cellIndex != 0 ? LiveCell(ctx, cellIndex) : nullptr;
  if (cell == nullptr) cell = &defaults;
  MoxData description = Description(ctx, cell, which, precision);
  MoxData number = WqMakeFloatData(value);
  const TaskId task = OwnerTask(ctx);
  MoxData result = 0;
  // Counts this call as running for the task while the macro executes. Both updates must stay
  // paired, so no return may come between them.
  WqSSSetFuncCallCounter(task, WqSSFuncCallCounter(task) + 1);
  const int32_t status = MoxCallByName(which == 12 ? "ss_user_format_x" : "ss_user_format_y",
                                       &result, 2, description, number);
  WqSSSetFuncCallCounter(task, WqSSFuncCallCounter(task) - 1);
  WqFreeData(description);
  WqFreeData(number);
  int made = 0;
  if (status != 0) {
    // The user's macro is missing or failed: the caller falls back.
  } else if (WqIsArray(result)) {
    // An array answer holds the text in element 0 and, optionally, a style array in element 1. The
    // style is applied only when there is a cell id to apply it to.
    CopyText(out, WqStrPtrFromDataPtr(WqArrayElement(result, 0)));
    const MoxData style = WqArrayElement(result, 1);
    if (WqIsArray(style) && cellIndex != 0) SetCellPAttrsFromStyleFormat(ctx, cellIndex, style, 1);
    made = 1;
  } else if (WqIsString(result) || WqIsNumber(result)) {
    CopyText(out, WqStrPtrFromDataPtr(result));
    made = 1;
  }
  // Freed last, because the text and the style are read out of the result above.
  WqFreeData(result);
  return made;
}

int getXYStr(SSContext* ctx, double value, int precision, char* out, uint32_t cellIndex,
             int which) {
  // With no record passed, the attributes described to the macro come from cellIndex alone.
  return ssUserFormatText(ctx, nullptr, cellIndex, value, precision, out, which);
}

}  // namespace gridwork
