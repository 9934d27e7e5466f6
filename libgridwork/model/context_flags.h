// The five flag words of the sheet context and the named bits in them. Each
// bit belongs to the work that sets it; the words group them by owner:
// 0 construction, start-up and instances; 1 the cell store; 2 recalculation
// and the dependency grid; 3 preferences and timers; 4 spare.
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

// Word 1: the cell store.
inline constexpr SSCtxFlag kCellsChanged{1, 1u << 0};  // since the last full repaint
inline constexpr SSCtxFlag kModified{1, 3u << 1};      // two-bit modified state
inline constexpr SSCtxFlag kExtentsGrown{1, 1u << 3};
inline constexpr SSCtxFlag kBulkTransfer{1, 1u << 4};      // cells spliced, pasted, moved, sorted
inline constexpr SSCtxFlag kNoPositionFormats{1, 1u << 5};  // no per-position format entries
inline constexpr SSCtxFlag kRedrawAll{1, 1u << 6};

// Word 2: recalculation and the dependency grid.
inline constexpr SSCtxFlag kRecalcPending{2, 1u << 0};
inline constexpr SSCtxFlag kBackRecalcPending{2, 1u << 1};
inline constexpr SSCtxFlag kCellBecameObsolete{2, 1u << 2};
inline constexpr SSCtxFlag kGridSuspended{2, 1u << 3};
inline constexpr SSCtxFlag kRtRefresh{2, 1u << 4};
inline constexpr SSCtxFlag kTempArraysInUse{2, 1u << 5};

// Word 3: preferences and timers.
inline constexpr SSCtxFlag kAutoSaveArmed{3, 1u << 0};
inline constexpr SSCtxFlag kLinkPollArmed{3, 1u << 1};
inline constexpr SSCtxFlag kRecordMode{3, 1u << 2};
}  // namespace ctxflag

inline constexpr int kContextFlagWords = 5;

}  // namespace gridwork
