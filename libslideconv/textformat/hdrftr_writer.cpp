// Headers and footers as written: one section per print block that has lines (HDRFTR for the
// base block, NHDRFTR, HHDRFTR and OHDRFTR for the notes, handout and outline blocks) and the
// page's own group (PHDRFTR). Each part is its text and the attributes that differ from the part
// written before it in the section; a section starts from the fixed part state (face 0, size
// 120000, colour 1, no style), and the writer's attribute memory takes the last part's values
// afterwards, as the reader's current block does.
#include <cstring>
#include <vector>

#include "graphics/codecs/char_output.h"
#include "graphics/cvt_file_rec.h"
#include "graphics/format_words.h"
#include "graphics/ge_state.h"
#include "textformat/hdrftr_parts.h"
#include "textformat/keywords.h"
#include "textformat/section_hooks.h"
#include "textformat/text_writer.h"
#include "textformat/writer_output.h"

namespace slideconv {

using namespace grtext;

namespace {

struct GroupName {
  int index;  // into the block's five page groups
  Kw kw;
};

// The writer's order of the groups.
constexpr GroupName kGroups[] = {
    {kHfFirst, Kw::FIRST}, {kHfBase, Kw::BASE}, {kHfEven, Kw::EVEN}, {kHfFinal, Kw::FINAL}};

bool hasHeader(const GEhfpage& g) { return g.header_offset != 0 || g.header_count != 0; }
bool hasFooter(const GEhfpage& g) { return g.footer_offset != 0 || g.footer_count != 0; }

void outSwitch(GEstate* ge, CvtFileRec* rec, Kw kw, bool on) {
  cprintf(ge, rec, "   %s %s\n", kwText(kw), tst[on ? 1 : 0]);
}

// One part: its text, then the attributes that differ from the part state, which takes them.
void mlOutHFstring(GEstate* ge, CvtFileRec* rec, const GEhfpart* part) {
  const GEhfpart none{};
  const GEhfpart& p = part ? *part : none;
  const HfPartState st = hfState(rec);
  cprintf(ge, rec, "   .STR \"");
  const std::size_t n = p.text ? std::strlen(p.text) : 0;
  std::vector<TXStr> wide(n + 1, 0);
  for (std::size_t i = 0; i < n; ++i) wide[i] = static_cast<unsigned char>(p.text[i]);
  mlOutString(ge, static_cast<int>(n), wide.data(), rec, 1);
  cputc(ge, rec, '\n');
  if (p.face != st.face) cprintf(ge, rec, "   %s %d\n", kwText(Kw::FONT), p.face);
  if (p.size != st.size) cprintf(ge, rec, "   %s %d\n", kwText(Kw::SIZE), p.size);
  if (p.color != st.color) cprintf(ge, rec, "   %s %d\n", kwText(Kw::FORE_COLOR), p.color);
  const std::int32_t changed = p.style ^ st.style;
  if (changed & kHfBold) outSwitch(ge, rec, Kw::BOLD, p.style & kHfBold);
  if (changed & kHfItalics) outSwitch(ge, rec, Kw::ITALICS, p.style & kHfItalics);
  if (changed & kHfThru) outSwitch(ge, rec, Kw::THRU, p.style & kHfThru);
  if (changed & kHfUnderline)
    cprintf(ge, rec, "   %s %d\n", kwText(Kw::UNDERLINE), hfUnderline(p.style));
  if (changed & kHfWordsOnly) outSwitch(ge, rec, Kw::WORDSONLY, p.style & kHfWordsOnly);
  st.face = p.face, st.size = p.size, st.color = p.color, st.style = p.style;
}

// The three parts of line i.
void mlOutHF(GEstate* ge, CvtFileRec* rec, const GEhfline* lines, int i) {
  constexpr Kw kParts[3] = {Kw::INNER, Kw::CENTER, Kw::OUTER};
  for (int k = 0; k < 3; ++k) {
    cprintf(ge, rec, "  %s %d\n", kwText(kParts[k]), i);
    mlOutHFstring(ge, rec, lines ? &lines[i].parts[k] : nullptr);
    cprintf(ge, rec, "  %s %s\n", kwText(Kw::END), kwText(kParts[k]));
  }
}

void outBody(GEstate* ge, CvtFileRec* rec, Kw kw, std::int32_t offset, std::int32_t count,
             const GEhfline* lines) {
  cprintf(ge, rec, "  %s %s %d %s %d\n", kwText(kw), kwText(Kw::OFFSET), offset, kwText(Kw::NLINES),
          count);
  for (int i = 0; i < count; ++i) mlOutHF(ge, rec, lines, i);
  cprintf(ge, rec, "  %s %s\n", kwText(Kw::END), kwText(kw));
}

void mlOutHdrPage(GEstate* ge, CvtFileRec* rec, const GEhfpage& g) {
  outBody(ge, rec, Kw::HEADER, g.header_offset, g.header_count, g.headers);
}

void mlOutFtrPage(GEstate* ge, CvtFileRec* rec, const GEhfpage& g) {
  outBody(ge, rec, Kw::FOOTER, g.footer_offset, g.footer_count, g.footers);
}

void outGroup(GEstate* ge, CvtFileRec* rec, Kw name, const GEhfpage& g) {
  if (!hasHeader(g) && !hasFooter(g)) return;
  cprintf(ge, rec, " %s\n", kwText(name));
  if (hasHeader(g)) mlOutHdrPage(ge, rec, g);
  if (hasFooter(g)) mlOutFtrPage(ge, rec, g);
  cprintf(ge, rec, " %s %s\n", kwText(Kw::END), kwText(name));
}

// The writer's memory takes the values of the last part written.
void takePartState(CvtFileRec* rec) {
  const HfPartState st = hfState(rec);
  GEattrs& m = rec->attrs;
  m.face = st.face;
  m.size = st.size;
  m.fillFore = st.color;
  m.bold = (st.style & kHfBold) ? 1 : 0;
  m.italics = (st.style & kHfItalics) ? 1 : 0;
  m.strikeThru = (st.style & kHfThru) ? 1 : 0;
  m.underline = hfUnderline(st.style);
}

void outSection(GEstate* ge, CvtFileRec* rec, Kw name, const GEprint* print) {
  if (!print || !mlNeedHdrsFtrs(ge, rec, &print->hdr_ftr)) return;
  const GEhdrftr& b = print->hdr_ftr;
  resetHfPartState(rec);
  cprintf(ge, rec, "%s", kwText(name));
  if (b.flags & kHfUseFirst) cprintf(ge, rec, "  %s %s", kwText(Kw::USE), kwText(Kw::FIRST));
  if (b.flags & kHfUseEvenOdd) cprintf(ge, rec, "  %s %s", kwText(Kw::USE), kwText(Kw::EVENODD));
  if (b.flags & kHfUseFinal) cprintf(ge, rec, "  %s %s", kwText(Kw::USE), kwText(Kw::FINAL));
  cputc(ge, rec, '\n');
  for (const GroupName& g : kGroups) outGroup(ge, rec, g.kw, b.pages[g.index]);
  cprintf(ge, rec, "%s %s\n\n", kwText(Kw::END), kwText(name));
  takePartState(rec);
}

}  // namespace

int mlNeedHdrsFtrs(GEstate*, CvtFileRec*, const GEhdrftr* block) {
  if (!block) return 0;
  auto lines = [&](int i) {
    return block->pages[i].header_count > 0 || block->pages[i].footer_count > 0;
  };
  return lines(kHfBase) || ((block->flags & kHfUseEvenOdd) && lines(kHfEven)) ||
         ((block->flags & kHfUseFirst) && lines(kHfFirst)) ||
         ((block->flags & kHfUseFinal) && lines(kHfFinal));
}

void mlOutPrintHdrsFtrs(GEstate* ge, CvtFileRec* rec) {
  outSection(ge, rec, Kw::HDRFTR, &ge->base_print);
}
void mlOutNotesHdrsFtrs(GEstate* ge, CvtFileRec* rec) {
  outSection(ge, rec, Kw::NHDRFTR, ge->notes_print);
}
void mlOutHandoutHdrsFtrs(GEstate* ge, CvtFileRec* rec) {
  outSection(ge, rec, Kw::HHDRFTR, ge->handout_print);
}
void mlOutOutlineHdrsFtrs(GEstate* ge, CvtFileRec* rec) {
  outSection(ge, rec, Kw::OHDRFTR, ge->outline_print);
}

void mlOutHdrsFtrs(GEstate* ge, CvtFileRec* rec) {
  mlOutPrintHdrsFtrs(ge, rec);
  mlOutNotesHdrsFtrs(ge, rec);
  mlOutHandoutHdrsFtrs(ge, rec);
  mlOutOutlineHdrsFtrs(ge, rec);
}

void mlOutPageHdrFtrInfo(GEstate* ge, CvtFileRec* rec, GEpage* page) {
  const GEhfpage* g = static_cast<const GEhfpage*>(page->hdr_ftr_group);
  if (!g) return;
  resetHfPartState(rec);
  cprintf(ge, rec, "%s\n", kwText(Kw::PHDRFTR));
  outGroup(ge, rec, Kw::BASE, *g);
  cprintf(ge, rec, "%s %s\n\n", kwText(Kw::END), kwText(Kw::PHDRFTR));
  takePartState(rec);
}

}  // namespace slideconv
