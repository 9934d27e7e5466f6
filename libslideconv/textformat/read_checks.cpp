// Completing a document after reading: each check gives a section the input did not carry its
// defaults (once: a check sets the section's present bit), a new page gets the page information
// read before it, and 8-bit images get complete colour maps. See text_reader.h.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "graphics/colours/colormap.h"
#include "graphics/colours/colormap_builtin.h"
#include "graphics/cvt_file_rec.h"
#include "graphics/cvt_read_abort.h"
#include "graphics/filter_runtime.h"
#include "graphics/ge_state.h"
#include "graphics/model_alloc.h"
#include "graphics/print_settings.h"
#include "graphics/text/cvt_text.h"
#include "textformat/lexer.h"
#include "textformat/section_hooks.h"
#include "textformat/text_reader.h"
#include "textformat/text_writer.h"

namespace slideconv {

using namespace grtext;

namespace {

// Runs `apply` once, when the record's bit is clear, and sets the bit.
template <typename F>
void once(CvtFileRec* rec, std::uint32_t bit, F&& apply) {
  // The bit is set only after apply() returns, so a step that throws does not count as done. When
  // a section was read its bit is already set and its contents are left alone.
  if (rec->flags & bit) return;
  apply();
  rec->flags |= bit;
}

GElayer defaultLayer(GEstate* ge) {
  const char* name = XLT("Default");
  const std::size_t n = std::strlen(name);
  GElayer l{};
  // Flags and name must match what isDefaultLayer() tests, or every page read without layers would
  // be written with a layer section.
  l.flags = 0x4;
  // One element more than the name needs is allocated, and the zeroed array leaves it as the
  // terminator. The layer's holder has to free the name.
  l.name = model::zeroedArray<TXStr>(ge, static_cast<std::int64_t>(n) + 1);
  if (!l.name) throw CvtReadAbort(kCvtReadEnd);
  for (std::size_t i = 0; i < n; ++i) l.name[i] = static_cast<unsigned char>(name[i]);
  l.name_length = static_cast<std::int32_t>(n);
  return l;
}

void takeSlideInformation(GEstate* ge, CvtFileRec* rec, GEpage* page) {
  GrReadState& st = rdState(rec);
  // Without pending slide information the page takes only the document's style; its text, layout,
  // flags and scheme are not touched.
  if (!(rec->flags & kCvtPage1)) {
    for (int i = 0; i < 3; ++i) page->slide_style[i] = ge->slide_style[i];
    return;
  }
  GrPendingSlide& s = st.slide;
  // The outline moves to the page instead of being copied: the page's old text is freed first, and
  // the pending pointer is cleared below so that the text has one owner.
  gfree(ge, page->text);
  page->text = s.outline;
  page->text_length = s.outline ? s.outline_length : 0;
  s.outline = nullptr;
  for (int i = 0; i < 5; ++i) pageLayout(page, i) = s.layout[i];
  // The mask 0x4F covers bits 0 to 3 and bit 6. The build switch, 0x20, lies outside it and is set
  // separately in mlInCheckPage().
  page->flags = (page->flags & ~0x4Fu) | (s.flags & 0x4F);
  gfree(ge, page->scheme.custom);
  page->scheme = s.scheme;
  // The copy above shares the custom array with the pending scheme, so the pending pointer is
  // cleared before clearSlide() runs.
  s.scheme.custom = nullptr;
  const int colours = paletteSize(ge);
  // Indexes past the palette become 0: with 16 colours, 15 stays and 20 turns into 0. Slot 3 is
  // exempt and keeps its value. The colour maps must be complete before this runs.
  for (int i = 0; i < 24; ++i)
    if (i != 3 && page->scheme.slots[i] >= colours) page->scheme.slots[i] = 0;
  // Of the four background values only the last two are checked as colour indexes.
  for (int i = 2; i < 4; ++i)
    if (page->scheme.background[i] >= colours) page->scheme.background[i] = 0;
  for (int i = 0; page->scheme.custom && i < page->scheme.custom_count; ++i)
    if (page->scheme.custom[i] >= colours) page->scheme.custom[i] = 0;
  for (int i = 0; i < 3; ++i) page->slide_style[i] = s.style[i];
  st.clearSlide();
  // Clearing the bit makes the information count for this page only; the next page starts without
  // it.
  rec->flags &= ~kCvtPage1;
}

void takeLayers(GEstate* ge, CvtFileRec* rec, GEpage* page) {
  GrReadState& st = rdState(rec);
  std::vector<GElayer> layers;
  if (rec->flags & kCvtPage2) {
    // Swapping leaves the pending list empty, so the layer names now belong to the local list.
    layers.swap(st.layers);
    rec->flags &= ~kCvtPage2;
  } else {
    layers.push_back(defaultLayer(ge));
  }
  GElayer* array = model::resizeArray<GElayer>(ge, nullptr, std::int64_t(layers.size()));
  if (!array && !layers.empty()) {
    // The vector does not free the names its layers hold, so they are released one by one before
    // the abort.
    for (GElayer& l : layers) gfree(ge, l.name);
    throw CvtReadAbort(kCvtReadEnd);
  }
  // The old layers go only once the new array exists, and their names before the array that points
  // to them.
  for (int i = 0; page->layers && i < page->layer_count; ++i) gfree(ge, page->layers[i].name);
  gfree(ge, page->layers);
  std::copy(layers.begin(), layers.end(), array);
  page->layers = array;
  page->layer_count = static_cast<std::int32_t>(layers.size());
}

}  // namespace

namespace grtext {

int paletteSize(const GEstate* ge) {
  return ge->colormaps.count > 0 && ge->colormaps.maps ? ge->colormaps.maps[0].count : 0;
}

}  // namespace grtext

void mlInCheckCMaps(GEstate* ge, CvtFileRec* rec) {
  // The bit alone is not enough: a colour map section that left no maps still gets the built-in
  // one. Maps already present are kept even when the bit is clear.
  if ((rec->flags & kCvtColormapsRead) && ge->colormaps.count > 0) return;
  if (ge->colormaps.count == 0) mlWqColormap(ge, rec);
  rec->flags |= kCvtColormapsRead;
}

void mlInCheckFaces(GEstate* ge, CvtFileRec* rec) {
  if ((rec->flags & kCvtFacesRead) && ge->face_count > 0) return;
  // Ensures that there is at least one face, so face index 0 refers to something.
  if (ge->face_count == 0) CvtAddFont(ge, rec, "Times");
  rec->flags |= kCvtFacesRead;
}

void mlInCheckCBacks(GEstate* ge, CvtFileRec* rec) {
  // The default for this section is an empty table: whatever the document held before the read is
  // dropped if the input had none. Fills, styles, parts and tags work the same way.
  once(rec, kCvtCallbacksRead, [&] { mlFreeCallbacks(ge); });
}

void mlInCheckFills(GEstate* ge, CvtFileRec* rec) {
  once(rec, kCvtFillsRead, [&] { mlFreeFills(ge); });
}

void mlInCheckStyles(GEstate* ge, CvtFileRec* rec) {
  once(rec, kCvtStylesRead, [&] { mlFreeStyles(ge); });
}

void mlInCheckTables(GEstate* ge, CvtFileRec* rec) {
  mlInCheckCMaps(ge, rec);
  mlInCheckFaces(ge, rec);
  mlInCheckCBacks(ge, rec);
  mlInCheckFills(ge, rec);
  mlInCheckStyles(ge, rec);
}

void mlInCheckParts(GEstate* ge, CvtFileRec* rec) {
  once(rec, kCvtPartsRead, [&] { mlFreeUdo(ge); });
}

void mlInCheckTags(GEstate* ge, CvtFileRec* rec) {
  once(rec, kCvtTagsRead, [&] { mlFreeTags(ge); });
}

void mlInCheckSession(GEstate* ge, CvtFileRec* rec) {
  once(rec, kCvtSessionRead, [&] {
    ge->window_size[0] = ge->window_size[1] = 0;
    ge->window_size[2] = 5500;
    ge->window_size[3] = 5900;
    rec->doc_size[0] = 5500;
    rec->doc_size[1] = 5900;
    const bool old = headerVersion(rec) < 420;
    // Must come before the origin is computed, which uses the page position and margins set here.
    // For example, a position of 59750 and a margin of 500 give an origin of 60250.
    grInitBasePrint(ge, &ge->base_print, 0, old ? 1 : 0);
    const GEprint& p = ge->base_print;
    ge->origin_x = ge->zoom_origin_x = clampSum(p.page_x, p.margins[0]);
    ge->origin_y = ge->zoom_origin_y = clampSum(p.page_y, p.margins[1]);
    ge->slide_style[0] = 0;
    ge->slide_style[1] = 5;
    ge->slide_style[2] = 1;
    if (old) {
      // The margins are changed both in the record's running attributes and in the document's
      // defaults, so the two agree from the first object on.
      rec->attrs.margins[0] = rec->attrs.margins[1] = 150;
      ge->def_attrs.margins[0] = ge->def_attrs.margins[1] = 150;
    }
  });
}

void mlInCheckPrint(GEstate* ge, CvtFileRec* rec) {
  // This mark lives in reader_flags and not in flags, so once() cannot be used for it.
  if (rec->reader_flags & kRdPrintBlocks) return;
  grInitPresentationPrint(ge, 0, 0);
  rec->reader_flags |= kRdPrintBlocks;
}

void mlInCheckTemplate(GEstate* ge, CvtFileRec* rec) {
  once(rec, kCvtTemplateRead, [&] {
    // An existing template is kept as it is. A new one starts with the document's default
    // attributes for titles, bodies and notes.
    if (!ge->templ) {
      ge->templ = model::zeroedArray<GEtemplate>(ge, 1);
      if (!ge->templ) throw CvtReadAbort(kCvtReadEnd);
      for (GEattrs& a : ge->templ->title_attrs) a = ge->def_attrs;
      for (GEattrs& a : ge->templ->body_attrs) a = ge->def_attrs;
      for (GEattrs& a : ge->templ->notes_attrs) a = ge->def_attrs;
      ge->templ->current_view = 1;
    }
    mlInCheckPrint(ge, rec);
  });
}

// Hands what was read ahead of the page over to it. Each pending mark is cleared when used, and
// the audio, build and layer steps fall back to defaults, so nothing leaks from one page to the
// next.
GEpage* mlInCheckPage(GEstate* ge, CvtFileRec* rec, GEpage* page) {
  if (!page) return page;
  GrReadState& st = rdState(rec);
  // 1: audio values.
  if (rec->reader_flags & kRdAudioPending) {
    pageAudioFlags(page) = st.audio_flags & 7;
    pageAudioValue2(page) = st.audio[0];
    pageAudioValue3(page) = st.audio[1];
    rec->reader_flags &= ~kRdAudioPending;
  } else {
    // Only the three audio bits are cleared here; the rest of the word stays. mlOutAudioInfo()
    // writes nothing for these values.
    pageAudioFlags(page) &= ~7u;
    pageAudioValue2(page) = 0;
    pageAudioValue3(page) = 50;
  }
  // 2: the page's header/footer group.
  if (rec->flags & kCvtPageRead) mlInTakePageHdrFtr(ge, rec, page);
  // 3 and 5: slide information and style.
  takeSlideInformation(ge, rec, page);
  // 4: build information.
  if (rec->reader_flags & kRdBuildPending) {
    page->flags = (page->flags & ~0x20u) | ((rec->reader_flags & kRdBuildSwitch) ? 0x20u : 0u);
    std::memcpy(page->build_info.w, rec->slide_info, sizeof page->build_info.w);
    rec->reader_flags &= ~kRdBuildPending;
  } else {
    page->flags &= ~0x20u;
    page->build_info = ge->default_slide;
  }
  // 6 and 7: layers.
  takeLayers(ge, rec, page);
  page->current_layer = 0;
  return page;
}

void mlCheckColorRefs(GEstate* ge, CvtFileRec* rec, Thing* t) {
  GEimage* im = imageData(t);
  if (!im) return;
  if (im->depth != 8) {
    // Images of other depths do not keep a map of their own and are pointed at map 0.
    im->cmap = 0;
    return;
  }
  if (im->cmap < 0 || im->cmap >= ge->colormaps.count) {
    // The index is taken before the map is added, so it names the new one: with 2 maps, an image
    // asking for map 7 ends up with map 2.
    im->cmap = ge->colormaps.count;
    MakeNewCmap(ge, rec);
    mlLoadWqImDefCmap(ge, rec, im->cmap);
  } else if (ge->colormaps.maps[im->cmap].count == 0) {
    mlLoadWqImDefCmap(ge, rec, im->cmap);
  }
  // The range is tested again because the index is still out of range if no map was added. Map 0
  // is never padded.
  if (im->cmap == 0 || im->cmap >= ge->colormaps.count) return;
  const char* word = XLT("User");
  // An 8-bit pixel can name any of 256 entries, so the map is filled up to that size. The names
  // take up to four bytes of the word and the index, as in User200.
  for (int n = ge->colormaps.maps[im->cmap].count; n < 256; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "%.4s%d", word, n);
    mlLoadCmapEntry(ge, im->cmap, name, 0, 0, 0, 0, 0, 0);
  }
}

void mlInFinishUp(GEstate* ge, CvtFileRec* rec) {
  mlInCheckTables(ge, rec);
  // The session comes before the page below, because a page without slide information copies the
  // document's style.
  mlInCheckSession(ge, rec);
  mlInCheckParts(ge, rec);
  mlInCheckTags(ge, rec);
  // A document without pages gets one, which the code below relies on when it indexes the page
  // array.
  if (ge->page_count == 0) {
    cvtAppendPage(ge, rec, &rec->attrs);
    if (ge->page_count == 0) throw CvtReadAbort(kCvtReadEnd);
    mlInCheckPage(ge, rec, &ge->pages[ge->page_count - 1]);
  }
  for (int i = 0; i < ge->chart_count; ++i) CalcNumBars(ge, 0, i);
  ge->next_part_id = rec->next_part_id;
  // Keeps the remembered page inside the document: 9 in a document of 4 pages becomes 3, and a
  // negative number becomes 0.
  int current = std::max(0, std::min(rec->page, ge->page_count - 1));
  ge->pages[current].current_layer = ge->current_layer;
  ge->current_page = current;
  // Points into the page array, so it is set only after the last page has been added.
  ge->paint_group = &ge->pages[current].root;
  if (ge->slide_show_flags & 0x2) {
    ge->slide_show[0] = 0;
    // The range is given by page index with both ends included: 4 pages give 0 and 3.
    ge->slide_show[1] = ge->page_count - 1;
  }
}

}  // namespace slideconv
