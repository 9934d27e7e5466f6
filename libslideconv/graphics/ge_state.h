// GEstate: the whole graphics document being built by one conversion (pages, faces, colour maps,
// named fills, lists, template, session settings) and the conversion state every model-building
// call receives first. The caller allocates and zeroes it, calls ResetGEstate before use and
// clearGE at the end; the state owns every list and block it points to.
#pragma once

#include <cstdint>

#include "graphics/chart_record.h"
#include "graphics/colours/colormap.h"
#include "graphics/ge_attrs.h"
#include "graphics/ge_lists.h"
#include "graphics/pages.h"
#include "graphics/print_settings.h"
#include "graphics/thing.h"
#include "runtime/wq_text.h"

namespace slideconv {

// Change flags.
inline constexpr std::uint32_t kChangePlaceholdersRemoved = 0x100;
// Output flags.
inline constexpr std::uint32_t kOutputBlackAndWhite = 0x40000;
// Zoom flags.
inline constexpr std::uint32_t kZoomTransform = 0x2;  // the point transform is active
inline constexpr std::uint32_t kZoomSwitch = 0x20;
// Session flags.
inline constexpr std::uint32_t kSessionShear = 0x10;  // the point transform shears, not rotates
// Document mode.
inline constexpr std::int32_t kModePresentation = 2;

// The document's point transform (cvt_shearer), held in the presentation importer's fifteen
// scaling words: centres, rotation and divisor, shear factors and their reference coordinates.
struct GEpointxform {
  std::int32_t src_x, src_y;
  std::int32_t dst_x, dst_y;
  float cos, sin, divisor;
  float shear_x, shear_y;
  std::int32_t shear_ref_x, shear_ref_y;
  std::int32_t words[4];
};
static_assert(sizeof(GEpointxform) == 15 * 4, "fifteen scaling words");

struct ColorNameIndex;

struct GEstate {
  std::int32_t alloc_handle;  // handed to every text object of the document
  std::uint32_t change_flags;
  GEprint* handout_print;
  GEprint* outline_print;
  GEprint* notes_print;
  GEprint base_print;
  std::int32_t origin_x, origin_y;  // drawing origin offset (PAGEZEROS)
  GEattrs def_attrs;
  GEattrs attrs2;
  std::uint32_t view_flags;
  std::uint32_t session_flags;
  std::uint32_t output_flags;
  std::int32_t line_widths[4];
  std::int32_t grid_res;
  std::int32_t grid_factor;
  std::int32_t unit_decimals;
  std::int32_t unit_size;                     // mils per unit
  char* unit_name;                            // owned
  std::int32_t zoom_origin_x, zoom_origin_y;  // view origin
  std::int32_t zoom_ref_x, zoom_ref_y;        // view offset
  std::int32_t current_layer;
  std::int32_t slide_cycle;
  std::int32_t slide_style[3];
  GEbuildinfo default_slide;  // copied into every new page
  std::uint32_t slide_show_flags;
  std::int32_t slide_show[3];  // first page, last page, third value
  std::int32_t presentation_view;
  std::int32_t window_size[4];
  std::int32_t doc_extent[4];
  TXStr* run_macro;  // owned
  std::int32_t run_macro_length;
  std::int32_t mode;
  std::int32_t page_count;
  std::int32_t current_page;
  GEpage* pages;
  Thing* paint_group;  // root GROUP of the current page, or a group being built
  GEattrs attrs3;
  std::uint32_t zoom_flags;
  GEpointxform scaling;  // the presentation importer's fitting state
  std::int32_t zoom_x, zoom_y;
  std::int32_t display[4];
  WqText edit_text;  // the text object of the box being edited
  Thing* active_text;
  std::int32_t face_count;
  char** faces;
  std::int32_t fill_count;
  GEfill* fills;
  std::int32_t gradient_count;
  GEgradient* gradients;
  GEcolormapArray colormaps;    // map 0 is the document palette
  ColorNameIndex* color_names;  // the maps' entry names (color_names.h), null until needed
  std::int32_t style_count;
  void* styles;
  std::int32_t callback_count;
  GEcallback* callbacks;
  std::int32_t tag_count;
  GEtag* tags;
  std::int32_t property_count;
  GEproperty* properties;
  std::int32_t link_count;
  GElink* links;
  std::int32_t embed_count;
  GEembed* embeds;
  std::int32_t cart_count;
  GEcart* carts;
  std::int32_t hook_count;
  GEhook* hooks;
  std::int32_t udo_count;
  GEuserobject* udos;
  char** udo_names;  // zero-terminated
  std::int32_t chart_count;
  GEchart* charts;
  GEtemplate* templ;
  std::int32_t next_part_id;  // part id of the next tCopy
  GEthingholder* holder;
};

GEstate* ResetGEstate(GEstate* ge);

GEstate* mlFreeCharts(GEstate* ge);
// Appends a zeroed chart and stores its address through `out`; every earlier chart may move.
// Answers 0, or -1 when memory runs out (the list unchanged).
int mlNewChart(GEstate* ge, int unused, GEchart** out);
GEstate* mlFreeFaces(GEstate* ge);
GEstate* mlFreeFills(GEstate* ge);
GEstate* mlFreeStyles(GEstate* ge);
GEstate* mlFreeCallbacks(GEstate* ge);
GEstate* mlFreeTags(GEstate* ge);
GEstate* mlFreeUdo(GEstate* ge);
GEstate* mlFreeCMap(GEstate* ge);
GEstate* mlFreePages(GEstate* ge);

void seeWindow();
void mlDumpTxtObjs();

}  // namespace slideconv
