// The print preview window: the pages that printing the same request would
// give, one at a time, in a window of its own beside the sheet window. The
// preview formats every view of its request and draws the current page
// (headers and footers, then the page) onto its window through the drawing
// surface, at its own scale and origin in window mils: fitted into the
// window, or at actual size with scrolling (preview_navigation.h). Started,
// driven and closed by the preview command (1257).
#pragma once

#include <cstdint>

namespace gridwork {

struct SSContext;
struct SSPagination;
struct SSPageDesc;
struct SSPrintRequest;

// One view of the preview: its pages, and its header sizes as they were
// once it was formatted.
struct SSPreviewView {
  SSPagination* pagination;
  int32_t rowHeaderWidth, columnHeaderHeight;
  int32_t** pageBreakCell;
};

// One page of a view.
struct SSPreviewPageInfo {
  int32_t xOffset, yOffset;  // the cells' place right of and below the band's first page
  int32_t pageNumber;        // the band, from 1
  int32_t across;            // 0 for a band's first page
  int32_t sequence;          // among all pages of all views, from 1
  int32_t pageX, pageY;      // the page's top-left on the paper
};

// The work area and the fitted page box, in window mils.
inline constexpr int32_t kPreviewWorkArea = 8500;

// The paper, the page box fitted to its proportions, the scale and the
// centred origin of a page setup's paper (the default sizes for 0).
struct SSPreviewGeometry {
  int32_t paperWidth, paperHeight;
  int32_t boxWidth, boxHeight;
  int32_t scale;
  int32_t originX, originY;
};
SSPreviewGeometry SSPreviewGeometryOf(SSContext* ctx);

// 1 at once when a preview is open, 0 when shown, else the error of the
// formatting or the window (the preview closed again).
int SSPreviewStart(SSContext* ctx, const SSPrintRequest* request);
// The start without the window: the geometry, the request's copy and the
// formatting (1 when a preview is open, 0, else the error, closed again).
int SSPreviewPrepare(SSContext* ctx, const SSPrintRequest* request);
// Formats every view of the request: 0, 1 with the deferred texts set, or
// the error of making a view the print view.
int SSPreview(SSContext* ctx, SSPrintRequest* request);
// The page setup's scaling on the printable size (in and out): 0, or 1
// below 10 % with the deferred texts set.
int SSCalPreviewScaleFactor(SSContext* ctx, int32_t* height, int32_t* width);
// Draws the current page of the current view: 1, or 0 when nothing could be
// drawn.
int PreviewPage(SSContext* ctx);
// Formats the views again and shows the page (bounded by the last one); with
// release the pages go first.
int SSPreviewReformat(SSContext* ctx, int32_t page, int release);
// Temporary views of a range replace the views: 0, 1 when closed or empty,
// 20576 for no valid range.
int SSReformatPreviewRange(SSContext* ctx, const char* text);
void SSPreviewExit(SSContext* ctx);
// The host's window: 0 when made.
int ssCreatePreviewWin(SSContext* ctx, int32_t width, int32_t height);

bool AllocMemForPreviewStruct(SSContext* ctx, int32_t viewCount);
void FreeAndNullPreviewStruct(SSContext* ctx, int32_t viewCount, int releaseViews);
bool AllocFormatPages(SSContext* ctx, SSPagination* pagination);
void storeFmtInfoInStruct(SSContext* ctx, SSPageDesc* page, int32_t xOffset, int32_t yOffset,
                          int32_t pageNumber, int32_t across, int32_t pageX, int32_t pageY,
                          int32_t sequence);
// The page index a vertical slider position shows outside true size.
int32_t SSPreviewPageAtSlider(const SSContext* ctx, int32_t position);
// The application clip back to the whole area {0, 0, 16000, 16000}; with
// tell, handed to the host as the window's.
void SSPreviewResetAppClip(SSContext* ctx, bool tell);
// The open dialogs hear the document's path.
void SSPreviewPokeDialogs(SSContext* ctx);

}  // namespace gridwork
