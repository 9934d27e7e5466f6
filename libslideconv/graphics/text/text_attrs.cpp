// Attribute words of model text and the attributes of text objects. See text_attrs.h.
#include "graphics/text/text_attrs.h"

#include <algorithm>
#include <cstring>

#include "graphics/filter_runtime.h"
#include "graphics/ge_state.h"
#include "graphics/text/raster_hooks.h"
#include "graphics/text/text_bullets.h"
#include "graphics/thing_attrs.h"
#include "runtime/text_geometry.h"

namespace slideconv {

namespace {

constexpr std::uint32_t kDefMask = 0x830883e;
// kDefMask plus the bits 0x700, which kFieldXformMask holds as well.
constexpr std::uint32_t kStrMask = 0x8308f3e;
constexpr std::uint32_t kIndentBulletMask = kMaskBullet | kMaskIndent;
constexpr std::uint32_t kFieldXformMask = 0x40700;

// The name is borrowed from the state's face table, so a record that carries it must not free it.
// An index outside the table gives null.
char* faceName(GEstate* ge, int face) {
  return face >= 0 && face < ge->face_count ? ge->faces[face] : nullptr;
}

const GEcolor* paletteEntry(GEstate* ge, int colour) {
  if (ge->colormaps.count < 1) return nullptr;
  const GEcolormap& m = ge->colormaps.maps[0];
  return colour >= 0 && colour < m.count ? &m.entries[colour] : nullptr;
}

// Copies palette entry `colour` into an owned colour of a text fill; false when it is missing.
bool takeColour(GEstate* ge, int colour, GEcolor* to, std::uint32_t handle) {
  const GEcolor* e = paletteEntry(ge, colour);
  return e && wqtCopyColor(e, to, handle);
}

// Fills what default and string attributes share. text_fill is a duplicate that the caller frees
// with geFreeTextAttrCopies. The struck flag is only ever set here, never cleared, so out must
// start zeroed.
void common(GEstate* ge, const GEattrs* a, WqTextAttr* out, std::uint32_t handle) {
  GEpathattr pa;
  gsetPathAttrFromAttr(ge, a, &pa);
  wqtDuplicateFillPattern(&pa, &out->text_fill, handle);
  out->family = faceName(ge, a->face);
  out->weight = a->bold;
  out->slant = a->italics;
  out->size = a->size;
  out->underline = a->underline;
  if (a->strikeThru & 1) out->flags |= kAttrStruck;
  out->disp_y = a->subSup;
  out->spacing_x = a->xOffset;
  out->fg = static_cast<std::uint32_t>(packedCMYK(ge, a->fillFore, 0));
}

// Words 31 to 41 of a block from an indent, and words 34 to 38 from a bullet.
void indentWords(GEattrs& a, const TxIndent* in) {
  // The record keeps values[0] and values[3] as sums, the block keeps the differences: values 700
  // and 500 become para[0] 200 and para[1] 500. geSetBulletAttr adds them up again, so the two
  // must change together.
  a.para[0] = in->values[0] - in->values[1];
  a.para[1] = in->values[1];
  a.para[2] = in->values[2];
  a.vSpaceFirst = in->values[3] - in->values[4];
  a.vSpaceLine = in->values[4];
  a.vSpaceLast = in->values[5];
}

// para[4] pairs with values[1] and para[5] with values[0]; geSetBulletAttr crosses them the same
// way.
void bulletWords(GEattrs& a, const TxBullet* b) {
  a.para[3] = b->shown;
  a.para[4] = b->values[1];
  a.para[5] = b->values[0];
  a.para[6] = b->values[2];
  a.para[7] = b->values[3];
}

// The words every update takes from a text attribute record.
void fromRecord(GEstate* ge, GEattrs& a, const WqTextAttr* r) {
  // A record without a family or a fill leaves the block's face or fill words as they were; the
  // other words are overwritten.
  if (r->family) a.face = GetFontIndex(ge, r->family);
  a.bold = r->weight;
  a.italics = r->slant;
  a.size = r->size;
  a.underline = r->underline & 3;
  a.strikeThru = (r->flags & kAttrStruck) ? 1 : 0;
  a.subSup = r->disp_y;
  a.xOffset = r->spacing_x;
  if (r->text_fill) gextractAttrFromPathAttr(ge, r->text_fill, &a);
}

// end is exclusive, and a negative end means up to the end of the text: in a text of 10, start 4
// gives 3 with end 7 and 6 with end -1.
int rangeCount(const WqText* text, int start, int end) {
  return end < 0 ? text->count - start : end - start;
}

// Hands each run of the range to change, and applies it back with `mask` over the run's part of
// the range when change answers true.
template <typename Change>
void eachRun(WqText* text, int start, int count, std::uint32_t mask, Change change) {
  WqTextAttr* runs = nullptr;
  int n = 0;
  if (!getTextAttrs(text, start, count, &runs, &n)) return;
  int at = start, left = count;
  for (int i = 0; i < n && left > 0; ++i) {
    // A run counts for at least one character, so the walk always advances, and the last run is
    // cut to the range: runs of 3 and 4 over a count of 5 are applied as 3 and 2.
    const int length = std::min(std::max(runs[i].length, 1), left);
    if (change(runs[i])) setTextAttrs(text, &runs[i], mask, at, length);
    at += length;
    left -= length;
  }
  // Fills and indents that change put into a run are released here along with the runs.
  freeTextAttrs(runs, n);
}

}  // namespace

void geSetBulletAttr(GEstate* ge, const GEattrs* a, WqTextAttr* out, std::uint32_t* mask,
                     std::uint32_t handle) {
  *mask |= kIndentBulletMask;
  const std::int32_t saved = ge->alloc_handle;
  // The bullet's attribute block is allocated through gloc, which takes no handle, so the state's
  // handle is switched for the duration and put back at the end.
  ge->alloc_handle = static_cast<std::int32_t>(handle);
  TxIndent* in = wqtNewDefaultIndent(handle);
  TxBullet* b = wqtNewDefaultBullet(handle);
  if (in) {
    in->values[0] = a->para[1] + a->para[0];
    in->values[1] = a->para[1];
    in->values[2] = a->para[2];
    in->values[3] = a->vSpaceLine + a->vSpaceFirst;
    in->values[4] = a->vSpaceLine;
    in->values[5] = a->vSpaceLast;
  }
  if (b) {
    b->shown = a->para[3];
    b->values[0] = a->para[5];
    b->values[1] = a->para[4];
    b->values[2] = a->para[6];
    b->values[3] = a->para[7];
    b->owner = ge;
    // The bullet gets its own copy of the whole block and so doesn't depend on how long a lives.
    // When the allocation fails, the bullet is still handed out, with null attrs.
    if ((b->attrs = static_cast<std::uint32_t*>(gloc(ge, sizeof(GEattrs)))))
      std::memcpy(b->attrs, a, sizeof(GEattrs));
    b->size_func = wqtBulletSize;
    b->draw = wqtBulletDraw;
  }
  out->indent = in;
  out->bullet = b;
  ge->alloc_handle = saved;
}

// The mask is assigned here and extended by geSetBulletAttr, so the assignment must come first.
// out owns its fill, indent and bullet afterwards.
void geSetTextDefAttrs(GEstate* ge, const GEattrs* a, WqTextAttr* out, std::uint32_t* mask,
                       int bullet, std::uint32_t handle) {
  *mask = kDefMask;
  common(ge, a, out, handle);
  if (bullet) geSetBulletAttr(ge, a, out, mask, handle);
}

void geSetTextStrAttrs(GEstate* ge, const GEattrs* a, WqTextAttr* out, std::uint32_t* mask,
                       int bullet, int pixel, std::uint32_t handle) {
  *mask = kStrMask;
  common(ge, a, out, handle);
  out->angle = a->angle;
  out->x_scale = a->scale;
  out->shear = a->shear;
  if (bullet) geSetBulletAttr(ge, a, out, mask, handle);
  // Only the duplicated fill in out is changed for the override; the caller's block keeps its own
  // type and index.
  if (pixel) {
    *mask |= kMaskOverride;
    out->override_pixel = static_cast<std::uint32_t>(WqGetForegroundPixel());
    if (out->text_fill) {
      out->text_fill->fill.type = 0;
      out->text_fill->fill.index = 4;
    }
  }
}

// Frees the three parts the record owns. family is left alone because it points into the state's
// face table.
void geFreeTextAttrCopies(WqTextAttr* r) {
  wqtFreeFillPattern(r->text_fill);
  wqtFreeIndent(r->indent);
  wqtFreeBullet(r->bullet);
  r->text_fill = nullptr;
  r->indent = nullptr;
  r->bullet = nullptr;
}

void geApplyTextDefAttrs(GEstate* ge, const GEattrs* a, WqText* text, int bullet) {
  // The handle is stored in the text first because the attribute copies below are allocated under
  // it. They are freed right after being applied, so the text must not hold on to pointers from r.
  text->handle = static_cast<std::uint32_t>(ge->alloc_handle);
  text->owner = ge;
  WqTextAttr r{};
  std::uint32_t mask = 0;
  geSetTextDefAttrs(ge, a, &r, &mask, bullet, text->handle);
  setDefaultTextAttrs(text, &r, mask);
  geFreeTextAttrCopies(&r);
}

// With indent 0, geSetBulletAttr is skipped and r carries neither an indent nor a bullet.
void geApplyTextSubAttrs(GEstate* ge, const GEattrs* a, WqText* text, int start, int count,
                         int pixel, int indent) {
  text->handle = static_cast<std::uint32_t>(ge->alloc_handle);
  text->owner = ge;
  WqTextAttr r{};
  std::uint32_t mask = 0;
  geSetTextStrAttrs(ge, a, &r, &mask, indent, pixel, text->handle);
  setTextAttrs(text, &r, mask, start, count);
  geFreeTextAttrCopies(&r);
}

void geApplyTextStrAttrs(GEstate* ge, const GEattrs* a, WqText* text, int start, int count,
                         int pixel) {
  geApplyTextSubAttrs(ge, a, text, start, count, pixel, 1);
}

void geApplyTextNoIndentAttrs(GEstate* ge, const GEattrs* a, WqText* text, int start, int count,
                              int pixel) {
  geApplyTextSubAttrs(ge, a, text, start, count, pixel, 0);
}

void geApplyBounder(GEstate*, WqText* text, const GEattrs* a, const TxBounder* region) {
  wqtSetBounder(text, region, a->margins[0], a->margins[1], a->margins[2], a->margins[3], nullptr,
                nullptr);
}

void geApplyLineHeight(GEstate*, WqText* text, const GEattrs* a) {
  wqtSetLineHeight(text, a->lineSpace);
}

// shearAngle[0] is the shear and shearAngle[1] the angle; geUpdateDefAttrFromTextAtts reads them
// back in the same order.
void geApplyFieldTransform(GEstate*, WqText* text, const GEattrs* a) {
  WqTextAttr f{};
  f.angle = a->shearAngle[1];
  f.x_scale = a->fieldScale[0];
  f.y_scale = a->fieldScale[1];
  f.shear = a->shearAngle[0];
  wqtSetFieldTransform(text, &f, kFieldXformMask);
}

void geApplyAlignment(GEstate*, WqText* text, const GEattrs* a) {
  wqtSetAlignment(text, a->horJust);
}

// Applies only the attributes whose bits are set in tagWord. Plain ones go over the whole range in
// one call; fill, line and shadow are changed run by run, so that each run keeps the parts that
// aren't tagged.
void geSetCharAttr(GEstate* ge, WqText* text, int start, int end, const GEattrs* a) {
  const int count = rangeCount(text, start, end);
  const std::uint32_t tag = a->tagWord;
  WqTextAttr r{};
  std::uint32_t mask = 0;
  auto pick = [&](std::uint32_t bit, std::uint32_t m) {
    if (tag & bit) mask |= m;
    return (tag & bit) != 0;
  };
  if (pick(0x40000, kMaskFamily)) r.family = faceName(ge, a->face);
  if (pick(0x80000, kMaskSize)) r.size = a->size;
  if (pick(0x400000, kMaskWeight)) r.weight = a->bold;
  if (pick(0x800000, kMaskSlant)) r.slant = a->italics;
  if (pick(0x100000, kMaskUnderline)) r.underline = a->underline;
  // pick must stand first: it puts the struck bit into the mask even when strikeThru is off, and
  // the unset flag then removes the strike from the range.
  if (pick(0x200000, kMaskStruck) && (a->strikeThru & 1)) r.flags |= kAttrStruck;
  if (pick(0x1000000, kMaskXScale)) r.x_scale = a->scale;
  if (pick(0x2000000, kMaskShear)) r.shear = a->shear;
  if (pick(0x4000000, kMaskAngle)) r.angle = a->angle;
  if (pick(0x8000000, kMaskSpacingX)) r.spacing_x = a->xOffset;
  if (pick(0x10000000, kMaskDispY)) r.disp_y = a->subSup;
  // Bit 0x4 works twice: it sets the packed foreground here and the fill's fore colour in the runs
  // below.
  if (pick(0x4, kMaskFg)) r.fg = static_cast<std::uint32_t>(packedCMYK(ge, a->fillFore, 0));
  if (mask) setTextAttrs(text, &r, mask, start, count);

  eachRun(text, start, count, kMaskTextFill, [&](WqTextAttr& run) {
    if (!run.text_fill) run.text_fill = wqtNewFillPattern(text->handle);
    TxFill* f = run.text_fill;
    bool changed = false;
    if (!f) return false;
    auto colour = [&](std::uint32_t bit, int word, GEcolor* to) {
      // A colour index missing from the palette leaves the run's colour as it is and doesn't count
      // as a change.
      if (tag & bit) changed |= takeColour(ge, word, to, text->handle);
    };
    colour(0x4, a->fillFore, &f->fill.fore);
    colour(0x8, a->fillBack, &f->fill.back);
    colour(0x40, a->lineFore, &f->line.fore);
    colour(0x80, a->lineBack, &f->line.back);
    colour(0x8000, a->shadowColor, &f->shadow_color);
    // Each type must be set before its index, because the index depends on the type now in the
    // run. A fillValue of 5 is stored as 4 for type 0 and as 5 for any other type; without bit 0x2
    // the run's existing type decides.
    auto set = [&](std::uint32_t bit, std::int32_t& field, std::int32_t value) {
      if (tag & bit) field = value, changed = true;
    };
    set(0x2, f->fill.type, a->fillType);
    set(0x1, f->fill.index, f->fill.type != 0 ? a->fillValue : a->fillValue - 1);
    set(0x20, f->line.type, a->lineType);
    set(0x10, f->line.index, f->line.type != 0 ? a->lineValue : a->lineValue - 1);
    set(0x4000, f->shadow_type, a->shadowKind);
    set(0x10000, f->shadow_x, a->shadowX);
    set(0x20000, f->shadow_y, a->shadowY);
    return changed;
  });
}

void geSetIndentAttr(GEstate*, WqText* text, int start, int end, const GEattrs* a) {
  const std::uint32_t w0 = a->tagWord, w1 = a->attrFlags;
  // These two masks cover exactly the six bits tested below; without one of them no run is
  // touched.
  if (!(w0 & 0xE0000000u) && !(w1 & 0xE0u)) return;
  eachRun(text, start, rangeCount(text, start, end), kIndentBulletMask, [&](WqTextAttr& run) {
    if (!run.indent) run.indent = wqtNewDefaultIndent(text->handle);
    if (TxIndent* in = run.indent) {
      std::int32_t* v = in->values;
      // v[1] goes first because v[0] is built on it: para[1] 500 and para[0] 200 give v[0] 700.
      if (w0 & 0x40000000u) v[1] = a->para[1];
      if (w0 & 0x20000000u) v[0] = v[1] + a->para[0];
      if (w0 & 0x80000000u) v[2] = a->para[2];
      if (w1 & 0x80u) {
        // Keeps the extra space of the first line when the line space changes: v[3] 30 and v[4] 10
        // with a new line space of 15 give v[3] 35. Bit 0x20 below then replaces that extra,
        // counted from the new v[4].
        const int first = v[3] - v[4];
        v[4] = a->vSpaceLine;
        v[3] = v[4] + first;
      }
      if (w1 & 0x20u) v[3] = v[4] + a->vSpaceFirst;
      if (w1 & 0x40u) v[5] = a->vSpaceLast;
    }
    return true;
  });
}

// Reads the text's defaults, field transform and alignment back into the Thing's block. The
// transform and alignment are read even when there is no default record.
void geUpdateDefAttrFromTextAtts(GEstate* ge, WqText* text, Thing* t) {
  WqTextAttr* r = nullptr;
  if (wqtGetDefTextAttr(text, &r)) {
    fromRecord(ge, t->attrs, r);
    freeTextAttrs(r, 1);
  }
  WqTextAttr f{};
  wqtGetFieldTransform(text, &f);
  t->attrs.shearAngle[1] = f.angle;
  t->attrs.fieldScale[0] = f.x_scale;
  t->attrs.fieldScale[1] = f.y_scale;
  t->attrs.shearAngle[0] = f.shear;
  t->attrs.horJust = wqtGetAlignment(text);
}

// Takes one record into the Thing's block without freeing it. Indent and bullet words missing from
// the record come from the state's default attributes, so no values of an earlier record remain in
// them.
void geUpdateAttrFromTextAtts(GEstate* ge, Thing* t, const WqTextAttr* r) {
  GEattrs& a = t->attrs;
  const GEattrs& d = ge->def_attrs;
  fromRecord(ge, a, r);
  a.angle = r->angle;
  a.scale = r->x_scale;
  a.shear = r->shear;
  if (r->indent) {
    indentWords(a, r->indent);
  } else {
    std::copy(d.para, d.para + 3, a.para);
    a.vSpaceFirst = d.vSpaceFirst;
    a.vSpaceLast = d.vSpaceLast;
    a.vSpaceLine = d.vSpaceLine;
  }
  // The record's own bullet wins over the one attached to its indent; para[3] to para[7] fall back
  // to the defaults when neither exists.
  if (const TxBullet* b = r->bullet ? r->bullet : r->indent ? r->indent->bullet : nullptr)
    bulletWords(a, b);
  else
    std::copy(d.para + 3, d.para + 8, a.para + 3);
}

}  // namespace slideconv
