// Character and paragraph formatting of 95 text shapes: the runs of the shape's array elements
// applied to its text box. Only a body placeholder's text takes outline levels (tabs and the
// level's block with its bullet); every other text box takes its runs' alignment.
#include <algorithm>
#include <climits>

#include "convert/color_schemes.h"
#include "convert/object_slots.h"
#include "convert/text_conversion.h"
#include "convert/text_formatting.h"
#include "graphics/cvt_file_rec.h"
#include "graphics/ge_attrs.h"
#include "graphics/text/text_attrs.h"
#include "graphics/text/text_box_layout.h"
#include "graphics/text/text_bullets.h"
#include "records/style_runs.h"

namespace slideconv {
namespace {

// Applies a 95 shape's runs to rec->text_box, characters and paragraphs in separate calls. Where
// the text itself changes, a text object is built from the box, the runs are worked through from
// last to first, and snapshotTextEdit writes the result back before dwqtext ends the object.
// Inserted tabs move the characters behind them, so the backward order keeps the positions of
// earlier runs valid.
constexpr int kBodySlot = 13;
constexpr std::int32_t kLevelFlag = 0x1000;

// Takes off the flag: 0x1002 gives 2, while a plain 3 or a negative value passes unchanged.
int levelOf(const pptTextRun95& run) {
  const std::int32_t v = run.para.values[3];
  return v > 0xFFF ? v - kLevelFlag : v;
}

// The paragraph [s, e) (its tabs inserted) takes the level's block with the run's bullet.
void applyLevel(GEstate* ge, CvtFileRec* rec, WqText* text, const pptTextRun95& run, int level,
                int s, int e) {
  const GEattrs* block = grGetTabAttr(ge, level);
  GEattrs a = block ? *block : GEattrs{};
  a.para[7] = run.para.bulletChar;
  a.para[5] = ppt_get_color(ge, rec, &run.para.bulletColor);
  // e was measured before the tabs went in, so they are added here: [5, 12) at level 2 covers 9
  // characters. The clamp matches the cap in ppt_insert_level_tabs.
  const int count = e - s + std::clamp(level, 0, kDeepestLevel);
  if (count > 0) geApplyTextStrAttrs(ge, &a, text, s, count, 0);
}

}  // namespace

void ppt_set_char_attrs95(GEstate* ge, CvtFileRec* rec, WqText* text, const PSR_CharFormatAtom95* f,
                          int start, int end) {
  GEattrs a{};
  ppt_set_size(ge, rec, &a, f->size);
  a.face = ppt_font_face95(rec, f->font, rec->font_fold);
  a.tagWord |= kFontGiven | kColourGiven;
  a.fillFore = ppt_get_color(ge, rec, &f->color);
  ppt_set_style_fields(&a, f->style);
  ppt_apply_char_range(ge, text, &a, start, end);
}

int doStyleTextCharAtom95(GEstate* ge, CvtFileRec* rec, const std::vector<pptTextRun95>& runs) {
  Thing* box = rec->text_box;
  if (!box || runs.empty()) return 0;
  WqText text{};
  tInitTextEdit(ge, box, &text, 1, 0);
  for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
    const auto end =
        std::clamp<std::int64_t>(std::int64_t{run->start} + run->length, INT32_MIN, INT32_MAX);
    ppt_set_char_attrs95(ge, rec, &text, &run->chars, run->start, static_cast<int>(end));
  }
  snapshotTextEdit(ge, &text, box);
  dwqtext(&text);
  return 0;
}

int doStyleTextParaAtom95(GEstate* ge, CvtFileRec* rec, const std::vector<pptTextRun95>& runs) {
  Thing* box = rec->text_box;
  if (!box || runs.empty()) return 0;
  if (!rec->slot || rec->slot->placeholder_id != kBodySlot) {
    // Each run overwrites the alignment, so the first run's value is the one that stays.
    for (auto run = runs.rbegin(); run != runs.rend(); ++run)
      box->attrs.horJust = run->para.values[4];
    return 0;
  }
  WqText text{};
  tInitTextEdit(ge, box, &text, 1, 0);
  for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
    const int level = levelOf(*run);
    // Below level 1 no tabs are inserted, and only the paragraph at the run's start takes the
    // block.
    if (level < 1) {
      int s = 0, e = -1;
      grGetParagraphIndices(ge, &text, run->start, &s, &e);
      if (e >= 0) applyLevel(ge, rec, &text, *run, level, s, e);
      continue;
    }
    // Leaves out the run's last character. In "AB", newline, "CD" a run of 3 from 0 ends with the
    // newline at 2, which already belongs to the second paragraph; the end 2 keeps the run to the
    // first.
    const auto end = static_cast<int>(
        std::clamp<std::int64_t>(std::int64_t{run->start} + run->length - 1, INT32_MIN, INT32_MAX));
    ppt_each_paragraph(ge, &text, run->start, end, [&](int s, int e) {
      ppt_insert_level_tabs(ge, &text, s, s + 1, level);
      applyLevel(ge, rec, &text, *run, level, s, e);
    });
  }
  snapshotTextEdit(ge, &text, box);
  dwqtext(&text);
  return 0;
}

}  // namespace slideconv
