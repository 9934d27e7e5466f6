// The five flag words of the sheet context and the named bits in them. Each
// bit belongs to the work that sets it; the words group them by owner:
// 0 construction, start-up and instances; 1 the cell store; 2 recalculation
// and the dependency grid; 3 preferences and timers; 4 the sheet windows and
// their display; 5 the message loop and the keys.
#pragma once

#include <cstdint>

namespace gridwork {

struct SSCtxFlag {
  uint8_t word;
  uint32_t mask;
};

namespace ctxflag {
// Word 0: construction, start-up, instances.
inline constexpr SSCtxFlag kTextBuffersAllocated{0, 1u << 0};
inline constexpr SSCtxFlag kHeapReady{0, 1u << 1};
inline constexpr SSCtxFlag kSheetsChanged{0, 1u << 2};  // the set of sheets changed
inline constexpr SSCtxFlag kWindowless{0, 1u << 3};
inline constexpr SSCtxFlag kReadOnly{0, 1u << 4};
inline constexpr SSCtxFlag kHasFile{0, 1u << 5};
inline constexpr SSCtxFlag kEmbedded{0, 1u << 6};
inline constexpr SSCtxFlag kRelativeLinks{0, 1u << 7};
inline constexpr SSCtxFlag kLocalizeLinks{0, 1u << 8};
inline constexpr SSCtxFlag kPlainWpExport{0, 1u << 9};
inline constexpr SSCtxFlag kReloading{0, 1u << 10};
inline constexpr SSCtxFlag kLoadNeedsRecalc{0, 1u << 11};
inline constexpr SSCtxFlag kReadingBuffer{0, 1u << 12};
inline constexpr SSCtxFlag kWritingBuffer{0, 1u << 13};
inline constexpr SSCtxFlag kNoWindow{0, 1u << 14};
inline constexpr SSCtxFlag kQuiet{0, 1u << 15};  // messages are not shown
inline constexpr SSCtxFlag kMayNotDelete{0, 1u << 16};
inline constexpr SSCtxFlag kTempView{0, 1u << 17};
// The document's real-time feeds wait to be started, and the last values of
// its feeds came with the file.
inline constexpr SSCtxFlag kRtStartPending{0, 1u << 18};
inline constexpr SSCtxFlag kRtValuesLoaded{0, 1u << 19};
// The splice loader reads a link source, not a pasted clipboard file.
inline constexpr SSCtxFlag kLinkLoad{0, 1u << 20};

// Word 1: the cell store.
inline constexpr SSCtxFlag kCellsChanged{1, 1u << 0};  // since the last full repaint
inline constexpr SSCtxFlag kModified{1, 3u << 1};      // two-bit modified state
inline constexpr SSCtxFlag kExtentsGrown{1, 1u << 3};
inline constexpr SSCtxFlag kBulkTransfer{1, 1u << 4};       // cells spliced, pasted, moved, sorted
inline constexpr SSCtxFlag kNoPositionFormats{1, 1u << 5};  // no per-position format entries
inline constexpr SSCtxFlag kRedrawAll{1, 1u << 6};

// Word 2: recalculation and the dependency grid.
inline constexpr SSCtxFlag kRecalcPending{2, 1u << 0};
inline constexpr SSCtxFlag kBackRecalcPending{2, 1u << 1};
inline constexpr SSCtxFlag kCellBecameObsolete{2, 1u << 2};
inline constexpr SSCtxFlag kGridSuspended{2, 1u << 3};
inline constexpr SSCtxFlag kRtRefresh{2, 1u << 4};
inline constexpr SSCtxFlag kTempArraysInUse{2, 1u << 5};
inline constexpr SSCtxFlag kRtLive{2, 1u << 6};  // real-time requests may be sent
// A background calculation has started and not yet emptied both queues; user
// input interrupted it (its next slice waits half a second).
inline constexpr SSCtxFlag kBackCalcActive{2, 1u << 7};
inline constexpr SSCtxFlag kBackCalcInterrupted{2, 1u << 8};
// A macro asked for the real-time cells to be reset later (1229); 1310 does it.
inline constexpr SSCtxFlag kRtResetPending{2, 1u << 9};

// Word 3: preferences and timers.
inline constexpr SSCtxFlag kAutoSaveArmed{3, 1u << 0};
inline constexpr SSCtxFlag kLinkPollArmed{3, 1u << 1};
inline constexpr SSCtxFlag kRecordMode{3, 1u << 2};
inline constexpr SSCtxFlag kPrintingRanges{3, 1u << 3};  // the print command prints a range list

// Word 4: the sheet windows and their display.
inline constexpr SSCtxFlag kDisplayWanted{4, 1u << 0};  // a display pass must run
inline constexpr SSCtxFlag kScrollThumbsStale{4, 1u << 1};
inline constexpr SSCtxFlag kBoundsStale{4, 1u << 2};
inline constexpr SSCtxFlag kPasteDone{4, 1u << 3};
inline constexpr SSCtxFlag kViewNamesChanged{4, 1u << 4};
inline constexpr SSCtxFlag kPageBreaksChanged{4, 1u << 5};
inline constexpr SSCtxFlag kAutoResizePending{4, 1u << 6};
inline constexpr SSCtxFlag kRowsColsInserted{4, 1u << 7};
inline constexpr SSCtxFlag kRedisplayAllObjects{4, 1u << 8};
inline constexpr SSCtxFlag kAreaCleared{4, 1u << 9};
inline constexpr SSCtxFlag kZoomedDrawing{4, 1u << 10};  // printing or zoomed drawing
inline constexpr SSCtxFlag kColHdrStale{4, 1u << 11};
inline constexpr SSCtxFlag kRowNumbersChanged{4, 1u << 12};
inline constexpr SSCtxFlag kRowHeightsChanged{4, 1u << 13};
inline constexpr SSCtxFlag kRestrict{4, 1u << 14};  // drawing limited to restrictRect
inline constexpr SSCtxFlag kKeyboardKey{4, 1u << 15};
inline constexpr SSCtxFlag kHeaderButtonStyle{4, 1u << 16};
inline constexpr SSCtxFlag kEditLineActive{4, 1u << 18};
inline constexpr SSCtxFlag kEditWindowShown{4, 1u << 19};
inline constexpr SSCtxFlag kRgnClipSuspended{4, 1u << 20};  // while an area is regenerated
inline constexpr SSCtxFlag kWindowCreated{4, 1u << 21};
inline constexpr SSCtxFlag kGeometryChanged{4, 1u << 22};
inline constexpr SSCtxFlag kHostWindowGiven{4, 1u << 23};
inline constexpr SSCtxFlag kKeepSize{4, 1u << 24};  // the main window keeps its stored size
inline constexpr SSCtxFlag kXSizesNoted{4, 1u << 25};
inline constexpr SSCtxFlag kYSizesNoted{4, 1u << 26};
inline constexpr SSCtxFlag kViewLoaded{4, 1u << 27};
inline constexpr SSCtxFlag kTabsQuiet{4, 1u << 28};  // new views leave the tab strips alone
inline constexpr SSCtxFlag k3dMode{4, 1u << 29};
// A scroll repaint runs, and paints only the band that came into view.
inline constexpr SSCtxFlag kScrollRepaint{4, 1u << 30};
inline constexpr SSCtxFlag kBandDrawing{4, 1u << 31};

// Word 5: the message loop and the keys.
inline constexpr SSCtxFlag kExiting{5, 1u << 0};       // the last window is closing
inline constexpr SSCtxFlag kStrokeActive{5, 1u << 1};  // a button is held in the work area
inline constexpr SSCtxFlag kCloseRequest{5, 1u << 2};  // the close key asked to close
inline constexpr SSCtxFlag kExtendMode{5, 1u << 3};    // keyboard selection-extend mode
inline constexpr SSCtxFlag kKeyDispatch{5, 1u << 4};   // DspFkey runs for a logical key
inline constexpr SSCtxFlag kKeyTyped{5, 1u << 5};
inline constexpr SSCtxFlag kTransferInOption{5, 1u << 6};
inline constexpr SSCtxFlag kDoubleClick{5, 1u << 7};  // the last press made a double click
// A macro switched the display off; no drawing consults it.
inline constexpr SSCtxFlag kDisplayDisabled{5, 1u << 8};
// A macro's logical key is being handled.
inline constexpr SSCtxFlag kKeyFromMacro{5, 1u << 9};
}  // namespace ctxflag

inline constexpr int kContextFlagWords = 6;

}  // namespace gridwork
