// Texts of metafiles. See mf_pictures.h.
//
// A text is painted solid in the text colour with the selected font: its point size from the
// font height mapped to mils, bold above weight 400, the font's italic, underline and strike-out,
// centred or right-aligned by the text alignment, on the baseline. Strings are read only inside
// their record and hold at most the record's character count.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "graphics/cvt_file_rec.h"
#include "graphics/ge_state.h"
#include "graphics/text/cvt_text.h"
#include "graphics/text/text_box_strings.h"
#include "pictures/emf_reader.h"
#include "pictures/mf_draw.h"
#include "pictures/mf_pictures.h"
#include "pictures/mf_records.h"
#include "pictures/wmf_reader.h"

namespace slideconv {

namespace {

constexpr int kDefaultPoints = 18;
constexpr std::int32_t kAlignBaseline = 0x8;

const MfObject* selectedFont(MfContext* s) { return mfObjectAt(s, s->current().font); }

// Points of a height in mils; the size the attribute block holds (points x 10000) stays in 32 bits.
int pointsOf(int mils) {
  constexpr double kMostPoints = std::numeric_limits<std::int32_t>::max() / 10000;
  const double points =
      std::min(std::abs(static_cast<double>(mils)) * 72 / 1000.0 + 0.5, kMostPoints);
  return points < 1 ? kDefaultPoints : static_cast<int>(points);
}

// The attribute blocks of a text: the current block painted in the colour with the font's face
// and size, and the text block with its styles and alignment.
GEattrs textAttrs(GEstate* ge, CvtFileRec* rec, const MfObject& font, int colour, int points,
                  std::int32_t align) {
  GEattrs& a = rec->attrs;
  a.size = points * 10000;
  a.tagWord |= 0x1 | 0x2 | 0x4;
  a.fillValue = 1000;
  a.fillType = 5;
  a.fillFore = colour;
  CvtGetIndexToWqFonts(ge, rec, font.face.empty() ? nullptr : font.face.c_str());
  GEattrs t = a;
  t.underline = font.underline ? 1 : 0;
  t.strikeThru = font.strikeOut;
  t.bold = font.weight > 400 ? 1 : 0;
  t.italics = font.italic ? 1 : 0;
  t.horJust = (align & 0x2) && (align & 0x4) ? 1 : (align & 0x2) ? 2 : 0;
  t.verJust = 1;
  return t;
}

// The text's characters without a final newline.
int withoutNewline(int count, const char* text) {
  count = static_cast<int>(std::min<std::size_t>(count, std::char_traits<char>::length(text)));
  if (count > 0 && text[count - 1] == '\n') --count;
  return count;
}

// Bytes of the 16-bit words from `from` up to (not including) `end`, low byte first, at most count.
std::string wordString(const MfRecord& r, std::int64_t from, std::int64_t end, std::int64_t count) {
  std::string s;
  end = std::min<std::int64_t>(end, static_cast<std::int64_t>(r.params.size()));
  for (std::int64_t i = from; i >= 0 && i < end && static_cast<std::int64_t>(s.size()) < count;
       ++i) {
    const auto word = static_cast<std::uint16_t>(r.params[static_cast<std::size_t>(i)]);
    s.push_back(static_cast<char>(word & 0xFF));
    if (static_cast<std::int64_t>(s.size()) < count) s.push_back(static_cast<char>(word >> 8));
  }
  return s;
}

// A logical coordinate back from mils.
std::int64_t unmapped(std::int32_t mils, float scale, float factor) {
  const double units = static_cast<double>(scale) * factor;
  if (units == 0) return 0;
  return mfMils(mils / units);
}

}  // namespace

int MfGetXfontSize(int size) {
  static constexpr int kSizes[] = {6, 8, 10, 12, 14, 18, 24, 36};
  int best = kSizes[0];
  for (const int s : kSizes)
    if (std::abs(s - size) < std::abs(best - size)) best = s;
  return best;
}

int MfDrawText(MfState* s, GEstate* ge, CvtFileRec* rec, std::int64_t x, std::int64_t y, int count,
               const char* text) {
  const MfObject* font = selectedFont(s);
  if (count <= 0 || !text || !*text || !font) return 1;
  const MfDCState& dc = s->current();
  const int h = std::abs(int{font->height});
  if (!(dc.textAlign & kAlignBaseline)) y += dc.windowExtY < 0 ? -h : h;
  const GEattrs t = textAttrs(ge, rec, *font, MfGetColor(s, dc.textColour), pointsOf(ygemils(s, h)),
                              dc.textAlign);
  const GEpoint at = mfMapped(s, x, y);
  CvtTextWithPntSize(ge, rec, at.x, at.y, &t, withoutNewline(count, text), text, 0, 0);
  return 0;
}

int EMfDrawText(EMfState* s, GEstate* ge, CvtFileRec* rec, std::int64_t x, std::int64_t y,
                std::int64_t, std::int64_t, int count, const char* text) {
  const MfObject* font = selectedFont(s);
  if (count <= 0 || !text || !*text || !font) return 1;
  const MfDCState& dc = s->current();
  const int h = std::abs(int{font->height});
  // Down the page by the height: against the logical y axis where the mapping turns it upward.
  if (!(dc.textAlign & kAlignBaseline)) y += emfMilsPerUnitY(s) < 0 ? -h : h;
  const GEattrs t = textAttrs(ge, rec, *font, EMfGetColor(s, dc.textColour),
                              pointsOf(emfgemilsY(s, h)), dc.textAlign);
  const int px = emfxgemils(s, x), py = emfygemils(s, y);
  Thing* made = CvtTextWithPntSize(ge, rec, px, py, &t, withoutNewline(count, text), text, 0, 0);
  if (made && made->bounds.x1 == ge->origin_x && made->bounds.y1 == ge->origin_y)
    shiftThing(ge, made, px, py);
  return 0;
}

int wmfTextOut(MfState* s, GEstate* ge, CvtFileRec* rec, const MfRecord& r) {
  const auto words = static_cast<std::int64_t>(r.params.size());
  const int count = r.p(0);
  if (count <= 0 || words < 3) return 0;
  std::int64_t y = r.p(words - 2), x = r.p(words - 1);
  if (x == 0 && y == 0) {
    const MfDCState& dc = s->current();
    x = unmapped(dc.x, s->scale, s->xfactor);
    y = unmapped(dc.y, s->scale, s->yfactor);
  }
  const std::string text = wordString(r, 1, words - 2, count);
  MfDrawText(s, ge, rec, x, y, static_cast<int>(text.size()), text.c_str());
  return 0;
}

int wmfExtTextOut(MfState* s, GEstate* ge, CvtFileRec* rec, const MfRecord& r) {
  const int count = r.p(2);
  if (count <= 0) return 0;
  const std::string text =
      wordString(r, r.p(3) == 0 ? 4 : 8, static_cast<std::int64_t>(r.params.size()), count);
  MfDrawText(s, ge, rec, r.p(1), r.p(0), static_cast<int>(text.size()), text.c_str());
  return 0;
}

int wmfDrawText(MfState* s, GEstate* ge, CvtFileRec* rec, const MfRecord& r) {
  std::int64_t count = r.p(1);
  if (count < 0) count = 2 * (std::int64_t{r.size} - 9);
  if ((count + 1) / 2 + 6 > std::int64_t{r.size} - 3) return 0;
  if (const int failed = MfPushState(s, ge, MfErrorFunc)) return failed;
  s->current().textAlign = 6;
  const std::string text = wordString(r, 6, static_cast<std::int64_t>(r.params.size()), count);
  MfDrawText(s, ge, rec, (std::int64_t{r.p(2)} + r.p(4)) / 2, r.p(5), static_cast<int>(text.size()),
             text.c_str());
  return MfPopState(s, ge, MfErrorFunc);
}

int EMfDoText(EMfState* s, GEstate* ge, CvtFileRec* rec, const EMfRecord& r) {
  const std::int32_t count = r.p(9);
  const std::int64_t from = std::int64_t{r.p(10)} / 4 - 2;
  const auto words = static_cast<std::int64_t>(r.params.size());
  std::string text;
  for (std::int64_t i = from;
       count > 0 && i >= 0 && i < words && static_cast<std::int64_t>(text.size()) < count; ++i) {
    const auto word = static_cast<std::uint32_t>(r.params[static_cast<std::size_t>(i)]);
    if (static_cast<EmrType>(r.type) == EmrType::EXTTEXTOUTW) {
      for (const std::uint32_t c : {word & 0xFF, (word >> 16) & 0xFF})
        if (static_cast<std::int64_t>(text.size()) < count) text.push_back(static_cast<char>(c));
    } else {
      for (int b = 0; b < 4 && static_cast<std::int64_t>(text.size()) < count; ++b)
        text.push_back(static_cast<char>((word >> (8 * b)) & 0xFF));
    }
  }
  // A record without characters draws nothing; the rest of the picture still plays.
  EMfDrawText(s, ge, rec, r.p(7), r.p(8), std::int64_t{r.p(2)} - r.p(0),
              std::int64_t{r.p(3)} - r.p(1), static_cast<int>(text.size()), text.c_str());
  return 0;
}

}  // namespace slideconv
