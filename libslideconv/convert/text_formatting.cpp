// Character and paragraph formatting of 97 texts. A style atom's runs are applied to a text
// object built from the text's box and written back: paragraph pass 0 gives whole paragraphs
// their outline level's block and bullet, the character runs their explicit formats over it,
// and paragraph pass 1 the level's tabs and the paragraphs' spacing. A shape's own text box
// takes only the alignment of its paragraph runs.
#include "convert/text_formatting.h"

#include <algorithm>
#include <climits>

#include "convert/color_schemes.h"
#include "convert/text_characters.h"
#include "convert/text_conversion.h"
#include "graphics/cvt_file_rec.h"
#include "graphics/ge_attrs.h"
#include "graphics/pages.h"
#include "graphics/print_settings.h"
#include "graphics/text/text_attrs.h"
#include "graphics/text/text_box_layout.h"
#include "graphics/text/text_bullets.h"
#include "records/style_runs.h"

namespace slideconv {
namespace {

// The second mask word's bits of line spacing and the four margins.
constexpr std::uint32_t kSpacingGiven = 0x80 | 0x400 | 0x8000 | 0x10000 | 0x20000 | 0x40000;
// Paragraph format mask bits.
constexpr std::uint32_t kHasBullet = 0x01, kBulletFont = 0x10, kBulletColour = 0x20,
                        kBulletChar = 0x80, kAlignment = 0x800, kLineSpacing = 0x1000,
                        kSpaceBefore = 0x2000, kSpaceAfter = 0x4000;
constexpr std::uint32_t kIndentAndBullet = 0x6000000;
constexpr int kBulletShown = 2;

// Adds in 64 bits and clamps: start 2147483000 with length 1000 gives INT32_MAX instead of a
// signed overflow.
std::int32_t runEnd(std::int32_t start, std::int32_t length) {
  return static_cast<std::int32_t>(
      std::clamp<std::int64_t>(std::int64_t{start} + length, INT32_MIN, INT32_MAX));
}

// The outline level's block with the paragraph format's bullet.
GEattrs levelBlock(GEstate* ge, CvtFileRec* rec, const pptTextRun& run) {
  // A level without a block starts from a zeroed one. The block is copied, so the bullet fields
  // set below don't reach the level's own block.
  const GEattrs* level = grGetTabAttr(ge, run.indentLevel);
  GEattrs a = level ? *level : GEattrs{};
  const PSR_ParaFormatAtom& f = run.para;
  if (f.mask & kBulletChar) a.para[7] = ppt_bullet_byte(f.bulletChar);
  // The 16-bit cast turns a stored 0xFFFF into -1, which lies outside the collection and so gives
  // face 0.
  if (f.mask & kBulletFont) a.para[6] = ppt_font_face(rec, static_cast<std::int16_t>(f.bulletFont));
  if (f.mask & kBulletColour) a.para[5] = ppt_get_color(ge, rec, &f.bulletColor);
  if (f.mask & kHasBullet) a.para[3] = (f.bulletFlags & 1) ? kBulletShown : 0;
  return a;
}

// Pass 0: every paragraph the run touches takes its level's block.
void applyLevels(GEstate* ge, CvtFileRec* rec, WqText* text, const pptTextRun& run) {
  const GEattrs block = levelBlock(ge, rec, run);
  ppt_each_paragraph(ge, text, run.start, runEnd(run.start, run.length),
                     [&](int s, int e) { geApplyTextStrAttrs(ge, &block, text, s, e - s, 0); });
}

// Pass 1: the level's tabs before each paragraph of the run, then the format's spacing over the
// run's attribute runs.
void applySpacing(GEstate* ge, WqText* text, const pptTextRun& run) {
  const int end = runEnd(run.start, run.length);
  // Tabs go in even when the format gives no spacing, and they lengthen the range: a run over [10,
  // 30) with three paragraphs at level 2 gains 6 characters, so the spacing below must reach 36 to
  // cover the same text.
  const int inserted = ppt_insert_level_tabs(ge, text, run.start, end, run.indentLevel);
  const PSR_ParaFormatAtom& f = run.para;
  if (!(f.mask & (kLineSpacing | kSpaceBefore | kSpaceAfter)) || run.start >= text->count) return;
  const int count = std::min(end + inserted, text->count) - std::max(run.start, 0);
  WqTextAttr* attrs = nullptr;
  int n = 0;
  if (count <= 0 || !getTextAttrs(text, std::max(run.start, 0), count, &attrs, &n)) return;
  int at = std::max(run.start, 0);
  for (int i = 0; i < n; ++i) {
    WqTextAttr& a = attrs[i];
    const double s = a.size;
    // Sizes are points times 10000, so this takes the percentage of 1.2 times the size: 100
    // percent of 180000 (18 points) is 21.6 points before the conversion to dots.
    auto dots = [&](std::int32_t percent) { return grPointsToDots(ge, percent * s * 1.2 / 1e6); };
    if (!a.indent) a.indent = wqtNewDefaultIndent(text->handle);
    if (TxIndent* in = a.indent) {
      std::int32_t* v = in->values;
      // v[3] holds the line part v[4] plus the space before. Exchanging just the line part keeps
      // that space: v[3] = 30, v[4] = 20 and a new 24 give v[3] = 34, v[4] = 24.
      if (f.mask & kLineSpacing) {
        const int d = dots(f.lineSpacing);
        v[3] = v[3] - v[4] + d;
        v[4] = d;
      }
      // Must follow the line spacing, since it builds on the v[4] just set.
      if (f.mask & kSpaceBefore) v[3] = v[4] + dots(f.spaceBefore);
      if (f.mask & kSpaceAfter) v[5] = dots(f.spaceAfter);
    }
    setTextAttrs(text, &a, kIndentAndBullet, at, a.length);
    at += a.length;
  }
  freeTextAttrs(attrs, n);
}

}  // namespace

// Looks up the paragraph holding the character before p, then moves p to that paragraph's start.
// Paragraphs [0, 5) and [5, 12) with the range [3, 12) give (5, 12), then (0, 5). Going backwards
// lets fn insert characters without shifting the paragraphs still to come. An empty range calls
// nothing.
void ppt_each_paragraph(GEstate* ge, WqText* text, int from, int to,
                        const std::function<void(int, int)>& fn) {
  int p = std::min(to, text->count);
  while (p > from && p > 0) {
    int s = 0, e = -1;
    grGetParagraphIndices(ge, text, p - 1, &s, &e);
    if (e < 0 || s >= p) break;
    fn(s, e);
    p = s;
  }
}

int ppt_insert_level_tabs(GEstate* ge, WqText* text, int from, int to, int level) {
  level = std::min(level, kDeepestLevel);
  if (level <= 0) return 0;
  const std::vector<TXStr> tabs(static_cast<std::size_t>(level), 0x09);
  int inserted = 0;
  ppt_each_paragraph(ge, text, from, to, [&](int s, int) {
    // A later paragraph starts at its newline, and the tabs belong after it: with the newline at
    // index 1 they go in at 2.
    const int first = s < text->count && text->chars[s] == 0x0A ? s + 1 : s;
    if (insChars(text, tabs.data(), first, level)) inserted += level;
  });
  return inserted;
}

// Line spacing follows the size (in thousandths of an inch, rounded); the margins are fractions
// of it.
void pptUpdateParaInfo(GEstate*, CvtFileRec*, GEattrs* attrs) {
  // Size 180000 (18 points) gives 250, a quarter inch; the margins become 125, 125, 250 and 62,
  // with fractions cut off.
  const auto v = static_cast<std::int32_t>(attrs->size * 1000.0 / 720000.0 + 0.5);
  attrs->vSpaceLine = attrs->lineSpace = v;
  attrs->margins[0] = attrs->margins[1] = static_cast<std::int32_t>(v / 2.0);
  attrs->margins[2] = v;
  attrs->margins[3] = static_cast<std::int32_t>(v / 4.0);
  attrs->attrFlags |= kSpacingGiven;
}

// Marks the whole style group as given, so clear bits count as well. For shadowKind 0x200 outranks
// 0x10: style 0x215 gives bold, underline and shadowKind 3.
void ppt_set_style_fields(GEattrs* a, std::uint16_t style) {
  a->tagWord |= kStyleGiven;
  a->bold = style & 1;
  a->italics = (style >> 1) & 1;
  a->underline = (style >> 2) & 1;
  a->strikeThru = (style >> 8) & 1;
  a->shadowKind = (style & 0x200) ? 3 : (style & 0x10) ? 1 : 0;
}

// The spacing rule reads a->size, so it has to run after the size is stored. 24 points become
// 240000; values past about 214748 points stop at the 32-bit limit.
void ppt_set_size(GEstate* ge, CvtFileRec* rec, GEattrs* a, std::int32_t size) {
  a->size = static_cast<std::int32_t>(
      std::clamp<std::int64_t>(std::int64_t{size} * 10000, INT32_MIN, INT32_MAX));
  a->tagWord |= kSizeGiven;
  pptUpdateParaInfo(ge, rec, a);
}

void ppt_apply_char_range(GEstate* ge, WqText* text, const GEattrs* a, int start, int end) {
  end = std::min(end, text->count);
  start = std::max(start, 0);
  if (start >= end) return;
  geSetCharAttr(ge, text, start, end, a);
  // ppt_set_size also fills in the block's spacing and margins. Without a size they were never
  // derived, so the text keeps its own.
  if (a->tagWord & kSizeGiven) geSetIndentAttr(ge, text, start, end, a);
}

void ppt_set_char_attrs(GEstate* ge, CvtFileRec* rec, WqText* text, const PSR_CharFormatAtom* f,
                        int start, int end) {
  GEattrs a{};
  if (f->mask & 0x20000) ppt_set_size(ge, rec, &a, f->size);
  if (f->mask & 0x10000) {
    a.face = ppt_font_face(rec, static_cast<std::int16_t>(f->font));
    a.tagWord |= kFontGiven;
  }
  if (f->mask & 0x40000) {
    a.fillFore = ppt_get_color(ge, rec, &f->color);
    a.tagWord |= kColourGiven;
  }
  if (f->mask & 0xFFFF) ppt_set_style_fields(&a, f->style);
  ppt_apply_char_range(ge, text, &a, start, end);
}

int doStyleTextCharAtom(GEstate* ge, CvtFileRec* rec, const std::vector<pptTextRun>& runs,
                        int parentType) {
  Thing* box = pptTextTarget(ge, rec, parentType);
  if (!box || runs.empty()) return 0;
  WqText text{};
  tInitTextEdit(ge, box, &text, 1, 0);
  for (auto run = runs.rbegin(); run != runs.rend(); ++run)
    ppt_set_char_attrs(ge, rec, &text, &run->chars, run->start, runEnd(run->start, run->length));
  snapshotTextEdit(ge, &text, box);
  dwqtext(&text);
  return 0;
}

int doStyleTextParaAtom(GEstate* ge, CvtFileRec* rec, const std::vector<pptTextRun>& runs,
                        int parentType, int pass) {
  if (parentType != kSlideListWithText) {
    // Going backwards makes the first run that carries an alignment win, as it is written last.
    if (rec->text_box)
      for (auto run = runs.rbegin(); run != runs.rend(); ++run)
        if (run->para.mask & kAlignment) rec->text_box->attrs.horJust = run->para.alignment;
    return 0;
  }
  Thing* box = pptTextTarget(ge, rec, parentType);
  const pptOutlineText* entry = pptLastOutlineText(ge);
  if (!box || !entry) return 0;
  // Only category 2 gets a text object; other outline texts take just the alignment of their first
  // run.
  const bool body = entry->category == 2;
  WqText text{};
  if (body) {
    tInitTextEdit(ge, box, &text, 1, 0);
    // Last run first, because pass 1 inserts tabs: with runs [0, 10) and [10, 20) that each start
    // a paragraph, the tabs of the second go in at 10 or later and leave the first run's positions
    // valid.
    for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
      if (pass == 0)
        applyLevels(ge, rec, &text, *run);
      else
        applySpacing(ge, &text, *run);
    }
  }
  if (!runs.empty() && (runs.front().para.mask & kAlignment))
    box->attrs.horJust = runs.front().para.alignment;
  if (body) {
    // Reads box->attrs, so the alignment has to be set on the box first.
    geApplyAlignment(ge, &text, &box->attrs);
    snapshotTextEdit(ge, &text, box);
    dwqtext(&text);
  }
  return 0;
}

}  // namespace slideconv
