// Resetting the document state and emptying its lists. See ge_state.h.
#include "graphics/ge_state.h"

#include <cstring>

#include "graphics/colours/color_names.h"
#include "graphics/disposal.h"
#include "graphics/model_alloc.h"

namespace slideconv {

namespace {

// A null array returns before the count is looked at. The array pointer comes by value, so the
// caller has to clear its own pointer and count.
void freeTexts(GEstate* ge, std::int32_t count, char** texts) {
  if (!texts) return;
  for (int i = 0; i < count; ++i) gfree(ge, texts[i]);
  gfree(ge, texts);
}

}  // namespace

GEstate* mlFreeCharts(GEstate* ge) {
  // The records stay allocated; clearGE frees them.
  ge->chart_count = 0;
  return ge;
}

// Takes the slot after the last counted chart. After mlFreeCharts the count is 0 while the array
// is still there, so the next call resizes that array and hands out slot 0 again.
int mlNewChart(GEstate* ge, int, GEchart** out) {
  // The result goes into a local first, so that on failure ge->charts still points to the old
  // array.
  GEchart* grown = model::resizeArray(ge, ge->charts, std::int64_t{ge->chart_count} + 1);
  if (!grown) return -1;
  ge->charts = grown;
  GEchart* chart = &ge->charts[ge->chart_count++];
  // The slot may hold the bytes of an earlier chart or fresh memory, so it is cleared before the
  // caller sees it.
  std::memset(static_cast<void*>(chart), 0, sizeof *chart);
  if (out) *out = chart;
  return 0;
}

GEstate* mlFreeFaces(GEstate* ge) {
  freeTexts(ge, ge->face_count, ge->faces);
  ge->faces = nullptr;
  ge->face_count = 0;
  return ge;
}

// The name and pixels of each fill go first, because their pointers are lost with the array.
GEstate* mlFreeFills(GEstate* ge) {
  if (ge->fills)
    for (int i = 0; i < ge->fill_count; ++i) {
      gfree(ge, ge->fills[i].name);
      gfree(ge, ge->fills[i].pixels);
    }
  model::release(ge, ge->fills);
  ge->fill_count = 0;
  return ge;
}

GEstate* mlFreeStyles(GEstate* ge) {
  model::release(ge, ge->styles);
  ge->style_count = 0;
  return ge;
}

GEstate* mlFreeCallbacks(GEstate* ge) {
  if (ge->callbacks)
    for (int i = 0; i < ge->callback_count; ++i) {
      gfree(ge, ge->callbacks[i].name);
      freeTexts(ge, ge->callbacks[i].arg_count, ge->callbacks[i].args);
    }
  model::release(ge, ge->callbacks);
  ge->callback_count = 0;
  return ge;
}

GEstate* mlFreeTags(GEstate* ge) {
  if (ge->tags)
    for (int i = 0; i < ge->tag_count; ++i) freeTexts(ge, ge->tags[i].count, ge->tags[i].texts);
  model::release(ge, ge->tags);
  ge->tag_count = 0;
  return ge;
}

// Each entry owns a whole Thing, which goes through disposeThing rather than a plain free.
GEstate* mlFreeUdo(GEstate* ge) {
  if (ge->udos)
    for (int i = 0; i < ge->udo_count; ++i) {
      disposeThing(ge, ge->udos[i].thing, 1);
      gfree(ge, ge->udos[i].name);
    }
  model::release(ge, ge->udos);
  ge->udo_count = 0;
  return ge;
}

GEstate* mlFreeCMap(GEstate* ge) {
  if (ge->colormaps.maps)
    for (int i = 0; i < ge->colormaps.count; ++i) freeCmap(ge, &ge->colormaps.maps[i]);
  model::release(ge, ge->colormaps.maps);
  ge->colormaps.count = 0;
  // The name index is built from the maps' entry names, so it must not outlive them.
  colorNamesFree(ge);
  return ge;
}

GEstate* mlFreePages(GEstate* ge) {
  if (ge->pages && ge->page_count > 0) {
    for (int i = 0; i < ge->page_count; ++i) gClearPage(ge, &ge->pages[i]);
  }
  model::release(ge, ge->pages);
  ge->page_count = 0;
  // The paint group is normally the root group of a page cleared above, so the pointer would
  // dangle if it were kept.
  ge->paint_group = nullptr;
  ge->current_page = 0;
  return ge;
}

// Empties lists first, then sets defaults. The state must be zeroed before the first call, because
// the list pointers and the unit name found in it are freed. Gradients, properties, links, embeds,
// carts and hooks have no step here.
GEstate* ResetGEstate(GEstate* ge) {
  mlFreeCharts(ge);
  mlFreeFaces(ge);
  mlFreeFills(ge);
  mlFreeStyles(ge);
  mlFreeCallbacks(ge);
  mlFreeTags(ge);
  mlFreeUdo(ge);
  mlFreeCMap(ge);
  mlFreePages(ge);
  ge->grid_res = 1000;
  ge->unit_decimals = 3;
  ge->unit_size = 1000;
  ge->grid_factor = 250;
  ge->line_widths[0] = 28;
  ge->line_widths[1] = 42;
  ge->line_widths[2] = 56;
  ge->line_widths[3] = 70;
  ge->slide_style[0] = 0;
  ge->slide_style[1] = 5;
  ge->slide_style[2] = 1;
  ge->default_slide.w[4] = -1;
  ge->default_slide.w[7] = 1;
  ge->default_slide.w[10] = 50;
  // A fresh copy of the unit name; the one of an earlier reset is not lost.
  gfree(ge, ge->unit_name);
  ge->unit_name = model::copyText(ge, "in.");
  ge->current_layer = 0;

  GEprint& p = ge->base_print;
  // Only the landscape bit is cleared; the other print flags keep their values. At 1000 mils per
  // inch the page set below is 8.5 by 11 inches, upright.
  p.flags &= ~kPrintLandscape;
  p.page_x = 59750;
  p.page_width = 8500;
  p.page_y = 58000;
  p.page_height = 11000;
  p.print_width = 8500;
  p.print_height = 11000;
  for (std::int32_t& m : p.margins) m = 500;
  p.scale_x = 100;
  p.scale_y = 100;

  // Needs the page position and margins set above: 59750 + 500 = 60250 across and 58000 + 500 =
  // 58500 down. CvtImage adds this origin to the position of every image it makes.
  ge->origin_x = p.page_x + p.margins[0];
  ge->origin_y = p.page_y + p.margins[1];
  ge->zoom_origin_x = ge->origin_x;
  ge->zoom_origin_y = ge->origin_y;
  ge->zoom_flags &= ~kZoomSwitch;
  ge->zoom_x = 1000;
  ge->zoom_y = 1000;
  cvtInitAttrs(ge, &ge->def_attrs);
  ge->slide_show_flags |= 0x3;
  for (std::int32_t& v : ge->slide_show) v = 0;
  return ge;
}

void seeWindow() {}

void mlDumpTxtObjs() {}

}  // namespace slideconv
