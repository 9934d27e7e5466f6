// Incremental redisplay (lift): before a displayed text that was edited is drawn again, the old
// characters, rules and bullets that were deleted, changed their attributes or moved are erased
// with the lift colour (or restored from the backing pixmap), and the new characters next to each
// erased stretch are marked for redraw. Old and new characters correspond by counting: the k-th
// old character not deleted is the k-th new one not inserted.
#include <X11/Xlib.h>

#include <algorithm>

#include "runtime/display_globals.h"
#include "runtime/font_cache.h"
#include "runtime/font_metrics.h"
#include "runtime/font_units.h"
#include "runtime/text_display.h"
#include "runtime/text_geometry.h"
#include "text_internal.h"

namespace wqrt {
namespace {

// Erases from the window what an edit made stale, by comparing the snapshot with the current text.
// liftOld walks both in step, keeping a pen position for each, and asks needLift about each pair
// of characters that still correspond. Neighbouring characters to erase are collected in a
// LiftGroup, which Flush passes to liftText and, for ruled runs, to drawRuling; bullets go through
// liftBullet. It also leaves marks on the new characters, kCharMoved and kCharRedisplay, so it
// must run while the snapshot and the edit marks still exist.
bool Ruled(const TxAttr* run) { return run->underline != 0 || (run->flags & kRunStruck); }

bool Shown(const TxAttr* run) {
  return run != nullptr && run->indent != nullptr && run->indent->bullet != nullptr &&
         run->indent->bullet->shown != 0;
}

int Pix(int mils) { return milsToPix(mils, ScreenRes); }

// A group of consecutive old characters of one run to erase together.
struct LiftGroup {
  // The indexes count in the snapshot, not in the new text. Both points include the display offset
  // tdisp; end lies behind the last character's advance.
  TxAttr* run = nullptr;
  int first = 0, count = 0;
  GEpoint start{}, end{};
};

void Flush(WqText* snap, unsigned long widget, LiftGroup& g) {
  if (g.count > 0) {
    liftText(snap, widget, wqLiftGC, g.run, g.first, g.count, &g.start);
    if (Ruled(g.run)) drawRuling(snap, widget, g.run, g.first, g.count, &g.start, &g.end, 1);
  }
  // Clearing the count makes a second call do nothing, so liftOld can flush at every possible
  // break.
  g.count = 0;
}

void LiftEmptySnapshot(unsigned long widget, WqText* text, WqText* snap) {
  TxAttr* old_run = snap->runs;
  if (!Shown(old_run)) return;
  TxAttr* run = text->runs;
  // The order of the test matters: Shown has checked the run, indent and bullet pointers before
  // the flag is read.
  bool lift = !Shown(run) || (run->indent->bullet->flags & kBulletChanged);
  GEpoint now = text->anchor;
  // Only the vertical offset counts here; a horizontal offset of the first character does not lift
  // the bullet.
  if (text->perchars != nullptr && text->count > 0) now.y += text->perchars[0].off_y;
  if (now.x != snap->anchor.x || now.y != snap->anchor.y) lift = true;
  if (lift) liftBullet(snap, widget, old_run, wqLiftGC, &snap->anchor);
}

}  // namespace

void FillLiftRects(WqText* text, unsigned long widget, const std::int32_t (*rects)[4], int n) {
  Display* dpy = CurrentDisplay();
  if (dpy == nullptr || wqLiftGC == nullptr || widget == 0) return;
  setLiftColor(text, wqLiftGC);
  // Sizes are clamped at 0 because a negative one would turn into a huge unsigned width or height.
  for (int i = 0; i < n; ++i)
    XFillRectangle(dpy, widget, wqLiftGC, rects[i][0], rects[i][1],
                   static_cast<unsigned>(std::max(rects[i][2], 0)),
                   static_cast<unsigned>(std::max(rects[i][3], 0)));
}

}  // namespace wqrt

using namespace wqrt;

extern "C" {

RT_API void setLiftColor(WqText* text, GC gc) {
  Display* dpy = CurrentDisplay();
  if (dpy == nullptr || gc == nullptr) return;
  // A lift_pixel of 0 means that no colour was set, so pixel value 0 cannot be requested this way.
  const unsigned long pixel =
      text != nullptr && text->edit.lift_pixel != 0 ? text->edit.lift_pixel : TeskPixel(0);
  XSetForeground(dpy, gc, pixel);
}

RT_API int needLift(const PerChar* old, const PerChar* fresh, const GEpoint* op, const GEpoint* np,
                    int* moved) {
  const bool deleted = (old->flags & kCharDeleted) != 0;
  const int m = !deleted && (op->x != np->x || op->y != np->y) ? 1 : 0;
  // Reported before the early return, so the caller learns of a move even for a tab, a line break
  // or a hidden character, which need no erasing themselves.
  if (moved != nullptr) *moved = m;
  if (IsTabOrBreak(old->code) || (old->flags & kCharHidden)) return 0;
  if (deleted || (fresh != nullptr && (fresh->flags & kCharAttrChanged))) return 1;
  return m;
}

RT_API void liftText(WqText* snap, unsigned long widget, GC gc, TxAttr* run, int first, int count,
                     const GEpoint* start) {
  Display* dpy = CurrentDisplay();
  if (dpy == nullptr || snap->perchars == nullptr) return;
  int from = first, n = count;
  wqtTrimText(snap, &from, &n);
  if (n <= 0) return;
  const bool xfont = (run->flags & kRunXFont) != 0;
  long long lx = 0, ly = 0, gx = 0, gy = 0;
  bool any = false;
  GEpoint pen = *start;
  // The walk begins at first although the box begins at from, because trimmed leading characters
  // still move the pen. start already includes the first character's offset, so that one is not
  // added.
  for (int i = first; i < from + n && i < snap->count; ++i) {
    const PerChar& c = snap->perchars[i];
    if (i > first) pen.x += c.off_x + c.tspace_x, pen.y += c.off_y + c.tspace_y;
    if (i >= from) {
      int x, y, w, h;
      if (xfont) {
        // The glyph values are used as pixels, while the box of a run drawn from letterforms is in
        // mils and has to be converted.
        x = Pix(pen.x) + Pix(c.box_x), y = Pix(pen.y) + c.glyph[1], w = c.glyph[2], h = c.glyph[3];
      } else {
        x = Pix(pen.x + c.box_x), y = Pix(pen.y + c.box_y), w = Pix(c.box_w), h = Pix(c.box_h);
      }
      if (Ruled(run)) {
        // adjustRectForRuling is given mils, so the pixel box is converted there and back.
        int mx = wqtPixToMils(x, ScreenRes), my = wqtPixToMils(y, ScreenRes);
        int mw = wqtPixToMils(w, ScreenRes), mh = wqtPixToMils(h, ScreenRes);
        adjustRectForRuling(run, &c, &mx, &my, &mw, &mh);
        x = Pix(mx), y = Pix(my), w = Pix(mw), h = Pix(mh);
      }
      if (!any) lx = x, ly = y, gx = x + w, gy = y + h;
      lx = std::min<long long>(lx, x), ly = std::min<long long>(ly, y);
      gx = std::max<long long>(gx, x + w), gy = std::max<long long>(gy, y + h);
      any = true;
    }
    pen.x += c.tadv_x, pen.y += c.tadv_y;
  }
  if (!any) return;
  int x = static_cast<int>(lx), y = static_cast<int>(ly);
  int w = static_cast<int>(gx - lx), h = static_cast<int>(gy - ly);
  if (xfont) {
    x -= 1, y -= 1, w += 2, h += 2;
  } else {
    // Letterforms get 3 pixels on each side, but only along a dimension above 30: a 40 by 20 box
    // becomes 46 by 20.
    if (w > 30) x -= 3, w += 6;
    if (h > 30) y -= 3, h += 6;
  }
  if (w <= 0 || h <= 0) return;
  if (snap->edit.pixmap != 0) {
    // The pixmap's corner corresponds to the corner of edit_rect: with edit_rect[0] at 100, window
    // column 120 is read from pixmap column 20.
    XCopyArea(dpy, snap->edit.pixmap, widget, gc, x - snap->edit.edit_rect[0],
              y - snap->edit.edit_rect[1], static_cast<unsigned>(w), static_cast<unsigned>(h), x,
              y);
  } else {
    XFillRectangle(dpy, widget, wqLiftGC, x, y, static_cast<unsigned>(w), static_cast<unsigned>(h));
  }
}

RT_API void liftBullet(WqText* snap, unsigned long widget, TxAttr* run, GC gc, const GEpoint* pen) {
  Display* dpy = CurrentDisplay();
  std::int32_t r[4];
  wqtBulletRect(snap, run, pen, r);
  if (dpy == nullptr || gc == nullptr || r[2] == 0 || r[3] == 0) return;
  const int w = Pix(r[2]), h = Pix(r[3]);
  // Tested again after conversion, since a small size in mils can round to 0 pixels.
  if (w > 0 && h > 0)
    XFillRectangle(dpy, widget, gc, Pix(r[0]), Pix(r[1]), static_cast<unsigned>(w),
                   static_cast<unsigned>(h));
}

RT_API void liftOld(unsigned long widget, WqText* text) {
  if (text == nullptr || text->snapshot == nullptr) return;
  WqText* snap = text->snapshot;
  if (snap->count <= 0) {
    LiftEmptySnapshot(widget, text, snap);
    return;
  }
  if (!(snap->state & kStateDisplayable)) {
    if (char* error = wqtDisplayableText(snap)) {
      freeErrString(error);
      return;
    }
  }
  setLiftColor(text, wqLiftGC);
  const int first_edit = text->edit.first_editable;
  PerChar* fresh = text->perchars;
  const PerChar* old = snap->perchars;
  if (old == nullptr) return;
  GEpoint op = snap->anchor, np{};
  if (first_edit != 0) {
    // The part before first_edit is taken as unmoved, so the new pen starts where the snapshot's
    // first character stood, whose offset covers the whole way from the anchor.
    np = snap->anchor;
    if (fresh != nullptr)
      np.x += old[0].off_x + old[0].tspace_x, np.y += old[0].off_y + old[0].tspace_y;
  } else {
    np = text->anchor;
    if (fresh != nullptr && text->count > 0)
      np.x += fresh[0].off_x + fresh[0].tspace_x, np.y += fresh[0].off_y + fresh[0].tspace_y;
  }
  const int count = text->count;
  // s numbers the surviving old characters and t the new ones that were not inserted; w searches
  // for the match, b is the new character whose position np holds, and e is b from the previous
  // round. For old abc and new aXbc with X inserted, old b has s = 1; w passes X without raising t
  // and stops at index 2.
  int s = -1, t = -1, w = first_edit, b = w, e = first_edit - 1;
  bool previous_lifted = false;
  LiftGroup group;
  GEpoint last_disp{};
  const int runs = RunCount(snap);
  for (int r = 0, i = 0; r < runs && i < snap->count; ++r) {
    TxAttr* run = &snap->runs[r];
    if (run->flags & kRunXFont) {
      if (run->screen_font == nullptr) return;
      if (char* error = wqGetScreenMetrics(run->screen_font, run->font, &run->screen_metrics)) {
        freeErrString(error);
        return;
      }
    }
    for (int k = 0; k < run->length && i < snap->count; ++k, ++i) {
      const PerChar& c = old[i];
      op.x += c.off_x + c.tspace_x, op.y += c.off_y + c.tspace_y;
      const bool survives = !(c.flags & kCharDeleted);
      bool lifted = false;
      if (survives) {
        ++s;
        while (fresh != nullptr && w < count - 1) {
          if (!(fresh[w].flags & kCharInserted)) ++t;
          if (t == s) break;
          ++w;
        }
        for (; fresh != nullptr && b < w && b < count; ++b) {
          // np leaves a character by its advance and enters the next by its offset and spacing, so
          // it stays the pen position of character b.
          np.x += fresh[b].tadv_x, np.y += fresh[b].tadv_y;
          if (b + 1 < count)
            np.x += fresh[b + 1].off_x + fresh[b + 1].tspace_x,
                np.y += fresh[b + 1].off_y + fresh[b + 1].tspace_y;
        }
        b = w;
        if (fresh == nullptr || b >= count) {
          lifted = !IsTabOrBreak(c.code) && !(c.flags & kCharHidden);
        } else if (fresh[b].flags & kCharMoved) {
          lifted = true;
        } else {
          const GEpoint o{op.x + c.tdisp_x, op.y + c.tdisp_y};
          const GEpoint n{np.x + fresh[b].tdisp_x, np.y + fresh[b].tdisp_y};
          int moved = 0;
          lifted = needLift(&c, &fresh[b], &o, &n, &moved) != 0;
          // The mark stays on the new character and is read again in the bullet test below.
          if (moved) fresh[b].flags |= kCharMoved;
        }
      } else {
        lifted = !(c.flags & kCharHidden);
      }
      if (fresh != nullptr && i != 0) {
        // An erased box can cut into its neighbours, so the new characters on either side are
        // redrawn. If b is deleted from abc and c keeps its place, a is marked when the stretch
        // begins and c when it ends.
        if (lifted && !previous_lifted && e >= 0 && e < count) fresh[e].flags |= kCharRedisplay;
        if (!lifted && previous_lifted && b >= 0 && b < count) fresh[b].flags |= kCharRedisplay;
      }
      e = b;
      // A deleted character has no partner, so w moves on only past a matched one.
      if (survives) ++w;
      if (run->indent != nullptr && wqtHasBullet(snap, run, &c, first_edit + i)) {
        bool lift_bullet = false;
        if (survives) {
          TxAttr* now = b < count ? attrSegAtPos(text, b, nullptr) : nullptr;
          lift_bullet = b >= count || fresh == nullptr || (fresh[b].flags & kCharMoved) ||
                        now == nullptr || !wqtHasBullet(text, now, &fresh[b], b) ||
                        (now->indent->bullet->flags & kBulletChanged);
        } else {
          // When the new text is empty, the bullet of a deleted character stays on the screen
          // unless the old text began with a tab.
          lift_bullet = text->count > 0 || snap->chars[0] == 9;
        }
        if (lift_bullet) liftBullet(snap, widget, run, wqLiftGC, &op);
      }
      // liftText takes one run and one starting point, so a group must end before a character that
      // begins another run or is displaced.
      if (k == 0 || wqtHasOffset(&c, &last_disp)) Flush(snap, widget, group);
      const GEpoint here{op.x + c.tdisp_x, op.y + c.tdisp_y};
      if (lifted) {
        if (group.count == 0) group = LiftGroup{run, i, 0, here, here};
        ++group.count;
      } else {
        Flush(snap, widget, group);
      }
      last_disp = GEpoint{c.tdisp_x, c.tdisp_y};
      previous_lifted = lifted;
      op.x += c.tadv_x, op.y += c.tadv_y;
      // Set after op has advanced, so that the rules are erased up to the end of the last
      // character.
      if (group.count > 0) group.end = GEpoint{op.x + c.tdisp_x, op.y + c.tdisp_y};
    }
  }
  // A group that reaches the end of the snapshot has met no break and is still waiting.
  Flush(snap, widget, group);
}

}  // extern "C"
