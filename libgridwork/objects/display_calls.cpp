// The display's hooks for the sheet objects (display_calls.h).
#include "objects/display_calls.h"

namespace gridwork {
namespace {
// The braces null each pointer, and the forwarders below rely on it: each tests only its own
// pointer, so a partly filled table works too.
SSObjectDisplayHooks display{};
}  // namespace

// Copies the whole table, so the caller's struct may go away afterwards. A hook left null in the
// new table is switched off, not kept from the previous one; to change a single hook, start from a
// copy of the current table.
void SetObjectDisplayHooks(const SSObjectDisplayHooks& hooks) { display = hooks; }
// The reference is to the live table, so a later installation shows through it.
const SSObjectDisplayHooks& ssObjectDisplayHooks() { return display; }

// Without a hook, out is not written, so a caller that reads it after a 0 must have filled it
// beforehand.
int DispWrapTextHeight(SSContext* ctx, char* text, uint32_t fontWord, int row, int column,
                       char* out) {
  return display.wrapTextHeight ? display.wrapTextHeight(ctx, text, fontWord, row, column, out) : 0;
}

int DispNewDspStr(SSContext* ctx, uint32_t cellIndex, SSCell* cell, int width, char* out,
                  int screen) {
  return display.newDspStr ? display.newDspStr(ctx, cellIndex, cell, width, out, screen) : 0;
}

int DispRegenKey(SSContext* ctx, int32_t x, int32_t y, int32_t width, int32_t height) {
  return display.regenKey ? display.regenKey(ctx, x, y, width, height) : 0;
}

void DispUnDrawOpen(SSContext* ctx, int unhighlight) {
  if (display.unDrawOpen) display.unDrawOpen(ctx, unhighlight);
}

void DispClearBlock(SSContext* ctx, int x, int y, int width, int height) {
  if (display.clearBlock) display.clearBlock(ctx, x, y, width, height);
}

void DispSetXORMode(SSContext* ctx) {
  if (display.setXORMode) display.setXORMode(ctx);
}

void DispResetXORMode(SSContext* ctx) {
  if (display.resetXORMode) display.resetXORMode(ctx);
}

void DispResetColors(SSContext* ctx) {
  if (display.resetColors) display.resetColors(ctx);
}

void DispResetWorkRgn(SSContext* ctx) {
  if (display.resetWorkRgn) display.resetWorkRgn(ctx);
}

void DispSetGraphicObjsRgn(SSContext* ctx) {
  if (display.setGraphicObjsRgn) display.setGraphicObjsRgn(ctx);
}

// Nothing is returned to tell that the hook is absent: row and col then keep the caller's values,
// which should be set before the call.
void DispXYtoCoordinate(SSContext* ctx, int32_t x, int32_t y, int16_t* row, int16_t* col) {
  if (display.xyToCoordinate) display.xyToCoordinate(ctx, x, y, row, col);
}

void DispUpdateMilPixelHtWidth(SSContext* ctx, int relayout) {
  if (display.updateMilPixelHtWidth) display.updateMilPixelHtWidth(ctx, relayout);
}

void DispChangePointer(SSContext* ctx, int shape) {
  if (display.changePointer) display.changePointer(ctx, shape);
}

}  // namespace gridwork
