// The records a run owns besides its strings: fills (path attribute records with their own colour
// names and pattern pixels), palette colours, indents with their bullets, and drop shadows. Each
// copy either completes or leaves its destination as it was; a destination never shares a block
// with its source except the colour map of a pattern, which the document owns.
#include <cstring>
#include <initializer_list>

#include "text_internal.h"

namespace wqrt {
namespace {

// Size of a pattern's pixel block, which must match how its rows are stored because OwnFillParts
// copies that many bytes. Missing pixels or a dimension that is not positive give 0, and the copy
// then has no pixels.
std::size_t PatternBytes(const GEpathfill& f) {
  if (f.pat_pixels == nullptr || f.pat_rows <= 0 || f.pat_width <= 0) return 0;
  // Depth 8 takes a byte per pixel, other depths one bit. A 17-pixel row at one bit needs 3 bytes,
  // padded below to an even 4, so 10 rows take 40.
  std::size_t row = f.pat_depth == 8 ? static_cast<std::size_t>(f.pat_width)
                                     : (static_cast<std::size_t>(f.pat_width) + 7) / 8;
  row += row & 1;
  return row * static_cast<std::size_t>(f.pat_rows);
}

// Releases what the fill's parts own but not the record itself. The pointers are left as they
// were, so the record must be freed, discarded or refilled afterwards.
void FreeFillParts(TxFill* f) {
  for (GEpathfill* p : {&f->fill, &f->line}) {
    txfree(p->pat_pixels);
    txfree(p->pat_name);
    txfree(p->fore.name);
    txfree(p->back.name);
  }
  txfree(f->shadow_color.name);
}

// Gives `f` (a field copy of another fill) its own names and pixels. On failure `f` owns nothing.
bool OwnFillParts(TxFill* f, std::uint32_t handle) {
  bool ok = true;
  for (GEpathfill* p : {&f->fill, &f->line}) {
    // Pattern names are not carried over; clearing the pointer keeps the copy from sharing, and
    // later freeing, the source's string.
    p->pat_name = nullptr;
    // A failed copy clears ok but the loop goes on, so that each borrowed pointer is replaced
    // before the cleanup. Stopping early would make FreeFillParts release blocks of the source.
    p->fore.name = txstrdup(handle, p->fore.name, &ok);
    p->back.name = txstrdup(handle, p->back.name, &ok);
    const std::size_t bytes = PatternBytes(*p);
    std::uint8_t* pixels = nullptr;
    if (bytes != 0) {
      pixels = static_cast<std::uint8_t*>(txloc(handle, bytes));
      if (pixels == nullptr) {
        ok = false;
      } else {
        std::memcpy(pixels, p->pat_pixels, bytes);
      }
    }
    p->pat_pixels = pixels;
  }
  f->shadow_color.name = txstrdup(handle, f->shadow_color.name, &ok);
  if (!ok) {
    FreeFillParts(f);
    for (GEpathfill* p : {&f->fill, &f->line}) p->fore.name = p->back.name = nullptr;
  }
  return ok;
}

}  // namespace

// A null source is a valid "no fill" and leaves *ok alone. *ok is cleared on failure and not set
// on success, so one flag can gather the outcome of several copies.
TxFill* DupFill(const TxFill* from, std::uint32_t handle, bool* ok) {
  if (from == nullptr) return nullptr;
  TxFill* copy = nullptr;
  if (!wqtDuplicateFillPattern(from, &copy, handle)) *ok = false;
  return copy;
}

namespace {

// A zeroed record of T given a copy of `from` through the record's copy function.
template <class T>
T* DupRecord(const T* from, std::uint32_t handle, bool* ok,
             int (*copy)(const T*, T*, std::uint32_t)) {
  if (from == nullptr) return nullptr;
  // The block must be zeroed: the copy functions release the destination's old parts before
  // filling it, and garbage pointers would be freed there.
  auto* fresh = static_cast<T*>(txcalloc(handle, sizeof(T)));
  // A copy that fails has left the fresh record empty, so freeing the block alone is enough.
  if (fresh == nullptr || !copy(from, fresh, handle)) {
    txfree(fresh);
    *ok = false;
    return nullptr;
  }
  return fresh;
}

}  // namespace

TxBullet* DupBullet(const TxBullet* from, std::uint32_t handle, bool* ok) {
  return DupRecord(from, handle, ok, wqtCopyBullet);
}

TxIndent* DupIndent(const TxIndent* from, std::uint32_t handle, bool* ok) {
  return DupRecord(from, handle, ok, wqtCopyIndent);
}

TxShadow* DupShadow(const TxShadow* from, std::uint32_t handle, bool* ok) {
  return DupRecord(from, handle, ok, wqtCopyDropShadow);
}

}  // namespace wqrt

using wqrt::txcalloc;
using wqrt::txfree;

extern "C" {

RT_API TxFill* wqtNewFillPattern(std::uint32_t handle) {
  return static_cast<TxFill*>(txcalloc(handle, sizeof(TxFill)));
}

RT_API int wqtCopyFillPattern(const TxFill* from, TxFill** to, std::uint32_t handle) {
  if (from == nullptr || to == nullptr || *to == nullptr) return 0;
  // Works on a local copy so that **to is written after the last allocation has succeeded. The
  // caller supplies the record; wqtDuplicateFillPattern is the variant that makes one.
  TxFill copy = *from;
  if (!wqrt::OwnFillParts(&copy, handle)) return 0;
  **to = copy;
  return 1;
}

RT_API int wqtDuplicateFillPattern(const TxFill* from, TxFill** to, std::uint32_t handle) {
  if (from == nullptr || to == nullptr) return 0;
  TxFill* fresh = wqtNewFillPattern(handle);
  if (fresh == nullptr || !wqtCopyFillPattern(from, &fresh, handle)) {
    txfree(fresh);
    return 0;
  }
  *to = fresh;
  return 1;
}

RT_API void wqtFreeFillPattern(TxFill* fill) {
  if (fill == nullptr) return;
  wqrt::FreeFillParts(fill);
  txfree(fill);
}

RT_API int wqtCopyColor(const GEcolor* from, GEcolor* to, std::uint32_t handle) {
  if (from == nullptr || to == nullptr) return 0;
  bool ok = true;
  // The new name is made before the old one is released, so failure changes nothing and `from` and
  // `to` may even be the same record.
  char* name = wqrt::txstrdup(handle, from->name, &ok);
  if (!ok) return 0;
  txfree(to->name);
  *to = *from;
  to->name = name;
  return 1;
}

RT_API TxIndent* wqtNewDefaultIndent(std::uint32_t handle) {
  return static_cast<TxIndent*>(txcalloc(handle, sizeof(TxIndent)));
}

RT_API int wqtCopyIndent(const TxIndent* from, TxIndent* to, std::uint32_t handle) {
  if (from == nullptr || to == nullptr) return 0;
  bool ok = true;
  // The bullet is duplicated first, while both records are intact. The field copy then brings in
  // the source's bullet pointer, which the last assignment replaces with the duplicate.
  TxBullet* bullet = wqrt::DupBullet(from->bullet, handle, &ok);
  if (!ok) return 0;
  wqtFreeBullet(to->bullet);
  *to = *from;
  to->bullet = bullet;
  return 1;
}

RT_API void wqtFreeIndent(TxIndent* indent) {
  if (indent == nullptr) return;
  wqtFreeBullet(indent->bullet);
  txfree(indent);
}

// All fields start at zero, so `shown` is 0 and firstLeftOffset ignores the bullet until it is
// filled in.
RT_API TxBullet* wqtNewDefaultBullet(std::uint32_t handle) {
  return static_cast<TxBullet*>(txcalloc(handle, sizeof(TxBullet)));
}

RT_API int wqtCopyBullet(const TxBullet* from, TxBullet* to, std::uint32_t handle) {
  if (from == nullptr || to == nullptr) return 0;
  std::uint32_t* attrs = nullptr;
  if (from->attrs != nullptr) {
    // The block has a fixed length, so a source's attrs must hold at least kGEattrsWords words.
    // The remaining fields, callbacks included, are copied by value.
    const std::size_t bytes = kGEattrsWords * sizeof(std::uint32_t);
    attrs = static_cast<std::uint32_t*>(wqrt::txloc(handle, bytes));
    if (attrs == nullptr) return 0;
    std::memcpy(attrs, from->attrs, bytes);
  }
  txfree(to->attrs);
  *to = *from;
  to->attrs = attrs;
  return 1;
}

RT_API void wqtFreeBullet(TxBullet* bullet) {
  if (bullet == nullptr) return;
  txfree(bullet->attrs);
  txfree(bullet);
}

RT_API int wqtCopyDropShadow(const TxShadow* from, TxShadow* to, std::uint32_t handle) {
  if (from == nullptr || to == nullptr) return 0;
  bool ok = true;
  TxFill* fill = wqrt::DupFill(from->fill, handle, &ok);
  if (!ok) return 0;
  wqtFreeFillPattern(to->fill);
  // Fields are assigned one by one: x, y and the duplicated fill are all that is transferred.
  to->x = from->x;
  to->y = from->y;
  to->fill = fill;
  return 1;
}

RT_API void wqtFreeDropShadow(TxShadow* shadow) {
  if (shadow == nullptr) return;
  wqtFreeFillPattern(shadow->fill);
  txfree(shadow);
}

}  // extern "C"
