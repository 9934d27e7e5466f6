// Ownership guards of the reader. A fatal condition leaves the read through an exception at any
// token; a block or a Thing that is not yet part of the document is freed on the way out by its
// guard, so that an ended read leaks nothing. release() hands the block on.
#pragma once

#include <cstdint>
#include <cstring>

#include "graphics/cvt_read_abort.h"
#include "graphics/filter_runtime.h"
#include "graphics/model_alloc.h"
#include "textformat/text_reader.h"

namespace slideconv::grtext {

// The largest block that sizes and counts read from a document may ask for (pixels, fill
// patterns, header lines). A larger one ends the read as a failed allocation does (23576):
// a damaged size must not take the process's memory.
inline constexpr std::int64_t kMaxReadBlock = std::int64_t{1} << 28;

// A zeroed block of n entries for data being read (null for n <= 0); ends the read when it is
// larger than kMaxReadBlock or cannot be allocated.
template <typename T>
T* readBlock(GEstate* ge, std::int64_t n) {
  if (n <= 0) return nullptr;
  if (n > kMaxReadBlock / std::int64_t(sizeof(T))) throw CvtReadAbort(kCvtReadEnd);
  T* p = model::zeroedArray<T>(ge, n);
  if (!p) throw CvtReadAbort(kCvtReadEnd);
  return p;
}

// A zeroed entry appended to a list being read (a plain record or a pointer); ends the read
// when the list cannot grow.
template <typename T>
T& appendEntry(GEstate* ge, std::int32_t& count, T*& array) {
  T* grown = model::resizeArray(ge, array, std::int64_t{count} + 1);
  if (!grown) throw CvtReadAbort(kCvtReadEnd);
  array = grown;
  T& entry = grown[count++];
  std::memset(static_cast<void*>(&entry), 0, sizeof entry);
  return entry;
}

template <typename T>
class GOwned {
 public:
  GOwned(GEstate* ge, T* p) : ge_(ge), p_(p) {}
  ~GOwned() { gfree(ge_, p_); }
  GOwned(const GOwned&) = delete;
  GOwned& operator=(const GOwned&) = delete;
  GOwned& operator=(GOwned&& other) noexcept {
    if (this != &other) {
      gfree(ge_, p_);
      ge_ = other.ge_;
      p_ = other.release();
    }
    return *this;
  }
  T* get() const { return p_; }
  T* release() {
    T* p = p_;
    p_ = nullptr;
    return p;
  }

 private:
  GEstate* ge_;
  T* p_;
};

// Frees the lists of a path that belongs to nothing yet.
class PathGuard {
 public:
  PathGuard(GEstate* ge, GEpath* path) : ge_(ge), path_(path) {}
  ~PathGuard() {
    if (!path_) return;
    gfree(ge_, path_->points);
    gfree(ge_, path_->ctrls);
    path_->points = path_->ctrls = nullptr;
  }
  PathGuard(const PathGuard&) = delete;
  PathGuard& operator=(const PathGuard&) = delete;
  void release() { path_ = nullptr; }

 private:
  GEstate* ge_;
  GEpath* path_;
};

class ThingGuard {
 public:
  ThingGuard(GEstate* ge, Thing* t) : ge_(ge), t_(t) {}
  ~ThingGuard() { dropReadThing(ge_, t_); }
  ThingGuard(const ThingGuard&) = delete;
  ThingGuard& operator=(const ThingGuard&) = delete;
  Thing* get() const { return t_; }
  Thing* release() {
    Thing* t = t_;
    t_ = nullptr;
    return t;
  }

 private:
  GEstate* ge_;
  Thing* t_;
};

}  // namespace slideconv::grtext
