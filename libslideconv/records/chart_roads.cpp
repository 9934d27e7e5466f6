// The conversion's roads to an embedded chart: each calls the reader's body through its slot
// (chart_storage.h); an empty slot reads nothing. Linked objects of 95 files are not converted.
#include "records/chart_storage.h"

namespace slideconv {

namespace {
constinit pptChartRoads roads{};
}  // namespace

pptChartRoads& pptChartRoadHooks() { return roads; }

int ppt_handle_chart97(GEstate* ge, CvtFileRec* rec, int objectId) {
  return roads.handleChart97 ? roads.handleChart97(ge, rec, objectId) : 0;
}

int ppt_read_book_stream97(const compdoc::WCHAR16* path) {
  return roads.readBookStream97 ? roads.readBookStream97(path) : 1;
}

int ppt_handle_chart_object(GEstate* ge, CvtFileRec* rec, const char* storageName,
                            const char* programId) {
  return roads.handleChartObject ? roads.handleChartObject(ge, rec, storageName, programId) : 1;
}

void ppt_handle_external_object() {}

}  // namespace slideconv
