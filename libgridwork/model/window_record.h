// The sheet window record: one per window of the document, contiguous in a
// task block of the context's owner (index 0 is the main window), with a
// parallel array of the saved settings that the native file stores.
//
// Invariants: the window count equals the number of records and of saved
// records; the current-window reference points into the array; a record's
// line-editor reference points at that record's own line editor once the
// record is made current (SSSetCurWin). The selection arrays live in the
// object heap; the visibility bitmaps and the screen arrays are task blocks
// owned by the record; the X regions and the second drawing context belong
// to it too (the display code makes and frees them).
#pragma once

#include <cstdint>

#include "host/window_desc.h"
#include "model/window_flags.h"
#include "state/cell.h"
#include "state/display_context.h"
#include "state/line_editor.h"

struct _XGC;
struct _XRegion;

namespace gridwork {

struct SSContext;
struct SSJavaClientRec;
struct SSWinObjEntry;

// What is handed to the host to create or change the window (the host's
// window description); width and height are the window's drawing area in
// mils (winWidthMil, winHeightMil).
using SSHostWinDesc = TmWinDesc;

// Where the window's scrolling area sits in its view's document plane
// (written by SSUpdateViewWinDocLoc), all in pixels.
struct SSDocOrigin {
  int32_t docX, docY;                     // document position of leftCol and topRow
  int32_t scrolledWidth, scrolledHeight;  // the non-title screen columns and rows
  int32_t gridX, gridY;                   // the grid corner in the window
  int32_t dataWidth, dataHeight;          // scrolled extent plus the title band
  int32_t titleWidth, titleHeight;        // the view's title columns and rows
};

inline constexpr int kVisRowBytes = 4096;                      // one bit per sheet row 0..32767
inline constexpr int kVisColBytes = 88;                        // one bit per column 0..703
inline constexpr int kEntryTextBytes = 32 + kEditTextMax + 1;  // address, then the entry

struct SSWindowRec {
  // The Java thin client of the window: its id (0 when none; after the load
  // notice the host window id in the high half), the instance uid it was
  // announced with, and its record (model/java_client/java_client_rec.h).
  int32_t javaClientId;
  int32_t javaInstance;
  SSJavaClientRec* javaClient;
  int16_t hostWindow;     // below 1: no host window
  unsigned long xWindow;  // the host window's X window
  int32_t view;           // SSView id
  SSCoord topLeft;        // topRow, leftCol and the sheet of the scrolling area
  SSDocOrigin origin;
  int32_t numScrRows, numScrCols;
  int32_t pageOfCurrentCell[2];
  int32_t rangeObjectCursor;
  int16_t charHeight;
  int16_t colHdrTop;          // y of the column-header strip; above it a point is off the sheet
  int16_t gridTop;            // y of the line above screen row 0
  int16_t gridLeft;           // x of the line left of screen column 0; 0 without headers
  int32_t widthPx, heightPx;  // window size in pixels, each minus one
  int16_t charsAcross, rowsDown;
  SSCoord editStartCell;
  int16_t editEntryState[2];
  int32_t editEntryWord;
  SSHostWinDesc desc;
  int32_t gridHeightPx, gridWidthPx;  // the cell area below and right of the headers
  SSCoord editStartTopLeft;
  SSCoord anchor;       // fixed corner of the selection being extended
  SSCoord currentCell;  // its sheet is the current sheet
  SSCoord openCell;
  int32_t selection;      // zArray of SSRange
  int32_t prevSelection;  // zArray of SSRange
  int32_t cursorOutline[10];
  int32_t openCellY;     // where the cell cursor is drawn
  int32_t cursorRgn;     // region of the drawn cell cursor, -1 none
  int32_t statusMemory;  // -1 forces the status line to be written again
  // Screen arrays (rebuilt by every re-fit).
  int32_t* scrCellId;       // per screen cell: what was painted there
  uint8_t* rgnHilite;       // per region id: highlight state
  uint8_t* rowHdrDrawn;     // per screen row: its header is drawn
  int16_t* scrColSheetCol;  // per screen column: the sheet column, -1 none
  int16_t* scrRowSheetRow;  // per screen row: the sheet row, -1 none
  int32_t sheetShown;
  uint8_t* scrColWidth;       // per screen column: characters
  uint16_t* scrRowHeight;     // per screen row: zoomed points
  int16_t* scrCellBorderDex;  // per screen cell: border record last drawn
  uint8_t* scrRowPageBrk;     // per screen row: a page break lies there
  uint8_t* scrColPageBrk;
  int32_t patOrgY, patOrgX;  // pattern phase while scrolled by pixels
  int32_t scrColCap, regionCount, scrRowCap;
  int32_t allocRows, allocCols, allocCells;  // what the screen arrays hold
  int32_t live;
  SSEditLineRec lineEditor;  // the edit line's storage, reached through editor
  SSEditLineRec* editor;     // points at lineEditor of this record
  SSEditLineRec inCellEditor;
  // The current cell's address and entry text (WrtEntry) and their lengths.
  char entryText[kEntryTextBytes];
  int16_t entryAddrLength;
  int16_t entryLength;
  SSHeaderWindow rowHdr;
  SSHeaderWindow colHdr;
  int32_t lastHThumbValue, lastVThumbValue;  // -1 for a new window
  int32_t workEventState[4];
  _XRegion* wholeRgn;    // the window rectangle
  _XRegion* workRgn;     // where cells may be drawn (the window less its objects)
  _XRegion* scratchRgn;  // for building clip regions
  int16_t clipRect[4];   // x, y, width, height
  _XGC* winGC;           // the second window context
  int32_t cacheKeyRow;
  int16_t cacheKeyColumn;
  int16_t cacheKeySheet;
  int16_t thumbLeftCol;
  int32_t thumbTopRow;
  int32_t firstTab, lastTab;  // first and last shown tab of the strip
  uint16_t titleRowsOnScr, titleColsOnScr;
  void* tabStripWidget;
  void* tabStripData;
  int32_t dragState[4];
  SSCoord rangeDragHit;
  SSRange rangeDragRange;
  int32_t rangeDragEdges[4];
  int32_t rangeDragEdge;
  SSRect rangeOutline;  // the range object's outline on screen (window pixels)
  int32_t objectCount;  // the objects shown (objects/win_obj_list.h)
  SSWinObjEntry* objects;
  uint8_t* visRowBits;
  uint8_t* visColBits;
  uint16_t resumeRow;
  int16_t shadingClip[4];
  uint32_t windowFlags;   // SSWinFlag bits
  int32_t exposeRect[4];  // x, y, width, height of the exposures collected for one repaint
  int32_t colHeaderState;
  int16_t menuBarState;  // the host's menu-bar value (SSUpdateMenuBarInfo)
};

// The window's edit line (the record its edit-line reference points at).
inline SSEditLineRec* EditLineOf(SSWindowRec* w) { return w->editor ? w->editor : &w->lineEditor; }

inline bool WinFlag(const SSWindowRec* w, SSWinFlag f) {
  return (w->windowFlags & static_cast<uint32_t>(f)) != 0;
}
inline void SetWinFlag(SSWindowRec* w, SSWinFlag f, bool on = true) {
  if (on)
    w->windowFlags |= static_cast<uint32_t>(f);
  else
    w->windowFlags &= ~static_cast<uint32_t>(f);
}

// Saved settings of one window, as the native file stores them: twelve
// 32-bit words, which are also the placement a window is added from.
struct SSWinInfo {
  SSCoord currentCell;
  SSCoord topLeft;
  int32_t view;
  int32_t x, y, width, height;
  uint32_t flags;  // bit 0 headers hidden, bit 1 tab strip hidden
  int32_t editLineShown;
  int32_t inCellShown;
};

static_assert(sizeof(SSWinInfo) == 12 * sizeof(int32_t));

inline constexpr uint32_t kWinInfoHeadersHidden = 1u << 0;
inline constexpr uint32_t kWinInfoTabsHidden = 1u << 1;

// Makes window n: the array (n = 0) or one more record, reset to its starting
// values, with its selection (n > 0) and its two visibility bitmaps.
void ssInitWindow(SSContext* ctx, int n);
// Resets record n to its initial values, keeping its host bindings and editors.
void ssInitWinVars(SSContext* ctx, int n);
// Points every record's line-editor reference at its own line editor again
// (after the array moved); no reference is left pointing into the old place.
void ssRepointEditors(SSContext* ctx);
// Fresh zeroed visibility bitmaps for the record (the old ones are freed).
void ssGiveWindowBitmaps(SSContext* ctx, SSWindowRec& w);
// Frees the record's screen arrays and bitmaps and its object array.
void ssFreeWindowBuffers(SSContext* ctx, SSWindowRec* w);
// The same for the current window, when there is one.
void SSFreeWindowStuff(SSContext* ctx);
// Copies every window's settings into its saved record.
void SaveWinInfo(SSContext* ctx);
// Grows the saved records to at least n (new ones zeroed, with the edit-line
// preferences); false when memory runs out.
bool ssGrowWinInfo(SSContext* ctx, int n);
// The index of the window whose host window id is id, -1 when none.
int SSWinIdxFromATMWin(SSContext* ctx, int id);
// Marks the sheet-tab strip of every window (id -1) or of the window whose
// host window id is id out of date and asks for a display pass.
void SSPlatesDisplayIsOutOfDate(SSContext* ctx, int id);

}  // namespace gridwork
