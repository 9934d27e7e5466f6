// Headers and footers as read: a section fills one header/footer block (a print block's, or for
// PHDRFTR the pending one that the next page takes its base group from), group by group, header
// and footer by line and part. Parts take their attributes through the ordinary attribute
// keywords; each section starts the reader's attributes from the part state the writer starts
// from, so parts at those values read back as written. A section describes its block whole:
// groups it leaves out are empty, as the writer leaves out exactly the empty ones.
#include <algorithm>

#include "graphics/cvt_file_rec.h"
#include "graphics/ge_state.h"
#include "graphics/model_alloc.h"
#include "graphics/print_settings.h"
#include "textformat/attr_tokens.h"
#include "textformat/hdrftr_parts.h"
#include "textformat/keyword_handlers.h"
#include "textformat/read_guards.h"
#include "textformat/section_hooks.h"
#include "textformat/text_reader.h"

namespace slideconv {

using namespace grtext;

namespace {

void emptyGroup(GEstate* ge, GEhfpage& g) {
  geFreeHdrFtrPage(ge, &g);
  g.header_offset = g.footer_offset = 0;
}

// The reader's attributes at the part state every section starts from.
void startParts(CvtFileRec* rec) {
  resetHfPartState(rec);
  GEattrs& a = rec->attrs;
  const HfPartState st = hfState(rec);
  a.face = st.face;
  a.size = st.size;
  a.fillFore = st.color;
  a.bold = a.italics = a.strikeThru = a.underline = 0;
  rec->flags &= ~kCvtWordsOnly;
}

// A part body: its text (.STR and a string) and attribute keywords, up to END and its word.
void CvtICO(GEstate* ge, CvtFileRec* rec, GEhfpart* part) {
  GOwned<char> text(ge, nullptr);
  while (!(rec->flags & kCvtEndOfInput)) {
    const TokClass c = mlInTok(ge, rec, 1);
    if (sectionEnds(ge, rec, c)) break;
    if (c == TokClass::OBJECT) {
      if (mlInTok(ge, rec, 0) == TokClass::STRING)
        text = GOwned<char>(ge, cvtTokToStr(ge, rec));
      else
        badValue(ge, rec, 0);
    } else if (c == TokClass::KEYWORD) {
      callKeywordHandler(ge, rec, tokValue(rec), nullptr, nullptr);
    } else {
      mlInError(ge, rec, 0);
    }
  }
  SetHfAttrs(ge, rec);
  if (!part) return;
  const HfPartState st = hfState(rec);
  gfree(ge, part->text);
  *part = GEhfpart{text.release(), st.face, st.size, st.color, st.style};
}

// A header or footer body: offset, line count and the parts of its lines.
void CvtReadHdrFtr(GEstate* ge, CvtFileRec* rec, std::int32_t* count, std::int32_t* offset,
                   GEhfline** lines) {
  while (!(rec->flags & kCvtEndOfInput)) {
    const TokClass c = mlInTok(ge, rec, 1);
    if (sectionEnds(ge, rec, c)) break;
    if (c != TokClass::KEYWORD) continue;
    const Kw kw = static_cast<Kw>(tokValue(rec));
    if (kw == Kw::OFFSET) {
      *offset = readNumberOr(ge, rec, *offset);
    } else if (kw == Kw::NLINES) {
      const std::int32_t n = std::max(readNumberOr(ge, rec, 0), 0);
      GEhfline* fresh = readBlock<GEhfline>(ge, n);
      GEhfpage old{};
      old.header_count = *count, old.headers = *lines;
      geFreeHdrFtrPage(ge, &old);
      *lines = fresh;
      *count = n;
    } else if (kw == Kw::INNER || kw == Kw::CENTER || kw == Kw::OUTER) {
      const int k = kw == Kw::INNER ? 0 : kw == Kw::CENTER ? 1 : 2;
      const std::int32_t i = readNumberOr(ge, rec, -1);
      GEhfpart* part = nullptr;
      if (i >= 0 && i < *count && *lines)
        part = &(*lines)[i].parts[k];
      else
        mlInError(ge, rec, 0);  // a line the body does not have: its part is read and dropped
      CvtICO(ge, rec, part);
    }
  }
}

// A group body into the group, which it replaces.
void CvtHdrFtr(GEstate* ge, CvtFileRec* rec, GEhfpage* group) {
  GEhfpage pending{};
  struct Release {
    GEstate* ge;
    GEhfpage* p;
    ~Release() { geFreeHdrFtrPage(ge, p); }
  } release{ge, &pending};
  while (!(rec->flags & kCvtEndOfInput)) {
    const TokClass c = mlInTok(ge, rec, 1);
    if (sectionEnds(ge, rec, c)) break;
    if (tokIsKeyword(rec, Kw::HEADER))
      CvtReadHdrFtr(ge, rec, &pending.header_count, &pending.header_offset, &pending.headers);
    else if (tokIsKeyword(rec, Kw::FOOTER))
      CvtReadHdrFtr(ge, rec, &pending.footer_count, &pending.footer_offset, &pending.footers);
  }
  geFreeHdrFtrPage(ge, group);
  *group = pending;
  pending = GEhfpage{};
}

}  // namespace

void SetHfAttrs(GEstate*, CvtFileRec* rec) {
  const GEattrs& a = rec->attrs;
  HfPartState st = hfState(rec);
  st.face = a.face;
  st.size = a.size;
  st.color = a.fillFore;
  st.style = (a.bold ? kHfBold : 0) | (a.italics ? kHfItalics : 0) | (a.strikeThru ? kHfThru : 0) |
             (a.underline & 3) << 3 | ((rec->flags & kCvtWordsOnly) ? kHfWordsOnly : 0);
}

int mlInHdrFtr(GEstate* ge, CvtFileRec* rec, GEhdrftr* block) {
  startParts(rec);
  if (headerVersion(rec) >= 320) {
    mlInCheckCMaps(ge, rec);
    mlInCheckFaces(ge, rec);
  }
  block->flags &= ~(kHfUseEvenOdd | kHfUseFirst | kHfUseFinal);
  for (int g : {kHfBase, kHfEven, kHfFirst, kHfFinal}) emptyGroup(ge, block->pages[g]);
  while (!(rec->flags & kCvtEndOfInput)) {
    const TokClass c = mlInTok(ge, rec, 1);
    if (sectionEnds(ge, rec, c)) break;
    if (c != TokClass::KEYWORD) continue;
    switch (static_cast<Kw>(tokValue(rec))) {
      case Kw::USE:
        mlInTok(ge, rec, 0);
        if (tokIsKeyword(rec, Kw::FIRST)) block->flags |= kHfUseFirst;
        if (tokIsKeyword(rec, Kw::EVENODD)) block->flags |= kHfUseEvenOdd;
        if (tokIsKeyword(rec, Kw::FINAL)) block->flags |= kHfUseFinal;
        if (!tokIsKeyword(rec, Kw::FIRST) && !tokIsKeyword(rec, Kw::EVENODD) &&
            !tokIsKeyword(rec, Kw::FINAL))
          badValue(ge, rec, 0);
        break;
      case Kw::EVEN:
        CvtHdrFtr(ge, rec, &block->pages[kHfEven]);
        break;
      case Kw::FIRST:
        CvtHdrFtr(ge, rec, &block->pages[kHfFirst]);
        break;
      case Kw::FINAL:
        CvtHdrFtr(ge, rec, &block->pages[kHfFinal]);
        break;
      default:  // BASE, ODD and any other word
        CvtHdrFtr(ge, rec, &block->pages[kHfBase]);
        break;
    }
  }
  rec->flags |= kCvtPageRead;
  return 0;
}

int mlInPageHdrFtrInfo(GEstate* ge, CvtFileRec* rec) {
  mlInCheckPrint(ge, rec);
  GEhdrftr& pending = rdState(rec).page_hdr_ftr;
  mlInHdrFtr(ge, rec, &pending);
  return 0;
}

void mlInTakePageHdrFtr(GEstate* ge, CvtFileRec* rec, GEpage* page) {
  GEhdrftr& pending = rdState(rec).page_hdr_ftr;
  GEhfpage* group = model::zeroedArray<GEhfpage>(ge, 1);
  if (!group) throw CvtReadAbort(kCvtReadEnd);
  *group = pending.pages[kHfBase];
  pending.pages[kHfBase] = GEhfpage{};
  geFreeHdrFtr(ge, &pending);
  if (page->hdr_ftr_group) {
    geFreeHdrFtrPage(ge, static_cast<GEhfpage*>(page->hdr_ftr_group));
    gfree(ge, page->hdr_ftr_group);
  }
  page->hdr_ftr_group = group;
  rec->flags &= ~kCvtPageRead;
}

void ReadWORDSONLY(GEstate* ge, CvtFileRec* rec, Thing*, int*) {
  std::int32_t on = 0;
  if (!readValue(ge, rec, true, false, &on)) badValue(ge, rec, 0);
  rec->flags = (on & 1) ? rec->flags | kCvtWordsOnly : rec->flags & ~kCvtWordsOnly;
}

}  // namespace slideconv
