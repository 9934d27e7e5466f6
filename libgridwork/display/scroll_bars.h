// The scroll bars of the sheet windows. Their thumbs follow the current
// window's first scrolling row and column and the extent of the sheet (its
// used cells and objects, one default row and column beyond them); the
// host's scroll messages come back as the logical keys that scroll the
// same way from the keyboard (SSScrollEvent, interaction/message_loop.h),
// and a dragged thumb as SSReadThumbs.
//
// Distances are exchanged with the host in mils; a window's thumbs are set
// at most once per display pass, only when its scroll position or the
// sheet's extent changed since (lastHThumbValue, thumbTopRow, ...).
#pragma once

#include <cstdint>

namespace gridwork {

struct SSContext;

// Sets the current window's thumbs when they are out of date.
void NewThumbs(SSContext* ctx);
// The scrolling area of the current window in mils: its extent across and
// down and the distance of leftCol and topRow from its start.
void Dimensions(SSContext* ctx, int32_t* hTotal, int32_t* vTotal, int32_t* hFirst, int32_t* vFirst);
// The pixel width of the current view's title columns and height of its
// title rows.
void CalcTitleSizes(SSContext* ctx, int32_t* titleWidth, int32_t* titleHeight);
// Key handler (row 54): scrolls the current window to where its thumbs
// were dragged; only a bar whose value moved scrolls. 0.
int SSReadThumbs(SSContext* ctx, int32_t argument);
// Visible rows (isColumn 0) or columns of the current view from current to
// target, positive when target lies after current.
int32_t ScrollCount(SSContext* ctx, int32_t target, int32_t current, int isColumn);
// The 1-based ordinal of index among the visible indexes of the spans; an
// index in no span gives their total.
int32_t GetIndxFromStart(SSContext* ctx, int32_t index, const int32_t* spans, int spanCount);

}  // namespace gridwork
