// Pages: the document atom's page size and page count, the slide ids of the slide list, the
// Slide, Notes, Handout and MainMaster containers, notes pages and the slide view. The context
// marks of the page kinds (context_marks.h) follow this table:
//
//   event                          marks                       current page      current group
//   document atom                                              0
//   SlideListWithText 0 start      in-slide-list               -1
//   slide persist atom (list)                                  +1 (bounded)
//   SlideListWithText end          - in-slide-list             0
//   Slide start                    in-slide                                      page root
//   slide atom geometry 2          - in-slide, title-master                      title master
//   Slide end                      - in-slide, - title-master  +1 (bounded) but after a master
//   MainMaster start               main-master                                   template page
//   MainMaster end (master_styles) - main-master
//   Notes start / end              in-notes / - in-notes       0 at the end
//   notes atom (97, match)                                     the slide's page  its notes group
//   Handout start / end            in-handout, - in-slide / - in-handout, in-slide as it was
//
// "+1 (bounded)" advances only while the index is below page count - 1, so slides beyond the
// last page are drawn onto it. The layouts are in slide_layouts.cpp.
#include "convert/pages.h"

#include <utility>
#include <vector>

#include "convert/container_handlers.h"
#include "convert/context_marks.h"
#include "convert/conv_state.h"
#include "convert/conversion_setup.h"
#include "convert/object_slots.h"
#include "convert/template_placeholders.h"
#include "convert/text_conversion.h"
#include "graphics/ge_state.h"
#include "graphics/print_settings.h"
#include "graphics/text/cvt_text.h"
#include "records/document_records.h"

namespace slideconv {
namespace {

constexpr int kMaxDeclaredSlides = 1000;

constexpr int kPortraitWidth = 8500, kPortraitHeight = 11000;
constexpr int kSlideList = 0;  // the SlideListWithText instance of the slides
constexpr std::uint32_t kViewSlideShow = 0x2000000;

void advancePage(GEstate* ge) {
  if (ge->current_page < ge->page_count - 1) ++ge->current_page;
}

// Page size from the slide size and the block's margins.
void setPageSize(GEprint& p, std::uint32_t width, std::uint32_t height) {
  p.page_width =
      ppt_convert_coord(nullptr, nullptr, static_cast<int>(width)) + p.margins[0] + p.margins[2];
  p.page_height =
      ppt_convert_coord(nullptr, nullptr, static_cast<int>(height)) + p.margins[1] + p.margins[3];
}

// Appends a page. Growing the page array moves every page's root group, so the groups still
// open keep the enclosing group they return to by its page, not by its old address.
void appendPage(GEstate* ge, CvtFileRec* rec) {
  pptConvState* cs = convState(rec);
  const int open = cs && cs->groups ? cs->group_depth : 0;
  std::vector<int> roots(static_cast<std::size_t>(open), -1);
  for (int i = 0; i < open; ++i)
    for (int p = 0; p < ge->page_count; ++p)
      if (cs->groups[i].saved_group == &ge->pages[p].root) roots[i] = p;
  cvtAppendPage(ge, rec, &ge->def_attrs);
  for (int i = 0; i < open; ++i)
    if (roots[i] >= 0) cs->groups[i].saved_group = &ge->pages[roots[i]].root;
}

}  // namespace

int doDocumentAtom(GEstate* ge, CvtFileRec* rec, const PSR_DocumentAtom* atom) {
  GEprint& p = ge->base_print;
  setPageSize(p, atom->slideWidth, atom->slideHeight);
  ge->origin_x = p.page_x + p.margins[0];
  ge->origin_y = p.page_y + p.margins[1];
  if (p.page_width == kPortraitWidth && p.page_height == kPortraitHeight) {
    p.flags &= ~kPrintLandscape;
    std::swap(p.print_width, p.print_height);
  }
  if (ge->notes_print) setPageSize(*ge->notes_print, atom->notesWidth, atom->notesHeight);
  int count = 0;
  if (isVersion7()) {
    count = atom->firstSlideNumber;
    rec->font_fold = atom->flag1;
  } else {
    ppt_get_numslides(&count);
  }
  // A count beyond any real deck comes from a damaged file: the pages are then
  // made as the slide list names them, as when the count is unknown.
  if (count > 0 && count <= kMaxDeclaredSlides) {
    for (int i = 0; i < count; ++i) appendPage(ge, rec);
  } else {
    convState(rec)->flags |= kConvPageCountUnknown;
  }
  ge->current_page = 0;
  return 0;
}

int doSlidePersistAtom(GEstate* ge, CvtFileRec* rec, const PSR_SlidePersistAtom*, int slideId,
                       int) {
  if (!hasMark(rec, Mark::InSlideList)) return 0;
  if (convState(rec)->flags & kConvPageCountUnknown) {
    appendPage(ge, rec);
    --ge->current_page;
  }
  if (ge->current_page < ge->page_count - 1) {
    ++ge->current_page;
    ge->pages[ge->current_page].slide_id = slideId;
  }
  return 0;
}

int pptStartSlideListWithText(GEstate* ge, CvtFileRec* rec, int instance) {
  if (instance != kSlideList) return 0;
  setMark(rec, Mark::InSlideList);
  ge->current_page = -1;
  return 0;
}

int pptEndSlideListWithText(GEstate* ge, CvtFileRec* rec, int) {
  // The last slide's text is completed on its own page, before the list lets go of it.
  doUnicodeText(ge, rec, kSlideListWithText);
  ge->current_page = 0;
  clearMark(rec, Mark::InSlideList);
  return 0;
}

int pptStartSlide(GEstate* ge, CvtFileRec* rec) {
  setMark(rec, Mark::InSlide);
  // A slide with no page to go to (no slide count and no slide list) gets one of its own.
  if (ge->page_count == 0) appendPage(ge, rec);
  if (GEpage* page = currentPageRecord(ge)) ge->paint_group = &page->root;
  convState(rec)->build_counter = 0;
  return 0;
}

int pptEndSlide(GEstate* ge, CvtFileRec* rec) {
  pptConvState* cs = convState(rec);
  if (!takeMark(rec, Mark::TitleMaster)) {
    pptCreateTemplatePlaceHolders(ge, rec);
    ++cs->slide_counter;
    advancePage(ge);
  }
  freePaintList(ge, cs);
  clearMark(rec, Mark::InSlide);
  return 0;
}

int pptStartNotes(GEstate*, CvtFileRec* rec) {
  setMark(rec, Mark::InNotes);
  return 0;
}

int doNotesAtom(GEstate* ge, CvtFileRec*, const PSR_NotesAtom* atom) {
  if (isVersion7()) return 0;
  for (int i = 0; i < ge->page_count; ++i) {
    GEpage& page = ge->pages[i];
    if (page.slide_id != atom->slideId || !page.notes) continue;
    ge->current_page = i;
    ge->paint_group = page.notes;
    break;
  }
  return 0;
}

int pptEndNotes(GEstate* ge, CvtFileRec* rec) {
  clearMark(rec, Mark::InNotes);
  ge->current_page = 0;
  ppt_free_objects(ge, rec);
  return 0;
}

// The end gives back the in-slide mark the start found: the Handout lies outside every slide.
int pptStartHandout(GEstate*, CvtFileRec* rec) {
  if (hasMark(rec, Mark::InSlide)) setMark(rec, Mark::SlideAroundHandout);
  setMark(rec, Mark::InHandout);
  clearMark(rec, Mark::InSlide);
  return 0;
}

int pptEndHandout(GEstate*, CvtFileRec* rec) {
  clearMark(rec, Mark::InHandout);
  if (takeMark(rec, Mark::SlideAroundHandout)) setMark(rec, Mark::InSlide);
  return 0;
}

int pptStartMainMaster(GEstate* ge, CvtFileRec* rec) {
  setMark(rec, Mark::MainMaster);
  if (ge->templ) ge->paint_group = &ge->templ->master.root;
  if (isVersion7()) {
    CvtAddFont(ge, rec, "Times");
    ppt_add_object(ge, rec);
  }
  return 0;
}

int pptStartList(GEstate*, CvtFileRec*) { return 0; }
int pptEndList(GEstate*, CvtFileRec*) { return 0; }

int doSlideViewInfoAtom(GEstate* ge, CvtFileRec*, const PSR_SlideViewInfoAtom* atom) {
  if (atom->flags[0] != 0) ge->view_flags |= kViewSlideShow;
  return 0;
}

int ppt_get_slide_index(GEstate* ge, CvtFileRec* rec, int* number) {
  const bool on = hasMark(rec, Mark::InSlide);
  *number = on ? ge->current_page + 1 : 0;
  return on ? 1 : 0;
}

int ppt_get_notes_index(GEstate* ge, CvtFileRec* rec, int* number) {
  const bool on = hasMark(rec, Mark::InNotes);
  *number = on ? ge->current_page + 1 : 0;
  return on ? 1 : 0;
}

}  // namespace slideconv
