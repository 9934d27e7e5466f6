// Lifecycle of a WqText: reset to one default run, the three releases (screen data, layout,
// content), destruction and the deep copy that also serves as the snapshot of incremental
// redisplay (it holds the text from the first editable index on).
#include <cstring>

#include "runtime/font_units.h"
#include "runtime/text_geometry.h"
#include "text_internal.h"

namespace wqrt {
namespace {

// Creates, releases and copies what a text owns. Release is layered: dtext3 drops the screen data
// and the snapshot, dtext2 the layout, dtext1 the content, and dwqtext calls them in that order
// because dtext1 ends by resetting the whole struct. copyWqtext first empties or allocates its
// destination, then copies the bounder and the content from first_editable on, and falls back on
// dwqtext when memory runs out. Loops over runs and characters depend on the count, so it has to
// stay valid until the arrays are gone.
void TossRuns(WqText* text) {
  const int n = RunCount(text);
  for (int i = 0; i < n; ++i) tossTxAttr(&text->runs[i]);
  txfree(text->runs);
  text->runs = nullptr;
  text->run_cap = 0;
}

void TossPerChars(WqText* text) {
  if (text->perchars != nullptr) {
    // Bounded by the count and the capacity, so that the loop stays inside the array even when it
    // was allocated for fewer characters.
    for (int i = 0; i < text->count && i < text->perchar_cap; ++i) tossPerChar(&text->perchars[i]);
  }
  txfree(text->perchars);
  text->perchars = nullptr;
  text->perchar_cap = 0;
}

// The copy's field bounder: the fitting rectangle of a fixed-width field, else none.
bool CopyBounder(WqText* to, const WqText* from) {
  // The polygon is attached only after both allocations succeed, so a failure leaves an empty
  // bounder for the caller's cleanup.
  to->bounder = TxBounder{};
  if (!(from->flags & kTextFixedWidth) || from->bounder.count <= 0) return true;
  const GEpath& src = from->bounder.polys[0];
  auto* poly = static_cast<GEpath*>(txcalloc(to->handle, sizeof(GEpath)));
  if (poly == nullptr) return false;
  // Room is made for 5 points and no more are copied: a source with 9 points gives 5, one with 4
  // gives 4.
  const int n = src.point_count < 5 ? src.point_count : 5;
  poly->points = static_cast<GEpoint*>(txloc(to->handle, 5 * sizeof(GEpoint)));
  if (poly->points == nullptr) {
    txfree(poly);
    return false;
  }
  std::memcpy(poly->points, src.points, n * sizeof(GEpoint));
  poly->point_count = n;
  to->bounder.flags = from->bounder.flags;
  to->bounder.count = 1;
  to->bounder.polys = poly;
  return true;
}

bool CopyContent(WqText* to, WqText* from) {
  const int first = from->edit.first_editable;
  const int n = from->count - first;
  if (n > 0) {
    to->chars = static_cast<TXStr*>(txloc(to->handle, n * sizeof(TXStr)));
    if (to->chars == nullptr) return false;
    std::memcpy(to->chars, from->chars + first, n * sizeof(TXStr));
    to->char_cap = n;
  }
  to->count = n > 0 ? n : 0;
  int first_run = 0, last_run = 0, offset = 0;
  if (n > 0) {
    attrSegAtPos(from, first, &offset, &first_run);
    attrSegAtPos(from, from->count - 1, nullptr, &last_run);
  } else if (from->runs == nullptr) {
    // Without characters to copy, the indexes stay 0 and 0, so the first run is still copied to
    // keep its attributes; only a source without runs gives none.
    first_run = 0, last_run = -1;
  }
  const int runs = last_run - first_run + 1;
  if (runs > 0) {
    to->runs = static_cast<TxAttr*>(txcalloc(to->handle, runs * sizeof(TxAttr)));
    if (to->runs == nullptr) return false;
    to->run_cap = runs;
    for (int i = 0; i < runs; ++i) {
      if (!copyTxAttr(&to->runs[i], &from->runs[first_run + i], to->handle)) return false;
    }
    if (n > 0) {
      // The first run may begin before first_editable. If it covers characters 4 to 8 and the copy
      // starts at 6, offset is 2 and its length goes from 5 to 3.
      to->runs[0].length -= offset;
    } else {
      to->runs[0].length = 0;
    }
  }
  if (n > 0 && from->perchars != nullptr) {
    to->perchars = static_cast<PerChar*>(txcalloc(to->handle, n * sizeof(PerChar)));
    if (to->perchars == nullptr) return false;
    to->perchar_cap = n;
    for (int i = 0; i < n; ++i) {
      if (!copyPerChar(&to->perchars[i], &from->perchars[first + i], to->handle)) return false;
      to->perchars[i].flags &= ~kCharEditMarks;
    }
  }
  return true;
}

}  // namespace

// Neither the layout, the bounder nor the snapshot is released here, and the final reset would
// lose their pointers, so dtext3 and dtext2 go first when the text is destroyed. The handle is
// reset too.
void dtext1(WqText* text) {
  TossRuns(text);
  txfree(text->chars);
  if (text->defaults != nullptr) {
    tossTxAttr(text->defaults);
    txfree(text->defaults);
  }
  *text = WqText{};
}

void dtext2(WqText* text) {
  freeBounder(&text->bounder);
  text->bounder = TxBounder{};
  TossPerChars(text);
  text->state &= ~kStateMeasured;
}

void dtext3(WqText* text) {
  const int n = RunCount(text);
  for (int i = 0; i < n; ++i) {
    // A null screen_font is what makes PrepareRun choose a font again.
    txfree(text->runs[i].screen_font);
    text->runs[i].screen_font = nullptr;
  }
  if (text->perchars != nullptr) {
    // The array itself stays, and dwqtext releases the same records again through dtext2, so
    // tossPerChar has to accept a record it has already released.
    for (int i = 0; i < text->count && i < text->perchar_cap; ++i) tossPerChar(&text->perchars[i]);
  }
  DropSnapshot(text);
  text->state &= ~kStateDisplayable;
}

}  // namespace wqrt

using namespace wqrt;

extern "C" {

RT_API void fieldDefaults(WqText* text) {
  if (text == nullptr) return;
  // 1000 is the zoom ComputeTransforms passes for a run's unit matrix, and 10000 the scale it
  // tests for identity.
  text->zoom_x = text->zoom_y = 1000;
  text->field_xform = TxXformVals{1, 0, 10000, 10000, 0};
}

RT_API void wqtDefaultText(WqText* text) {
  if (text == nullptr) return;
  TxAttr builtin{};
  if (!txAttDefaults(&builtin, nullptr, text->handle)) {
    tossTxAttr(&builtin);
    return;
  }
  const TxAttr* source = text->defaults != nullptr ? text->defaults : &builtin;
  // The new run is complete before anything old is released, so running out of memory leaves the
  // text as it was.
  auto* run = static_cast<TxAttr*>(txcalloc(text->handle, sizeof(TxAttr)));
  const bool ok = run != nullptr && copyTxAttr(run, source, text->handle);
  tossTxAttr(&builtin);
  if (!ok) {
    txfree(run);
    return;
  }
  run->length = 0;
  txfree(text->chars);
  text->chars = nullptr;
  text->char_cap = 0;
  // The layout records of the old characters go with them.
  TossPerChars(text);
  TossRuns(text);
  text->runs = run;
  text->run_cap = 1;
  fieldDefaults(text);
  // Cleared only now, because TossPerChars above still needs the old count.
  text->count = 0;
  text->state |= kStateDefaults;
}

RT_API void dwqtext(WqText* text) {
  if (text == nullptr) return;
  dtext3(text);
  dtext2(text);
  dtext1(text);
}

// A null *destination is allocated; an existing text is emptied and reused. After a failure the
// first is null again, while the second stays allocated but empty. The block copy depends on the
// member order of WqText: a pointer placed between flags and runs would be held by both texts
// unless it is replaced afterwards.
RT_API WqText** copyWqtext(WqText** destination, WqText* source) {
  if (destination == nullptr || source == nullptr) return nullptr;
  const bool made = *destination == nullptr;
  if (made) {
    *destination = static_cast<WqText*>(txcalloc(source->handle, sizeof(WqText)));
    if (*destination == nullptr) return nullptr;
  } else {
    dwqtext(*destination);
  }
  WqText* to = *destination;
  to->handle = source->handle;
  to->owner = source->owner;
  // Every field from the flags through the rasteriser context.
  std::memcpy(
      &to->flags, &source->flags,
      reinterpret_cast<const char*>(&source->runs) - reinterpret_cast<const char*>(&source->flags));
  if (!CopyBounder(to, source) || !CopyContent(to, source)) {
    dwqtext(to);
    if (made) {
      txfree(to);
      *destination = nullptr;
    }
    return nullptr;
  }
  to->anchor = source->anchor;
  if (source->count > 0 && to->count > 0 && to->perchars != nullptr) {
    GEpoint rel{};
    getRelativeOffset(source, 0, source->edit.first_editable, &rel);
    // The characters before first_editable are not in the copy, so its first record carries the
    // whole way from the anchor. tdisp is taken out because readers add it again: rel.x 5200 with
    // tdisp_x 200 gives 5000.
    to->perchars[0].off_x = rel.x - to->perchars[0].tdisp_x;
    to->perchars[0].off_y = rel.y - to->perchars[0].tdisp_y;
  }
  to->edit = TxEditState{};
  // liftText reads the pixmap and edit_rect from the snapshot, so they have to survive the reset
  // of the edit state.
  to->edit.pixmap = source->edit.pixmap;
  to->edit.lift_pixel = source->edit.lift_pixel;
  to->edit.lift_color = source->edit.lift_color;
  std::memcpy(to->edit.edit_rect, source->edit.edit_rect, sizeof to->edit.edit_rect);
  std::memcpy(to->edit.saved_bounder, source->edit.saved_bounder, sizeof to->edit.saved_bounder);
  to->state = source->state & (kStateDefaults | kStateMeasured | kStateDisplayable);
  return destination;
}

RT_API WqText* wqtCopy(WqText* text) {
  if (text == nullptr || text->count <= 0) return nullptr;
  WqText* copy = nullptr;
  copyWqtext(&copy, text);
  return copy;
}

// Any bit in default_mask is enough for the size of the defaults to be used; otherwise 120000
// applies, also for a null text.
RT_API int getDefaultLineHeight(WqText* text) {
  int size = 120000;
  if (text != nullptr && text->defaults != nullptr && text->default_mask != 0)
    size = text->defaults->size;
  return emToMils(1200, size);
}

}  // extern "C"
