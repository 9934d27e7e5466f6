// The session section as written: window size, view and grid switches, units and line widths,
// the page and print settings, the slide show, the document's slide style and current page, the
// default attribute block with the current layer, the macro to run and the zoom. Lines whose
// values are at their defaults are left out, except the window size, the view switches (written
// while the fifth is clear) and the zoom, which are always written.
#include "graphics/codecs/char_output.h"
#include "graphics/cvt_file_rec.h"
#include "graphics/ge_state.h"
#include "textformat/keywords.h"
#include "textformat/section_hooks.h"
#include "textformat/session_flags.h"
#include "textformat/text_writer.h"
#include "textformat/writer_output.h"

namespace slideconv {

using namespace grtext;

namespace {

int bit(std::uint32_t flags, std::uint32_t mask) { return (flags & mask) ? 1 : 0; }

}  // namespace

void mlOutWindowSize(GEstate* ge, CvtFileRec* rec) {
  const long long w = (long long)ge->window_size[2] - ge->window_size[0];
  const long long h = (long long)ge->window_size[3] - ge->window_size[1];
  cprintf(ge, rec, " %s <%lld %lld>\n", kwText(Kw::WIN_SIZE), w > 0 ? w : 7500, h > 0 ? h : 5500);
}

void mlOutSlideShowInfo(GEstate* ge, CvtFileRec* rec, const std::int32_t* show) {
  const std::uint32_t f = ge->slide_show_flags;
  if ((f & 3) == 3 && show[2] == 0) return;
  cprintf(ge, rec, " %s <%d %d %d %d %d>\n", kwText(Kw::SLIDE_SHOW), bit(f, 1), bit(f, 2), show[0],
          show[1], show[2]);
}

void mlOutZoomInfo(GEstate* ge, CvtFileRec* rec) {
  cprintf(ge, rec, " %s <%d %d %d %lld %lld>\n", kwText(Kw::REZ), bit(ge->zoom_flags, kZoomSwitch),
          ge->zoom_x, ge->zoom_y, rel(ge->zoom_origin_x, ge->origin_x),
          rel(ge->zoom_origin_y, ge->origin_y));
}

void mlOutSessionInfo(GEstate* ge, CvtFileRec* rec) {
  if (rec->flags & kCvtOldRevision) return;
  const std::uint32_t v = ge->view_flags;
  cprintf(ge, rec, "%s\n", kwText(Kw::SESSION));
  mlOutWindowSize(ge, rec);
  if (v & kViewSticky) cprintf(ge, rec, " %s ON\n", kwText(Kw::STICKY));
  if (v & kViewAutoGrid) cprintf(ge, rec, " %s ON\n", kwText(Kw::AUTOGRID));
  const int view[6] = {bit(v, kViewRuler), bit(v, kViewPage),  bit(v, kViewReadout),
                       bit(v, kViewGrid),  bit(v, kViewFifth), bit(v, kViewSixth)};
  if (view[0] || view[1] || view[2] || view[3] || view[5] || !view[4])
    cprintf(ge, rec, " %s <%d %d %d %d %d %d>\n", kwText(Kw::VIEW), view[0], view[1], view[2],
            view[3], view[4], view[5]);
  const std::uint32_t fmt = ge->output_flags & (kImageFormat1 | kImageFormat2);
  if (fmt)
    cprintf(ge, rec, " %s %d\n", kwText(Kw::IMAGE_FMT),
            fmt == (kImageFormat1 | kImageFormat2) ? 3
            : fmt == kImageFormat2                 ? 2
                                                   : 1);
  if (ge->grid_res != 1000 || ge->grid_factor != 250 || ge->unit_size != 1000) {
    cprintf(ge, rec, " %s %d %s %d %s <%d %d ", kwText(Kw::GRID_DPI), ge->grid_res,
            kwText(Kw::GRID_FACTOR), ge->grid_factor, kwText(Kw::UNITS), ge->unit_size,
            ge->unit_decimals);
    outString8(ge, rec, ge->unit_name);
    cprintf(ge, rec, ">\n");
  }
  const std::int32_t* lw = ge->line_widths;
  if (lw[0] != 28 || lw[1] != 42 || lw[2] != 56)
    cprintf(ge, rec, " %s <%d %d %d>\n", kwText(Kw::L_WIDTHS), lw[0], lw[1], lw[2]);
  outPrintSettings(ge, rec);
  mlOutSlideShowInfo(ge, rec, ge->slide_show);
  // A cycle of 1 is the switch word of older writers; any other value is written as it is.
  if (ge->slide_cycle == 1)
    cprintf(ge, rec, "%s TRUE\n", kwText(Kw::SLIDE_CYCLE));
  else if (ge->slide_cycle != 0)
    cprintf(ge, rec, "%s %d\n", kwText(Kw::SLIDE_CYCLE), ge->slide_cycle);
  const std::int32_t* st = ge->slide_style;
  if (st[0] != 0 || st[1] != 5 || st[2] != 1)
    cprintf(ge, rec, " %s <%d %d %d>\n", kwText(Kw::SLIDE_STYLE), st[0], st[1], st[2]);
  if (ge->current_page != 0)
    cprintf(ge, rec, " %s %d\n", kwText(Kw::CURRENT_PAGE), ge->current_page + 1);
  outColumn(rec) = 0;
  outDepth(rec) = 1;
  mlOutAttrs(ge, &ge->def_attrs, 0, rec);
  mlOutLayer(ge, rec, ge->current_layer);
  outDepth(rec) = 0;
  if (ge->run_macro) {
    cprintf(ge, rec, " %s ", kwText(Kw::RUN_MACRO));
    mlOutString(ge, ge->run_macro_length, ge->run_macro, rec, 0);
    cputc(ge, rec, '\n');
  }
  mlOutZoomInfo(ge, rec);
  cprintf(ge, rec, "%s %s\n\n", kwText(Kw::END), kwText(Kw::SESSION));
}

}  // namespace slideconv
