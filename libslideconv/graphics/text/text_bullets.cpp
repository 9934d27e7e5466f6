// Paragraphs and bullets of model text. See text_bullets.h.
#include "graphics/text/text_bullets.h"

#include <algorithm>
#include <cstring>

#include "graphics/colours/colormap.h"
#include "graphics/ge_state.h"
#include "graphics/text/raster_hooks.h"
#include "graphics/text/text_attrs.h"
#include "graphics/text/text_box_layout.h"
#include "runtime/font_cache.h"
#include "runtime/text_geometry.h"
#include "runtime/text_layout.h"

namespace slideconv {

namespace {

// Finds the paragraphs of a text and measures and draws their bullets. A bullet is one character
// in a short-lived text object: wqtBulletSize goes through geSizeString, wqtBulletDraw through
// geDrawBulletString, and both end in geCreateBullet. Both also take their attributes from
// bulletAttrs, so the measured and the drawn bullet share font and size. The model state is
// reached through the bullet's owner pointer, and a bullet without one is neither measured nor
// drawn.
constexpr TXStr kNewline = 10;
constexpr TXStr kTab = 9;

// The bullet's attribute block made ready for its character: no underline, strike-through,
// bold, italics, first-line and left indent, bullet or justification; the bullet's font; the
// size from the paragraph's line spacing and the relative size, at the state's zoom.
GEattrs bulletAttrs(GEstate* ge, const TxIndent* indent) {
  // The callers have already checked that the indent has a bullet.
  const TxBullet* b = indent->bullet;
  // The state's defaults serve when the bullet has no block of its own; a is a copy, so the resets
  // below touch neither source.
  GEattrs a = ge->def_attrs;
  if (b->attrs) std::memcpy(&a, b->attrs, sizeof a);
  a.underline = a.strikeThru = a.bold = a.italics = 0;
  a.para[0] = a.para[1] = a.para[3] = 0;
  a.horJust = 0;
  a.face = b->values[2];
  // With values[4] 5 and values[1] 50 this is 5 * 72 * 50 / 100 = 180, and zoom 500 then makes it
  // 90. The 64-bit product keeps large values from overflowing.
  const int size = static_cast<int>(std::int64_t{indent->values[4]} * 72 * b->values[1] / 100);
  a.size = static_cast<int>(std::int64_t{size} * ge->zoom_y / 1000);
  return a;
}

// Keeps the divisions in wqtBulletSize defined when the state has no zoom set.
int zoomOf(int zoom) { return zoom != 0 ? zoom : 1000; }

}  // namespace

void grGetParagraphIndices(GEstate*, WqText* text, int position, int* start, int* end) {
  if (!text->perchars || text->count <= 0 || !text->chars) {
    *start = 0;
    *end = -1;
    return;
  }
  // A position outside the text is pulled to its first or last character.
  const int p = std::clamp(position, 0, text->count - 1);
  int s = p;
  while (s > 0 && text->chars[s] != kNewline) --s;
  // A paragraph includes its leading newline and ends before the next. In ab, newline, cd,
  // position 0 gives 0 to 2 and position 4 gives 2 to 5.
  int e = s + 1;
  while (e < text->count && !(text->chars[e] == kNewline && e >= p)) ++e;
  *start = s;
  *end = e;
}

int grGetNumberofBullets(GEstate*, WqText* text, int start, int end) {
  // One for the start, plus one for each newline or tab directly after it: a newline and two tabs
  // give 3.
  int n = 1;
  for (int i = start + 1; i < end && i < text->count; ++i) {
    if (text->chars[i] != kNewline && text->chars[i] != kTab) break;
    ++n;
  }
  return n;
}

int grGetNumOfParagraphs(GEstate* ge, WqText* text, int position, int limit, int levelLimit,
                         int* end) {
  int count = 0, at = position, previous = -1;
  for (bool first = true;; first = false) {
    int s = 0, e = -1;
    grGetParagraphIndices(ge, text, at, &s, &e);
    // Past the last paragraph the position is clamped back into it and the same end returns, which
    // stops the loop.
    if (e < 0 || e <= previous) break;
    // The first paragraph counts whatever its level; later ones count only within levelLimit, or
    // always when that is zero or less.
    if (first || levelLimit <= 0 || grGetNumberofBullets(ge, text, s, e) <= levelLimit) ++count;
    // end is written only here, so the caller must preset it for a text that stops short of limit.
    // For a, newline, b, newline, c from 0 with limit 4, the ends are 1, 3 and 5, giving count 3
    // and end 5.
    if (e >= limit) {
      *end = e;
      break;
    }
    previous = e;
    at = e;
  }
  return count;
}

GEattrs* grGetTabAttr(GEstate* ge, int level) {
  if (!ge->templ) return nullptr;
  // Levels 1 to 4 use entries 2 to 5 and any other level entry 1. The pointer leads into the
  // template itself, so writing through it changes the template.
  return &ge->templ->body_attrs[level >= 1 && level <= 4 ? level + 1 : 1];
}

void wqtBulletSize(TxIndent* indent, std::int32_t* x, std::int32_t* y, std::int32_t* width,
                   std::int32_t* height) {
  *x = *y = *width = *height = 0;
  const TxBullet* b = indent ? indent->bullet : nullptr;
  auto* ge = b ? static_cast<GEstate*>(b->owner) : nullptr;
  if (!b || b->shown == 0 || !ge) return;
  const GEattrs a = bulletAttrs(ge, indent);
  const TXStr c = static_cast<TXStr>(b->values[3]);
  const GEpoint origin{0, 0};
  std::int32_t r[4] = {};
  // The rectangle comes back as inclusive corners, hence the + 1 below: 0 to 59 at zoom 500 gives
  // 60 * 2 + 100 = 220 for the width.
  geSizeString(ge, &origin, &c, 1, &a, r, nullptr, 0);
  *width = static_cast<int>((r[2] - r[0] + 1) * 1000.0 / zoomOf(ge->zoom_x) + 100);
  *height = static_cast<int>((r[3] - r[1] + 1) * 1000.0 / zoomOf(ge->zoom_y));
  // The extra room applies only to shown values above 2; the 220 above would become 620.
  if (b->shown > 2) *width += 400;
}

void wqtBulletDraw(TxIndent* indent, TxFill* fill, std::int32_t* position, int colour, int pixel) {
  TxBullet* b = indent ? indent->bullet : nullptr;
  auto* ge = b ? static_cast<GEstate*>(b->owner) : nullptr;
  if (!b || b->shown == 0 || !ge || ge->colormaps.count < 1) return;
  int index = -1, added = 0;
  // The bullet's own palette index is used only when shown is 2 and colour is zero; otherwise the
  // text's fill colour is looked up.
  if (b->shown == 2 && !colour) {
    index = b->values[0];
  } else {
    if (!fill) return;
    const GEcolor& f = fill->fill.fore;
    added = grGetTempColor(ge, f.cyan, f.magenta, f.yellow, f.black, f.transparent, 0, &index);
  }
  const GEcolormap& palette = ge->colormaps.maps[0];
  // Tested after the temporary colour has been requested, so the count already includes it. A
  // transparent entry draws nothing.
  if (index >= 0 && index < palette.count && !palette.entries[index].transparent) {
    GEattrs a = bulletAttrs(ge, indent);
    a.fillFore = a.fillBack = a.lineFore = a.lineBack = index;
    const GEpoint at{position[0], position[1]};
    geDrawBulletString(ge, b, &at, &a, pixel);
  }
  // Runs even if nothing was drawn, so a colour added for this call does not stay in the palette.
  if (added) gDeleteColor(ge, 0, index);
}

char* geCreateBullet(GEstate* ge, const GEpoint* position, const TXStr* chars, int count,
                     const GEattrs* a, WqText* text, int pixel) {
  *text = WqText{};
  geApplyTextDefAttrs(ge, a, text, 0);
  insChars(text, chars, 0, count);
  geApplyTextNoIndentAttrs(ge, a, text, 0, count, pixel);
  geApplyFieldTransform(ge, text, a);
  std::int32_t r[4] = {};
  // A failed first measurement is not reported: the error is freed and the anchor falls on
  // position itself.
  if (char* error = geGetTextBounder(text, 0, count, r)) {
    freeErrString(error);
    r[0] = r[1] = 0;
  }
  // Moves the anchor so the measured corner lands on position: a left edge of -3 at position 100
  // gives 103.
  const GEpoint anchor{position->x - r[0], position->y - r[1]};
  setPos(text, &anchor);
  geApplyAlignment(ge, text, a);
  if (char* error = constructForPrint(text)) {
    dwqtext(text);
    return error;
  }
  return nullptr;
}

void geSizeString(GEstate* ge, const GEpoint* position, const TXStr* chars, int count,
                  const GEattrs* a, std::int32_t* rect, WqText* text, int pixel) {
  std::fill(rect, rect + 4, 0);
  WqText local{};
  // A text passed in is only working space, destroyed before the return just like the local one.
  WqText* t = text ? text : &local;
  // On an error geCreateBullet has already destroyed the object, so this path must not call
  // dwqtext again.
  if (char* error = geCreateBullet(ge, position, chars, count, a, t, pixel)) {
    postSysErr(ge, error);
    return;
  }
  std::int32_t r[4] = {};
  if (char* error = geGetTextBounder(t, 0, count, r)) {
    postSysErr(ge, error);
  } else {
    rect[0] = r[0];
    rect[1] = r[1];
    // Turns width into an inclusive corner: x 10 and width 20 give 29.
    rect[2] = r[0] + r[2] - 1;
    rect[3] = r[1] + r[3] - 1;
  }
  dwqtext(t);
}

void geDrawBulletString(GEstate* ge, TxBullet* b, const GEpoint* position, const GEattrs* a,
                        int pixel) {
  WqText t{};
  const TXStr c = static_cast<TXStr>(b->values[3]);
  if (char* error = geCreateBullet(ge, position, &c, 1, a, &t, pixel)) {
    postSysErr(ge, error);
    return;
  }
  // Set only now, because geCreateBullet starts by resetting the whole object and would erase it.
  t.raster_ctx = b->raster_ctx;
  if (char* error = geDispTx(ge, &t)) postSysErr(ge, error);
  dwqtext(&t);
}

}  // namespace slideconv
