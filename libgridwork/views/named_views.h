// Views: the saved state of a sheet window (SSView, object type 8). Each
// sheet has a default view with the empty name; named views join the same
// list (handle slot 260), which the native file writes; printing and the
// database commands keep views they need for a while in the temporary list
// (slot 261). A view is known by its name together with its sheet.
//
// A view owns its name reference, its two growable arrays, its position
// cache, its two computed page-break lists and its object rectangles with
// their names; ssDelViewFromVID frees all of it, ssFreeViewBlocks what lies
// outside the object heap (document teardown).
#pragma once

#include <cstdint>

#include "model/messages/message_numbers.h"

namespace gridwork {

struct SSContext;
struct SSView;

// A new view of the sheet with an empty, damaged position cache, appended to
// the views list; 0 when it could not be made.
uint32_t ssfmkview(SSContext* ctx, const char* name, int sheet);
// Marks the view's position cache damaged and the sheet tabs out of date.
void ssInitView(SSContext* ctx, uint32_t viewId, int sheet);
// ssfmkview followed by ssInitView.
uint32_t mkview(SSContext* ctx, const char* name, int sheet);

// The index in the views (temporary views) list of the sheet's view of that
// name, -1 when none; names compare exactly.
int GetView(SSContext* ctx, const char* name, int sheet);
int GetTempView(SSContext* ctx, const char* name, int sheet);
// The id of the view at an index of the views (temporary views) list, 0
// for none; the view of an id, null when it is no live object.
uint32_t ssViewIdAt(SSContext* ctx, int index, bool temporary);
SSView* ssViewOf(SSContext* ctx, uint32_t id);
// Saves the current window's view under the name (replacing a view of the
// same name and sheet in place); flags are taken by their lowest bit.
void SaveView(SSContext* ctx, int propagateWidths, int propagateBreaks, const char* name,
              int propagateHeights, int sheet);
void SaveTempView(SSContext* ctx, int propagateWidths, int propagateBreaks, const char* name,
                  int propagateHeights, int sheet, int fromCurrent);
// A copy of the view for another sheet, not listed.
uint32_t ssCopyView(SSContext* ctx, uint32_t viewId, int sheet);
// Shows the named view in the current window: 1, or 0 (message 20513 or
// 27726) with the window as it was.
int LoadView(SSContext* ctx, const char* name, int sheet);
void ssLoadView(SSContext* ctx, SSView* view, uint32_t viewId);
// 1 when the view at the index of the views list shows something.
int ViewOk(SSContext* ctx, int index);
void ssCopyTempViewOnToCurrentView(SSContext* ctx, const char* name, int sheet);
void DelView(SSContext* ctx, const char* name, int sheet);
void ssDelView(SSContext* ctx, const char* name, int sheet);
void DelTempView(SSContext* ctx, const char* name, int sheet);
void ssDelTempView(SSContext* ctx, const char* name, int sheet);
// Frees a view and everything it owns (its list slot is the caller's).
void ssDelViewFromVID(SSContext* ctx, uint32_t viewId);
// Frees what the view holds outside the object heap (cache, computed page
// breaks; with positions its object rectangles too) and clears the fields.
void ssFreeViewBlocks(SSContext* ctx, SSView* view, bool positions);

}  // namespace gridwork
