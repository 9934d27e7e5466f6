// View commands of macros: listing, saving, loading and deleting named
// views; restricting the current view to rows, columns or ranges and showing
// everything again; hiding and revealing rows and columns of a view; title
// rows and columns; a view's full description; hiding a view from the tabs.
//
// A view text is an optional sheet prefix and the view's name; without a
// prefix the view is looked for on sheet 0, and an empty text means the
// current window's view.
#pragma once

#include <cstdint>
#include <string>

#include "host/macro_values.h"

namespace gridwork {

struct SSContext;
struct SSView;

// The view id of a view text: the current window's view for an empty or
// absent text, 0 when no view has that name.
uint32_t ssGetViewIDFromName(SSContext* ctx, const char* text);
SSView* ssGetViewPFromName(SSContext* ctx, const char* text);
// The view texts (sheet prefix and name) of every view, or of the named ones
// only, sorted by sheet and name; no value when there is none.
MoxData ssMoxGetViewNames(SSContext* ctx, int namedOnly);
// Every row and column of the current view shown again, titles kept out of
// the scrolling part.
void RevealAll(SSContext* ctx);
// 1 when first <= sheet <= last.
int plateEnclosed(SSContext* ctx, int first, int last, int sheet);

// 1013, 1225, 1255.
MoxData SSMoxListViews(SSContext* ctx);
MoxData SSMoxGetDelViewNames(SSContext* ctx);
MoxData SSMoxGetCurView(SSContext* ctx);
// 1168: [name, propagate widths, propagate breaks, propagate heights].
void SSMoxSaveView(SSContext* ctx, MoxData args);
// 1174: [view text]; "All" in any case shows everything.
void SSMoxLoadView(SSContext* ctx, MoxData args);
// 1175: [view text]; windows showing it fall back to their sheet's view.
void SSMoxDeleteView(SSContext* ctx, MoxData args);
// 1176: [rows or columns]; 1177: [ranges]; 1173: everything.
void SSMoxViewSelectedRowCol(SSContext* ctx, MoxData args);
void SSMoxViewRange(SSContext* ctx, MoxData args);
void SSMoxViewAll(SSContext* ctx);
// 1172, 1198: view text (or empty), rows or columns text.
void SSMoxHideRowCol(SSContext* ctx, MoxData view, MoxData list);
void SSMoxUnHideRowCol(SSContext* ctx, MoxData view, MoxData list);
// 1145: view text (or empty), rows and columns text (empty: no titles).
void SSMoxSetTitles(SSContext* ctx, MoxData view, MoxData list);
// 1022: the view's titles text.
MoxData SSMoxTitleList(SSContext* ctx, MoxData view);
// 1267 function 26: [sheet, default width, default height, [title rows],
// [title columns], [[row, height]...], [[column, width]...], [[first, last]
// row spans...], [[first, last] column spans...]].
MoxData SSMoxGetViewInfo(SSContext* ctx, MoxData view);
// -1 when the view is hidden from the sheet tabs, else 0.
int32_t SSMoxViewHidden(SSContext* ctx, const char* view);
// Hides the view from the tabs (hide 1) or shows it there again; the last
// view shown is never hidden.
void SSMoxHideView(SSContext* ctx, const char* view, int hide);

// The titles text of a view: its title rows, then its title columns, as
// full references joined by ",".
std::string SSUpdateTitles(SSContext* ctx, const SSView* view);

}  // namespace gridwork
