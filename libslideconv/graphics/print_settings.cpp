// Print settings: defaults of the page setup, the presentation print blocks, the block in force,
// resetting header/footer blocks and mils/points conversion. See print_settings.h.
#include "graphics/print_settings.h"

#include <cmath>
#include <cstring>

#include "graphics/ge_state.h"
#include "graphics/model_alloc.h"

namespace slideconv {

namespace {

// Fills page setups with A4 or US Letter defaults, creates the presentation blocks, picks the
// block in force, empties header/footer blocks and converts lengths. New blocks start zeroed and
// then pass through geFreeHdrFtr, which both releases old lines and sets the default offsets, so
// its input must be zeroed or hold valid lines.
void freeLines(GEstate* ge, std::int32_t& count, GEhfline*& lines) {
  if (count > 0 && lines)
    for (int i = 0; i < count; ++i)
      for (GEhfpart& p : lines[i].parts) model::release(ge, p.text);
  model::release(ge, lines);
  count = 0;
}

}  // namespace

// Guides, header/footer and the other flag bits are left alone, so a new block must be zeroed
// beforehand.
void grInitBasePrint(GEstate*, GEprint* p, int a4, int largeMargins) {
  p->page_x = 59750;
  p->page_y = 58000;
  p->page_width = a4 ? 8267 : 8500;
  p->page_height = a4 ? 11692 : 11000;
  p->print_width = p->page_width;
  p->print_height = p->page_height;
  const int margin = a4 ? 394 : 500;
  const int large = a4 ? 788 : 1000;
  p->margins[0] = margin;
  // Only top and bottom grow with large margins: 500 becomes 1000 on Letter, while left and right
  // keep 500.
  p->margins[1] = largeMargins ? large : margin;
  p->margins[2] = margin;
  p->margins[3] = largeMargins ? large : margin;
  p->scale_x = 100;
  p->scale_y = 100;
  p->bleed = 0;
  p->flags &= ~kPrintLandscape;
}

void grInitPresentationPrint(GEstate* ge, int a4, int largeMargins) {
  for (GEprint** slot : {&ge->notes_print, &ge->outline_print, &ge->handout_print}) {
    // An existing block keeps its settings, so repeated calls only fill empty slots.
    if (*slot) continue;
    GEprint* p = model::zeroedArray<GEprint>(ge, 1);
    if (!p) continue;
    grInitBasePrint(ge, p, a4, largeMargins);
    geFreeHdrFtr(ge, &p->hdr_ftr);
    *slot = p;
  }
}

// Views 4 to 8 answer null while their slot is empty.
GEprint* grGetPrint(GEstate* ge) {
  if (ge->mode == kModePresentation && ge->templ) {
    switch (ge->templ->current_view) {
      case 4:
        return ge->handout_print;
      case 5:
      case 6:
        return ge->outline_print;
      case 7:
      case 8:
        return ge->notes_print;
      default:
        break;
    }
  }
  return &ge->base_print;
}

void geFreeHdrFtr(GEstate* ge, GEhdrftr* block) {
  block->flags &= ~0x7u;
  for (int i : {0, 2, 1, 3, 4}) geFreeHdrFtrPage(ge, &block->pages[i]);
}

void geFreeHdrFtrPage(GEstate* ge, GEhfpage* part) {
  freeLines(ge, part->header_count, part->headers);
  freeLines(ge, part->footer_count, part->footers);
  part->header_offset = 250;
  part->footer_offset = 250;
}

double grDotsToPoints(GEstate*, int length) {
  const double tenths = length * 10 * 72.0 / 1000.0;
  return (length >= 0 ? std::floor(tenths + 0.5) : std::ceil(tenths - 0.5)) / 10;
}

// Cuts to whole tenths before converting, then rounds to mils: 24.06 points count as 24.0 and give
// 333.
int grPointsToDots(GEstate*, double points) {
  const double t = points >= 0.0 ? std::floor(points * 10) : std::ceil(points * 10);
  const double dots = t * 1000.0 / 72.0 / 10;
  return static_cast<int>(dots >= 0 ? dots + 0.5 : dots - 0.5);
}

int rez_line(GEstate*, int thickness) { return thickness; }

}  // namespace slideconv
