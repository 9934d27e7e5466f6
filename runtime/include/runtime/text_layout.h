// Measuring, line fitting, extents, incremental-redisplay indexes and hit testing of a WqText:
// the operations that need no X type. Functions that return char* answer null for success or an
// error string that the caller frees with freeErrString. Points and rectangles are mils unless
// said otherwise; rectangles are {x, y, width, height}.
#pragma once

#include <cstdint>

#include "runtime/api.h"
#include "runtime/wq_text.h"

extern "C" {

// Measuring for print (target metrics, then line fitting) and preparing for the screen (screen
// fonts, screen metrics, letterforms). The construct* forms do nothing for a text that already is.
RT_API char* constructForPrint(WqText* text);
RT_API char* constructForDisplay(WqText* text);
RT_API char* wqtMeasuredText(WqText* text);
RT_API char* wqtDisplayableText(WqText* text);

// Line fitting inside the field bounder. `index` (may be null) receives the start of the last
// line handled minus 1.
RT_API char* reFit(WqText* text, int* index);
RT_API int defaultGetIntercepts(WqText* text, int y, TxIntercepts* list, TxBounder* bounder);
RT_API int defaultLineFormatter(WqText* text, int start, TxSpan* span, GEpoint* linePos,
                                GEpoint* prevPen, int* count, int hide, TxXform* xform,
                                int* greatestBottom);
// The overlaps of two span lists, a new list (free with wqtFreeIntercepts), or null.
RT_API TxIntercepts* wqtCombineIntercepts(const TxIntercepts* a, const TxIntercepts* b,
                                          std::uint32_t handle);
RT_API void wqtFreeIntercepts(TxIntercepts* list);
RT_API void setPosFromBounder(WqText* text, int lineHeight, TxInterceptsFunc intercepts,
                              TxBounder* bounder, const std::int32_t* rect, const TxXform* xform);
RT_API int wqtGetMaxWidth(WqText* text, const TxXform* xform);
RT_API int wqtWordBreak(WqText* text, int start, int count, int flag, GEpoint* pen);
RT_API void doAlignment(WqText* text, const TxSpan* span, const GEpoint* linePos, GEpoint* pen,
                        int start, int count);
RT_API void justifyLine(WqText* text, int start, int count, GEpoint* extra, GEpoint* used);
// The anchor of a text without bounder from its laid-out origin and alignment.
RT_API void wqtAlignPos(WqText* text);
RT_API void wqtZoomFormattedText(WqText* text);
RT_API void wqtGetIndentLineVals(WqText* text, TxAttr* run, const TxXform* xform, int index,
                                 int* spacing, int* right, int* left);
// First-line left offset of a run's indent (0 without one).
RT_API int firstLeftOffset(WqText* text, TxAttr* run);
RT_API int wqtGetOffsets(WqText* text, int index, int* right, int* left);
RT_API int getWordIndices(WqText* text, int index, int* wordStart, int* wordEnd, int* lineStart,
                          int* lineEnd);
RT_API int wqtTrimWordIndices(WqText* text, int* start, int* end);
// 1 when the paragraph at `position` gets its bullet drawn.
RT_API int wqtNeedBullet(WqText* text, const TxIndent* indent, int position);

// Incremental redisplay: the index at which an edit at `index` begins, and the mapping between the
// live text and its snapshot (-1 for a character the other side does not have).
RT_API int wqtEditPos(WqText* text, int index);
RT_API int getOldIndex(WqText* text, WqText* snapshot, int index);
RT_API int getNewIndex(WqText* text, WqText* snapshot, int index);

// Extents, relative to the anchor: characters first to first + count - 1 (count -1: to the end)
// with rules and bullets, and the union of the runs' largest character boxes.
RT_API char* getOverallBounder(WqText* text, int first, int count, std::int32_t* rect);
RT_API char* getMaxBounds(WqText* text, int first, int count, std::int32_t* rect);
// Largest ascent and descent (mils) of the font an attribute record names: 1, or 0.
RT_API int getTextHeight(const WqTextAttr* attrs, int* ascent, int* descent);
// Rules: the strike-through offset (mils, negative is up), the ends of a rule over characters,
// and a character box widened to cover its run's rules (1 when the run has rules).
RT_API int strikeThruOffset(TxAttr* run);
RT_API void wqtAdjustRulingEndpoints(WqText* text, int first, int count, const GEpoint* start,
                                     const GEpoint* end, GEpoint* ruleStart, GEpoint* ruleEnd);
RT_API int adjustRectForRuling(TxAttr* run, const PerChar* record, int* x, int* y, int* width,
                               int* height);
// 1 when the run is left out of display pass 2 (shadow), 1 (embossed highlight) or 0 (main).
RT_API int wqtGetShadowDisplayInfo(WqText* text, TxAttr* run, int pass);
// The box the old revision gave one line of text.
RT_API char* getWq2Bounder(WqText* text, int start, int count, int pointSize, std::int32_t* rect,
                           float* ascentFraction);

// Hit testing: the drawing point of the character at an index (absolute mils), the cursor's index
// and position in edit mode, and the index at which a click at a point places the cursor.
RT_API void pointAtIndex(WqText* text, int index, GEpoint* point);
RT_API int getCursorIndexAndPos(WqText* text, int* index, GEpoint* point);
RT_API int indexAtPoint(WqText* text, const GEpoint* point);
RT_API int wqtNRindexAtPoint(WqText* text, const GEpoint* point);

// Edit cursor state and shapes (pixel offsets from the cursor point).
RT_API void wqtClearEditState(WqText* text);
RT_API void activateCursor(WqText* text);
RT_API void deactivateCursor(WqText* text);
RT_API int getCursorPoints(WqText* text, int shape, int active, TxAttr* run, std::int16_t* points,
                           std::int32_t* rect);
RT_API int getBarPoints(WqText* text, TxAttr* run, std::int16_t* points, std::int32_t* rect);
RT_API int getTriPoints(std::int16_t* points, int size);
RT_API int getDiamondPoints(std::int16_t* points, int size);
RT_API void switchCursor(std::int16_t* points, int toDiamond);

// Display on a drawable (the widget argument is the drawable); clip is a rectangle in mils or null.
// Non-zero while the process is the recording device: dispTx then records instead of drawing.
RT_API extern int TmAmSE;
RT_API char* dispTx(unsigned long widget, WqText* text, const std::int32_t* clip);
RT_API char* wqtSubDispTx(unsigned long widget, WqText* text, const std::int32_t* clip, int x,
                          int y, int pass);
// Makes the seven text graphics contexts on the widget's drawable, once per display and depth.
RT_API void wqtInitGCs(unsigned long widget);
RT_API int drawRuling(WqText* text, unsigned long widget, TxAttr* run, int first, int count,
                      const GEpoint* start, const GEpoint* end, int lifting);
RT_API void liftOld(unsigned long widget, WqText* text);
RT_API void wqtHiliteText(unsigned long widget, WqText* text, int first, int count);
RT_API void tx_java_fillrect(void);
RT_API int wqtDrawTextCursor(unsigned long widget, WqText* text, const std::int32_t* clip,
                             int index, int shape, int active);
RT_API void wqtLiftTextCursor(unsigned long widget, WqText* text);
RT_API void liftCursor(unsigned long widget, WqText* text, const std::int32_t* clip);

}  // extern "C"

namespace wqrt {
// Fills rectangles (pixels) of a widget's drawable with the lift colour of the text.
void FillLiftRects(WqText* text, unsigned long widget, const std::int32_t (*rects)[4], int n);
}  // namespace wqrt
