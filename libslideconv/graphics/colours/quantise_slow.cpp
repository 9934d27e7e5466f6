// The slow method: median cut on a 5-bit histogram (32 levels a component), palette lookups
// limited to the candidates of a colour cell (8 levels a component) sorted by distance, and
// Floyd-Steinberg error diffusion. After mapping, each histogram cell caches its palette index
// (-1 for a colour the picture does not hold).
#include <array>
#include <memory>
#include <vector>

#include "graphics/colours/quantise_state.h"

namespace slideconv::quant {

namespace {

// Cuts a 24-bit picture down to a palette of at most num_colors entries and writes one index a
// pixel. Slow24to8 counts pixels into the histogram, splits the fullest box until the free list is
// empty or no box can be cut, and makes each box a palette entry. SlowState carries the histogram,
// box lists and colour cells from step to step. The histogram holds counts until map_colortable
// turns them into palette indices, so splitting must be finished and the palette final by then.
constexpr int kFar = 2000000000;

// Bounds are inclusive histogram levels and total is the number of pixels inside them. A box sits
// on one list at a time.
struct Box {
  Box* next;
  Box* prev;
  int rmin, rmax, gmin, gmax, bmin, bmax;
  int total;
};

// Only the first num_ents rows count. An index is listed at most once, so 256 rows are enough for
// a full palette.
struct ColorCell {
  int num_ents = 0;
  int entries[256][2];  // palette index, distance
};

struct SlowState {
  QuantState& q;
  std::vector<int> histogram = std::vector<int>(32768);
  std::array<std::unique_ptr<ColorCell>, 512> ColorCells{};
  Box* freeboxes = nullptr;
  Box* usedboxes = nullptr;

  int& cell(int r, int g, int b) { return histogram[r * 1024 + g * 32 + b]; }
};

void unlink(Box*& head, Box* b) {
  if (b->prev)
    b->prev->next = b->next;
  else
    head = b->next;
  if (b->next) b->next->prev = b->prev;
}

void pushFront(Box*& head, Box* b) {
  b->prev = nullptr;
  b->next = head;
  if (head) head->prev = b;
  head = b;
}

void get_histogram(SlowState& s, Box* box) {
  // Values outside 0..31 let the first pixel set both bounds. A picture without pixels keeps 999
  // and -1, which largest_box takes as not splittable.
  box->rmin = box->gmin = box->bmin = 999;
  box->rmax = box->gmax = box->bmax = -1;
  box->total = s.q.WIDE * s.q.HIGH;
  for (int y = 0; y < s.q.HIGH; ++y) {
    const std::uint8_t* p = s.q.inRow(y);
    for (int x = 0; x < s.q.WIDE; ++x, p += 3) {
      const int r = p[0] >> 3, g = p[1] >> 3, b = p[2] >> 3;
      ++s.cell(r, g, b);
      box->rmin = std::min(box->rmin, r), box->rmax = std::max(box->rmax, r);
      box->gmin = std::min(box->gmin, g), box->gmax = std::max(box->gmax, g);
      box->bmin = std::min(box->bmin, b), box->bmax = std::max(box->bmax, b);
    }
  }
}

// Picks the box with the most pixels among those spanning more than one level in some component.
// Null ends the loop in Slow24to8, with fewer colours than asked for.
Box* largest_box(SlowState& s) {
  Box* best = nullptr;
  for (Box* b = s.usedboxes; b; b = b->next)
    if ((b->rmin < b->rmax || b->gmin < b->gmax || b->bmin < b->bmax) &&
        (!best || b->total > best->total))
      best = b;
  return best;
}

// The box's bounds along component `c` (0 red, 1 green, 2 blue).
int* lo(Box* b, int c) { return c == 0 ? &b->rmin : c == 1 ? &b->gmin : &b->bmin; }
int* hi(Box* b, int c) { return c == 0 ? &b->rmax : c == 1 ? &b->gmax : &b->bmax; }

// Whether the slice v along component c holds a non-empty cell inside the box.
bool sliceFilled(SlowState& s, Box* b, int c, int v) {
  int lr = b->rmin, hr = b->rmax, lg = b->gmin, hg = b->gmax, lb = b->bmin, hb = b->bmax;
  if (c == 0) lr = hr = v;
  if (c == 1) lg = hg = v;
  if (c == 2) lb = hb = v;
  for (int r = lr; r <= hr; ++r)
    for (int g = lg; g <= hg; ++g)
      for (int bb = lb; bb <= hb; ++bb)
        if (s.cell(r, g, bb)) return true;
  return false;
}

// Pulls each bound inwards to the nearest slice holding pixels. splitbox counts on this: with
// pixels in both end slices, both halves of a cut get some.
void shrinkbox(SlowState& s, Box* b) {
  for (int c = 0; c < 3; ++c) {
    int first = *lo(b, c), last = *hi(b, c);
    while (first <= last && !sliceFilled(s, b, c, first)) ++first;
    while (last >= first && !sliceFilled(s, b, c, last)) --last;
    if (first > last) continue;  // nothing inside: the bounds stay
    *lo(b, c) = first;
    *hi(b, c) = last;
  }
}

void splitbox(SlowState& s, Box* ptr) {
  const int ir = ptr->rmax - ptr->rmin, ig = ptr->gmax - ptr->gmin, ib = ptr->bmax - ptr->bmin;
  const int which = ir >= ig && ir >= ib ? 0 : ig >= ib ? 1 : 2;
  int hist2[32] = {};
  for (int r = ptr->rmin; r <= ptr->rmax; ++r)
    for (int g = ptr->gmin; g <= ptr->gmax; ++g)
      for (int b = ptr->bmin; b <= ptr->bmax; ++b)
        hist2[which == 0 ? r : which == 1 ? g : b] += s.cell(r, g, b);
  const int first = *lo(ptr, which), last = *hi(ptr, which);
  const int half = ptr->total / 2;
  int sum = 0, i = first;
  for (; i <= last; ++i) {
    sum += hist2[i];
    if (sum >= half) break;
  }
  // The lower half must keep at least one slice. With counts 5, 1, 2 in slices 4 to 6, half is 4
  // and the loop stops at i = 4; moving on to 5 gives the lower box 5 pixels and leaves 3 in
  // slices 5 and 6.
  if (i == first) ++i;
  int lowerSum = 0;
  for (int k = first; k < i; ++k) lowerSum += hist2[k];
  Box* fresh = s.freeboxes;
  unlink(s.freeboxes, fresh);
  // The links must be set before the box is filled, because the assignment below copies them back
  // from fresh itself.
  pushFront(s.usedboxes, fresh);
  *fresh = Box{fresh->next, fresh->prev, ptr->rmin, ptr->rmax, ptr->gmin,
               ptr->gmax,   ptr->bmin,   ptr->bmax, lowerSum};
  *hi(fresh, which) = i - 1;
  *lo(ptr, which) = i;
  ptr->total -= lowerSum;
  shrinkbox(s, fresh);
  shrinkbox(s, ptr);
}

// A weighted squared distance, with no root since it is only compared. The largest value for byte
// components, 67 * 255 * 255 = 4356675, stays below kFar.
int distance(int dr, int dg, int db) { return 20 * dr * dr + 39 * dg * dg + 8 * db * db; }

ColorCell* create_colorcell(SlowState& s, int R, int G, int B) {
  const int ir = R >> 5, ig = G >> 5, ib = B >> 5;
  const int cr = R & ~63, cg = G & ~63, cb = B & ~63;
  auto cell = std::make_unique<ColorCell>();
  int mindist = kFar;
  const QuantState& q = s.q;
  // Entries inside the cell are listed at distance 0 and lower mindist. With none inside, mindist
  // stays kFar and the second loop lists the whole palette.
  for (int i = 0; i < q.num_colors; ++i) {
    if (q.finalRed[i] >> 5 != ir || q.finalGreen[i] >> 5 != ig || q.finalBlue[i] >> 5 != ib)
      continue;
    cell->entries[cell->num_ents][0] = i;
    cell->entries[cell->num_ents][1] = 0;
    ++cell->num_ents;
    auto farOf = [](int d) { return d < 16 ? 31 - d : d; };
    const int far = distance(farOf(q.finalRed[i] - cr), farOf(q.finalGreen[i] - cg),
                             farOf(q.finalBlue[i] - cb));
    mindist = std::min(mindist, far);
  }
  for (int i = 0; i < q.num_colors; ++i) {
    if (q.finalRed[i] >> 5 == ir && q.finalGreen[i] >> 5 == ig && q.finalBlue[i] >> 5 == ib)
      continue;
    auto gap = [](int corner, int v) {
      if (corner - v > 0) return corner - v;
      if (v - (corner + 31) > 0) return v - (corner + 31);
      return 0;
    };
    const int d =
        distance(gap(cr, q.finalRed[i]), gap(cg, q.finalGreen[i]), gap(cb, q.finalBlue[i]));
    if (d < mindist) {
      cell->entries[cell->num_ents][0] = i;
      cell->entries[cell->num_ents][1] = d;
      ++cell->num_ents;
    }
  }
  for (int n = cell->num_ents - 1; n > 0; --n)
    for (int k = 0; k < n; ++k)
      if (cell->entries[k][1] > cell->entries[k + 1][1]) {
        std::swap(cell->entries[k][0], cell->entries[k + 1][0]);
        std::swap(cell->entries[k][1], cell->entries[k + 1][1]);
      }
  auto& slot = s.ColorCells[ir * 64 + ig * 8 + ib];
  slot = std::move(cell);
  return slot.get();
}

ColorCell* cellFor(SlowState& s, int R, int G, int B) {
  ColorCell* c = s.ColorCells[(R >> 5) * 64 + (G >> 5) * 8 + (B >> 5)].get();
  return c ? c : create_colorcell(s, R, G, B);
}

// The nearest candidate of the cell; `dist` measures a palette entry.
template <typename Dist>
int nearestIn(const ColorCell* c, Dist dist) {
  int best = 0, bestDist = kFar;
  // Entries are sorted by listed distance, so the search ends at the first one not below the best
  // measured so far. Equal measurements keep the earlier entry.
  for (int k = 0; k < c->num_ents && c->entries[k][1] < bestDist; ++k) {
    const int d = dist(c->entries[k][0]);
    if (d < bestDist) {
      bestDist = d;
      best = c->entries[k][0];
    }
  }
  return best;
}

void map_colortable(SlowState& s) {
  const QuantState& q = s.q;
  for (int r = 0; r < 32; ++r)
    for (int g = 0; g < 32; ++g)
      for (int b = 0; b < 32; ++b) {
        int& h = s.cell(r, g, b);
        // An empty cell becomes -1 and not 0, because 0 is a valid palette index.
        if (h == 0) {
          h = -1;
          continue;
        }
        const ColorCell* c = cellFor(s, r * 8, g * 8, b * 8);
        h = nearestIn(c, [&](int i) {
          return distance(q.finalRed[i] - 8 * r, q.finalGreen[i] - 8 * g, q.finalBlue[i] - 8 * b);
        });
      }
}

int quant_fsdither(SlowState& s) {
  const QuantState& q = s.q;
  auto pick = [&](int r, int g, int b) {
    int& cached = s.cell(r >> 3, g >> 3, b >> 3);
    if (cached == -1) {
      // A colour the diffusion made that the picture does not hold.
      const ColorCell* c = cellFor(s, r, g, b);
      // Stored through the reference, so the search runs once for a histogram cell. The levels r /
      // 8 are equal for all colours of the cell, so it does not matter which pixel comes first.
      cached = nearestIn(c, [&](int i) {
        return distance(q.finalRed[i] / 8 - r / 8, q.finalGreen[i] / 8 - g / 8,
                        q.finalBlue[i] / 8 - b / 8);
      });
    }
    return cached;
  };
  return diffuse(s.q, pick, share16, " %s: unable to allocate stuff for the 'dither' routine\n");
}

}  // namespace

int Slow24to8(QuantState& q) {
  std::unique_ptr<Box[]> boxes(new (std::nothrow) Box[static_cast<std::size_t>(q.num_colors)]);
  if (!boxes) {
    std::fprintf(stderr, " %s: failed to allocate 'freeboxes'\n", wqcmd);
    return 1;
  }
  SlowState s{q};
  for (int i = q.num_colors - 1; i >= 0; --i) pushFront(s.freeboxes, &boxes[i]);
  Box* first = s.freeboxes;
  unlink(s.freeboxes, first);
  pushFront(s.usedboxes, first);
  get_histogram(s, first);
  while (s.freeboxes) {
    Box* big = largest_box(s);
    if (!big) break;
    splitbox(s, big);
  }
  int n = 0;
  for (Box* b = s.usedboxes; b && n < q.num_colors; b = b->next, ++n) {
    // Eight times the middle level: bounds 10 and 13 give 23 * 4 = 92, and 31 and 31 give 248,
    // which still fits a byte.
    q.finalRed[n] = static_cast<std::uint8_t>((b->rmin + b->rmax) * 4);
    q.finalGreen[n] = static_cast<std::uint8_t>((b->gmin + b->gmax) * 4);
    q.finalBlue[n] = static_cast<std::uint8_t>((b->bmin + b->bmax) * 4);
  }
  // Must come before map_colortable, since create_colorcell searches num_colors entries and those
  // from n on belong to no box.
  q.num_colors = n;
  // The lists in s point into this array and must not be walked after this.
  boxes.reset();
  map_colortable(s);
  return quant_fsdither(s);
}

}  // namespace slideconv::quant
