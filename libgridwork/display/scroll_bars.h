// The scroll bars of the sheet windows: their thumbs follow the current
// window's first scrolling row and column and the extent of the sheet.
#pragma once

namespace gridwork {

struct SSContext;

// Sets the current window's thumbs when they are out of date.
void NewThumbs(SSContext* ctx);

}  // namespace gridwork
