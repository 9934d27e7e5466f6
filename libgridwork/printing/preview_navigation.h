// The print preview's paging and views, true size and scrolling, the grey
// window and white page, the status line and the scroll bars. Scroll-bar
// values run from 1 to 32767; scrolling works in pixels of the window,
// whose places are window mils.
#pragma once

#include <cstddef>
#include <cstdint>

namespace gridwork {

struct SSContext;
struct SSRect;

void SSPreviewNextPage(SSContext* ctx);
void SSPreviewPrevPage(SSContext* ctx);
void SSPreviewNextView(SSContext* ctx);
void SSPreviewPrevView(SSContext* ctx);
// True size on or off.
void SSPreviewTrueZoomMode(SSContext* ctx);
// Back to the fitted geometry saved when true size came on (true size off).
void SSPreviewLeaveTrueSize(SSContext* ctx);
void SSPreviewRepaintWindow(SSContext* ctx);
// Scroll codes: 36 up 30 pixels, 37 down 30, 38 right 30, 39 left 30, 50 up
// 10, 51 down 10, 52 left 10, 53 right 10; others nothing.
void SSPreviewScroll(SSContext* ctx, int code);
void SSPreviewScrollLeft(SSContext* ctx, int32_t pixels);
void SSPreviewScrollRight(SSContext* ctx, int32_t pixels);
void SSPreviewScrollUp(SSContext* ctx, int32_t pixels);
void SSPreviewScrollDown(SSContext* ctx, int32_t pixels);
// The user moved a slider.
void SSPreviewGetPage(SSContext* ctx, int horizontal);
// The pages of the current view (0 without).
int32_t SSPreviewPageCount(const SSContext* ctx);

// The status line: "View v of n          View: S:name                     Page p of c "
// (and "Zoom" in true size), at most `size` - 1 characters, the view name
// cut where it would not fit.
void formPreviewStatusString(SSContext* ctx, char* out, size_t size);
void getcurpagestr(SSContext* ctx, char* out, size_t size, const void* pageInfo);
void SSPreviewStatusMessage(SSContext* ctx);
// The slider positions and sizes, computed and handed to the host.
void SSPreviewSliders(const SSContext* ctx, int32_t* hValue, int32_t* hSize, int32_t* vValue,
                      int32_t* vSize);
void SSPreviewHorScroll(SSContext* ctx);
void SSPreviewVertScroll(SSContext* ctx);

// Paints a rectangle of the window white, or grey; in mils or pixels.
void clearPreviewBlock(SSContext* ctx, int32_t x, int32_t y, int32_t width, int32_t height,
                       int inMils, int grey);
void CreatePreviewWhitePage(SSContext* ctx, int32_t x, int32_t y, int32_t width, int32_t height,
                            int inMils, int grey);
void clearAreaWithGray(SSContext* ctx, int32_t x, int32_t y, int32_t width, int32_t height,
                       int grey, int hostFlag, const SSRect* clip);

// The margin lines (the event handling's).
void SSPreviewShowMargins(SSContext* ctx);
void SSPreviewHideMargins(SSContext* ctx);

}  // namespace gridwork
