// Disposal of the graphics model: freeing a Thing with everything it owns, the shared-list entries
// that Things refer to by index (links, embeds, carts, image colour maps) with the renumbering of
// every reference when an element goes, and emptying a page, the template or the whole document.
// Things handed to disposeThing must no longer sit in any group.
#pragma once

#include "runtime/ge_records.h"

namespace slideconv {

struct GEstate;
struct GEpage;
struct GEtemplate;
using ::GEpath;
struct GElink;
struct GEembed;
struct GEcart;
struct GEchart;
struct GEchartaxis;
struct GEdatagroup;
struct GEchartsheet;
struct GEsheetpart;
struct GEsheetelem;
struct Thing;

// Reference types of the compaction.
inline constexpr int kRefTypeEmbed = 0;
inline constexpr int kRefTypeLink = 1;
inline constexpr int kRefTypeCmap = 2;
inline constexpr int kRefTypeCart = 3;

void disposeThing(GEstate* ge, Thing* t, int deep);
void disposeTransform(GEstate* ge, GEpath* outline);
void disposePaths(GEstate* ge, int count, GEpath* paths);
void disposeInset(GEstate* ge, Thing* inset);
void disposeLink(GEstate* ge, GElink* link);
void disposeEmbed(GEstate* ge, GEembed* embed);
void disposeCart(GEstate* ge, GEcart* cart);
void disposeCMap(GEstate* ge, Thing* image);
int tCheckImageInUse(GEstate* ge, Thing* t, Thing* image, int map);
int grCheckImageInPage(GEstate* ge, GEpage* page, Thing* image, int map);

void gReduceLinked(GEstate* ge, int index);
void gReduceEmbed(GEstate* ge, int index);
void gReduceCart(GEstate* ge, int index);
void gReduceCmap(GEstate* ge, int index);
void compressRefCount(GEstate* ge, int type, int index);
void reduceRefCount(GEstate* ge, Thing* t, int type, int index);
void reduceRefCountInPage(GEstate* ge, GEpage* page, int type, int index);
void reduceRefCountInCharts(GEstate* ge, int type, int index);

void gClearPage(GEstate* ge, GEpage* page);
void gClearTemplate(GEstate* ge, GEtemplate* templ);
void clearGE(GEstate* ge);

void geFreeChart(GEstate* ge, GEchart* chart);
void geFreeChartAxis(GEstate* ge, GEchart* chart, GEchartaxis* axis);
void geFreeChartGroup(GEstate* ge, GEchart* chart, GEdatagroup* group);
void bgFreeDataSheet(GEstate* ge, GEchartsheet* sheet, int orientation);
void bgFreePart(GEstate* ge, GEsheetpart* part);
void bgFreeItem(GEstate* ge, GEsheetelem* item);

}  // namespace slideconv
