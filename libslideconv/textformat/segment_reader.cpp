// The object segment reader: mlInPart makes the Thing of a segment, runs the reader of its kind
// over the segment's body and finishes it (default path, attributes, bounds). A segment ends at
// the next segment name, at END or at a keyword that starts a section of its own; nested
// segments (group members, placeholder content) are read by the same routine, to a bounded
// depth. See text_reader.h.
#include <cstring>

#include "graphics/cvt_file_rec.h"
#include "graphics/cvt_paint.h"
#include "graphics/cvt_read_abort.h"
#include "graphics/disposal.h"
#include "graphics/extents.h"
#include "graphics/format_words.h"
#include "graphics/ge_state.h"
#include "graphics/model_alloc.h"
#include "textformat/lexer.h"
#include "textformat/read_guards.h"
#include "textformat/section_hooks.h"
#include "textformat/segment_body.h"
#include "textformat/text_reader.h"

namespace slideconv {

using namespace grtext;

namespace {

// Forgets what a Thing refers to in the document's lists, so that freeing it leaves them alone.
void forgetReferences(Thing* t) {
  if (!t) return;
  if (GEinset* in = insetData(t)) in->flags &= ~kInsetRefMask;
  if (GEimage* im = imageData(t)) im->cmap = 0;
  if (GEplaceholder* ph = placeholderData(t)) {
    if (ph->build_info) ph->build_info->w[8] &= ~0x6;
    forgetReferences(ph->content);
  }
  if (GEgroup* g = groupData(t))
    for (int i = 0; g->members && i < g->count; ++i) forgetReferences(g->members[i]);
}

class DepthGuard {
 public:
  explicit DepthGuard(GrReadState& st) : st_(st) {
    if (++st_.depth > kMaxSegmentDepth) {
      --st_.depth;
      throw CvtReadAbort(kCvtReadEnd);
    }
  }
  ~DepthGuard() { --st_.depth; }
  DepthGuard(const DepthGuard&) = delete;
  DepthGuard& operator=(const DepthGuard&) = delete;

 private:
  GrReadState& st_;
};

int readKind(GEstate* ge, Thing* t, CvtFileRec* rec, int* status) {
  switch (t->kind) {
    case ThingKind::TEXTBOX:
      return mlInBoxText(ge, t, rec, status);
    case ThingKind::IMAGE:
      return mlInImg(ge, t, rec, status);
    case ThingKind::TEXT:
      return mlInText(ge, t, rec, status);
    case ThingKind::POLYLINE:
    case ThingKind::STROKE:
      return mlInPoly(ge, t, rec, status);
    case ThingKind::GROUP:
      return mlInGroup(ge, t, rec, status);
    case ThingKind::LINE:
      return mlInLine(ge, t, rec, status);
    case ThingKind::RECTANGLE:
      return mlInRect(ge, t, rec, status);
    case ThingKind::ELLIPSE:
      return mlInEll(ge, t, rec, status);
    case ThingKind::REGULAR_POLY:
      return mlInRPoly(ge, t, rec, status);
    case ThingKind::INSET:
      return mlInInset(ge, t, rec, status);
    case ThingKind::TEMPLATE:
      return mlInTemp(ge, t, rec, status);
    default:
      return 1;
  }
}

}  // namespace

namespace grtext {

void dropReadThing(GEstate* ge, Thing* t) {
  if (!t) return;
  forgetReferences(t);
  disposeThing(ge, t, 1);
}

}  // namespace grtext

void mlCopyTags(GEstate* ge, CvtFileRec* rec) {
  GrReadState& st = rdState(rec);
  if (st.comments.empty()) return;
  char** texts = model::zeroedArray<char*>(ge, std::int64_t(st.comments.size()));
  if (!texts) throw CvtReadAbort(kCvtReadEnd);
  for (std::size_t i = 0; i < st.comments.size(); ++i)
    texts[i] = model::copyText(ge, st.comments[i].c_str());
  GEtag* grown = model::resizeArray(ge, ge->tags, std::int64_t{ge->tag_count} + 1);
  if (!grown) {
    for (std::size_t i = 0; i < st.comments.size(); ++i) gfree(ge, texts[i]);
    gfree(ge, texts);
    throw CvtReadAbort(kCvtReadEnd);
  }
  ge->tags = grown;
  grown[ge->tag_count] = GEtag{static_cast<std::int32_t>(st.comments.size()), texts};
  rec->attrs.attrFlags |= 0x200000;
  rec->attrs.commentIndex = ge->tag_count++;
  rec->flags |= kCvtTagsRead;
  st.comments.clear();
}

void mlInName(GEstate* ge, CvtFileRec* rec) { mlInTok(ge, rec, 0); }

Thing* mlInPart(GEstate* ge, CvtFileRec* rec, int kind) {
  GrReadState& st = rdState(rec);
  if (ge->page_count == 0 && headerVersion(rec) < 320) {
    cvtAppendPage(ge, rec, &rec->attrs);
    if (ge->page_count == 0) throw CvtReadAbort(kCvtReadEnd);
    mlInCheckPage(ge, rec, &ge->pages[ge->page_count - 1]);
    rec->reader_flags |= kRdPageMade;
  }
  if (kind <= 0 || kind >= kSegmentNames) return nullptr;
  DepthGuard depth(st);
  ThingGuard guard(ge, CvtPartGenesis2(ge, rec, static_cast<ThingKind>(kind), nullptr));
  if (!guard.get()) throw CvtReadAbort(kCvtReadEnd);
  rec->cur_x = rec->cur_y = 0;
  mlCopyTags(ge, rec);
  int status = 0;
  if (readKind(ge, guard.get(), rec, &status) != 0) {
    guard.release();  // the reader has disposed of it
    return nullptr;
  }
  Thing* t = guard.release();
  if (rec->reader_flags & kRdChartMode) {
    t->flags |= kThingChartPart;
    if (st.repair) {
      st.repair = false;
      cvtRepairPath(ge, rec, t);
    }
  }
  return t;
}

}  // namespace slideconv
