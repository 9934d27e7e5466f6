// The body readers of the object kinds: the common segment loop, polylines and strokes (whose
// bare numbers start point lists), groups with their members, lines, rectangles and ellipses
// with a child text box, regular polygons, insets and placeholders; and the common end of a
// segment. See text_reader.h.
#include <algorithm>
#include <cstring>

#include "graphics/cvt_file_rec.h"
#include "graphics/cvt_paint.h"
#include "graphics/cvt_read_abort.h"
#include "graphics/extents.h"
#include "graphics/filter_runtime.h"
#include "graphics/ge_state.h"
#include "graphics/model_alloc.h"
#include "graphics/text_box_strings.h"
#include "textformat/lexer.h"
#include "textformat/read_guards.h"
#include "textformat/section_hooks.h"
#include "textformat/segment_body.h"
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

// State of a rectangle's or ellipse's child text box while its segment is read.
struct ChildBox {
  bool started = false;
  GEattrs saved{};
};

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
  const bool inBox = target && tb && std::find(tb->strings, tb->strings + tb->string_count, target) !=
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

// One token of the common loop.
void bodyToken(GEstate* ge, Thing* t, CvtFileRec* rec, int* status, ChildBox* child, TokClass c) {
  switch (c) {
    case TokClass::KEYWORD: bodyKeyword(ge, t, rec, status, child); break;
    case TokClass::OBJECT:
      cvtPushBack(rec);
      *status |= kSegEnded;
      break;
    case TokClass::STRING:
      if (child) childString(ge, t, rec);
      else mlInError(ge, rec, 15);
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
    default: break;
  }
}

void loop(GEstate* ge, Thing* t, CvtFileRec* rec, int* status, ChildBox* child) {
  while (!(*status & kSegEnded) && !(rec->flags & kCvtEndOfInput))
    bodyToken(ge, t, rec, status, child, mlInTok(ge, rec, 1));
}

// A string value of a group as the model keeps it: an owned 8-bit copy, none when empty.
char* groupText(GEstate* ge, CvtFileRec* rec, int index) {
  char* s = cvtGetStrFromTokVal(ge, rec, index);
  if (s && !*s) model::release(ge, s);
  return s;
}

// INS_REF <kind index [flag value bit0 "text1" "text2"] two-bit bit2 bit3 word word "">: the
// values after the reference stand at 8 to 12 for links and embedded documents, which carry
// three values and two texts more, and at 5 to 9 for other kinds, as the writer writes them.
void readInsetRef(GEstate* ge, CvtFileRec* rec, GEinset* in) {
  if (mlInTok(ge, rec, 0) != TokClass::GROUP) {
    cvtPushBack(rec);
    return;
  }
  const int n = tokValueCount(rec);
  const int kind = tokInt(rec, 0) & 7;
  in->flags = (in->flags & ~kInsetRefMask) | std::uint32_t(kind) << kInsetRefShift;
  in->index = std::max(0, tokInt(rec, 1));
  int rest = 4;
  if (kind == kRefLink || kind == kRefEmbed) {
    rest = 7;
    if (n > 2) {
      const bool flag = tokInt(rec, 2) & 1;
      in->flags = (in->flags & ~0x10u) | (flag ? 0x10u : 0u);
      GEinsetinfo* info = nullptr;
      if (kind == kRefLink && in->index < ge->link_count) info = &ge->links[in->index].info;
      if (kind == kRefEmbed && in->index < ge->embed_count) {
        info = &ge->embeds[in->index].info;
        ge->embeds[in->index].flag = flag;
      }
      if (info) {
        info->value = tokInt(rec, 3);
        info->flags = (info->flags & ~1u) | (tokInt(rec, 4) & 1);
        gfree(ge, info->text1);
        info->text1 = groupText(ge, rec, 5);
        gfree(ge, info->text2);
        info->text2 = groupText(ge, rec, 6);
      }
    }
  }
  if (n <= rest) return;
  in->flags = (in->flags & ~0xFu) | (tokInt(rec, rest) & 3) | (tokInt(rec, rest + 1) & 1) << 2 |
              (tokInt(rec, rest + 2) & 1) << 3;
  in->words[0] = tokInt(rec, rest + 3);
  in->words[1] = tokInt(rec, rest + 4);
}

// Rectangle and ellipse bodies.
void readShape(GEstate* ge, Thing* t, CvtFileRec* rec, int* status, bool defaultPath) {
  ChildBox child;
  loop(ge, t, rec, status, &child);
  if (child.started) rec->attrs = child.saved;
  endSegment(ge, t, rec, status, defaultPath, !child.started);
  rdState(rec).text_target = nullptr;
}

}  // namespace

namespace grtext {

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
  loop(ge, t, rec, status, nullptr);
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
      setPoints(ge, t->paths[i], {{b.x1, b.y1}, {b.x2, b.y1}, {b.x2, b.y2}, {b.x1, b.y2}, {b.x1, b.y1}});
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

int mlInPoly(GEstate* ge, Thing* t, CvtFileRec* rec, int* status) {
  readSegmentBody(ge, t, rec, status);
  endSegment(ge, t, rec, status);
  return 0;
}

int mlInLine(GEstate* ge, Thing* t, CvtFileRec* rec, int* status) {
  return mlInPoly(ge, t, rec, status);
}

int mlInRect(GEstate* ge, Thing* t, CvtFileRec* rec, int* status) {
  readShape(ge, t, rec, status, true);
  return 0;
}

int mlInEll(GEstate* ge, Thing* t, CvtFileRec* rec, int* status) {
  readShape(ge, t, rec, status, true);
  if (GEellipse* e = ellipseData(t); e && headerVersion(rec) >= 312) e->sides = 0;
  return 0;
}

int mlInRPoly(GEstate* ge, Thing* t, CvtFileRec* rec, int* status) {
  t->kind = ThingKind::ELLIPSE;
  readShape(ge, t, rec, status, false);
  return 0;
}

int mlInGroup(GEstate* ge, Thing* t, CvtFileRec* rec, int* status) {
  bool taken = false;
  while (!(*status & kSegEnded) && !(rec->flags & kCvtEndOfInput)) {
    switch (mlInTok(ge, rec, 1)) {
      case TokClass::KEYWORD:
        callKeywordHandler(ge, rec, tokValue(rec), t, status);
        break;
      case TokClass::OBJECT: {
        if (!taken) mlInSetAttrs(ge, rec, t, status);
        taken = true;
        ThingGuard member(ge, mlInPart(ge, rec, tokValue(rec)));
        if (!member.get()) break;
        GEgroup* g = groupData(t);
        const int before = g ? g->count : 0;
        tAddToGroup(ge, t, member.get(), -1);
        if (!g || g->count == before) throw CvtReadAbort(kCvtReadEnd);
        member.release();
        break;
      }
      case TokClass::STRING: mlInError(ge, rec, 15); break;
      case TokClass::NUMBER: mlInError(ge, rec, 10); break;
      default: break;
    }
  }
  const GEgroup* g = groupData(t);
  if (!g || g->count == 0) mlInSetAttrs(ge, rec, t, status);
  calcExtents(ge, t);
  primFix(ge, t, t->kind);
  return 0;
}

int mlInInset(GEstate* ge, Thing* t, CvtFileRec* rec, int* status) {
  GEinset* in = insetData(t);
  while (in && !(*status & kSegEnded) && !(rec->flags & kCvtEndOfInput)) {
    const TokClass c = mlInTok(ge, rec, 1);
    if (tokIsKeyword(rec, Kw::INS_AREA)) {
      std::int32_t v[4] = {0, 0, 0, 0};
      if (mlInTok(ge, rec, 0) != TokClass::GROUP) {
        cvtPushBack(rec);
        continue;
      }
      for (int i = 0; i < 4; ++i) v[i] = tokInt(rec, i);
      in->area = GEbox{clampSum(v[0], ge->origin_x), clampSum(v[1], ge->origin_y),
                       clampSum(v[2], ge->origin_x), clampSum(v[3], ge->origin_y)};
    } else if (tokIsKeyword(rec, Kw::INS_REF)) {
      readInsetRef(ge, rec, in);
    } else {
      bodyToken(ge, t, rec, status, nullptr, c);
    }
  }
  endSegment(ge, t, rec, status);
  return 0;
}

int mlInTemp(GEstate* ge, Thing* t, CvtFileRec* rec, int* status) {
  GEplaceholder* ph = placeholderData(t);
  while (ph && !(*status & kSegEnded) && !(rec->flags & kCvtEndOfInput)) {
    switch (mlInTok(ge, rec, 1)) {
      case TokClass::KEYWORD:
        if (tokIsKeyword(rec, Kw::T_PNTS)) {
          // The placeholder has no place for these points.
          GEpath scratch{};
          PathGuard guard(ge, &scratch);
          mlInPnts(ge, rec, &scratch, 1);
        } else if (tokIsKeyword(rec, Kw::BUILD_INFO)) {
          if (!ph->build_info) {
            ph->build_info = model::zeroedArray<GEbuildinfo>(ge, 1);
            if (!ph->build_info) throw CvtReadAbort(kCvtReadEnd);
          }
          int owner = 0;
          mlInBuildInfo(ge, rec, ph->build_info, &owner);
          ph->flags = (ph->flags & ~0x4u) | (owner ? 0x4u : 0u);
        } else {
          bodyKeyword(ge, t, rec, status, nullptr);
        }
        break;
      case TokClass::OBJECT:
        dropReadThing(ge, ph->content);
        ph->content = mlInPart(ge, rec, tokValue(rec));
        *status |= kSegEnded;
        break;
      case TokClass::STRING:
      case TokClass::NUMBER:
        mlInError(ge, rec, 15);
        break;
      default: break;
    }
  }
  endSegment(ge, t, rec, status, false);
  return 0;
}

}  // namespace slideconv
