// Measuring, line fitting, display and incremental redisplay of a WqText, as far as the text
// object's own operations call them. Functions that return char* answer null for success or an
// error string that the caller frees with freeErrString.
#pragma once

#include <cstdint>

#include "runtime/api.h"
#include "runtime/wq_text.h"

extern "C" {

// Target metrics and line fitting; sets the measured state bit on success.
// Null at once for a measured text (state bit 1), else the result of wqtMeasuredText.
RT_API char* constructForPrint(WqText* text);
RT_API char* wqtMeasuredText(WqText* text);
// The extent {x, y, width, height} (mils, relative to the anchor) of characters first to
// first + count - 1 (count -1: to the end), with rules and bullets.
RT_API char* getOverallBounder(WqText* text, int first, int count, std::int32_t* rect);
// Displays the text on a drawable; clip is a rectangle in mils or null.
RT_API char* dispTx(unsigned long widget, WqText* text, const std::int32_t* clip);
// The anchor of a text without bounder from its laid-out origin and alignment.
RT_API void wqtAlignPos(WqText* text);
// First-line left offset of a run's indent (0 without one).
RT_API int firstLeftOffset(WqText* text, TxAttr* run);
// The index at which an edit at `index` begins for incremental redisplay.
RT_API int wqtEditPos(WqText* text, int index);
// The snapshot's index of a character of the live text.
RT_API int getOldIndex(WqText* text, int index);
// The box the old revision gave one line of text.
RT_API char* getWq2Bounder(WqText* text, int start, int count, int pointSize, std::int32_t* rect,
                           float* ascentFraction);

}  // extern "C"

namespace wqrt {
// Fills rectangles (pixels) of a widget's drawable with the lift colour of the text.
void FillLiftRects(WqText* text, unsigned long widget, const std::int32_t (*rects)[4], int n);
}  // namespace wqrt
