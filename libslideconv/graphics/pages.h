// Pages of a graphics document and the presentation template. The GEstate keeps its pages in one
// contiguous array; the root GROUP of each page lies inside the page record and its member list is
// the page's paint list. Growing the array moves the records, so pointers into pages (the current
// paint group included) are refreshed by cvtAppendPage and must not be kept across an append.
// A page owns its layers, text, notes group, root members and two further blocks; the template
// owns its page records, extra page, page list and one-Thing holder.
#pragma once

#include <cstdint>

#include "graphics/colours/color_scheme.h"
#include "graphics/ge_attrs.h"
#include "graphics/thing.h"

namespace slideconv {

struct GEstate;
struct CvtFileRec;

// Page flag bits.
inline constexpr std::uint32_t kPageHideObjects = 0x1;
inline constexpr std::uint32_t kPageHideBackground = 0x2;
inline constexpr std::uint32_t kPageMaster = 0x4;
inline constexpr std::uint32_t kPageBackground = 0x4;  // the same bit on a slide: background given
inline constexpr std::uint32_t kPageOwnScheme = 0x8;
inline constexpr std::uint32_t kPageHideSlide = 0x40;

struct GElayer {
  std::uint32_t flags;  // bit 0: hidden
  std::int32_t name_length;
  TXStr* name;
};

// An outline text of a presentation slide, one per text header of the slide list: its category
// (1 title, 2 body, 6 notes), the placeholder kind it belongs to, its character count, whether
// its characters have arrived (the mark, an owned copy of them) and the text box made for it
// until a placeholder takes that box.
struct pptOutlineText {
  std::int32_t category;
  std::int32_t kind;
  std::int32_t count;
  void* mark;
  Thing* box;
};

struct GEpage {
  std::uint32_t flags;
  std::int32_t words[2];
  std::int32_t layer_count;
  std::int32_t current_layer;
  GElayer* layers;
  Thing root;    // GROUP; its members are the paint list
  Thing* notes;  // notes GROUP of a slide, presentation mode only
  TXStr* text;
  std::int32_t text_length;
  std::int32_t slide_style[3];  // transition, advance, speed: 0, 0, 1
  std::int32_t layout;          // placeholder layout 0 to 10
  std::int32_t body_types[4];   // object types of the body placeholders
  GEcolorscheme scheme;
  std::int32_t page_setting;      // 50
  void* hdr_ftr_group;            // owned
  GEbuildinfo build_info;         // copied from the session's default slide settings
  void* layer_flags;              // owned
  std::int32_t slide_id;          // persistent id of the slide the page shows; not written out
  std::int32_t outline_count;     // the slide's outline texts; not written out
  pptOutlineText* outline_texts;  // owned, with their marks and text boxes
};

// A holder block that owns one Thing (of the template and of the document).
struct GEthingholder {
  Thing* thing;
};

struct GEtemplate {
  GEpage master;  // slide master
  GEbox title_area;
  GEbox body_area;
  GEattrs title_attrs[2];
  GEattrs body_attrs[6];
  GEpage* extra_page;  // title master of the importer
  GEbox extra_title_area;
  GEbox extra_body_area;
  GEattrs extra_title_attrs[2];
  GEpage handout_master;
  GEpage outline_master;
  GEpage notes_master;
  GEbox notes_areas[2];
  GEattrs notes_attrs[6];
  std::int32_t current_view;  // 4 handout, 5 and 6 outline, 7 and 8 notes
  std::int32_t page_count;
  GEpage* pages;
  GEthingholder* holder;
};

void cvtInitPage(GEstate* ge, CvtFileRec* rec, GEpage* page, const GEattrs* attrs,
                 int presentation);
void cvtAppendPage(GEstate* ge, CvtFileRec* rec, const GEattrs* attrs);
int cvtCreateTemplate(GEstate* ge, CvtFileRec* rec);
GEpage* currentPageRecord(GEstate* ge);

}  // namespace slideconv
