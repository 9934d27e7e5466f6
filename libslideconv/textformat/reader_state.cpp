// The read's working state and its scope. See reader_state.h.
#include "textformat/reader_state.h"

#include "graphics/cvt_file_rec.h"
#include "graphics/cvt_read_abort.h"
#include "graphics/filter_runtime.h"
#include "textformat/keywords.h"

namespace slideconv {

// Also runs when an exception ends the read, since GrReadScope holds the state as a member.
GrReadState::~GrReadState() {
  clearValues();
  clearSlide();
  clearLayers();
  geFreeHdrFtr(ge, &page_hdr_ftr);
}

// Whoever takes a text must null its str, or it is freed here too.
void GrReadState::clearValues() {
  for (CvtTokVal& v : values) gfree(ge, v.str);
  values.clear();
}

// The fresh value drops the freed pointers and brings back the defaults, such as style 0, 5, 1.
void GrReadState::clearSlide() {
  gfree(ge, slide.outline);
  gfree(ge, slide.scheme.custom);
  slide = GrPendingSlide{};
}

void GrReadState::clearLayers() {
  for (GElayer& l : layers) gfree(ge, l.name);
  layers.clear();
}

// The cast relies on GrReadScope having put its own state into values.
GrReadState& rdState(CvtFileRec* rec) {
  if (!rec || !rec->values) throw CvtReadAbort(kCvtReadEnd);
  return *static_cast<GrReadState*>(rec->values);
}

GrReadScope::GrReadScope(GEstate* ge, CvtFileRec* rec)
    : rec_(rec), previous_(rec->values), state_(ge) {
  grInitTokens();
  rec->values = &state_;
  rec->value_count = 0;
}

// The record lets go of the state before the member is destroyed, and a pushed-back token is
// forgotten because its values go with it.
GrReadScope::~GrReadScope() {
  rec_->values = previous_;
  rec_->value_count = 0;
  rec_->pushed_back = 0;
}

}  // namespace slideconv
