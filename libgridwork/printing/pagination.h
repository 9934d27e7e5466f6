// Pagination: a view of a sheet turned into printed pages. The set-up makes
// the print view (a private copy of the chosen view), finds its print area,
// sums the printed size of the area with the text that spills past it, and
// collects the manual page breaks in force; the page walk then cuts the
// area band by band into SSPageDesc records, every page repeating the
// view's title rows and columns and keeping room for the row and column
// headers. A second walk over the same data gives the automatic page breaks
// the sheet window shows.
//
// Sizes are mils of the printed page (print_sizes.h); the available sizes
// handed to the walk are the paper's printable area already divided by the
// print scale. Results are 0 or the suite's codes 20647 (no such view),
// 27725 (empty print area), 10286 (print area too wide).
#pragma once

#include <cstdint>

#include "model/messages/message_numbers.h"

namespace gridwork {

struct SSContext;
struct SSFontRec;
struct SSPageDesc;
struct SSPagination;
struct SSView;

// The last title reduction of the page walk: the flag, then the title
// column count and title row count the print view kept.
struct SSPageInfoRec {
  int16_t reduced;
  int16_t titleColumns;
  int16_t titleRows;
};
extern SSPageInfoRec SSpageInfo;

// ---- Views for print ----
// A new copy of the sheet's view of that name ("Current", "All" or "" the
// main view, "All" showing the whole sheet; else a view, or a temporary
// view, of that name), with its own page-break and row-height lists; 0 when
// there is none.
uint32_t SSGetView(SSContext* ctx, const char* name, int sheet);
// Makes the copy the print view: 0, or 20647 with printView unchanged.
int ssSetViewForPrint(SSContext* ctx, const char* name, int sheet);
// Makes an existing view the print view, without a copy: 0, or 20647 for
// id 0.
int ssSetViewFromPrintFromVID(SSContext* ctx, uint32_t id);
// Frees a print view copy with its two lists.
void ssDelPrintView(SSContext* ctx, uint32_t id);

// ---- Set-up of a view ----
// Prepares printView (`view`) for the walk: metrics, print area, manual
// page-break table, total and spill sizes, title and header sizes and the
// objects' printed places (rangeText: the range of a range print, or
// null). `size` is not used.
int InsInitialize(SSContext* ctx, SSView* view, int sheet, int deviceKind, const SSFontRec* font,
                  int size, int reapplyTitles, const char* rangeText);
// The same without the page-break table and the objects (an inset's source).
int ssComputePrtSizes(SSContext* ctx, SSView* view, int sheet, int deviceKind,
                      const SSFontRec* font, int size, int reapplyTitles, const char* rangeText);
// The page-break table and the objects' layout of a view alone; 0.
int ssCalPageBrksAndFmtObj(SSContext* ctx, SSView* view);

// ---- The page walk ----
// The most pages a pagination holds (and a print job prints).
inline constexpr int32_t kMaxPrintPages = 10000;
// FormatSS's answer when the print area needs more than kMaxPrintPages pages.
inline constexpr int kTooManyPages = 2;
// Paginates the print area into the (emptied) pagination: 1, or 0 when a
// page cannot be formatted (no room, no span, or no progress), or
// kTooManyPages (the pages made so far kept).
int FormatSS(SSContext* ctx, SSPagination* pagination, int32_t availableWidth,
             int32_t availableHeight);
// Formats `current` from its x, y, firstColumn and firstRow and starts
// `next`; *done after the last page. 1 when current was formatted.
int FormatPageSS(SSContext* ctx, int32_t availableWidth, int32_t availableHeight,
                 SSPageDesc* current, SSPageDesc* next, int* done);
// 1 when the row (column) carries a manual break of the table.
int pageBrkRow(SSContext* ctx, int32_t row);
int pageBrkCol(SSContext* ctx, int32_t column);
// 1 when a manual break lies from the smaller of a and b up to, not
// including, the larger.
int CheckForHiddenPageBrks(SSContext* ctx, int32_t a, int32_t b, int isRow);
// The visible row (column) after or before n in the view's spans; n itself
// at the end or outside every span.
int32_t GetNextRowColInView(const SSView* view, int32_t n, int isColumn);
int32_t GetPrevRowColInView(const SSView* view, int32_t n, int isColumn);

// ---- Automatic page breaks of the sheet window ----
// Lays the sheet's view of that name out on the page setup's paper and
// fills the buffers (703 columns, 32,768 rows) with the last column and row
// of each page from the first column and row on, with their counts; 0 when
// the view cannot be set up or the page has no room for cells.
int getPageBrks(SSContext* ctx, const char* viewName, int ignored1, const SSFontRec* font,
                int ignored2, int ignored3, uint16_t* columns, uint16_t* rows, int32_t firstColumn,
                int32_t firstRow, int sheet, int32_t* columnCount, int32_t* rowCount, int doColumns,
                int doRows, int printHeaders);
// The page ends themselves: 0, or 1 when the page has no room for cells.
int getRowColPageBrks(SSContext* ctx, SSView* view, int32_t availableWidth, int32_t availableHeight,
                      uint16_t* columns, uint16_t* rows, int32_t firstColumn, int32_t firstRow,
                      int32_t* columnCount, int32_t* rowCount, int doColumns, int doRows);

}  // namespace gridwork
