// The object-level keyword handlers: placement (AT, ORIGIN, CORNER, POSITION), the remembered
// geometry values of the kinds, class, group information, clip records and the keywords that end
// a segment (the flag keywords are object_flags.cpp's). Outside an object (no Thing) a handler
// reads its values only. See keyword_handlers.h.
#include <algorithm>
#include <limits>

#include "graphics/cvt_file_rec.h"
#include "graphics/cvt_read_abort.h"
#include "graphics/disposal.h"
#include "graphics/ge_state.h"
#include "graphics/model_alloc.h"
#include "textformat/keyword_handlers.h"
#include "textformat/lexer.h"
#include "textformat/read_guards.h"
#include "textformat/section_hooks.h"
#include "textformat/text_reader.h"

namespace slideconv {

using namespace grtext;

namespace {

// A second-corner coordinate with this value means the same as the first corner's; ReadCORNER
// tests for it.
constexpr int kSame = std::numeric_limits<std::int32_t>::max();
// Arcs are kept within a thousand turns either way.
constexpr std::int32_t kMaxAngle = 3600000;

// Status may be null: mlInPict calls the handlers without one.
void endWith(int* status) {
  if (status) *status |= kSegEnded;
}

// Reads n values: a group from header version 320 on, else n numbers. Values the input lacks
// leave `out` as it was; answers how many were read.
int readValues(GEstate* ge, CvtFileRec* rec, std::int32_t* out, int n) {
  if (headerVersion(rec) >= 320) {
    if (mlInTok(ge, rec, 0) != TokClass::GROUP) {
      cvtPushBack(rec);
      return 0;
    }
    const int have = std::min(n, tokValueCount(rec));
    for (int i = 0; i < have; ++i) out[i] = tokInt(rec, i);
    return have;
  }
  for (int i = 0; i < n; ++i) {
    if (mlInTok(ge, rec, 0) != TokClass::NUMBER) {
      cvtPushBack(rec);
      return i;
    }
    out[i] = tokInt(rec, 0);
  }
  return n;
}

// A group's values into `out`; answers how many the group had (all of them counted).
int readGroup(GEstate* ge, CvtFileRec* rec, std::int32_t* out, int n) {
  if (mlInTok(ge, rec, 0) != TokClass::GROUP) {
    cvtPushBack(rec);
    return 0;
  }
  const int have = tokValueCount(rec);
  for (int i = 0; i < std::min(n, have); ++i) out[i] = tokInt(rec, i);
  return have;
}

// Answers `current` when no number follows, and leaves the other token for the next read; a
// keyword without its value thus changes nothing.
std::int32_t readNumber(GEstate* ge, CvtFileRec* rec, std::int32_t current) {
  if (mlInTok(ge, rec, 0) != TokClass::NUMBER) {
    cvtPushBack(rec);
    return current;
  }
  return tokInt(rec, 0);
}

// Replaces the Thing's clip record by one holding the path (which it takes over).
void setClip(GEstate* ge, Thing* t, GEpath path) {
  // Both allocations come before the old paths are disposed of, so a failure leaves the Thing's
  // clip as it was.
  GEpath* paths = model::zeroedArray<GEpath>(ge, 1);
  GEclip* clip = t->clip ? t->clip : model::zeroedArray<GEclip>(ge, 1);
  if (!paths || !clip) {
    gfree(ge, path.points);
    gfree(ge, path.ctrls);
    gfree(ge, paths);
    // An existing clip record still belongs to the Thing; a record made here is freed.
    if (clip != t->clip) gfree(ge, clip);
    throw CvtReadAbort(kCvtReadEnd);
  }
  if (t->clip) disposePaths(ge, t->clip->count, t->clip->paths);
  paths[0] = path;
  clip->paths = paths;
  clip->count = 1;
  t->clip = clip;
}

}  // namespace

// Bounds become an empty box at the point, which a later CORNER opens out. The current position is
// kept relative to the origin: x 1500 with origin_x 1000 gives cur_x 500. The origin is widened to
// 64 bits before the minus, so negating the lowest 32-bit value cannot overflow.
void ReadAT(GEstate* ge, CvtFileRec* rec, Thing* t, int*) {
  int x, y;
  if (!mlInCoord(ge, rec, &x, &y, 1)) return;
  if (t) t->bounds = GEbox{x, y, x, y};
  rec->cur_x = clampSum(x, -std::int64_t{ge->origin_x});
  rec->cur_y = clampSum(y, -std::int64_t{ge->origin_y});
}

// Bounds are set as for AT, but the current position goes back to zero, even when no coordinate
// could be read.
void ReadORIGIN(GEstate* ge, CvtFileRec* rec, Thing* t, int* status) {
  ReadAT(ge, rec, t, status);
  rec->cur_x = rec->cur_y = 0;
}

// Relies on x1 and y1 being set already, since kSame copies them: after AT 100 200, a corner of
// kSame, 500 gives the box 100 200 100 500. The status bit tells the caller that a corner was
// read.
void ReadCORNER(GEstate* ge, CvtFileRec* rec, Thing* t, int* status) {
  int x, y;
  if (!mlInCoord(ge, rec, &x, &y, 0)) return;
  if (t) {
    t->bounds.x2 = x == kSame ? t->bounds.x1 : x;
    t->bounds.y2 = y == kSame ? t->bounds.y1 : y;
  }
  if (status) *status |= kSegCorner;
}

// For text and text boxes this is a point that sets the bounds but, unlike AT, leaves the current
// position alone. Otherwise it is a pair remembered for rectangles, which may also be given with
// no Thing; for other kinds the pair is read past and error 13 reported.
void ReadPOSITION(GEstate* ge, CvtFileRec* rec, Thing* t, int*) {
  if (t && (t->kind == ThingKind::TEXT || t->kind == ThingKind::TEXTBOX)) {
    int x, y;
    if (mlInCoord(ge, rec, &x, &y, 1)) t->bounds = GEbox{x, y, x, y};
    return;
  }
  std::int32_t v[2] = {rec->position[0], rec->position[1]};
  readValues(ge, rec, v, 2);
  if (!t || t->kind == ThingKind::RECTANGLE) {
    rec->position[0] = v[0];
    rec->position[1] = v[1];
  } else {
    mlInError(ge, rec, 13);
  }
}

void ReadXYRAD(GEstate* ge, CvtFileRec* rec, Thing* t, int*) {
  // Starting from the remembered pair lets a missing value keep its earlier setting. The values
  // are read for every kind, so they do not stay in the input, but only a rectangle stores them.
  std::int32_t v[2] = {rec->radius[0], rec->radius[1]};
  readValues(ge, rec, v, 2);
  if (t && t->kind == ThingKind::RECTANGLE) std::copy(v, v + 2, rec->radius);
}

void ReadSCALE_CORNERS(GEstate* ge, CvtFileRec* rec, Thing* t, int*) {
  const std::int32_t v = readNumber(ge, rec, rec->scale_corners);
  if (t && t->kind == ThingKind::RECTANGLE) rec->scale_corners = v;
}

void ReadSTART_ANGLE(GEstate* ge, CvtFileRec* rec, Thing*, int*) {
  // A turn is 3600 units, so 4000000 is cut to 3600000. The clamp covers the kept value too when
  // no number follows.
  rec->arc_start = std::clamp(readNumber(ge, rec, rec->arc_start), -kMaxAngle, kMaxAngle);
}

void ReadEND_ANGLE(GEstate* ge, CvtFileRec* rec, Thing*, int*) {
  rec->arc_end = std::clamp(readNumber(ge, rec, rec->arc_end), -kMaxAngle, kMaxAngle);
}

void ReadNSIDES(GEstate* ge, CvtFileRec* rec, Thing*, int*) {
  rec->sides = readNumber(ge, rec, rec->sides);
}

void ReadSSHAPE(GEstate* ge, CvtFileRec* rec, Thing*, int*) {
  const int have = readGroup(ge, rec, rec->sshape, 13);
  // A group of 1 to 11 values does not reach slots 11 and 12, which would otherwise keep those of
  // an earlier shape. When no group was read, all slots stay.
  if (have > 0 && have < 12) rec->sshape[11] = rec->sshape[12] = 0;
}

void ReadLSHAPE(GEstate* ge, CvtFileRec* rec, Thing*, int*) { readGroup(ge, rec, rec->lshape, 11); }

void ReadTEMPLATE_FLAGS(GEstate* ge, CvtFileRec* rec, Thing*, int*) {
  readGroup(ge, rec, rec->template_flags, 4);
}

void ReadT_POS(GEstate* ge, CvtFileRec* rec, Thing*, int*) {
  std::int32_t v[4];
  // Only the first `have` entries of v are set, hence the cap and the loop bound. Even slots are x
  // and odd ones y, each moved by the origin; ReadAREA stores the same four slots unmoved.
  const int have = std::min(readGroup(ge, rec, v, 4), 4);
  for (int i = 0; i < have; ++i) rec->area[i] = clampSum(v[i], i % 2 ? ge->origin_y : ge->origin_x);
}

void ReadAREA(GEstate* ge, CvtFileRec* rec, Thing*, int*) { readGroup(ge, rec, rec->area, 4); }

void ReadV_ALIGN(GEstate* ge, CvtFileRec* rec, Thing* t, int*) {
  // A number, or the group a child text box writes.
  std::int32_t v = rec->v_align;
  if (mlInTok(ge, rec, 0) == TokClass::GROUP)
    v = tokInt(rec, 0, v);
  else if (tokClass(rec) == TokClass::NUMBER)
    v = tokInt(rec, 0);
  else
    cvtPushBack(rec);
  // A rectangle or ellipse that already has a text box as its child passes the value straight to
  // it; otherwise it is remembered in the record.
  Thing* child = nullptr;
  if (GErect* r = rectData(t)) child = r->child;
  if (GEellipse* e = ellipseData(t)) child = e->child;
  if (GEtextbox* tb = textboxData(child))
    tb->v_align = v;
  else
    rec->v_align = v;
}

void ReadH_SPACE(GEstate* ge, CvtFileRec* rec, Thing*, int*) {
  rec->field_width = readNumber(ge, rec, rec->field_width);
}

void ReadCLASS(GEstate* ge, CvtFileRec* rec, Thing* t, int*) {
  // Read even without a Thing, so that the number is not left over as the next token.
  const std::int32_t v = readNumber(ge, rec, t ? t->class_id : 0);
  if (t) t->class_id = v;
}

// Takes effect only for a pair that starts with 1. Chart mode is then set even without a Thing;
// mlInPict tests it once the object is read. The Thing stores the chart number plus one: 1 2 gives
// group_info 3, and chart data is set only if chart_count is at least 3. The 64-bit sum keeps the
// test right for the largest number.
void ReadGRP_INFO(GEstate* ge, CvtFileRec* rec, Thing* t, int*) {
  std::int32_t v[2] = {0, 0};
  if (readGroup(ge, rec, v, 2) < 2 || v[0] != 1) return;
  rec->reader_flags |= kRdChartMode;
  if (!t || v[1] < 0) return;
  t->group_info = clampSum(v[1], 1);
  if (ge->chart_count >= std::int64_t{v[1]} + 1) setChartData(ge, rec, t, 0, v[1]);
}

void ReadCLIPPATH(GEstate* ge, CvtFileRec* rec, Thing* t, int*) {
  std::int32_t v[10];
  // Ten values make at most five points, and an odd last value is dropped: seven values give three
  // points. With no pair the old clip stays.
  const int pairs = std::min(readGroup(ge, rec, v, 10), 10) / 2;
  if (!t || pairs == 0) return;
  GEpath path{};
  path.points = model::zeroedArray<GEpoint>(ge, pairs);
  if (!path.points) throw CvtReadAbort(kCvtReadEnd);
  for (int i = 0; i < pairs; ++i)
    path.points[i] =
        GEpoint{clampSum(v[2 * i], ge->origin_x), clampSum(v[2 * i + 1], ge->origin_y)};
  path.point_count = pairs;
  setClip(ge, t, path);
}

void ReadCLIPMASK(GEstate* ge, CvtFileRec* rec, Thing* t, int*) {
  GEpath path{};
  // The guard frees the path's arrays if reading throws or if there is no Thing to take them.
  PathGuard guard(ge, &path);
  mlFillPolyType(ge, rec, &path, 1);
  // The token that ended the path and the one after it close the mask.
  mlInTok(ge, rec, 0);
  mlInTok(ge, rec, 0);
  if (!t) return;
  // Released before the call because setClip frees the path itself when it fails; a guard still
  // holding it would free it twice.
  guard.release();
  setClip(ge, t, path);
}

void ReadANGLE(GEstate* ge, CvtFileRec* rec, Thing*, int*) {
  rec->attrs.angle = readNumber(ge, rec, rec->attrs.angle);
}

void ReadSCALE(GEstate* ge, CvtFileRec* rec, Thing*, int*) {
  const std::int32_t v = readNumber(ge, rec, rec->attrs.scale);
  // A zero scale is stored as 1, so zero never reaches the attributes from here.
  rec->attrs.scale = v == 0 ? 1 : v;
}

void ReadSHEAR(GEstate* ge, CvtFileRec* rec, Thing*, int*) {
  rec->attrs.shear = readNumber(ge, rec, rec->attrs.shear);
}

// The value is read and dropped, so that it is not taken for the next item.
void ReadISA(GEstate* ge, CvtFileRec* rec, Thing*, int*) { mlInTok(ge, rec, 0); }
void ReadHLINK(GEstate* ge, CvtFileRec* rec, Thing*, int*) { mlInTok(ge, rec, 0); }
void ReadGHOSTED(GEstate*, CvtFileRec*, Thing*, int*) {}
void ReadBEGIN(GEstate*, CvtFileRec*, Thing*, int*) {}

// A group's END is followed by the word GROUP or CHART, which is consumed here; another word gives
// error 6, yet the segment still ends. For other kinds the END token goes back for the enclosing
// reader. Without a Thing nothing happens.
void ReadEND(GEstate* ge, CvtFileRec* rec, Thing* t, int* status) {
  if (!t) return;
  if (t->kind == ThingKind::GROUP) {
    const TokClass c = mlInTok(ge, rec, 0);
    const bool grp = c == TokClass::OBJECT && tokValue(rec) == static_cast<int>(ThingKind::GROUP);
    if (!grp && !tokIsKeyword(rec, Kw::CHART)) mlInError(ge, rec, 6);
  } else {
    cvtPushBack(rec);
  }
  endWith(status);
}

// PART, HYPERLINKS and PICTURE end the segment they stand in and are read by the enclosing reader.
void ReadPART(GEstate*, CvtFileRec* rec, Thing* t, int* status) {
  if (!t) return;
  cvtPushBack(rec);
  endWith(status);
}
void ReadHYPERLINKS(GEstate* ge, CvtFileRec* rec, Thing* t, int* status) {
  ReadPART(ge, rec, t, status);
}
void ReadPICTURE(GEstate* ge, CvtFileRec* rec, Thing* t, int* status) {
  ReadPART(ge, rec, t, status);
}

}  // namespace slideconv
