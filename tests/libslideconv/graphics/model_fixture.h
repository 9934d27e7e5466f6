// A graphics document for the model tests: a zeroed GEstate reset with ResetGEstate and one file
// record set up with mlInit, both freed at the end (clearGE, mlCleanupCvt), plus small builders
// for Things and a heap counter with which tests check that the model leaves no block behind.
#pragma once

#include <malloc.h>

#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "graphics/cvt_file_rec.h"
#include "graphics/cvt_paint.h"
#include "graphics/disposal.h"
#include "graphics/ge_state.h"
#include "graphics/model_alloc.h"

namespace slideconv::testing {

// Bytes in use on the process heap (0 under a sanitizer, which keeps its own heap).
inline std::size_t liveHeapBytes() { return mallinfo2().uordblks; }

class ModelDoc {
 public:
  ModelDoc() {
    ge = static_cast<GEstate*>(std::calloc(1, sizeof(GEstate)));
    rec = static_cast<CvtFileRec*>(std::calloc(1, sizeof(CvtFileRec)));
    ResetGEstate(ge);
    mlInit(ge, rec);
  }
  ~ModelDoc() {
    clearGE(ge);
    mlCleanupCvt(ge, rec);
    std::free(rec);
    std::free(ge);
  }
  ModelDoc(const ModelDoc&) = delete;
  ModelDoc& operator=(const ModelDoc&) = delete;

  // A path of the given points, owned by the Thing.
  void addPath(Thing* t, std::initializer_list<GEpoint> pts) {
    GEpath* paths = model::resizeArray(ge, t->paths, t->path_count + 1);
    t->paths = paths;
    GEpath& p = paths[t->path_count++];
    p = GEpath{};
    p.point_count = static_cast<int>(pts.size());
    p.points = model::resizeArray<GEpoint>(ge, nullptr, p.point_count);
    std::memcpy(p.points, pts.begin(), sizeof(GEpoint) * pts.size());
  }

  // A RECTANGLE with its five-point frame, not yet in a group.
  Thing* rect(int x1, int y1, int x2, int y2) {
    Thing* t = makeThing(ge, ThingKind::RECTANGLE, &ge->def_attrs);
    addPath(t, {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}});
    t->bounds = {x1, y1, x2, y2};
    return t;
  }

  // An IMAGE that uses colour map cmap, not yet in a group.
  Thing* image(int cmap) {
    Thing* t = makeThing(ge, ThingKind::IMAGE, &ge->def_attrs);
    GEimage* im = imageData(t);
    im->cmap = cmap;
    im->rows = 2;
    im->width = 2;
    im->depth = 8;
    im->row_bytes = 2;
    im->pixels = model::zeroedArray<std::uint8_t>(ge, 4);
    return t;
  }

  // A TEMPLATE placeholder of a kind and object type, with optional content.
  Thing* placeholder(int kind, int objType, Thing* content = nullptr) {
    Thing* t = makeThing(ge, ThingKind::TEMPLATE, &ge->def_attrs);
    GEplaceholder* ph = placeholderData(t);
    ph->kind = kind;
    ph->obj_type = objType;
    ph->content = content;
    return t;
  }

  // Appends a page and returns its index.
  int page() {
    cvtAppendPage(ge, rec, &ge->def_attrs);
    return ge->page_count - 1;
  }

  GEgroup* paintList() { return groupData(ge->paint_group); }

  GEstate* ge;
  CvtFileRec* rec;
};

}  // namespace slideconv::testing
