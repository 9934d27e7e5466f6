// Exchange between the caller's attribute record (WqTextAttr under a mask) and a run (TxAttr):
// copy in, copy out, folding given values with defaults, and change detection with optional
// application. Transform values that change also set the identity flag of the run's transform
// values again, so a run never claims identity while it holds an angle, scale or shear.
#include <cstring>

#include "text_internal.h"

namespace wqrt {
namespace {

// Bit 0 of `identity` is set when angle and shear are 0 and both scales are 10000, which stands
// for 1.0. An x_scale of 15000 clears it. The other bits are kept.
void UpdateIdentity(TxXformVals* v) {
  v->identity = (v->angle == 0 && v->shear == 0 && v->x_scale == 10000 && v->y_scale == 10000)
                    ? (v->identity | 1u)
                    : (v->identity & ~1u);
}

// Replaces *slot by a copy of `from` (or nothing); false without memory, *slot unchanged.
template <class T>
bool Replace(T** slot, const T* from, std::uint32_t handle,
             T* (*dup)(const T*, std::uint32_t, bool*), void (*release)(T*)) {
  bool ok = true;
  // The copy comes before the release, so a failure leaves the slot usable and `from` may be the
  // slot's own value. A null source yields a null copy without failure, which empties the slot.
  T* copy = dup(from, handle, &ok);
  if (!ok) return false;
  release(*slot);
  *slot = copy;
  return true;
}
bool ReplaceFill(TxFill** slot, const TxFill* from, std::uint32_t handle) {
  return Replace(slot, from, handle, DupFill, wqtFreeFillPattern);
}
bool ReplaceIndent(TxIndent** slot, const TxIndent* from, std::uint32_t handle) {
  return Replace(slot, from, handle, DupIndent, wqtFreeIndent);
}
bool ReplaceShadow(TxShadow** slot, const TxShadow* from, std::uint32_t handle) {
  return Replace(slot, from, handle, DupShadow, wqtFreeDropShadow);
}
void FreeString(char* s) { txfree(s); }
bool ReplaceString(char** slot, const char* from, std::uint32_t handle) {
  // The type is named because a lambda cannot be deduced as a function pointer parameter. The
  // lambda also puts the arguments into the order txstrdup takes.
  return Replace<char>(
      slot, from, handle,
      [](const char* f, std::uint32_t h, bool* ok) { return txstrdup(h, f, ok); }, FreeString);
}
// Gives the indent slot (made when missing) a copy of `bullet`, or drops its bullet.
bool ReplaceBullet(TxIndent** indent, const TxBullet* bullet, std::uint32_t handle) {
  // Dropping the bullet keeps the indent and its values; a missing indent is not created for this.
  if (bullet == nullptr) {
    if (*indent != nullptr) {
      wqtFreeBullet((*indent)->bullet);
      (*indent)->bullet = nullptr;
    }
    return true;
  }
  bool ok = true;
  // Copied before the indent is touched, so `bullet` may be the one already in the slot. If a new
  // indent cannot be made, this copy is released again.
  TxBullet* copy = DupBullet(bullet, handle, &ok);
  if (!ok) return false;
  if (*indent == nullptr) {
    *indent = wqtNewDefaultIndent(handle);
    if (*indent == nullptr) {
      wqtFreeBullet(copy);
      return false;
    }
  }
  wqtFreeBullet((*indent)->bullet);
  (*indent)->bullet = copy;
  return true;
}

const TxBullet* BulletOf(const TxIndent* indent) {
  return indent != nullptr ? indent->bullet : nullptr;
}

}  // namespace

// Takes over the fields whose mask bits are set. A null family or fill leaves the run's own in
// place, while a null indent or shadow removes it. A failed copy does not stop the rest, so a
// return of 0 can leave the run partly updated.
int copyInTextAttr(const WqTextAttr* a, TxAttr* run, std::uint32_t mask, std::uint32_t handle) {
  bool ok = true;
  if ((mask & kMaskFamily) && a->family != nullptr)
    ok &= ReplaceString(&run->family, a->family, handle);
  if ((mask & kMaskTextFill) && a->text_fill != nullptr)
    ok &= ReplaceFill(&run->text_fill, a->text_fill, handle);
  if ((mask & kMaskSecondFill) && a->second_fill != nullptr)
    ok &= ReplaceFill(&run->second_fill, a->second_fill, handle);
  if (mask & kMaskWeight) run->weight = a->weight;
  if (mask & kMaskSlant) run->slant = a->slant;
  if (mask & kMaskUnderline) run->underline = a->underline;
  if (mask & kMaskDispX) run->disp_x = a->disp_x;
  if (mask & kMaskDispY) run->disp_y = a->disp_y;
  if (mask & kMaskSpacingX) run->spacing_x = a->spacing_x;
  if (mask & kMaskSpacingY) run->spacing_y = a->spacing_y;
  if (mask & kMaskCodes) std::memcpy(run->codes, a->codes, sizeof run->codes);
  if (mask & kMaskFg) run->fg = a->fg;
  if (mask & kMaskBg) run->bg = a->bg;
  if (mask & kMaskLineFg) run->line_fg = a->line_fg;
  if (mask & kMaskLineBg) run->line_bg = a->line_bg;
  if (mask & kMaskSize) {
    run->size = a->size;
    // Sizes are in ten-thousandths of a point, so 120000 gives 12.0. Both forms are set together
    // because attrChange compares `points` but copies both.
    run->points = static_cast<float>(a->size / 10000.0);
  }
  if (mask & kMaskStruck)
    run->flags = (a->flags & kAttrStruck) ? run->flags | kRunStruck : run->flags & ~kRunStruck;
  // The target transform is reset whatever the mask holds, even when no transform value is given.
  defaultTransform(&run->target);
  if (mask & kMaskAngle) run->xform.angle = a->angle;
  if (mask & kMaskXScale) run->xform.x_scale = a->x_scale;
  if (mask & kMaskYScale) run->xform.y_scale = a->y_scale;
  if (mask & kMaskShear) run->xform.shear = a->shear;
  if (mask & (kMaskAngle | kMaskXScale | kMaskYScale | kMaskShear)) {
    // New transform values make an earlier result stale, so its computed mark is cleared along
    // with the identity update.
    run->target.flags &= ~kXformComputed;
    UpdateIdentity(&run->xform);
  }
  if (mask & kMaskOverride) {
    run->override_pixel = a->override_pixel;
    run->flags |= kRunOverride;
  }
  // The indent goes before the bullet: replacing it brings that indent's own bullet along, which
  // would overwrite one set earlier.
  if (mask & kMaskIndent) ok &= ReplaceIndent(&run->indent, a->indent, handle);
  if (mask & kMaskBullet) {
    // The record's separate bullet wins over the one inside its indent. If both are null, the run
    // loses its bullet.
    const TxBullet* source = a->bullet != nullptr ? a->bullet : BulletOf(a->indent);
    ok &= ReplaceBullet(&run->indent, source, handle);
    if (run->indent != nullptr && run->indent->bullet != nullptr &&
        run->indent->bullet->size_func) {
      // The callback receives the indent, so it runs once the bullet is in place. firstLeftOffset
      // needs the sizes it fills in: with size[2] or size[3] at 0 it makes no room for the bullet.
      TxBullet* b = run->indent->bullet;
      b->size_func(run->indent, &b->size[0], &b->size[1], &b->size[2], &b->size[3]);
    }
  }
  if (mask & kMaskShadow) ok &= ReplaceShadow(&run->shadow, a->shadow, handle);
  return ok ? 1 : 0;
}

// The reverse of copyInTextAttr. Strings, fills, indent, bullet and shadow that the run lacks
// leave the record's values alone, so a caller must clear the record beforehand to tell "absent"
// from "old". Replaced values are released, so the record's pointers must be null or owned by it.
int copyOutTextAttr(WqTextAttr* a, const TxAttr* run, std::uint32_t mask, std::uint32_t handle) {
  bool ok = true;
  if ((mask & kMaskFamily) && run->family != nullptr)
    ok &= ReplaceString(&a->family, run->family, handle);
  if ((mask & kMaskTextFill) && run->text_fill != nullptr)
    ok &= ReplaceFill(&a->text_fill, run->text_fill, handle);
  if ((mask & kMaskSecondFill) && run->second_fill != nullptr)
    ok &= ReplaceFill(&a->second_fill, run->second_fill, handle);
  if (mask & kMaskWeight) a->weight = run->weight;
  if (mask & kMaskSlant) a->slant = run->slant;
  if (mask & kMaskSize) a->size = run->size;
  if (mask & kMaskUnderline) a->underline = run->underline;
  if (mask & kMaskStruck)
    a->flags = (run->flags & kRunStruck) ? a->flags | kAttrStruck : a->flags & ~kAttrStruck;
  if (mask & kMaskCodes) std::memcpy(a->codes, run->codes, sizeof a->codes);
  if (mask & kMaskAngle) a->angle = run->xform.angle;
  if (mask & kMaskXScale) a->x_scale = run->xform.x_scale;
  if (mask & kMaskYScale) a->y_scale = run->xform.y_scale;
  if (mask & kMaskShear) a->shear = run->xform.shear;
  if (mask & kMaskFg) a->fg = run->fg;
  if (mask & kMaskBg) a->bg = run->bg;
  if (mask & kMaskLineFg) a->line_fg = run->line_fg;
  if (mask & kMaskLineBg) a->line_bg = run->line_bg;
  if (mask & kMaskDispX) a->disp_x = run->disp_x;
  if (mask & kMaskDispY) a->disp_y = run->disp_y;
  if (mask & kMaskSpacingX) a->spacing_x = run->spacing_x;
  if (mask & kMaskSpacingY) a->spacing_y = run->spacing_y;
  if (mask & kMaskOverride) {
    // The record says an override is given only when the run has one.
    a->override_pixel = run->override_pixel;
    a->flags = (run->flags & kRunOverride) ? a->flags | kAttrOverrideGiven
                                           : a->flags & ~kAttrOverrideGiven;
  }
  if ((mask & kMaskIndent) && run->indent != nullptr)
    ok &= ReplaceIndent(&a->indent, run->indent, handle);
  if ((mask & kMaskBullet) && BulletOf(run->indent) != nullptr) {
    bool copied = true;
    // The copy goes to the record's own bullet field, apart from any bullet copied inside
    // a->indent. The two are separate blocks and each needs its own release.
    TxBullet* b = DupBullet(run->indent->bullet, handle, &copied);
    if (copied) {
      wqtFreeBullet(a->bullet);
      a->bullet = b;
    }
    ok &= copied;
  }
  if ((mask & kMaskShadow) && run->shadow != nullptr)
    ok &= ReplaceShadow(&a->shadow, run->shadow, handle);
  return ok ? 1 : 0;
}

// Builds a new run from g where the mask has a bit and from d elsewhere. *out is written on
// success alone, by plain assignment, so anything it owned before is not released here.
int foldDefaults(std::uint32_t mask, const TxAttr* g, const TxAttr* d, TxAttr* out,
                 std::uint32_t handle) {
  auto pick = [mask, g, d](std::uint32_t bit) { return (mask & bit) ? g : d; };
  TxAttr r = *d;  // plain fields without a mask bit come from the defaults
  // The struct copy borrowed these pointers from the defaults. They are cleared before the first
  // allocation so that tossTxAttr on the failure path does not meet blocks belonging to d.
  // font_name and screen_font stay null in the result.
  r.family = r.font_name = r.screen_font = nullptr;
  r.text_fill = r.second_fill = nullptr;
  r.indent = nullptr;
  r.shadow = nullptr;
  bool ok = true;
  r.family = txstrdup(handle, pick(kMaskFamily)->family, &ok);
  r.weight = pick(kMaskWeight)->weight;
  r.slant = pick(kMaskSlant)->slant;
  r.size = pick(kMaskSize)->size;
  r.points = pick(kMaskSize)->points;
  r.underline = pick(kMaskUnderline)->underline;
  r.disp_x = pick(kMaskDispX)->disp_x;
  r.disp_y = pick(kMaskDispY)->disp_y;
  r.spacing_x = pick(kMaskSpacingX)->spacing_x;
  r.spacing_y = pick(kMaskSpacingY)->spacing_y;
  std::memcpy(r.codes, pick(kMaskCodes)->codes, sizeof r.codes);
  r.fg = pick(kMaskFg)->fg;
  r.bg = pick(kMaskBg)->bg;
  r.line_fg = pick(kMaskLineFg)->line_fg;
  r.line_bg = pick(kMaskLineBg)->line_bg;
  // The struck bit alone is exchanged; the other flags keep the defaults' values, apart from the
  // override bit settled next.
  r.flags = (r.flags & ~kRunStruck) | (pick(kMaskStruck)->flags & kRunStruck);
  if (mask & kMaskOverride) {
    r.override_pixel = g->override_pixel;
    r.flags |= kRunOverride;
  } else {
    // An override is not inherited: without the mask bit the result has none, even when the
    // defaults do.
    r.override_pixel = 0;
    r.flags &= ~kRunOverride;
  }
  r.target = d->target;
  // Starts from the defaults' values and lays the given ones over them, so one changed scale keeps
  // the default angle and shear. Identity is then judged on the mixture.
  r.xform = d->xform;
  if (mask & kMaskAngle) r.xform.angle = g->xform.angle;
  if (mask & kMaskXScale) r.xform.x_scale = g->xform.x_scale;
  if (mask & kMaskYScale) r.xform.y_scale = g->xform.y_scale;
  if (mask & kMaskShear) r.xform.shear = g->xform.shear;
  if (mask & (kMaskAngle | kMaskXScale | kMaskYScale | kMaskShear)) {
    r.target.flags &= ~kXformComputed;
    UpdateIdentity(&r.xform);
  }
  r.text_fill = DupFill(pick(kMaskTextFill)->text_fill, handle, &ok);
  r.second_fill = DupFill(pick(kMaskSecondFill)->second_fill, handle, &ok);
  r.shadow = DupShadow(pick(kMaskShadow)->shadow, handle, &ok);
  r.indent = DupIndent(pick(kMaskIndent)->indent, handle, &ok);
  // Indent and bullet are chosen independently. With the bullet bit alone, the result has the
  // default indent's values and g's bullet; with the indent bit alone, g's values and the default
  // bullet. It is skipped after a failure, since r is about to be thrown away.
  if (ok) ok = ReplaceBullet(&r.indent, BulletOf(pick(kMaskBullet)->indent), handle);
  if (!ok) {
    tossTxAttr(&r);
    return 0;
  }
  *out = r;
  return 1;
}

// Two nulls are equal, and a null differs from any string, an empty one included.
int differingStrings(const char* a, const char* b) {
  if (a == nullptr || b == nullptr) return a != b;
  return std::strcmp(a, b) != 0;
}

// Compares offsets, visibility, values and callbacks. size, flags and attrs take no part, so a
// difference in those alone is not reported.
int differingBullets(const TxBullet* a, const TxBullet* b) {
  if (a == nullptr || b == nullptr) return a != b;
  const bool same = a->x_off == b->x_off && a->y_off == b->y_off && a->shown == b->shown &&
                    std::memcmp(a->values, b->values, sizeof a->values) == 0 &&
                    a->size_func == b->size_func && a->draw == b->draw;
  return same ? 0 : 1;
}

int differingIndents(const TxIndent* a, const TxIndent* b) {
  if (a == nullptr || b == nullptr) return a != b;
  if (std::memcmp(a->values, b->values, sizeof a->values) != 0) return 1;
  return differingBullets(a->bullet, b->bullet);
}

// Without apply this is a pure test that returns 1 at the first difference and leaves the run
// alone. With apply it copies the differing fields and returns 1 if there were any, even if a copy
// failed. *failed is set on failure but not cleared otherwise, so the caller initialises it.
int attrChange(TxAttr* run, const TxAttr* n, std::uint32_t mask, int apply, std::uint32_t handle,
               bool* failed) {
  bool changed = false;
  bool ok = true;
  // Each test returns at once without apply; with apply it copies and goes on.
#define WQ_DIFF(cond, action) \
  if (cond) {                 \
    if (!apply) return 1;     \
    changed = true;           \
    action;                   \
  }
  // Fills and the shadow have no comparison: their mask bit alone counts as a change, so a test
  // with one of those bits reports 1 even for equal contents.
  WQ_DIFF((mask & kMaskFamily) && differingStrings(run->family, n->family),
          ok &= ReplaceString(&run->family, n->family, handle))
  WQ_DIFF(mask & kMaskSecondFill, ok &= ReplaceFill(&run->second_fill, n->second_fill, handle))
  WQ_DIFF(mask & kMaskTextFill, ok &= ReplaceFill(&run->text_fill, n->text_fill, handle))
  WQ_DIFF((mask & kMaskWeight) && run->weight != n->weight, run->weight = n->weight)
  WQ_DIFF((mask & kMaskSlant) && run->slant != n->slant, run->slant = n->slant)
  WQ_DIFF((mask & kMaskUnderline) && run->underline != n->underline, run->underline = n->underline)
  WQ_DIFF((mask & kMaskDispX) && run->disp_x != n->disp_x, run->disp_x = n->disp_x)
  WQ_DIFF((mask & kMaskDispY) && run->disp_y != n->disp_y, run->disp_y = n->disp_y)
  WQ_DIFF((mask & kMaskSpacingX) && run->spacing_x != n->spacing_x, run->spacing_x = n->spacing_x)
  WQ_DIFF((mask & kMaskSpacingY) && run->spacing_y != n->spacing_y, run->spacing_y = n->spacing_y)
  WQ_DIFF((mask & kMaskSize) && run->points != n->points,
          (run->points = n->points, run->size = n->size))
  WQ_DIFF((mask & kMaskStruck) && ((run->flags ^ n->flags) & kRunStruck), run->flags ^= kRunStruck)
  auto code_differs = [run](std::uint16_t c) {
    // A zero code asks for nothing, and a match in either slot is enough. With run codes 5 and 7,
    // new codes 7 and 0 are no change, while 7 and 9 are one and replace both slots.
    return c != 0 && c != run->codes[0] && c != run->codes[1];
  };
  WQ_DIFF((mask & kMaskCodes) && (code_differs(n->codes[0]) || code_differs(n->codes[1])),
          std::memcpy(run->codes, n->codes, sizeof run->codes))
  bool xform_changed = false;
  WQ_DIFF((mask & kMaskAngle) && run->xform.angle != n->xform.angle,
          (run->xform.angle = n->xform.angle, xform_changed = true))
  WQ_DIFF((mask & kMaskXScale) && run->xform.x_scale != n->xform.x_scale,
          (run->xform.x_scale = n->xform.x_scale, xform_changed = true))
  WQ_DIFF((mask & kMaskYScale) && run->xform.y_scale != n->xform.y_scale,
          (run->xform.y_scale = n->xform.y_scale, xform_changed = true))
  WQ_DIFF((mask & kMaskShear) && run->xform.shear != n->xform.shear,
          (run->xform.shear = n->xform.shear, xform_changed = true))
  if (xform_changed) {
    // Done once after the four transform tests, because the identity depends on all the values
    // together.
    run->target.flags &= ~kXformComputed;
    UpdateIdentity(&run->xform);
  }
  WQ_DIFF((mask & kMaskFg) && run->fg != n->fg, run->fg = n->fg)
  WQ_DIFF((mask & kMaskBg) && run->bg != n->bg, run->bg = n->bg)
  const bool new_override = (n->flags & kRunOverride) != 0;
  // Differs when just one side has an override, or when both have one with different pixels.
  // Leftover pixel values without the flag are ignored, and removing an override stores 0.
  WQ_DIFF((mask & kMaskOverride) && (((run->flags & kRunOverride) != 0) != new_override ||
                                     (new_override && run->override_pixel != n->override_pixel)),
          (run->flags = (run->flags & ~kRunOverride) | (n->flags & kRunOverride),
           run->override_pixel = new_override ? n->override_pixel : 0))
  WQ_DIFF((mask & kMaskLineFg) && run->line_fg != n->line_fg, run->line_fg = n->line_fg)
  WQ_DIFF((mask & kMaskLineBg) && run->line_bg != n->line_bg, run->line_bg = n->line_bg)
  WQ_DIFF((mask & kMaskIndent) && differingIndents(run->indent, n->indent),
          ok &= ReplaceIndent(&run->indent, n->indent, handle))
  WQ_DIFF((mask & kMaskBullet) && differingBullets(BulletOf(run->indent), BulletOf(n->indent)),
          (ok &= ReplaceBullet(&run->indent, BulletOf(n->indent), handle),
           (run->indent != nullptr && run->indent->bullet != nullptr)
               ? void(run->indent->bullet->flags |= kBulletChanged)
               : void()))
  WQ_DIFF(mask & kMaskShadow, ok &= ReplaceShadow(&run->shadow, n->shadow, handle))
#undef WQ_DIFF
  if (apply && changed) {
    // These strings follow from the attributes, so they are dropped when the mask touches what
    // they depend on. The test uses the whole mask, not the fields that differed, so a string may
    // be dropped although its own sources stayed equal.
    if (affectsLetterforms(mask)) {
      txfree(run->screen_font);
      // Cleared after the release, since the run lives on and would otherwise hold a freed block.
      run->screen_font = nullptr;
    }
    if (affectsFontName(mask)) {
      txfree(run->font_name);
      run->font_name = nullptr;
    }
  }
  if (!ok && failed != nullptr) *failed = true;
  return changed ? 1 : 0;
}

}  // namespace wqrt
