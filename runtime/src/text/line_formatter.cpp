// The two replaceable steps of line fitting and their helpers: where a line may go at a height
// (spans between the crossings of the bounder's edges, inside the margins), and how characters are
// put on one span (fit, word break, alignment and justification). Fitting works in text space;
// laid-out offsets are the only absolute information a line carries.
#include <algorithm>
#include <vector>

#include "runtime/text_layout.h"
#include "runtime/text_xform.h"
#include "text_internal.h"

namespace wqrt {
namespace {

// Only text with a field has line edges to align to, so collapsing and alignment depend on this.
bool Bounded(const WqText* text) {
  return text->bounder.count > 0 || (text->flags & kTextFixedWidth);
}

bool Identity(const TxXform* t) { return t == nullptr || (t->flags & kXformIdentity); }

// The unzoomed advance with its extra spacing, which is what fitting adds up.
GEpoint Advance(const PerChar& c) { return {c.uadv_x + c.uspace_x, c.uadv_y + c.uspace_y}; }

// Collapses the space at i into the laid-out offset of the line's first character.
void Collapse(WqText* text, int s, int i, GEpoint* pen) {
  PerChar& c = text->perchars[i];
  // Offsets are relative, so pulling the first character back by the space's width moves the rest
  // of the line with it: a space 50 wide turns an offset of 0 into -50, and the next character
  // starts where the space did.
  text->perchars[s].off_x -= c.uadv_x;
  text->perchars[s].off_y -= c.uadv_y;
  c.flags |= kCharCollapsed;
  if (pen != nullptr) pen->x -= c.uadv_x, pen->y -= c.uadv_y;
}

void MoveLine(WqText* text, int s, GEpoint* pen, int dx, int dy) {
  // Moving the first character moves the whole line. The pen must move along, since the offset of
  // the next line is measured from it.
  text->perchars[s].off_x += dx;
  text->perchars[s].off_y += dy;
  pen->x += dx;
  pen->y += dy;
}

}  // namespace
}  // namespace wqrt

using namespace wqrt;

extern "C" {

RT_API void wqtFreeIntercepts(TxIntercepts* list) {
  if (list == nullptr) return;
  txfree(list->spans);
  txfree(list);
}

// Returns the overlaps of two span lists as a new list, with the heights of the first, or null
// when they share nothing, an input is null or memory runs out. The caller frees it with
// wqtFreeIntercepts.
RT_API TxIntercepts* wqtCombineIntercepts(const TxIntercepts* a, const TxIntercepts* b,
                                          std::uint32_t handle) {
  if (a == nullptr || b == nullptr) return nullptr;
  std::vector<TxSpan> out;
  for (int i = 0; i < a->count; ++i) {
    const TxSpan& p = a->spans[i];
    for (int k = 0; k < b->count; ++k) {
      const TxSpan& q = b->spans[k];
      // 100 to 500 and 300 to 800 give 300 to 500. Spans that merely touch give nothing, so no
      // span of zero width arises.
      if (q.x0 < p.x1 && p.x0 < q.x1)
        out.push_back({std::max(p.x0, q.x0), p.y0, std::min(p.x1, q.x1), p.y1});
    }
  }
  if (out.empty()) return nullptr;
  auto* list = static_cast<TxIntercepts*>(txcalloc(handle, sizeof(TxIntercepts)));
  if (list == nullptr) return nullptr;
  list->spans = static_cast<TxSpan*>(txloc(handle, out.size() * sizeof(TxSpan)));
  if (list->spans == nullptr) {
    txfree(list);
    return nullptr;
  }
  std::copy(out.begin(), out.end(), list->spans);
  list->count = static_cast<int>(out.size());
  return list;
}

// Cuts the polygons' edges at height y and pairs the crossings from left to right. Returns 0 for a
// null list or failed allocation; 1 with a count of 0 means there is no room at this height. Old
// spans are freed first, so a new list must be zeroed before its first use.
RT_API int defaultGetIntercepts(WqText* text, int y, TxIntercepts* list, TxBounder* bounder) {
  if (list == nullptr) return 0;
  txfree(list->spans);
  list->spans = nullptr;
  list->count = 0;
  // Without a field a line starts at the anchor and has no right end.
  if (bounder == nullptr || bounder->count <= 0) {
    list->spans = static_cast<TxSpan*>(txloc(text->handle, sizeof(TxSpan)));
    if (list->spans == nullptr) return 0;
    list->spans[0] = TxSpan{text->anchor.x, y, 2147483647, y};
    list->count = 1;
    return 1;
  }
  std::vector<int> xs;
  for (int p = 0; p < bounder->count; ++p) {
    const GEpath& poly = bounder->polys[p];
    // No edge is added from the last point back to the first, so a closed polygon must repeat its
    // first point.
    for (int k = 1; k < poly.point_count; ++k) {
      GEpoint lower = poly.points[k - 1], upper = poly.points[k];
      if (lower.y < upper.y) std::swap(lower, upper);
      // The upper end is excluded and the lower included, so a corner between an edge from 0 to
      // 100 and one from 100 to 200 counts once at y = 100. Horizontal edges do not count.
      if (!(upper.y < y && lower.y >= y)) continue;
      if (lower.x == upper.x) {
        xs.push_back(lower.x);
      } else {
        // Edges with equal x were handled above, so the divisor is not zero. From (0, 0) to (100,
        // 200) the slope is 2, and y = 100 crosses at x = 50.
        const float slope =
            static_cast<float>(lower.y - upper.y) / static_cast<float>(lower.x - upper.x);
        xs.push_back(static_cast<int>(static_cast<float>(lower.x) +
                                      static_cast<float>(y - lower.y) / slope));
      }
    }
  }
  std::sort(xs.begin(), xs.end());
  std::vector<TxSpan> spans;
  // Crossings of all polygons are paired together, so an inner polygon cuts a hole: 0, 300, 400
  // and 700 give 0 to 300 and 400 to 700.
  for (std::size_t i = 0; i + 1 < xs.size(); i += 2) {
    // The margins apply to both sides of each span, and a span they use up is dropped.
    const int x0 = xs[i] + text->margin_left, x1 = xs[i + 1] - text->margin_right;
    if (x0 < x1) spans.push_back({x0, y, x1, y});
  }
  if (spans.empty()) return 1;
  if (text->alignment == 3 && (text->flags & kTextFixedWidth) && text->field_width == 0)
    spans[0].x1 = spans[0].x0 + text->widest + 50;
  list->spans = static_cast<TxSpan*>(txloc(text->handle, spans.size() * sizeof(TxSpan)));
  if (list->spans == nullptr) return 0;
  std::copy(spans.begin(), spans.end(), list->spans);
  list->count = static_cast<int>(spans.size());
  return 1;
}

// Returns how many of the n characters stay on the line and takes the advances of the others off
// the pen.
RT_API int wqtWordBreak(WqText* text, int s, int n, int, GEpoint* pen) {
  const int last = s + n - 1;
  if (last < 0 || last >= text->count - 1) return n;
  const int here = text->chars[last], next = text->chars[last + 1];
  // The last character ends a word and a blank follows, so nothing has to move.
  if (!(IsBlank(here) || !IsBlank(next))) return n;
  // The space itself stays on the line. When 9 characters of "the quicker" fit, the space at 3
  // keeps 4 and takes 5 advances off the pen. A space at s is not tried, and without another one
  // the word is cut after n characters.
  for (int i = last; i > s; --i) {
    if (text->chars[i] != 32) continue;
    for (int k = i + 1; k <= last; ++k) {
      const GEpoint a = Advance(text->perchars[k]);
      if (pen != nullptr) pen->x -= a.x, pen->y -= a.y;
    }
    return i - s + 1;
  }
  return n;
}

// Takes in extra the room left on the line and spreads it over the inner spaces; used returns the
// line's resulting extent.
RT_API void justifyLine(WqText* text, int s, int n, GEpoint* extra, GEpoint* used) {
  if (text == nullptr || n == 0) return;
  const int last = s + n - 1;
  const bool bounded = Bounded(text);
  PerChar* c = text->perchars;
  int f = s;
  // The width of outer spaces is added to the room to spread, so the visible text reaches both
  // edges of the field.
  while (f <= last && text->chars[f] == 32) {
    if (bounded) Collapse(text, s, f, nullptr);
    extra->x += c[f].uadv_x, extra->y += c[f].uadv_y;
    ++f;
  }
  int e = last;
  if (bounded) {
    while (e > f && text->chars[e] == 32) {
      c[e].flags |= kCharCollapsed;
      extra->x += c[e].uadv_x, extra->y += c[e].uadv_y;
      --e;
    }
  }
  int spaces = 0;
  for (int i = f; i <= e; ++i) spaces += text->chars[i] == 32 ? 1 : 0;
  // A line without inner spaces stays as it was set.
  if (spaces > 0) {
    const bool turned = !(text->field_xform.identity & 1);
    auto share = [&](int total, std::int32_t PerChar::*field) {
      // The remainder goes to the last gaps, one unit each: 10 over 3 spaces gives 3, 3 and 4. The
      // share is put on the character after each space, which moves the rest of the line.
      const int q = total / spaces, rem = spaces - total % spaces;
      int k = 0;
      for (int i = f; i < e; ++i) {
        if (text->chars[i] != 32) continue;
        c[i + 1].*field += k < rem ? q : q + 1;
        ++k;
      }
    };
    share(extra->x, &PerChar::off_x);
    if (turned) share(extra->y, &PerChar::off_y);
  }
  GEpoint u{0, 0};
  for (int i = f; i <= last; ++i) u.x += c[i].uadv_x, u.y += c[i].uadv_y;
  // The first character's offset is left out, because it leads from the previous line to this one
  // and is not part of the extent.
  for (int i = s + 1; i <= last; ++i) u.x += c[i].off_x, u.y += c[i].off_y;
  *used = u;
}

// Called once the characters of a span are chosen; on return the pen is at the end of the aligned
// line.
RT_API void doAlignment(WqText* text, const TxSpan* span, const GEpoint* P, GEpoint* pen, int s,
                        int n) {
  const bool bounded = Bounded(text);
  GEpoint used{pen->x - span->x0, pen->y - span->y0};
  const int last = s + n - 1;
  int code = text->alignment;
  // Justified text sets the last line of the text, and a line followed by two line breaks, to the
  // left instead of stretching it. A line before a single break is still stretched.
  if (code == 3) {
    const bool last_line = last == text->count - 1;
    const bool before_empty = last < text->count - 2 && IsLineBreak(text->chars[last + 1]) &&
                              IsLineBreak(text->chars[last + 2]);
    if (last_line || before_empty) code = 0;
  }
  auto leading = [&](bool collapse) {
    for (int i = s; i <= last && text->chars[i] == 32; ++i) {
      if (collapse) {
        Collapse(text, s, i, pen);
      } else {
        text->perchars[i].flags |= kCharCollapsed;
      }
    }
  };
  // Taking the trailing spaces out of the used width keeps them from pushing centred or
  // right-aligned text to the left.
  auto trailing = [&](bool leave_used) {
    for (int i = last; i >= s && text->chars[i] == 32; --i) {
      text->perchars[i].flags |= kCharCollapsed;
      if (leave_used) used.x -= text->perchars[i].uadv_x, used.y -= text->perchars[i].uadv_y;
    }
  };
  switch (code) {
    case 0:
      if (bounded) {
        // Spaces at the very start of the text keep their width; on later lines they are pulled
        // out of the left edge.
        if (s > 0) leading(true);
        trailing(false);
      }
      break;
    case 1:
      if (bounded) {
        leading(true);
        trailing(true);
      }
      // Half of the free room goes in front: a span 1000 wide with 600 used moves the line by 200,
      // where right alignment would move it by 400.
      MoveLine(text, s, pen, ((span->x1 - span->x0) - used.x) / 2,
               ((span->y1 - span->y0) - used.y) / 2);
      break;
    case 2:
      if (bounded) {
        trailing(true);
        leading(false);
      }
      MoveLine(text, s, pen, (span->x1 - span->x0) - used.x, (span->y1 - span->y0) - used.y);
      break;
    case 3: {
      GEpoint extra{span->x1 - pen->x, span->y1 - pen->y};
      justifyLine(text, s, n, &extra, &used);
      *pen = GEpoint{P->x + used.x, P->y + used.y};
      break;
    }
    default:
      break;
  }
}

// Places characters from s on one span until one does not fit, a line break comes or the text
// ends. Returns 1 when characters remain and 0 when the text is used up or the input is invalid;
// on invalid input the count is not written.
RT_API int defaultLineFormatter(WqText* text, int s, TxSpan* span, GEpoint* P, GEpoint* Q,
                                int* count, int hide, TxXform* T, int* G) {
  if (text == nullptr || P == nullptr || Q == nullptr || text->perchars == nullptr ||
      count == nullptr || span == nullptr || s > text->count - 1 || s < 0)
    return 0;
  PerChar* c = text->perchars;
  GEpoint pen = *P;
  c[s].off_x = P->x - Q->x;
  c[s].off_y = P->y - Q->y;
  c[s].flags = (c[s].flags | kCharLineStart) & ~kCharCollapsed;
  int g = G != nullptr ? *G : -1073741823;
  int n = 0;
  bool broke = false;
  const bool identity = Identity(T);
  int span_end = span->x1;
  // The limit is converted once, so that a turned line is also compared along its own direction.
  if (!identity) {
    int y = 0;
    reverseSXRT(span->x1, span->y1, &span_end, &y, T);
  }
  for (int i = s; i < text->count; ++i) {
    // A break at s is accepted, so a line break is the first character of the line it opens and
    // the fitting moves forward.
    if (i > s && IsLineBreak(text->chars[i])) {
      broke = true;
      break;
    }
    const PerChar& r = c[i];
    // Compares with the bottom of earlier spans only, as *G is not updated until the end;
    // otherwise a line could overlap itself.
    if (!(text->edit.layout_flags & kLayoutOverlap) && G != nullptr && P->y + r.box_y < *G)
      text->edit.layout_flags |= kLayoutOverlap;
    g = std::max(g, P->y + r.box_y + r.box_h - 1);
    const GEpoint a = Advance(r);
    if (identity) {
      // A character that ends exactly at the span's end still fits.
      if (span_end < pen.x + a.x) {
        broke = true;
        break;
      }
    } else {
      int px = 0, py = 0, ax = 0, ay = 0;
      reverseSXRT(pen.x, pen.y, &px, &py, T);
      reverseSXRT(a.x, a.y, &ax, &ay, T);
      if (span_end < px + ax) {
        broke = true;
        break;
      }
    }
    ++n;
    pen.x += a.x, pen.y += a.y;
    // Hidden characters are laid out like the others, so their positions stay defined.
    if (hide) {
      c[i].flags |= kCharHidden;
    } else {
      c[i].flags &= ~kCharHidden;
    }
    // Clears offsets and marks of an earlier fit before alignment adds to them. If this character
    // turns out to start the next line, the next call sets them anew.
    if (i + 1 < text->count) {
      c[i + 1].off_x = c[i + 1].off_y = 0;
      c[i + 1].flags &= ~(kCharLineStart | kCharCollapsed);
    }
  }
  // Must run before alignment, which needs the final count and the pen behind the last character
  // kept.
  if (n > 0 && broke) n = wqtWordBreak(text, s, n, 1, &pen);
  // When nothing was placed Q stays, so the next attempt measures its offset from the same end.
  if (n > 0) {
    if (Bounded(text)) doAlignment(text, span, P, &pen, s, n);
    *Q = pen;
  }
  *count = n;
  if (G != nullptr) *G = g;
  return broke ? 1 : 0;
}

}  // extern "C"
