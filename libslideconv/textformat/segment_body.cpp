// The common loop of segment bodies: keywords to their handlers (paths, the end of a segment,
// a rectangle's or ellipse's child text box), strings into the child text box, bare point lists
// of polylines; and the common end of a segment (default path, attributes, bounds). See
// segment_body.h.
#include "textformat/segment_body.h"

#include <algorithm>
#include <cstring>

#include "graphics/cvt_file_rec.h"
#include "graphics/cvt_paint.h"
#include "graphics/cvt_read_abort.h"
#include "graphics/extents.h"
#include "graphics/filter_runtime.h"
#include "graphics/ge_state.h"
#include "graphics/model_alloc.h"
#include "graphics/text/text_box_strings.h"
#include "textformat/lexer.h"
#include "textformat/read_guards.h"
#include "textformat/section_hooks.h"
#include "textformat/text_reader.h"

namespace slideconv {

using namespace grtext;

namespace {

bool isKind(const Thing* t, ThingKind k) { return t && t->kind == k; }

// The page sections that follow the last object of the palette end that object.
bool startsPageSection(Kw kw) {
  return kw == Kw::SLIDE_INFO || kw == Kw::PHDRFTR || kw == Kw::AUDIO1 || kw == Kw::NOTES;
}

void setPoints(GEstate* ge, GEpath& p, std::initializer_list<GEpoint> pts) {
  GEpoint* a = model::resizeArray<GEpoint>(ge, nullptr, std::int64_t(pts.size()));
  if (!a) throw CvtReadAbort(kCvtReadEnd);
  std::copy(pts.begin(), pts.end(), a);
  p.points = a;
  p.point_count = static_cast<std::int32_t>(pts.size());
}

// Where a rectangle or an ellipse keeps its child text box; null for other kinds.
Thing** childSlot(Thing* t) {
  if (GErect* r = rectData(t)) return &r->child;
  if (GEellipse* e = ellipseData(t)) return &e->child;
  return nullptr;
}

Thing* childOf(Thing* t) {
  Thing** slot = childSlot(t);
  return slot ? *slot : nullptr;
}

// A keyword of the common loop.
void bodyKeyword(GEstate* ge, Thing* t, CvtFileRec* rec, int* status, ChildBox* child) {
  const Kw kw = static_cast<Kw>(tokValue(rec));
  const bool keep = !checksRepeats(t);
  if (kw == Kw::OUTLINE) return mlInPath(ge, rec, t, keep);
  if (kw == Kw::PNTS) {
    cvtPushBack(rec);
    return mlInPath(ge, rec, t, keep);
  }
  if (kw == Kw::CHART || startsPageSection(kw)) {
    cvtPushBack(rec);
    *status |= kSegEnded;
    return;
  }
  if (Thing** slot = child ? childSlot(t) : nullptr; slot && kw == Kw::CTXT) {
    mlInSetAttrs(ge, rec, t, status);
    child->saved = rec->attrs;
    child->started = true;
    if (!*slot) {
      *slot = makeThing(ge, ThingKind::TEXTBOX, &t->attrs);
      if (!*slot) throw CvtReadAbort(kCvtReadEnd);
    }
    rdState(rec).text_target = *slot;
    return;
  }
  if (child && kw == Kw::CSTR) {
    Thing* box = childOf(t);
    if (!box) return;
    ThingGuard str(ge, makeThing(ge, ThingKind::TEXT, &rec->attrs));
    if (!str.get() || !addStrToTextBox(ge, box, str.get(), -1)) throw CvtReadAbort(kCvtReadEnd);
    rdState(rec).text_target = str.release();
    return;
  }
  callKeywordHandler(ge, rec, tokValue(rec), t, status);
}

// A quoted string fills the current text target of the child text box.
void childString(GEstate* ge, Thing* t, CvtFileRec* rec) {
  Thing* box = childOf(t);
  if (!box) return mlInError(ge, rec, 15);
  Thing* target = rdState(rec).text_target;
  GEtextbox* tb = textboxData(box);
  const bool inBox = target && tb &&
                     std::find(tb->strings, tb->strings + tb->string_count, target) !=
                         tb->strings + tb->string_count;
  if (!inBox || !textData(target)) {
    // A string before any CSTR starts the box's first string.
    ThingGuard str(ge, makeThing(ge, ThingKind::TEXT, &rec->attrs));
    if (!str.get() || !addStrToTextBox(ge, box, str.get(), -1)) throw CvtReadAbort(kCvtReadEnd);
    target = str.release();
    rdState(rec).text_target = target;
  }
  target->attrs = rec->attrs;
  GEtext* text = textData(target);
  std::int32_t length = 0;
  TXStr* chars = tokTakeString(rec, 0, &length);
  gfree(ge, text->chars);
  text->chars = chars;
  text->length = chars ? length : 0;
}

}  // namespace

namespace grtext {

void bodyToken(GEstate* ge, Thing* t, CvtFileRec* rec, int* status, ChildBox* child, TokClass c) {
  switch (c) {
    case TokClass::KEYWORD:
      bodyKeyword(ge, t, rec, status, child);
      break;
    case TokClass::OBJECT:
      cvtPushBack(rec);
      *status |= kSegEnded;
      break;
    case TokClass::STRING:
      if (child)
        childString(ge, t, rec);
      else
        mlInError(ge, rec, 15);
      break;
    case TokClass::NUMBER:
      if (isKind(t, ThingKind::POLYLINE) || isKind(t, ThingKind::STROKE)) {
        // A bare point list, as the old form writes it.
        cvtPushBack(rec);
        const int index = appendPath(ge, t);
        mlInPnts(ge, rec, &t->paths[index], 0);
        if (t->paths[index].point_count < 2) removePath(ge, t, index);
      } else {
        mlInError(ge, rec, 10);
      }
      break;
    default:
      break;
  }
}

void readBody(GEstate* ge, Thing* t, CvtFileRec* rec, int* status, ChildBox* child) {
  while (!(*status & kSegEnded) && !(rec->flags & kCvtEndOfInput))
    bodyToken(ge, t, rec, status, child, mlInTok(ge, rec, 1));
}

int appendPath(GEstate* ge, Thing* t) {
  GEpath* grown = model::resizeArray(ge, t->paths, std::int64_t{t->path_count} + 1);
  if (!grown) throw CvtReadAbort(kCvtReadEnd);
  t->paths = grown;
  std::memset(&grown[t->path_count], 0, sizeof(GEpath));
  return t->path_count++;
}

void removePath(GEstate* ge, Thing* t, int index) {
  if (index < 0 || index >= t->path_count) return;
  gfree(ge, t->paths[index].points);
  gfree(ge, t->paths[index].ctrls);
  std::memmove(t->paths + index, t->paths + index + 1,
               sizeof(GEpath) * std::size_t(t->path_count - index - 1));
  if (--t->path_count == 0) model::release(ge, t->paths);
}

bool checksRepeats(const Thing* t) {
  return isKind(t, ThingKind::POLYLINE) || isKind(t, ThingKind::STROKE) ||
         isKind(t, ThingKind::LINE);
}

void readSegmentBody(GEstate* ge, Thing* t, CvtFileRec* rec, int* status) {
  readBody(ge, t, rec, status, nullptr);
}

void endSegment(GEstate* ge, Thing* t, CvtFileRec* rec, int* status, bool defaultPath,
                bool takeAttrs) {
  const GEbox b = t->bounds;
  if (defaultPath && t->path_count == 0) {
    if (checksRepeats(t)) {
      const int i = appendPath(ge, t);
      setPoints(ge, t->paths[i], {{b.x1, b.y1}, {b.x2, b.y2}});
    } else if (isKind(t, ThingKind::RECTANGLE) || isKind(t, ThingKind::ELLIPSE)) {
      const int i = appendPath(ge, t);
      setPoints(ge, t->paths[i],
                {{b.x1, b.y1}, {b.x2, b.y1}, {b.x2, b.y2}, {b.x1, b.y2}, {b.x1, b.y1}});
    }
  }
  // In a chart picture repeated points are repaired away instead.
  if (checksRepeats(t) && !(rec->reader_flags & kRdChartMode) && t->path_count > 0 &&
      t->paths[0].point_count >= 2) {
    GEpoint* p = t->paths[0].points;
    if (p[0].x == p[1].x && p[0].y == p[1].y) p[1].x = clampSum(p[1].x, 1);
  }
  if (takeAttrs) mlInSetAttrs(ge, rec, t, status);
  calcExtents(ge, t);
  primFix(ge, t, t->kind);
}

}  // namespace grtext

}  // namespace slideconv
