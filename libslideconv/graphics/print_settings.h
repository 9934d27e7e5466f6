// Print settings of a graphics document: the page setup (page on the drawing canvas, paper size,
// margins, bleed, guides, marks, scale) and the header/footer block. The base block lives inside
// the GEstate; a presentation has three more (handout, outline, notes), allocated and hanging from
// the GEstate by pointer. A header/footer block owns its lines and their texts. Lengths in mils.
#pragma once

#include <cstdint>

namespace slideconv {

struct GEstate;

inline constexpr std::uint32_t kPrintLandscape = 0x10;

// One third of a header or footer line (left, centre, right).
struct GEhfpart {
  char* text;
  std::int32_t face;
  std::int32_t size;  // ten-thousandths of a point
  std::int32_t color;
  std::int32_t style;
};

struct GEhfline {
  GEhfpart parts[3];
};

// Headers and footers of one page kind.
struct GEhfpage {
  std::int32_t header_offset;
  std::int32_t footer_offset;
  std::int32_t header_count;
  GEhfline* headers;
  std::int32_t footer_count;
  GEhfline* footers;
};

struct GEhdrftr {
  std::uint32_t flags;  // bits 0 to 2
  GEhfpage pages[5];
};

struct GEprint {
  std::uint32_t flags;  // bits 0-2 print marks, 0x10 landscape
  std::int32_t page_x;  // on the drawing canvas
  std::int32_t page_width;
  std::int32_t page_y;
  std::int32_t page_height;
  std::int32_t word5;
  std::int32_t print_width;
  std::int32_t print_height;
  std::int32_t bleed;
  std::int32_t margins[4];  // left, top, right, bottom
  std::int32_t guides[2];
  std::int32_t scale_x;  // percent
  std::int32_t scale_y;
  GEhdrftr hdr_ftr;
};

void grInitBasePrint(GEstate* ge, GEprint* print, int a4, int largeMargins);
void grInitPresentationPrint(GEstate* ge, int a4, int largeMargins);
GEprint* grGetPrint(GEstate* ge);
void geFreeHdrFtr(GEstate* ge, GEhdrftr* block);
void geFreeHdrFtrPage(GEstate* ge, GEhfpage* part);
double grDotsToPoints(GEstate* ge, int length);
int grPointsToDots(GEstate* ge, double points);
int rez_line(GEstate* ge, int thickness);

}  // namespace slideconv
