// The printing subsystem's record in the sheet context: the print metrics
// and print state of a job, preview or inset (meaningful between the set-up
// and the release of the print state), the pagination, the drawing surface
// of printed pages (drawing handle, clip rectangles, drawing flags and the
// attribute record of the graphics calls), the per-page lists of the page
// drawing, the preview window, and the two shading blocks that the block
// merger of cell shading keeps between cells. Made zero-filled with the
// context; scaleX and scaleY are 100 outside a job.
//
// All page geometry is in thousandths of an inch (mils). The pagination's
// descriptors, the manual page-break table and the page lists are task
// blocks of the context's owner, released with the print state
// (FreeAndNullPrintVariables) or at the end of the page drawing.
#pragma once

#include <cstdint>

#include "host/window_desc.h"
#include "state/display_context.h"
#include "state/draw_attrs_state.h"

namespace gridwork {

struct SSObject;
struct SSView;
struct SSPreviewView;
struct SSPrintRequest;

// A shading rectangle of the block merger, x -1 when empty.
struct SSShadeBlock {
  int32_t x, y, width, height;
  int32_t pattern, foreground, background;
};

// An entry of the preview's column-line or row-line list: the sheet column
// (row) and the window position in pixels of its right (bottom) grid line.
struct SSPreviewLine {
  int32_t number;
  int32_t position;
};

// One printed page of a view: its body rows and columns, where it lies in
// its band, and its printed size with titles, headers and the inset.
struct SSPageDesc {
  int32_t x;  // summed body width of the pages before it in its band
  int32_t y;  // summed body height of the bands above
  int32_t firstColumn, lastColumn;
  int32_t firstRow, lastRow;
  int32_t width;            // body columns + titleColumnsWidth + rowHeaderWidth + cellInset
  int32_t height;           // body rows + titleRowsHeight + columnHeaderHeight + cellInset
  int16_t continuesAcross;  // 0 for a band's first page
  int32_t rowCount, columnCount;
  void* previewInfo;  // the preview's record of the page, null when printing
};

// The pages of one view, band after band, left to right within a band.
struct SSPagination {
  int32_t pageCount;
  int32_t lastBandIndex;  // bands - 1; -1 when there is no page
  SSPageDesc** pages;
};

// Bits of SSPrintState::drawFlags.
namespace prtdraw {
inline constexpr uint32_t kMonochrome = 1u << 0;  // the preview of a one-colour printer
inline constexpr uint32_t kInsetClip = 1u << 1;   // insetClipRect bounds all drawing
inline constexpr uint32_t kClipSet = 1u << 2;     // clipRect is set
inline constexpr uint32_t kChartInset = 1u << 4;  // the inset's source is a chart object
}  // namespace prtdraw

struct SSPrintState {
  int32_t printing;       // a print job, preview formatting or inset drawing runs
  int32_t rangePrinting;  // the print command prints ranges through temporary views
  int32_t previewWindow;
  int32_t previewActive;  // the print preview's mode (its formatting and drawing)
  int32_t previewDrawing;
  int32_t previewRange;  // the preview shows a range
  // The preview's page-to-window mapping (its scale and origin in window
  // mils; with fit to pages the margins' share of the fitted scale).
  int32_t previewScale;
  int32_t previewOriginX, previewOriginY;
  int32_t previewFitToPages;
  int32_t previewMarginLeft, previewMarginTop;
  // The preview window (printing/preview_window.h): its drawing target and
  // X window, its description record (the scroll fields), the work area and
  // the page box in window mils, the paper, the page and view shown, the
  // page setup's margins (left, right, top, bottom) and their lines, the
  // fitted geometry kept while true size is on (box width and height,
  // scale, origin x and y), the views and their records, the request, and
  // the application clip of the drawing that follows a scroll.
  void* previewDrawable;
  unsigned long previewXWindow;
  TmWinDesc previewDesc;
  int32_t previewTrueSize, previewRequery;
  int32_t previewWorkWidth, previewWorkHeight;
  int32_t previewBoxWidth, previewBoxHeight;
  int32_t previewPaperWidth, previewPaperHeight;
  int32_t previewPage, previewView;
  int32_t previewMargins[4];
  int32_t previewMarginLines[4];
  int16_t previewMarginsShown;
  int32_t previewSavedBox[5];
  SSPreviewView* previewViews;
  SSPrintRequest* previewRequest;
  SSRect previewAppClip;
  // Dragging in the preview (printing/preview_events.h): the drag state's
  // bits and the grabbed row-line and column-line entries.
  uint32_t previewDragState;
  int16_t previewRowDragIndex, previewColDragIndex;

  // Print metrics (measured once per set-up from defaultFontWord).
  uint32_t defaultFontWord;
  int16_t textHeight;
  int16_t digitWidth;
  int16_t blankWidth;
  int16_t pixelMils;
  int16_t rowPad;
  int16_t columnPad;
  int16_t cellInset;
  int16_t lineHeight;
  int32_t gridLineWidth;  // also the line width the fills put back
  int16_t deviceKind;

  // The view printed and the sizes of its print area.
  SSView* printView;
  uint32_t printViewId;
  int32_t scaleX, scaleY;  // percent
  int32_t totalWidth, totalHeight;
  int32_t titleColumnsWidth, titleRowsHeight;
  int32_t rowHeaderWidth, columnHeaderHeight;
  int32_t widestColumn, tallestRow;
  int32_t lastRow, lastColumn;

  // Pagination and the manual page breaks in force: first rowBreakCount
  // rows, then columnBreakCount columns, in the view's order.
  SSPagination* pagination;
  int32_t** pageBreakCell;  // the cell holding the table, null when none
  int16_t pageBreakCount, rowBreakCount, columnBreakCount;

  // The drawing surface.
  void* drawHandle;  // the print or preview target, null for the window
  SSRect clipRect;
  SSRect insetClipRect;
  uint32_t drawFlags;  // prtdraw bits
  SSDrawAttrs drawAttrs;

  // The page being drawn (DrawPage): page columns and rows with their
  // widths (characters) and heights (mils), each ended by -1, the overflow
  // marks of the page cells, and where the cells and the page area lie.
  int16_t* pageColumns;
  int16_t* pageColumnWidths;
  int16_t pageColumnCount;
  int16_t* pageRows;
  int16_t* pageRowHeights;
  int16_t pageRowCount;
  uint8_t* overflowMarks;
  int32_t cellsOriginX, cellsOriginY;
  int32_t pageLeft, pageRight, pageTop, pageBottom;

  // The preview's line lists of the page it draws (printing/preview_lines.h):
  // room made and entries filled.
  SSPreviewLine* previewColumnLines;
  SSPreviewLine* previewRowLines;
  int32_t previewColumnLineRoom, previewColumnLineCount;
  int32_t previewRowLineRoom, previewRowLineCount;

  // The tallest header and footer of the document's sets in use, kept while
  // hdrFtrSizesValid (cleared when the record is replaced).
  int32_t maxHeaderHeight, maxFooterHeight;
  int32_t hdrFtrSizesValid;

  SSShadeBlock shadeBlocks[2];
  SSShadeBlock* curShade;   // the block being extended
  SSShadeBlock* backShade;  // the block before it

  // A sheet drawn inside another document: the object its source names
  // (while kChartInset is set), the first page of a large sheet without
  // source (a view of the context alone, freed with the document), and
  // whether the instance's source was measured once.
  SSObject* insetSourceObject;
  uint32_t insetFirstPageView;
  int32_t insetSourceMeasured;
};

}  // namespace gridwork
