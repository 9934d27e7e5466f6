// The page sections as read: slide information, layer lists and audio values wait in the read's
// state for the next page; PICTURE makes that page and reads its objects; NOTES gives the
// current page its notes object. See text_reader.h.
#include <algorithm>

#include "graphics/cvt_file_rec.h"
#include "graphics/cvt_paint.h"
#include "graphics/cvt_read_abort.h"
#include "graphics/extents.h"
#include "graphics/ge_state.h"
#include "graphics/model_alloc.h"
#include "textformat/attr_tokens.h"
#include "textformat/read_guards.h"
#include "textformat/section_hooks.h"
#include "textformat/text_reader.h"

namespace slideconv {

using namespace grtext;

namespace {

// Colour maps are checked for every caller; the tables and the session only from version 320 on,
// or when `all` is set, as NOTES does.
void completeSections(GEstate* ge, CvtFileRec* rec, bool all) {
  mlInCheckCMaps(ge, rec);
  if (!all && headerVersion(rec) < 320) return;
  mlInCheckTables(ge, rec);
  mlInCheckSession(ge, rec);
}

void setFlag(std::uint32_t& flags, std::uint32_t bit, bool on) {
  if (on)
    flags |= bit;
  else
    flags &= ~bit;
}

// The first 24 values fill the fixed slots and the rest become custom colours: 30 values give 24
// slots and 6 custom entries. A shorter group leaves the later slots as they were. A token that is
// no group is reported and the pending scheme stays untouched.
void readScheme(GEstate* ge, CvtFileRec* rec, GrPendingSlide& s) {
  if (mlInTok(ge, rec, 0) != TokClass::GROUP) return badValue(ge, rec, 0);
  const int n = tokValueCount(rec);
  for (int i = 0; i < std::min(n, 24); ++i) s.scheme.slots[i] = tokInt(rec, i);
  model::release(ge, s.scheme.custom);
  // The count is zeroed with the release and raised only once the new array exists, so a failed
  // allocation does not leave a count without its array.
  s.scheme.custom_count = 0;
  if (n > 24) {
    s.scheme.custom = model::zeroedArray<std::int32_t>(ge, n - 24);
    if (!s.scheme.custom) throw CvtReadAbort(kCvtReadEnd);
    s.scheme.custom_count = n - 24;
    // Checked against the palette when the page takes them: the palette may not be made yet.
    for (int i = 24; i < n; ++i) s.scheme.custom[i - 24] = tokInt(rec, i);
  }
  // Set last, so the bit marks a scheme that was read in full.
  s.flags |= 0x8;
}

// Adds a Thing to the page's paint list, which owns it from then on.
void addToPage(GEstate* ge, int page, Thing* t) {
  // The guard disposes of the Thing if adding fails; it lets go only after the group's count shows
  // that the Thing went in.
  ThingGuard guard(ge, t);
  GEgroup* g = groupData(&ge->pages[page].root);
  const int before = g ? g->count : -1;
  tAddToGroup(ge, &ge->pages[page].root, t, -1);
  if (!g || g->count == before) throw CvtReadAbort(kCvtReadEnd);
  guard.release();
}

// A picture object of a chart: kept unless the chart repair disposes of it.
Thing* chartPicture(GEstate* ge, CvtFileRec* rec, Thing* t) {
  // Null after a nonzero repair result, so callers must go on with the answer and not with the
  // Thing they passed.
  Thing* kept = t && cvtRepairChart(ge, rec, t) == 0 ? t : nullptr;
  // Chart mode and the chart values are cleared even when there is no Thing, or the next object of
  // the page would be treated as a chart as well.
  rec->reader_flags &= ~kRdChartMode;
  GrReadState& st = rdState(rec);
  st.chart_number = st.chart_width = st.chart_height = 0;
  return kept;
}

}  // namespace

int mlInSlideInfo(GEstate* ge, CvtFileRec* rec) {
  GrPendingSlide& s = rdState(rec).slide;
  // The style goes back to 0 5 1 for each section, so a section without SLIDE_STYLE does not
  // inherit the last one's; the other pending fields are not reset here.
  s.style[0] = 0, s.style[1] = 5, s.style[2] = 1;
  while (!(rec->flags & kCvtEndOfInput)) {
    const TokClass c = mlInTok(ge, rec, 1);
    if (sectionEnds(ge, rec, c)) break;
    if (c != TokClass::KEYWORD) continue;
    switch (static_cast<Kw>(tokValue(rec))) {
      case Kw::C_SCHEME:
        readScheme(ge, rec, s);
        break;
      case Kw::HIDE_OBJECTS:
        mlInTok(ge, rec, 0);
        // Only the lowest bit counts, here and for the other HIDE words; a zero also clears a bit
        // set earlier.
        setFlag(s.flags, 0x1, tokInt(rec, 0) & 1);
        break;
      case Kw::HIDE_BACKGD:
        mlInTok(ge, rec, 0);
        setFlag(s.flags, 0x2, tokInt(rec, 0) & 1);
        break;
      case Kw::HIDE_SLIDE:
        mlInTok(ge, rec, 0);
        setFlag(s.flags, 0x40, tokInt(rec, 0) & 1);
        break;
      case Kw::LAYOUT_ID:
        readGroupValues(ge, rec, s.layout, 5);
        break;
      case Kw::PAGE_BACKGD:
        readGroupValues(ge, rec, s.scheme.background, 4);
        s.flags |= 0x4;
        break;
      case Kw::SLIDE_OUTLINE:
        mlInTok(ge, rec, 0);
        if (tokClass(rec) == TokClass::STRING) {
          // The pending outline owns its string, so an earlier one is freed before the new one is
          // taken over. A token of another class leaves the old outline in place.
          gfree(ge, s.outline);
          s.outline = tokTakeString(rec, 0, &s.outline_length);
        } else {
          badValue(ge, rec, 0);
        }
        break;
      case Kw::BUILD_INFO:
        mlInPendingBuildInfo(ge, rec);
        break;
      case Kw::SLIDE_STYLE: {
        // Loaded with the current style first, so an entry the read does not fill keeps its value.
        std::int32_t v[3] = {s.style[0], s.style[1], s.style[2]};
        readGroupValues(ge, rec, v, 3);
        std::copy(v, v + 3, s.style);
        break;
      }
      default:
        break;
    }
  }
  rec->flags |= kCvtPage1;
  return 0;
}

int mlInLayers(GEstate* ge, CvtFileRec* rec) {
  GrReadState& st = rdState(rec);
  const bool grouped = headerVersion(rec) >= 320;
  while (!(rec->flags & kCvtEndOfInput)) {
    const TokClass c = mlInTok(ge, rec, 1);
    if (c == TokClass::END) break;
    if (c == TokClass::KEYWORD) {
      // END is followed by a word that belongs to it and is read here. Another keyword opens the
      // next section, so it is pushed back for the caller.
      if (tokIsKeyword(rec, Kw::END))
        mlInTok(ge, rec, 0);
      else
        cvtPushBack(rec);
      break;
    }
    GElayer l{};
    l.name = tokTakeString(rec, 0, &l.name_length);
    // Holds the name while the flags are read and the list grows, as either may throw; once the
    // layer is in the list, the list's entry owns it.
    GOwned<TXStr> name(ge, l.name);
    std::uint32_t flags;
    if (grouped) {
      // The first two values are stored in swapped order: value 1 goes to bit 1, value 2 to bit 0,
      // value 3 to bit 2. So 1 0 1 gives 6. A fourth flag, bit 3, is present when the group has
      // five values, the name being the first.
      flags = (tokInt(rec, 1) & 1) << 1 | (tokInt(rec, 2) & 1) | (tokInt(rec, 3) & 1) << 2;
      if (tokValueCount(rec) >= 5) flags |= (tokInt(rec, 4) & 1) << 3;
    } else {
      // Old files give the flags as separate numbers. Each is read in its own statement, because
      // the operands of | have no fixed order of evaluation and the numbers must be taken in input
      // order. Before version 312 there is no third number and bit 2 is simply set.
      flags = (readNumberOr(ge, rec, 0) & 1) << 1;
      flags |= readNumberOr(ge, rec, 0) & 1;
      flags |= headerVersion(rec) >= 312 ? (readNumberOr(ge, rec, 0) & 1) << 2 : 0x4;
    }
    l.flags = flags;
    st.layers.push_back(l);
    name.release();
  }
  rec->flags |= kCvtPage2;
  return 0;
}

int mlInPageAudioInfo(GEstate* ge, CvtFileRec* rec) {
  GrReadState& st = rdState(rec);
  while (!(rec->flags & kCvtEndOfInput)) {
    const TokClass c = mlInTok(ge, rec, 1);
    if (c == TokClass::END) break;
    if (c == TokClass::KEYWORD) {
      mlInTok(ge, rec, 0);
      break;
    }
    // Bit 0 comes from the first value and bits 1 and 2 from the second: 1 2 gives 5.
    st.audio_flags = (tokInt(rec, 0) & 1) | (tokInt(rec, 1) & 3) << 1;
    st.audio[0] = tokInt(rec, 2);
    st.audio[1] = tokInt(rec, 3, 50);
  }
  // Before version 430 a zero in the two-bit field is read as 1, so flags 1 become 3. This comes
  // after the loop, so it also covers a section without values.
  if (headerVersion(rec) < 430 && ((st.audio_flags >> 1) & 3) == 0) st.audio_flags |= 0x2;
  rec->reader_flags |= kRdAudioPending;
  return 0;
}

int mlInPict(GEstate* ge, CvtFileRec* rec) {
  // Must come before the page is made, since the page checks its scheme's custom colours against
  // the palette.
  completeSections(ge, rec, false);
  if (rec->reader_flags & kRdPageMade) {
    // A page already made is used once; clearing the bit lets the next PICTURE append its own.
    rec->reader_flags &= ~kRdPageMade;
  } else {
    const int before = ge->page_count;
    cvtAppendPage(ge, rec, &rec->attrs);
    // An unchanged count means that no page was added; going on would put the objects on the page
    // before, or at index -1.
    if (ge->page_count == before) throw CvtReadAbort(kCvtReadEnd);
    mlInCheckPage(ge, rec, &ge->pages[ge->page_count - 1]);
  }
  const int page = ge->page_count - 1;
  rec->current_thing = nullptr;
  while (!(rec->flags & kCvtEndOfInput)) {
    const TokClass c = mlInTok(ge, rec, 1);
    if (sectionEnds(ge, rec, c)) break;
    if (c == TokClass::OBJECT) {
      Thing* t = mlInPart(ge, rec, tokValue(rec));
      // Reading the part may itself have turned chart mode on, through GRP_INFO, so the test comes
      // after it.
      if (t && (rec->reader_flags & kRdChartMode)) t = chartPicture(ge, rec, t);
      if (t) addToPage(ge, page, t);
      cvtUpdateStatus(ge, rec);
    } else if (tokIsKeyword(rec, Kw::CHART)) {
      // The chart number is optional; -1 stands for none, and then neither chart data nor
      // group_info is set here.
      const std::int32_t n = readNumberOr(ge, rec, -1);
      // Set before mlInPart, so the group is read in chart mode; chartPicture turns it off again.
      rec->reader_flags |= kRdChartMode;
      if (n >= 0 && n < ge->chart_count) setChartData(ge, rec, nullptr, 0, n + 1);
      Thing* t = mlInPart(ge, rec, static_cast<int>(ThingKind::GROUP));
      // Stored plus one, as GRP_INFO does: chart 2 gives 3.
      if (t && n >= 0) t->group_info = clampSum(n, 1);
      t = chartPicture(ge, rec, t);
      if (t) addToPage(ge, page, t);
    } else if (c == TokClass::KEYWORD) {
      // With a null Thing the handlers have no object to change; those that remember values still
      // set them for later objects.
      callKeywordHandler(ge, rec, tokValue(rec), nullptr, nullptr);
    }
  }
  Thing& root = ge->pages[page].root;
  root.kind = ThingKind::GROUP;
  root.flags = 0;
  calcExtents(ge, &root);
  // The document's extent comes from the first picture read; later pages leave it alone.
  if (!(rec->flags & kCvtPictureRead)) {
    const GEbox& b = root.bounds;
    ge->doc_extent[0] = b.x1, ge->doc_extent[1] = b.y1;
    ge->doc_extent[2] = b.x2, ge->doc_extent[3] = b.y2;
    rec->flags |= kCvtPictureRead;
  }
  return 0;
}

int mlInNotes(GEstate* ge, CvtFileRec* rec) {
  completeSections(ge, rec, true);
  while (!(rec->flags & kCvtEndOfInput)) {
    const TokClass c = mlInTok(ge, rec, 1);
    if (sectionEnds(ge, rec, c)) break;
    if (c != TokClass::OBJECT) continue;
    // The guard disposes of the object when there is no page to take it.
    ThingGuard t(ge, mlInPart(ge, rec, tokValue(rec)));
    GEpage* page = currentPageRecord(ge);
    if (!t.get() || !page) continue;
    // Each object read replaces the page's notes, so with several in the section the last one
    // stays.
    dropReadThing(ge, page->notes);
    page->notes = t.release();
  }
  return 0;
}

}  // namespace slideconv
