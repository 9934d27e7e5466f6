// Line fitting of a measured WqText inside its field: the first baseline from the bounder, one
// line after another through the intercepts function and the line formatter, the characters that
// do not fit marked beyond the field, the widest line of a fixed-width field, and the zoom applied
// at the end. Fitting works in text space (unzoomed, field transform undone); the positions stored
// in the character records are page positions.
#include <vector>

#include "runtime/font_cache.h"
#include "runtime/text_geometry.h"
#include "runtime/text_layout.h"
#include "runtime/text_xform.h"
#include "text_internal.h"

namespace wqrt {
namespace {

// Greatest distance below the top at which a line is still looked for; it bounds the searches in
// setPosFromBounder and reFit.
constexpr int kFieldExtent = 1020000;
// Lowest bottom before any line is set, so low that the first line does not count as overlapping.
constexpr int kNoBottom = -1073741823;

bool Identity(const TxXform& t) { return (t.flags & kXformIdentity) != 0; }

GEpoint Forward(const TxXform& t, int x, int y) {
  GEpoint p{};
  forwardSXRT(x, y, &p.x, &p.y, &t);
  return p;
}

// The span lists of one fitting, released together.
struct SpanLists {
  // The four lists are members, so only their span arrays are released, while combined is a
  // separate allocation and goes as a whole. They must start zeroed, because the default
  // intercepts function frees the old spans on entry.
  TxIntercepts up{}, mid{}, low{}, rect{};
  TxIntercepts* combined = nullptr;
  ~SpanLists() {
    for (TxIntercepts* l : {&up, &mid, &low, &rect}) txfree(l->spans);
    wqtFreeIntercepts(combined);
  }
};

// The spans of the line at text-space height y (null for none); false when the intercepts
// function failed.
bool FindSpans(WqText* text, SpanLists& lists, TxInterceptsFunc intercepts, TxBounder* B,
               const std::int32_t* R, const TxXform& T, int y, int a, int l, int r,
               TxIntercepts** spans) {
  // Indents touch the outer left span only. Both values are added, so a negative r narrows the
  // span from the right.
  auto adjust = [l, r](TxIntercepts& list) {
    if (list.count > 0) list.spans[0].x0 += l, list.spans[0].x1 += r;
  };
  // An untransformed rectangle is equally wide at all heights, so one crossing is enough.
  if (Identity(T) && (B->flags & kBounderRect)) {
    if (!intercepts(text, y, &lists.rect, B)) return false;
    *spans = nullptr;
    // Below the bottom margin there is no line, which is reported as null spans and success, not
    // as a failure.
    if (y > R[1] + R[3] - text->margin_bottom) return true;
    adjust(lists.rect);
    *spans = &lists.rect;
    return true;
  }
  // A line must fit over its height, not just at its baseline, so the field is also cut half an
  // advance above and a fifth below: with a = 200 at y - 100, y and y + 40.
  if (!intercepts(text, y - static_cast<int>(a * 0.5), &lists.up, B) ||
      !intercepts(text, y, &lists.mid, B) ||
      !intercepts(text, y + static_cast<int>(a * 0.2), &lists.low, B))
    return false;
  adjust(lists.up), adjust(lists.mid), adjust(lists.low);
  wqtFreeIntercepts(lists.combined);
  // Only what is free at the three heights remains. When nothing is, combined is null and the
  // caller moves on to the next height.
  lists.combined = wqtCombineIntercepts(&lists.mid, &lists.up, text->handle);
  if (lists.combined != nullptr) {
    TxIntercepts* both = wqtCombineIntercepts(lists.combined, &lists.low, text->handle);
    wqtFreeIntercepts(lists.combined);
    lists.combined = both;
  }
  if (lists.combined != nullptr) {
    for (int i = 0; i < lists.combined->count; ++i) {
      TxSpan& s = lists.combined->spans[i];
      // The spans are put on the baseline in text space first and turned into page positions
      // afterwards; reFit uses them as pen positions.
      s.y0 = s.y1 = y;
      if (!Identity(T)) {
        forwardSXRT(s.x0, s.y0, &s.x0, &s.y0, &T);
        forwardSXRT(s.x1, s.y1, &s.x1, &s.y1, &T);
      }
    }
  }
  *spans = lists.combined;
  return true;
}

// Line advance and indents of the line that starts at s.
void LineValues(WqText* text, int s, int h, const TxXform& T, int* a, GEpoint* v, int* l, int* r) {
  // The run at the line's first character decides. Its indent may replace the advance h, but a
  // spacing of 0 keeps h.
  TxAttr* run = attrSegAtPos(text, s, nullptr);
  *a = h;
  *l = *r = 0;
  if (run != nullptr && run->indent != nullptr) {
    int spacing = 0;
    wqtGetIndentLineVals(text, run, &T, s, &spacing, r, l);
    if (spacing != 0) *a = spacing;
  }
  *v = Identity(T) ? GEpoint{0, *a} : Forward(T, 0, *a);
}

}  // namespace
}  // namespace wqrt

using namespace wqrt;

extern "C" {

// Stores the start of the first line in the anchor. A free field is searched downwards in steps of
// h until a height offers a span; a fixed-width field takes it directly from its polygon. If the
// intercepts function fails, the anchor is left as it was.
RT_API void setPosFromBounder(WqText* text, int h, TxInterceptsFunc intercepts, TxBounder* B,
                              const std::int32_t* R, const TxXform* T) {
  if (h == 0) h = getDefaultLineHeight(text);
  const bool plain =
      (T == nullptr || (T->flags & kXformIdentity)) && text->zoom_x == 1000 && text->zoom_y == 1000;
  int x = 0, y = 0;
  // Three points are required because the third one is read below for the right side.
  const bool fixed = (text->flags & kTextFixedWidth) && B != nullptr && B->count > 0 &&
                     B->polys[0].point_count >= 3;
  if (!fixed) {
    if (intercepts == nullptr) intercepts = defaultGetIntercepts;
    const int y0 = (R != nullptr ? R[1] : text->bounder_top) + text->margin_top;
    y = y0;
    TxIntercepts list{};
    while (true) {
      if (!intercepts(text, y, &list, B)) {
        txfree(list.spans);
        return;
      }
      if (list.count > 0) {
        x = list.spans[0].x0, y = list.spans[0].y0;
        break;
      }
      // Past the bounder's bottom, or with a step that cannot go down, the search ends with x = 0
      // at the height reached.
      if (y > text->bounder_bottom || h <= 0) {
        x = 0;
        break;
      }
      y += h;
      if (y - y0 > kFieldExtent) {
        x = 0;
        break;
      }
    }
    txfree(list.spans);
  } else {
    const GEpoint* p = B->polys[0].points;
    x = p[0].x;
    // The baseline lies h + 1 below the first point. With points at x 100 and 500, the first y 200
    // and h = 150, y becomes 351 and the origin x is 100, 300 or 500 for left, centred or right.
    y = p[0].y + h + 1;
    const int w = p[2].x - x;
    text->origin.y = y;
    text->origin.x = text->alignment == 1 ? x + w / 2 : text->alignment == 2 ? x + w : x;
  }
  if (!plain && T != nullptr) {
    forwardSXRT(x, y, &x, &y, T);
    if (fixed) forwardSXRT(text->origin.x, text->origin.y, &text->origin.x, &text->origin.y, T);
  }
  text->anchor = GEpoint{x, y};
}

// Breaks the text as fitting would, but only adds up widths and stores nothing. The result is in
// text space, includes the indents and is limited to the field width when there is one.
RT_API int wqtGetMaxWidth(WqText* text, const TxXform* T) {
  if (text == nullptr || text->count <= 0 || text->perchars == nullptr) return 0;
  int l = 0, r = 0;
  wqtGetOffsets(text, 0, &r, &l);
  int widest = l + r;
  const int W = (text->flags & kTextFixedWidth) ? text->field_width : 0;
  GEpoint pen{0, 0};
  // Reads pen, l and r as they stand when called, so it must run before the pen is reset and the
  // indents of the next line are loaded.
  auto line_width = [&] {
    int x = pen.x, y = pen.y;
    if (T != nullptr) reverseSXRT(pen.x, pen.y, &x, &y, T);
    return x + l + r;
  };
  int line_start = 0;
  for (int i = 0; i < text->count; ++i) {
    const PerChar& c = text->perchars[i];
    // A width of 0 means no limit, so only line breaks end a line. With W = 500, a pen at 480 and
    // an advance of 30 overflow.
    const bool overflow = W != 0 && W < pen.x + c.uspace_x + c.uadv_x;
    const bool brk = text->chars[i] == 10 || text->chars[i] == 13;
    if (overflow || brk) {
      // The word break takes the advances of the moved characters off the pen, and i steps back to
      // the first of them: a line from 0 that overflows at 9 and keeps 6 goes on at 6. At a line's
      // first character nothing is moved, so a character wider than the field still gets placed.
      if (overflow && i > line_start) {
        const int kept = wqtWordBreak(text, line_start, i - line_start, 1, &pen);
        if (kept > 0) i = line_start + kept;
      }
      widest = std::max(widest, line_width());
      pen = GEpoint{0, 0};
      line_start = i;
      TxAttr* run = attrSegAtPos(text, i, nullptr);
      if (run != nullptr && run->indent != nullptr) wqtGetOffsets(text, i, &r, &l);
    }
    // Read again, since i may have moved back from the character tested above.
    const PerChar& d = text->perchars[i];
    pen.x += d.uadv_x + d.uspace_x;
    pen.y += d.uadv_y + d.uspace_y;
  }
  // The last line is ended by neither a break nor an overflow, so it is measured here.
  widest = std::max(widest, line_width());
  if (W != 0 && widest > W) widest = W;
  return widest;
}

// Used by reFit for text without a field, where the whole block is aligned to the origin rather
// than line by line. If the bounder cannot be had, the error is freed and the anchor kept.
RT_API void wqtAlignPos(WqText* text) {
  if (text == nullptr || (text->alignment != 1 && text->alignment != 2)) return;
  std::int32_t rect[4] = {0, 0, 0, 0};
  if (char* error = getOverallBounder(text, 0, -1, rect)) {
    freeErrString(error);
    return;
  }
  const int extent =
      text->alignment == 1 ? static_cast<int>(static_cast<std::uint32_t>(rect[2]) >> 1) : rect[2];
  // With origin x 1000 and a bounder starting at -10 and 400 wide, centring puts the anchor at 810
  // and right alignment at 610.
  text->anchor.x = text->origin.x - (rect[0] + extent);
}

// Works in two passes: the first notes where characters with an offset should land after zooming,
// the second rewrites their offsets so that they land there.
RT_API void wqtZoomFormattedText(WqText* text) {
  if (text == nullptr) return;
  const float sx = static_cast<float>(text->zoom_x) / 1000.0f;
  const float sy = static_cast<float>(text->zoom_y) / 1000.0f;
  auto scaled = [sx, sy](long long x, long long y) {
    return GEpoint{static_cast<int>(static_cast<float>(x) * sx),
                   static_cast<int>(static_cast<float>(y) * sy)};
  };
  const int n = text->perchars != nullptr ? text->count : 0;
  std::vector<GEpoint> at(static_cast<std::size_t>(n));
  long long x = text->anchor.x, y = text->anchor.y;
  for (int i = 0; i < n; ++i) {
    const PerChar& c = text->perchars[i];
    x += c.off_x, y += c.off_y;
    // Characters without an offset just follow the one before, so they need no target.
    if (c.off_x != 0 || c.off_y != 0) at[i] = scaled(x, y);
    x += c.uadv_x + c.uspace_x, y += c.uadv_y + c.uspace_y;
  }
  // Must come after the first pass, which starts from the unzoomed anchor, and before the second,
  // which starts from the zoomed one.
  text->origin = scaled(text->origin.x, text->origin.y);
  text->anchor = scaled(text->anchor.x, text->anchor.y);
  x = text->anchor.x, y = text->anchor.y;
  for (int i = 0; i < n; ++i) {
    PerChar& c = text->perchars[i];
    if (c.off_x != 0 || c.off_y != 0) {
      // The pen has moved by the zoomed advances, whose sum can differ from the zoomed sum. Taking
      // the difference from the pen keeps that rounding from passing beyond the next offset.
      c.off_x = static_cast<int>(at[i].x - x);
      c.off_y = static_cast<int>(at[i].y - y);
    }
    x += c.off_x + c.tadv_x + c.tspace_x;
    y += c.off_y + c.tadv_y + c.tspace_y;
  }
}

// Returns null on success or an error string that the caller must free. The index is written only
// when the text has no field or the fitting loop has run.
RT_API char* reFit(WqText* text, int* index) {
  if (text == nullptr) return getErrString("reFit: Text address is null..", nullptr);
  const bool fixed = (text->flags & kTextFixedWidth) != 0;
  // Without a field there is nothing to fit, so the text is only aligned to its origin.
  if (text->bounder.count <= 0 && !fixed && text->count > 0) {
    wqtAlignPos(text);
    if (index != nullptr) *index = text->count - 1;
    return nullptr;
  }
  TxXform T{};
  defaultTransform(&T);
  if (!(text->field_xform.identity & 1)) wqtGetFieldXform(text, 1000, 1000, &T);
  // The width must be set before the bounder is read below, and T must be known before the width.
  if (fixed) wqtIntSetFieldWidth(text, wqtGetMaxWidth(text, &T), &T);
  if (text->count <= 0) return nullptr;
  if (!(text->state & kStateMeasured)) {
    if (char* error = wqtMeasuredText(text)) return error;
  }
  if (text->perchars == nullptr) return nullptr;
  TxBounder* own = nullptr;
  TxBounder* B = &text->bounder;
  // Fitting needs upright edges, so a transformed field is copied with its transform undone;
  // otherwise the text's own bounder is used directly.
  if (!Identity(T)) {
    own = dexformedBounderCopy(text, &T);
    if (own == nullptr) return getErrString("Couldn't find bounder edges..", nullptr);
    B = own;
  }
  // Frees the copy on each return from here on, its contents first and then the structure; for the
  // text's own bounder it does nothing.
  struct OwnBounder {
    TxBounder* b;
    ~OwnBounder() {
      if (b != nullptr) freeBounder(b), txfree(b);
    }
  } release{own};
  std::int32_t R[4];
  getTxBounderRect(B, R);
  TxLineFormatter formatter = text->formatter != nullptr ? text->formatter : defaultLineFormatter;
  TxInterceptsFunc intercepts =
      text->intercepts != nullptr ? text->intercepts : defaultGetIntercepts;
  const int h = text->line_height != 0 ? text->line_height : getDefaultLineHeight(text);
  PerChar* c = text->perchars;
  int s = 0;
  GEpoint P{};
  const WqText* snap = text->snapshot;
  if (text->zoom_x == 1000 && text->zoom_y == 1000 && (!fixed || text->alignment == 0) &&
      snap != nullptr) {
    // Incremental case: fitting starts at the first editable index, and the offsets of the
    // characters before it are kept.
    s = text->edit.first_editable;
    if (s == 0 || snap->perchars == nullptr || snap->count <= 0) {
      P = GEpoint{text->anchor.x + c[0].off_x + c[0].tspace_x,
                  text->anchor.y + c[0].off_y + c[0].tspace_y};
    } else {
      const PerChar& f = snap->perchars[0];
      P = GEpoint{snap->anchor.x + f.off_x + f.tspace_x, snap->anchor.y + f.off_y + f.tspace_y};
    }
    // Nothing is left to fit after a deletion at the end.
    if (s >= text->count) return nullptr;
  } else {
    setPosFromBounder(text, h, intercepts, B, R, &T);
    s = 0;
    P = text->anchor;
    // The first character sits exactly at the anchor, so an offset from an earlier fit must go
    // before Q is computed from it.
    c[0].off_x = c[0].off_y = 0;
  }
  // P is where the next span starts and Q where the text before it ended; the formatter stores
  // their difference as the offset of the first character.
  GEpoint Q{P.x - c[s].off_x, P.y - c[s].off_y};
  int a = h, l = 0, r = 0;
  GEpoint v{};
  LineValues(text, s, h, T, &a, &v, &l, &r);
  SpanLists lists;
  TxIntercepts* spans = nullptr;
  int k = 0, n = 0, G = kNoBottom;
  bool done = false, went_on = true, last_span = true;
  for (;;) {
    // The bottom and margins are in text space while P is a page position, so it is converted for
    // the comparison.
    int y = P.y;
    if (!Identity(T)) {
      int x = 0;
      reverseSXRT(P.x, P.y, &x, &y, &T);
    }
    // With a top of 0, height 1000 and bottom margin 50, a line at 950 no longer fits. The rest is
    // hidden, and the loop makes one more pass so that the formatter still lays it out, with hide
    // set.
    if (y >= R[1] + R[3] - text->margin_bottom || y - R[1] > kFieldExtent) {
      for (int i = s; i < text->count; ++i) {
        c[i].flags |= kCharHidden;
        if (text->edit.lift) c[i].flags |= kCharAttrChanged;
      }
      done = true;
    }
    // New spans are looked up only when a line starts; while the current height has spans left,
    // the list must survive.
    if (went_on && last_span) {
      if (!done && !FindSpans(text, lists, intercepts, B, R, T, y, a, l, r, &spans))
        return getErrString("Couldn't find bounder edges..", nullptr);
      if (spans != nullptr && spans->count > 0) {
        k = 0;
        P = GEpoint{spans->spans[0].x0, spans->spans[0].y0};
      }
    }
    const bool have = spans != nullptr && spans->count > 0;
    const int before = s;
    if (have) {
      last_span = k == spans->count - 1;
      went_on = formatter(text, s, &spans->spans[k], &P, &Q, &n, done ? 1 : 0, &T, &G) != 0;
    } else {
      last_span = true;
    }
    // In a fixed-width field a line that takes no characters ends the fitting after this pass.
    if (n == 0 && fixed) done = true;
    if (have) {
      if (s + n >= text->count) break;
      s += n;
    }
    // A formatter that neither placed characters nor went on would be asked the same forever.
    if (have && !went_on && s == before) break;
    if (went_on) {
      if (!last_span) {
        ++k;
        P = GEpoint{spans->spans[k].x0, spans->spans[k].y0};
      } else {
        // s is already the next line's first character, so its own indent and spacing apply.
        LineValues(text, s, h, T, &a, &v, &l, &r);
        if (Identity(T)) {
          P.y += a;
        } else {
          P.x += v.x, P.y += v.y;
        }
      }
    }
    if (done) break;
    // An advance that does not move down would repeat the same height without end, so only one
    // more pass is made.
    done = Identity(T) ? a < 1 : (v.x == 0 && v.y == 0);
  }
  // Zoom comes last because the lines were fitted with unzoomed advances.
  if (text->zoom_x != 1000 || text->zoom_y != 1000) wqtZoomFormattedText(text);
  if (index != nullptr) *index = s > 0 ? s - 1 : 0;
  return nullptr;
}

}  // extern "C"
