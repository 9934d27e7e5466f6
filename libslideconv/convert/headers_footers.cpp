// Headers, footers and fields. A HeadersFooters container says which furniture its pages show:
// its atom gives the print block in force (and for notes the handout's too), or a slide's own
// record, one header and one footer line with the slide number and date codes; its strings then
// fill the lines' parts. Every part is 12 point in "Black". A line made again for the same target
// replaces the earlier one. The masters' field placeholders drop their one-character texts and
// give the footer parts their colour and size.
#include "convert/headers_footers.h"

#include "convert/container_handlers.h"
#include "convert/context_marks.h"
#include "convert/conv_state.h"
#include "convert/object_slots.h"
#include "convert/text_conversion.h"
#include "graphics/colours/colormap.h"
#include "graphics/ge_state.h"
#include "graphics/model_alloc.h"
#include "graphics/pages.h"
#include "graphics/print_settings.h"
#include "records/text_records.h"
#include "textformat/hdrftr_parts.h"

namespace slideconv {
namespace {

constexpr int kHeadersFootersAtom = 4058, kCString = 4026, kExEmbed = 4044;
constexpr int kNotesInstance = 0x40;
constexpr int kSlidesView = 1, kNotesView = 7;
constexpr std::int32_t kMargin = 250, kPartSize = 120000;
enum Part { kLeft = 0, kCentre = 1, kRight = 2 };

int black(GEstate* ge, CvtFileRec* rec) {
  return NoDupLoadCmapEntry(ge, rec, 0, 0, 0, 0, 255, 0, "Black");
}

GEhfpage* printGroup(GEprint* p) { return p ? &p->hdr_ftr.pages[kHfBase] : nullptr; }

void freeLines(GEstate* ge, GEhfline*& lines, std::int32_t& count) {
  for (int i = 0; lines && i < count; ++i)
    for (GEhfpart& part : lines[i].parts) model::release(ge, part.text);
  model::release(ge, lines);
  count = 0;
}

// One line of three empty 12-point black parts, replacing the lines there were.
GEhfline* makeLine(GEstate* ge, CvtFileRec* rec, GEhfline*& lines, std::int32_t& count) {
  freeLines(ge, lines, count);
  lines = model::zeroedArray<GEhfline>(ge, 1);
  if (!lines) return nullptr;
  count = 1;
  const int colour = black(ge, rec);
  for (GEhfpart& part : lines[0].parts) {
    part.size = kPartSize;
    part.color = colour;
  }
  return lines;
}

GEhfline* headerLine(GEstate* ge, CvtFileRec* rec, GEhfpage* g) {
  if (!g) return nullptr;
  g->header_offset = kMargin;
  return makeLine(ge, rec, g->headers, g->header_count);
}

GEhfline* footerLine(GEstate* ge, CvtFileRec* rec, GEhfpage* g) {
  if (!g) return nullptr;
  g->footer_offset = kMargin;
  return makeLine(ge, rec, g->footers, g->footer_count);
}

GEhfpart* part(GEhfline* lines, std::int32_t count, Part which) {
  return lines && count > 0 ? &lines[0].parts[which] : nullptr;
}

// The part takes the text over (a copy when `copy`), at 12 point in black.
void place(GEstate* ge, CvtFileRec* rec, GEhfpart* p, char*& text, bool copy = false) {
  if (!p || !text) return;
  model::release(ge, p->text);
  if (copy) {
    p->text = model::copyText(ge, text);
  } else {
    p->text = text;
    text = nullptr;
  }
  p->size = kPartSize;
  p->color = black(ge, rec);
}

void setCode(GEstate* ge, GEhfpart* p, const char* code) {
  if (!p) return;
  model::release(ge, p->text);
  p->text = model::copyText(ge, code);
}

// The group of the current slide, made with both margins when it has none.
GEhfpage* slideGroup(GEstate* ge) {
  GEpage* page = currentPageRecord(ge);
  if (!page) return nullptr;
  if (!page->hdr_ftr_group) {
    auto* g = model::zeroedArray<GEhfpage>(ge, 1);
    if (!g) return nullptr;
    g->header_offset = g->footer_offset = kMargin;
    page->hdr_ftr_group = g;
  }
  return static_cast<GEhfpage*>(page->hdr_ftr_group);
}

// A footer line with the slide number on the right and the date code (or a fixed date) left.
void makeFooter(GEstate* ge, CvtFileRec* rec, GEhfpage* g, const PSR_HeadersFootersAtom* a) {
  setMark(rec, Mark::FooterOn);
  GEhfline* line = footerLine(ge, rec, g);
  if (!line) return;
  if (a->hasSlideNumber) setCode(ge, &line->parts[kRight], "#p");
  if (!a->hasDate) return;
  if (!a->hasTodayDate)
    setMark(rec, Mark::FixedDate);
  else
    setCode(ge, &line->parts[kLeft], ppt_get_format(a->formatId));
}

// The strings of a slides view (or a slide's own record) in the group's lines.
void placeSlideStrings(GEstate* ge, CvtFileRec* rec, GEhfpage* g, char** s, int n) {
  if (!g) return;
  if (n == 1) {
    if (takeMark(rec, Mark::HeaderOn))
      place(ge, rec, part(g->headers, g->header_count, kCentre), s[0]);
    else if (takeMark(rec, Mark::FooterOn))
      place(ge, rec, part(g->footers, g->footer_count, kCentre), s[0]);
  } else if (n >= 2) {
    if (takeMark(rec, Mark::FooterOn))
      place(ge, rec, part(g->footers, g->footer_count, kCentre), s[n - 1]);
    if (takeMark(rec, Mark::FixedDate))
      place(ge, rec, part(g->footers, g->footer_count, kLeft), s[n - 2]);
  }
}

// The strings of a notes view: the notes lines, and a copy on the left of the handout's.
void placeNotesStrings(GEstate* ge, CvtFileRec* rec, GEhfpage* p, GEhfpage* h, char** s, int n) {
  if (!p) return;
  auto both = [&](bool header, Part where, char*& text) {
    GEhfpart* hp = h ? (header ? part(h->headers, h->header_count, kLeft)
                               : part(h->footers, h->footer_count, kLeft))
                     : nullptr;
    place(ge, rec, hp, text, true);
    place(ge, rec,
          header ? part(p->headers, p->header_count, where)
                 : part(p->footers, p->footer_count, where),
          text);
  };
  if (n == 1) {
    if (takeMark(rec, Mark::HeaderOn))
      both(true, kCentre, s[0]);
    else if (takeMark(rec, Mark::FooterOn))
      both(false, kCentre, s[0]);
  } else if (n >= 2) {
    both(false, kLeft, s[n - 1]);
    both(true, kLeft, s[n - 2]);
    clearMark(rec, Mark::HeaderOn);
  }
}

// A field placeholder's one-character text is dropped; its colour and size go to a footer part.
void fieldAtom(GEstate* ge, CvtFileRec* rec, int footerPart) {
  Thing* box = rec->text_box;
  if (!box) return;
  if (pptGetActiveText(ge, rec) == 1) setMark(rec, Mark::DiscardText);
  if (footerPart < 0 || !hasMark(rec, Mark::MainMaster)) return;
  const GEhfpage* g = printGroup(grGetPrint(ge));
  if (!g || g->footer_count < 1 || !g->footers) return;
  GEhfpart& p = g->footers[0].parts[footerPart];
  p.color = box->attrs.fillFore;
  p.size = box->attrs.size;
}

}  // namespace

const char* ppt_get_format(int formatId) {
  switch (formatId) {
    case 2:
      return "#d4";
    case 7:
      return "#d1 #t2";
    case 8:
      return "#d1 #t1";
    case 9:
    case 12:
      return "#t2";
    case 10:
    case 11:
      return "#t1";
    default:
      return "#d1";
  }
}

int pptStartHeadersFooters(GEstate* ge, CvtFileRec* rec, int instance) {
  if (instance == 0) {
    if (hasMark(rec, Mark::InSlide))
      clearMark(rec, Mark::DocHeadersFooters);
    else
      setMark(rec, Mark::DocHeadersFooters);
    return 0;
  }
  if (ge->templ) ge->templ->current_view = instance == kNotesInstance ? kNotesView : kSlidesView;
  clearMark(rec, Mark::DocHeadersFooters);
  return 0;
}

int doHeadersFootersAtom(GEstate* ge, CvtFileRec* rec, const PSR_HeadersFootersAtom* atom) {
  if (hasMark(rec, Mark::DocHeadersFooters)) {
    clearMark(rec, Mark::HeaderOn);
    clearMark(rec, Mark::FooterOn);
    clearMark(rec, Mark::FixedDate);
    return 0;
  }
  PSR_HeadersFootersAtom a = *atom;
  if (!a.hasHeader && !a.hasFooter && (a.hasSlideNumber || a.hasDate)) a.hasFooter = 1;
  if (hasMark(rec, Mark::InSlide)) {
    GEhfpage* g = slideGroup(ge);
    if (a.hasHeader) {
      setMark(rec, Mark::HeaderOn);
      headerLine(ge, rec, g);
    }
    if (a.hasFooter && g) makeFooter(ge, rec, g, &a);
    return 0;
  }
  const bool notes = ge->templ && ge->templ->current_view == kNotesView;
  GEhfpage* p = printGroup(grGetPrint(ge));
  GEhfpage* h = notes ? printGroup(ge->handout_print) : nullptr;
  if (a.hasHeader) {
    setMark(rec, Mark::HeaderOn);
    GEhfline* lines[2] = {headerLine(ge, rec, p), h ? headerLine(ge, rec, h) : nullptr};
    if (a.hasDate && !a.hasTodayDate) setMark(rec, Mark::FixedDate);
    if (a.hasDate && a.hasTodayDate)
      for (GEhfline* line : lines)
        if (line) setCode(ge, &line->parts[kRight], ppt_get_format(a.formatId));
  }
  if (a.hasFooter) {
    makeFooter(ge, rec, p, &a);
    if (h) makeFooter(ge, rec, h, &a);
  }
  return 0;
}

int doCString(GEstate* ge, CvtFileRec* rec, const char* text, int prevType, int parentType,
              int instance) {
  pptConvState* cs = convState(rec);
  const bool furniture = prevType == kHeadersFootersAtom ||
                         (prevType == kCString && rec->text_marker == kHeadersFootersAtom &&
                          (hasMark(rec, Mark::HeaderOn) || hasMark(rec, Mark::FooterOn)));
  if (furniture && cs) {
    char* copy = model::copyText(ge, text);
    char** grown =
        copy ? model::resizeArray(ge, cs->strings, std::int64_t{cs->string_count} + 1) : nullptr;
    if (grown) {
      cs->strings = grown;
      grown[cs->string_count++] = copy;
      rec->text_marker = kHeadersFootersAtom;
    } else {
      gfree(ge, copy);
    }
  }
  pptObjectSlot* slot = rec->slot;
  if (parentType == kExEmbed && (instance == 0 || instance == 3) && slot) {
    char* copy = model::copyText(ge, text);
    char** grown =
        copy ? model::resizeArray(ge, slot->names, std::int64_t{slot->name_count} + 1) : nullptr;
    if (grown) {
      slot->names = grown;
      grown[slot->name_count++] = copy;
    } else {
      gfree(ge, copy);
    }
  }
  return 0;
}

int pptEndHeadersFooters(GEstate* ge, CvtFileRec* rec) {
  pptConvState* cs = convState(rec);
  char** s = cs ? cs->strings : nullptr;
  const int n = cs ? cs->string_count : 0;
  if (!hasMark(rec, Mark::DocHeadersFooters)) {
    if (hasMark(rec, Mark::InSlide)) {
      GEpage* page = currentPageRecord(ge);
      if (page && page->hdr_ftr_group)
        placeSlideStrings(ge, rec, static_cast<GEhfpage*>(page->hdr_ftr_group), s, n);
    } else if (ge->templ && ge->templ->current_view == kNotesView) {
      placeNotesStrings(ge, rec, printGroup(grGetPrint(ge)), printGroup(ge->handout_print), s, n);
    } else {
      placeSlideStrings(ge, rec, printGroup(grGetPrint(ge)), s, n);
    }
  }
  if (cs) {
    for (int i = 0; s && i < n; ++i) gfree(ge, s[i]);
    model::release(ge, cs->strings);
    cs->string_count = 0;
  }
  clearMark(rec, Mark::HeaderOn);
  clearMark(rec, Mark::FooterOn);
  clearMark(rec, Mark::DocHeadersFooters);
  if (ge->templ) ge->templ->current_view = kSlidesView;
  return 0;
}

int doSlideNumberMCAtom(GEstate* ge, CvtFileRec* rec) {
  fieldAtom(ge, rec, kRight);
  return 0;
}
int doDateTimeMCAtom(GEstate* ge, CvtFileRec* rec) {
  fieldAtom(ge, rec, kLeft);
  return 0;
}
int doGenericDateMCAtom(GEstate* ge, CvtFileRec* rec) {
  fieldAtom(ge, rec, kLeft);
  return 0;
}
int doHeaderMCAtom(GEstate* ge, CvtFileRec* rec) {
  fieldAtom(ge, rec, -1);
  return 0;
}
int doFooterMCAtom(GEstate* ge, CvtFileRec* rec) {
  fieldAtom(ge, rec, kCentre);
  return 0;
}

}  // namespace slideconv
