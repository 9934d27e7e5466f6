// Views: the saved state of a sheet window (SSView, object type 8). Each
// sheet has a default view with the empty name; named views join the same
// list (handle slot 260).
#pragma once

#include <cstdint>

namespace gridwork {

struct SSContext;

// A new view of the sheet, appended to the views list.
uint32_t ssfmkview(SSContext* ctx, const char* name, int sheet);
// Marks the view's position cache damaged and the sheet tabs out of date.
void ssInitView(SSContext* ctx, uint32_t viewId, int sheet);
// ssfmkview followed by ssInitView.
uint32_t mkview(SSContext* ctx, const char* name, int sheet);

}  // namespace gridwork
