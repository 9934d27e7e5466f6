// What the sheet objects ask of the display, which stands above them: a
// cell text's wrapped height and its shown text (getWrapTextHeight,
// NewDspStr), the repaint of an area and of the cell cursor (RegenKey,
// UnDrawOpen), the main drawing context's clearing, modes and colours
// (clear_block, SetXORMode, ResetXORMode, SSResetColors), the work region
// (ssResetWorkRgn, ssSetGraphicObjsRgn), the cell under a point
// (XYtoCoordinate), the default font's measures (ssUpdateMilPixelHtWidth)
// and the pointer (SSChangePointer). The display's bodies (shell/wiring.cpp)
// are installed at load time; without them nothing is drawn and 0 is given.
#pragma once

#include <cstdint>

namespace gridwork {

struct SSCell;
struct SSContext;

struct SSObjectDisplayHooks {
  int (*wrapTextHeight)(SSContext* ctx, char* text, uint32_t fontWord, int row, int column,
                        char* out);
  int (*newDspStr)(SSContext* ctx, uint32_t cellIndex, SSCell* cell, int width, char* out,
                   int screen);
  int (*regenKey)(SSContext* ctx, int32_t x, int32_t y, int32_t width, int32_t height);
  void (*unDrawOpen)(SSContext* ctx, int unhighlight);
  void (*clearBlock)(SSContext* ctx, int x, int y, int width, int height);
  void (*setXORMode)(SSContext* ctx);
  void (*resetXORMode)(SSContext* ctx);
  void (*resetColors)(SSContext* ctx);
  void (*resetWorkRgn)(SSContext* ctx);
  void (*setGraphicObjsRgn)(SSContext* ctx);
  void (*xyToCoordinate)(SSContext* ctx, int32_t x, int32_t y, int16_t* row, int16_t* col);
  void (*updateMilPixelHtWidth)(SSContext* ctx, int relayout);
  void (*changePointer)(SSContext* ctx, int shape);
};
void SetObjectDisplayHooks(const SSObjectDisplayHooks& hooks);
const SSObjectDisplayHooks& ssObjectDisplayHooks();
// Each calls its hook.
int DispWrapTextHeight(SSContext* ctx, char* text, uint32_t fontWord, int row, int column,
                       char* out);
int DispNewDspStr(SSContext* ctx, uint32_t cellIndex, SSCell* cell, int width, char* out,
                  int screen);
int DispRegenKey(SSContext* ctx, int32_t x, int32_t y, int32_t width, int32_t height);
void DispUnDrawOpen(SSContext* ctx, int unhighlight);
void DispClearBlock(SSContext* ctx, int x, int y, int width, int height);
void DispSetXORMode(SSContext* ctx);
void DispResetXORMode(SSContext* ctx);
void DispResetColors(SSContext* ctx);
void DispResetWorkRgn(SSContext* ctx);
void DispSetGraphicObjsRgn(SSContext* ctx);
void DispXYtoCoordinate(SSContext* ctx, int32_t x, int32_t y, int16_t* row, int16_t* col);
void DispUpdateMilPixelHtWidth(SSContext* ctx, int relayout);
void DispChangePointer(SSContext* ctx, int shape);

}  // namespace gridwork
