// The sheet window record: one per window of the document, contiguous in a
// task block of the context's owner (index 0 is the main window), with a
// parallel array of the saved settings that the native file stores.
//
// Invariants: the window count equals the number of records and of saved
// records; the current-window reference points into the array; a record's
// line-editor reference points at that record's own line editor. The
// selection arrays live in the object heap; the bitmaps and screen arrays are
// task blocks owned by the record.
#pragma once

#include <cstdint>

#include "interaction/line_editor.h"
#include "model/cell.h"

namespace gridwork {

struct SSContext;
struct SSObject;

// What is handed to the host to create or change the window.
struct SSHostWinDesc {
  uint32_t flags;
  int16_t x, y, width, height;  // mils
  int16_t minWidth, minHeight;
  int32_t hostField1;  // -1
  int16_t hostField2;  // 3
  int16_t showState;
  int32_t hThumbPos, hThumbSize, vThumbPos, vThumbSize;
  int16_t startWindow;
  const char* title;
  const char* iconTitle;
  int16_t screen;
  uint8_t hostField3[4];
};

// Window flags (bits of SSWindowRec::windowFlags).
namespace winflag {
inline constexpr uint32_t kRegionClip = 1u << 0;
inline constexpr uint32_t kRepaintInterrupted = 1u << 1;
inline constexpr uint32_t kRepostEditLine = 1u << 2;
inline constexpr uint32_t kContextClip = 1u << 3;
inline constexpr uint32_t kRepaintAll = 1u << 4;
inline constexpr uint32_t kHeadersHidden = 1u << 5;
inline constexpr uint32_t kTabStripHidden = 1u << 6;
inline constexpr uint32_t kCursorDrawn = 1u << 7;
inline constexpr uint32_t kValuesChanged = 1u << 8;
inline constexpr uint32_t kViewLoaded = 1u << 9;
inline constexpr uint32_t kRowHeightsChanged = 1u << 10;
inline constexpr uint32_t kObjectsChanged = 1u << 11;
inline constexpr uint32_t kSelectionRedraw = 1u << 12;
inline constexpr uint32_t kEditing = 1u << 13;
inline constexpr uint32_t kRowHeadersRepaint = 1u << 14;
}  // namespace winflag

inline constexpr int kRowsOnScreenBytes = 4096;
inline constexpr int kColumnsOnScreenBytes = 88;

struct SSWindowRec {
  int32_t javaWindow;
  void* javaState;
  int16_t hostWindow;
  int32_t xWindow;
  int32_t view;  // SSView id
  SSCoord topLeft;
  int32_t docPosition[2];
  int32_t scrolledExtent[2];
  int32_t gridArea[4];
  int32_t titleExtent[2];
  int32_t screenRows, screenColumns;
  int32_t pageOfCurrentCell[2];
  int32_t rangeObjectCursor;
  int16_t charHeight;
  int16_t headerStripTop;
  int16_t colHeaderHeight;
  int16_t rowHeaderWidth;
  int32_t width, height;
  int16_t columnsThatFit, rowsThatFit;
  SSCoord editStartCell;
  int16_t editEntryState[2];
  int32_t editEntryWord;
  SSHostWinDesc desc;
  int32_t workHeight, workWidth;
  SSCoord editStartTopLeft;
  SSCoord selectionAnchor;
  SSCoord currentCell;  // its sheet is the current sheet
  SSCoord openCell;
  int32_t selection;      // zArray of SSRange
  int32_t prevSelection;  // zArray of SSRange
  int32_t cursorOutline[10];
  int32_t* cellValues;
  uint8_t* cellMarks;
  uint8_t* rowState;
  int16_t* columnsShown;
  int16_t* rowsShown;
  int32_t sheetShown;
  uint8_t* columnState;
  int16_t* rowValues;
  int16_t* cellSmallValues;
  int32_t gridPhase[2];
  int32_t layoutCounts[3];
  int32_t live;
  SSLineEditor lineEditor;
  SSLineEditor* editor;  // points at lineEditor of this record
  SSLineEditor inCellEditor;
  SSHeaderWindow rowHeaderWindow;
  SSHeaderWindow colHeaderWindow;
  uint8_t* rowGridFlags;
  uint8_t* colGridFlags;
  int32_t thumbsSent[2];
  int32_t workEventState[4];
  int32_t regions[3];
  int32_t cacheKeyRow;
  int16_t cacheKeyColumn;
  int16_t cacheKeySheet;
  int16_t thumbsLeftColumn;
  int32_t thumbsTopRow;
  int32_t tabScroll[2];
  int16_t titleRowsShown, titleColumnsShown;
  void* tabStripWidget;
  void* tabStripData;
  int32_t dragState[4];
  SSCoord rangeDragHit;
  SSRange rangeDragRange;
  int32_t rangeDragEdges[4];
  int32_t rangeDragEdge;
  int32_t objectCount;
  SSObject** objects;
  uint8_t* rowsOnScreen;     // 4096 bytes, one bit per row
  uint8_t* columnsOnScreen;  // 88 bytes, one bit per column
  int16_t repaintState;
  int16_t shadingClip[3];
  uint32_t shadingClipHeight : 16;
  uint32_t windowFlags : 16;  // winflag bits
  int32_t colHeaderState;
};

// Saved settings of one window, as the native file stores them.
struct SSWinInfo {
  SSCoord currentCell;
  SSCoord topLeft;
  int32_t view;
  int32_t x, y, width, height;
  uint32_t flags;  // bit 0 headers hidden, bit 1 tab strip hidden
  int32_t editLineShown;
  int32_t inCellShown;
};

// Makes window n: the array (n = 0) or one more record, reset to its starting
// values, with its selection (n > 0) and its two on-screen bitmaps.
void ssInitWindow(SSContext* ctx, int n);
// Resets record n to its initial values, keeping its host bindings and editors.
void ssInitWinVars(SSContext* ctx, int n);
// Fresh zeroed on-screen bitmaps for the record (the old ones are freed).
void ssGiveWindowBitmaps(SSContext* ctx, SSWindowRec& w);
// Frees the record's screen buffers and bitmaps and its object array.
void ssFreeWindowBuffers(SSContext* ctx, SSWindowRec* w);

}  // namespace gridwork
