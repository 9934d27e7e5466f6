// The presentation and file entries of the two metafile readers: each plays its metafile into a
// new GROUP made the current group for the read, then keeps it (on the paint list, or as the
// content of a WMF's target placeholder) or drops it. See metafile_io.h.
#include "graphics/cvt_file_rec.h"
#include "graphics/cvt_paint.h"
#include "graphics/disposal.h"
#include "graphics/extents.h"
#include "graphics/filter_runtime.h"
#include "graphics/ge_state.h"
#include "pictures/metafile_io.h"
#include "pictures/picture_codes.h"
#include "pictures/zlib_buffers.h"
#include "textformat/text_reader.h"

namespace slideconv {

namespace {

using MetafileReader = int (*)(GEstate*, CvtFileRec*, MfByteSource, const MfPlacementRect*);

bool isEmpty(const Thing* group) {
  const GEgroup* g = groupData(group);
  return !g || g->count == 0;
}

// Moves the group so that its top-left corner lies at (x, y).
void moveTo(GEstate* ge, Thing* group, int x, int y) {
  calcExtents(ge, group);
  shiftThing(ge, group, x - group->bounds.x1, y - group->bounds.y1);
}

// The top-left corner of the record's placement rectangle on the page.
void placementCorner(const GEstate* ge, const CvtFileRec* rec, int* x, int* y) {
  *x = rec->placement[0] + ge->origin_x;
  *y = rec->placement[1] + ge->origin_y;
}

// A placeholder of kind 0 or 3 that the conversion wants the picture in, or null.
GEplaceholder* targetPlaceholder(CvtFileRec* rec) {
  GEplaceholder* ph = placeholderData(rec->target_placeholder);
  return ph && (ph->kind == 0 || ph->kind == 3) ? ph : nullptr;
}

// Plays the metafile in memory into a new group; the group on success, null (the group
// disposed) otherwise, *result the reader's result.
Thing* playFromMemory(GEstate* ge, CvtFileRec* rec, MetafileReader read, const std::uint8_t* data,
                      std::int32_t length, int place, int* result) {
  Thing* group = makeThing(ge, ThingKind::GROUP, &ge->def_attrs);
  if (!group) {
    *result = kPicNoMemory;
    return nullptr;
  }
  char* const name = rec->path;
  Thing* const current = ge->paint_group;
  rec->path = nullptr;
  ge->paint_group = group;
  cvtInitInputStream(ge, rec, reinterpret_cast<const char*>(data));
  rec->mem_in_size = length;
  const MfPlacementRect rect{rec->placement[0], rec->placement[1],
                             rec->placement[2] - rec->placement[0],
                             rec->placement[3] - rec->placement[1]};
  *result = read(ge, rec, MfMemoryBytes, place ? &rect : nullptr);
  ge->paint_group = current;
  rec->path = name;
  if (*result) {
    disposeThing(ge, group, 1);
    return nullptr;
  }
  return group;
}

// Keeps a group that has members: on the paint list as the record's current Thing, moved to the
// placement corner with place. An empty one is dropped.
void keepOnPage(GEstate* ge, CvtFileRec* rec, Thing* group, int place) {
  if (isEmpty(group)) {
    disposeThing(ge, group, 1);
    rec->current_thing = nullptr;
    return;
  }
  cvtAddToPaintList(ge, group, -1);
  rec->current_thing = group;
  calcExtents(ge, group);
  if (place) {
    int x = 0, y = 0;
    placementCorner(ge, rec, &x, &y);
    moveTo(ge, group, x, y);
  }
}

int readFile(GEstate* ge, CvtFileRec* rec, MetafileReader read) {
  rec->saved_paint_group = ge->paint_group;
  Thing* group = CvtPartGenesis2(ge, rec, ThingKind::GROUP, &ge->def_attrs);
  if (!group) return kPicNoMemory;
  ge->paint_group = group;
  const int result = read(ge, rec, nullptr, nullptr);
  ge->paint_group = rec->saved_paint_group;
  if (isEmpty(group)) {
    disposeThing(ge, group, 1);
    return result;
  }
  cvtAddToPaintList(ge, group, -1);
  rec->current_thing = group;
  moveTo(ge, group, ge->origin_x, ge->origin_y);
  return result;
}

}  // namespace

int wmfReadFromBufferForPPT(GEstate* ge, CvtFileRec* rec, const std::uint8_t* data,
                            std::int32_t length, std::int32_t compressed, std::int32_t size,
                            std::int32_t place) {
  std::uint8_t* expanded = nullptr;
  if (compressed) {
    expanded = do_zlib_uncompress(ge, data, length, &size);
    if (!expanded) return kMfFailed;
    data = expanded;
    length = size;
  }
  rec->attrs = ge->def_attrs;
  int result = 0;
  if (Thing* group = playFromMemory(ge, rec, wmfRead, data, length, place, &result)) {
    if (GEplaceholder* ph = targetPlaceholder(rec); ph && !isEmpty(group)) {
      int x = 0, y = 0;
      placementCorner(ge, rec, &x, &y);
      moveTo(ge, group, x, y);
      if (ph->content) disposeThing(ge, ph->content, 1);
      ph->content = group;
    } else {
      keepOnPage(ge, rec, group, place);
    }
  }
  gfree(ge, expanded);
  return result;
}

int emfReadFromBufferForPPT(GEstate* ge, CvtFileRec* rec, const std::uint8_t* data,
                            std::int32_t length, std::int32_t size, std::int32_t place) {
  std::uint8_t* expanded = do_zlib_uncompress(ge, data, length, &size);
  if (!expanded) return kMfFailed;
  int result = 0;
  if (Thing* group = playFromMemory(ge, rec, emfRead, expanded, size, place, &result))
    keepOnPage(ge, rec, group, place);
  gfree(ge, expanded);
  return result;
}

int WMFRead(GEstate* ge, CvtFileRec* rec) {
  modelBudgetReset();
  return withinModelBudget(readFile(ge, rec, wmfRead));
}

int EMFRead(GEstate* ge, CvtFileRec* rec) {
  modelBudgetReset();
  return withinModelBudget(readFile(ge, rec, emfRead));
}

}  // namespace slideconv
