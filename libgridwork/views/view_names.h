// The view-name list of the sheet-tab strip: one entry {sheet, display text}
// per listed view, sorted by sheet and then by text (viewPlateStrComp). With
// the preference SSShowNamedViews off only the sheets' own views (empty
// names) are listed, one per sheet; with it on every view is.
//
// The context keeps the list (ctx->viewNames, task blocks of its owner, each
// text a block of its own) and its count; the functions hand back the list
// and the callers store it and set the count to getViewStrSize. A failed
// allocation hands the old list back unchanged.
#pragma once

#include <cstdint>

namespace gridwork {

struct SSContext;
struct SSViewName;

// The order of the list, for qsort and bsearch.
int viewPlateStrComp(const void* a, const void* b);
// The entry count the list should have: the views when named views are
// shown, else the sheets.
int32_t getViewStrSize(SSContext* ctx);
// The list with an entry {view's sheet, copy of text} at index n, sorted; the
// list unchanged when the view is not listed.
SSViewName* addViewNameToViewStrs(SSContext* ctx, SSViewName* list, int32_t n, const char* text,
                                  uint32_t view);
// The list of count entries without the entry {view's sheet, text}.
SSViewName* remViewNameFromViewStrs(SSContext* ctx, SSViewName* list, int32_t count,
                                    const char* text, uint32_t view);
// Frees the first count entries and the list; a new list from the views.
SSViewName* ssReCreateViewNameStrs(SSContext* ctx, SSViewName* list, int32_t count);
// A new view (mkview) entered into the context's list; its id, 0 when it
// could not be made.
uint32_t ssMakeView(SSContext* ctx, const char* name, int sheet);

}  // namespace gridwork
