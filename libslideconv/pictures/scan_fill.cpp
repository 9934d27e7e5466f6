// The even-odd scanline fill and its edge table. See raster_primitives.h.
//
// An edge from y = a to y = b (a < b) takes part in scanlines a to b - 1: the upper end's scanline
// is filled, the lower end's is not. Scanlines above the bitmap (y < 0) draw nothing, so the fill
// steps over them at once instead of one by one.
#include <algorithm>
#include <climits>
#include <cstdio>
#include <new>

#include "graphics/cvt_file_rec.h"
#include "pictures/raster_frame.h"
#include "pictures/raster_primitives.h"
#include "pictures/raster_records.h"

namespace slideconv {

namespace {

// Appends list `more` at the end of `list`.
ScanEdge* append(ScanEdge* list, ScanEdge* more) {
  // The edges already active stay in front of the new ones, so the stable bsort leaves them first
  // where x is equal.
  if (list == nullptr) return more;
  ScanEdge* last = list;
  while (last->next != nullptr) last = last->next;
  last->next = more;
  return list;
}

// Moves every edge on by k scanlines (k of them at once).
void advance(ScanEdge* list, int k) {
  for (ScanEdge* e = list; e != nullptr; e = e->next) {
    // An edge that ends within the k scanlines is only marked dead; its x no longer matters, as
    // remove_dead_edges takes it out. Otherwise x moves in one go: remaining 5, x 10, step 0.5 and
    // k 3 give remaining 2, x 11.5.
    if (e->remaining <= k) {
      e->remaining = 0;
    } else {
      e->remaining -= k;
      e->x += e->step * k;
    }
  }
}

}  // namespace

int scan_mem_err() {
  std::fputs("Memory allocation failed while scan converting line.\n", stderr);
  return 1;
}

// Frees the whole list from this edge on, not just the one edge; null is fine.
void free_edge(ScanEdge* edge) {
  while (edge != nullptr) {
    ScanEdge* next = edge->next;
    delete edge;
    edge = next;
  }
}

void free_bucket(EdgeBucket* bucket) {
  while (bucket != nullptr) {
    EdgeBucket* next = bucket->next;
    free_edge(bucket->edges);
    delete bucket;
    bucket = next;
  }
}

// Enters one side into the table, its two ends in either order, and widens ymin and ymax. Returns
// nonzero only when memory runs out; the table is then still whole and the caller frees it.
// Horizontal sides are left out, which also keeps the division below from a zero divisor.
int add_to_bucket(EdgeBucket** table, const int p0[2], const int p1[2], int* ymin, int* ymax) {
  if (p0[1] == p1[1]) return 0;
  auto* e = new (std::nothrow) ScanEdge{};
  if (e == nullptr) return scan_mem_err();
  const int* upper = p0[1] < p1[1] ? p0 : p1;
  const int* lower = upper == p0 ? p1 : p0;
  // From (10, 2) to (4, 5) the step is -6 / 3 = -2, remaining 3 and top 2, so the crossings are
  // 10, 8 and 6 on scanlines 2, 3 and 4.
  e->step = static_cast<double>(p1[0] - static_cast<double>(p0[0])) /
            (static_cast<double>(p1[1]) - p0[1]);
  e->remaining = static_cast<std::int32_t>(
      std::min<long long>(static_cast<long long>(lower[1]) - upper[1], INT_MAX));
  e->top = upper[1];
  e->x = upper[0];
  *ymin = std::min(*ymin, upper[1]);
  *ymax = std::max(*ymax, lower[1]);
  EdgeBucket* first = *table;
  // pgon_fill starts the table with an empty bucket; the first edge takes it over, so that its
  // scanline of -1 never counts as a real one.
  if (first != nullptr && first->count == 0) {
    first->scanline = e->top;
    first->edges = e;
    first->count = 1;
    return 0;
  }
  for (EdgeBucket* b = first; b != nullptr; b = b->next) {
    if (b->scanline == e->top) {
      // The order within a bucket is free, since pgon_fill sorts the edges when they become
      // active.
      e->next = b->edges;
      b->edges = e;
      ++b->count;
      return 0;
    }
  }
  auto* nb = new (std::nothrow) EdgeBucket{1, e->top, e, nullptr};
  if (nb == nullptr) {
    // The edge is not linked into the table yet, so free_bucket would not reach it.
    delete e;
    return scan_mem_err();
  }
  if (first == nullptr || e->top < first->scanline) {
    nb->next = first;
    *table = nb;
    return 0;
  }
  // Equal scanlines were handled above, so the new bucket goes between a smaller and a larger one.
  // pgon_fill looks only at the head and relies on this order.
  EdgeBucket* after = first;
  while (after->next != nullptr && after->next->scanline < e->top) after = after->next;
  nb->next = after->next;
  after->next = nb;
  return 0;
}

ScanEdge* bsort(ScanEdge* list) {
  // Stable insertion into a sorted list: an edge goes after every edge of equal x.
  ScanEdge* sorted = nullptr;
  // The tail makes a list already in order cheap to sort. Inserting in front of it never changes
  // it: for 3, 7, 5 the 5 goes in after 3 and 7 stays the tail.
  ScanEdge* tail = nullptr;
  while (list != nullptr) {
    ScanEdge* e = list;
    list = list->next;
    e->next = nullptr;
    if (sorted == nullptr || e->x >= tail->x) {
      if (sorted == nullptr)
        sorted = e;
      else
        tail->next = e;
      tail = e;
      continue;
    }
    if (e->x < sorted->x) {
      e->next = sorted;
      sorted = e;
      continue;
    }
    ScanEdge* at = sorted;
    while (at->next != nullptr && at->next->x <= e->x) at = at->next;
    e->next = at->next;
    at->next = e;
  }
  return sorted;
}

ScanEdge* remove_dead_edges(ScanEdge* list, int* count) {
  // Points at the pointer that leads to the current edge, so removing the head needs no special
  // case.
  ScanEdge** link = &list;
  while (*link != nullptr) {
    ScanEdge* e = *link;
    if (e->remaining == 0) {
      *link = e->next;
      delete e;
      --*count;
    } else {
      link = &e->next;
    }
  }
  return list;
}

// The whole table is built before the first span, so running out of memory for it paints nothing.
// Sides join consecutive points only: a path must repeat its first point to be closed.
int pgon_fill(GEstate* ge, CvtFileRec* rec, Thing* thing, int npaths, const int counts[],
              const int* const points[], SpanFunc span) {
  EdgeBucket* table = new (std::nothrow) EdgeBucket{0, -1, nullptr, nullptr};
  if (table == nullptr) return scan_mem_err();
  // Without any edge these values keep the scanline loop from running.
  int ymin = INT_MAX, ymax = -1;
  for (int i = 0; i < npaths; ++i) {
    const int* p = points[i];
    for (int j = 1; p != nullptr && j < counts[i]; ++j) {
      if (add_to_bucket(&table, p + 2 * (j - 1), p + 2 * j, &ymin, &ymax)) {
        free_bucket(table);
        return 1;
      }
    }
  }
  // ymax is exclusive: a height of 100 makes 99 the last scanline.
  if (rec->bitmap != nullptr && ymax > rec->bitmap->height) ymax = rec->bitmap->height;
  ScanEdge* active = nullptr;
  int activeCount = 0;
  for (int y = ymin; y < ymax;) {
    if (table != nullptr && table->count > 0 && table->scanline == y) {
      active = bsort(append(active, table->edges));
      activeCount += table->count;
      EdgeBucket* used = table;
      table = table->next;
      // Only the bucket itself is deleted, as its edges now belong to the active list.
      delete used;
    }
    if (y < 0) {
      // Jumps to the nearest of scanline 0, ymax and the next bucket, so no bucket is passed over:
      // from -50 with a bucket at -20 the edges advance by 30.
      int next = std::min(0, ymax);
      if (table != nullptr && table->count > 0) next = std::min(next, table->scanline);
      advance(active, next - y);
      active = bsort(remove_dead_edges(active, &activeCount));
      y = next;
      continue;
    }
    // Even-odd rule: the sorted crossings are taken in pairs, filled from first to second and from
    // third to fourth, with the gaps left alone.
    for (ScanEdge* a = active; a != nullptr && a->next != nullptr; a = a->next->next) {
      ScanEdge* b = a->next;
      span(ge, rec, thing, raster::truncToInt(a->x), y, raster::truncToInt(b->x), y);
      --a->remaining;
      --b->remaining;
      a->x += a->step;
      b->x += b->step;
    }
    // Ended edges must go before the next pairing, and sides that crossed each other need sorting
    // again.
    active = bsort(remove_dead_edges(active, &activeCount));
    ++y;
  }
  // A ymax cut to the bitmap can leave edges active and buckets unused.
  free_edge(active);
  free_bucket(table);
  return 0;
}

}  // namespace slideconv
