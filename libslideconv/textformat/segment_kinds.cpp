// The body readers of the object kinds: polylines and strokes, lines, groups with their
// members, rectangles and ellipses with a child text box, regular polygons, insets and
// placeholders. The common loop and end are segment_body.cpp's. See text_reader.h.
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
#include "textformat/segment_body.h"
#include "textformat/text_reader.h"

namespace slideconv {

using namespace grtext;

namespace {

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
  // When no group follows INS_REF, the token goes back to the lexer for the caller's loop, and the
  // inset keeps the reference it had.
  if (mlInTok(ge, rec, 0) != TokClass::GROUP) {
    cvtPushBack(rec);
    return;
  }
  const int n = tokValueCount(rec);
  const int kind = tokInt(rec, 0) & 7;
  in->flags = (in->flags & ~kInsetRefMask) | std::uint32_t(kind) << kInsetRefShift;
  in->index = std::max(0, tokInt(rec, 1));
  // Counting from 0, `rest` is the index of the two-bit value. Links and embedded documents have
  // five values of their own at 2 to 6, so their tail runs from 7 to 11; for other kinds it runs
  // from 4 to 8.
  int rest = 4;
  if (kind == kRefLink || kind == kRefEmbed) {
    rest = 7;
    if (n > 2) {
      const bool flag = tokInt(rec, 2) & 1;
      in->flags = (in->flags & ~0x10u) | (flag ? 0x10u : 0u);
      GEinsetinfo* info = nullptr;
      // The index is checked against the list before a record is touched. One past the end leaves
      // `info` null, and then only the inset's own fields are set.
      if (kind == kRefLink && in->index < ge->link_count) info = &ge->links[in->index].info;
      if (kind == kRefEmbed && in->index < ge->embed_count) {
        info = &ge->embeds[in->index].info;
        ge->embeds[in->index].flag = flag;
      }
      if (info) {
        info->value = tokInt(rec, 3);
        info->flags = (info->flags & ~1u) | (tokInt(rec, 4) & 1);
        // Several insets may name the same record, so the texts it already owns are freed before
        // the new ones replace them; the last reference read wins.
        gfree(ge, info->text1);
        info->text1 = groupText(ge, rec, 5);
        gfree(ge, info->text2);
        info->text2 = groupText(ge, rec, 6);
      }
    }
  }
  // A group that stops before the tail leaves the low four flag bits and both words as they were.
  if (n <= rest) return;
  // Bits 0 and 1 hold the first value, bit 2 the second and bit 3 the third: values 2, 1, 0 give 2
  // | 4 | 0 = 6.
  in->flags = (in->flags & ~0xFu) | (tokInt(rec, rest) & 3) | (tokInt(rec, rest + 1) & 1) << 2 |
              (tokInt(rec, rest + 2) & 1) << 3;
  in->words[0] = tokInt(rec, rest + 3);
  in->words[1] = tokInt(rec, rest + 4);
}

// Rectangle and ellipse bodies.
void readShape(GEstate* ge, Thing* t, CvtFileRec* rec, int* status, bool defaultPath) {
  // CTXT makes bodyKeyword give the shape its attributes at once and save them in `child`, because
  // what follows describes the text. At the end the saved set is put back and endSegment is told
  // not to take attributes again, or the shape would end up with those of its text.
  ChildBox child;
  readBody(ge, t, rec, status, &child);
  if (child.started) rec->attrs = child.saved;
  endSegment(ge, t, rec, status, defaultPath, !child.started);
  // The target points at this shape's child text box or one of its strings, so it must not outlive
  // the segment.
  rdState(rec).text_target = nullptr;
}

}  // namespace

// Points arrive through readSegmentBody, either after a keyword or as a bare list. Outside chart
// pictures endSegment then parts a repeated start: (5,5) (5,5) becomes (5,5) (6,5).
int mlInPoly(GEstate* ge, Thing* t, CvtFileRec* rec, int* status) {
  readSegmentBody(ge, t, rec, status);
  endSegment(ge, t, rec, status);
  return 0;
}

// The steps are those of a polyline, but bodyToken accepts bare point lists for polylines and
// strokes only, so a number in a line's body is reported as an error.
int mlInLine(GEstate* ge, Thing* t, CvtFileRec* rec, int* status) {
  return mlInPoly(ge, t, rec, status);
}

// A rectangle without points gets a closed outline from its bounds: corners (0,0) and (10,5) give
// (0,0) (10,0) (10,5) (0,5) (0,0).
int mlInRect(GEstate* ge, Thing* t, CvtFileRec* rec, int* status) {
  readShape(ge, t, rec, status, true);
  return 0;
}

int mlInEll(GEstate* ge, Thing* t, CvtFileRec* rec, int* status) {
  readShape(ge, t, rec, status, true);
  // A side count above 0 makes segmentName write an ellipse as .RPOL, so from header version 312
  // on it is cleared here. Documents with a lower version keep the count.
  if (GEellipse* e = ellipseData(t); e && headerVersion(rec) >= 312) e->sides = 0;
  return 0;
}

int mlInRPoly(GEstate* ge, Thing* t, CvtFileRec* rec, int* status) {
  // A regular polygon is kept as an ellipse, told apart by its side count. The kind changes before
  // the body is read, so endSegment already finishes it as an ellipse; no default path is made
  // when it has no points.
  t->kind = ThingKind::ELLIPSE;
  readShape(ge, t, rec, status, false);
  return 0;
}

// Groups need a loop of their own because an object name opens a member here, where bodyToken
// would push it back and end the segment.
int mlInGroup(GEstate* ge, Thing* t, CvtFileRec* rec, int* status) {
  bool taken = false;
  while (!(*status & kSegEnded) && !(rec->flags & kCvtEndOfInput)) {
    switch (mlInTok(ge, rec, 1)) {
      case TokClass::KEYWORD:
        callKeywordHandler(ge, rec, tokValue(rec), t, status);
        break;
      case TokClass::OBJECT: {
        // The group takes its attributes before its first member is read, since reading members
        // works on the same current attributes in `rec`.
        if (!taken) mlInSetAttrs(ge, rec, t, status);
        taken = true;
        ThingGuard member(ge, mlInPart(ge, rec, tokValue(rec)));
        // mlInPart answers null for a kind it does not know or when the kind's reader gave up; the
        // group goes on without that member.
        if (!member.get()) break;
        GEgroup* g = groupData(t);
        // Success of the insertion is judged by the member count growing. Until then the guard
        // owns the member, so the throw below does not leak it.
        const int before = g ? g->count : 0;
        tAddToGroup(ge, t, member.get(), -1);
        if (!g || g->count == before) throw CvtReadAbort(kCvtReadEnd);
        member.release();
        break;
      }
      case TokClass::STRING:
        mlInError(ge, rec, 15);
        break;
      case TokClass::NUMBER:
        mlInError(ge, rec, 10);
        break;
      default:
        break;
    }
  }
  const GEgroup* g = groupData(t);
  // A group that ends without members takes the attributes in force at its end.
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
      // INS_AREA without a group keeps the old area, and the token is read again by the next round
      // of the loop.
      if (mlInTok(ge, rec, 0) != TokClass::GROUP) {
        cvtPushBack(rec);
        continue;
      }
      for (int i = 0; i < 4; ++i) v[i] = tokInt(rec, i);
      // The file holds the area relative to the document's origin: with origin_x 100, a value of
      // 20 becomes 120.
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
          // The points are still read, so that the loop goes on after them; the guard owns
          // whatever arrays the scratch path receives.
          PathGuard guard(ge, &scratch);
          mlInPnts(ge, rec, &scratch, 1);
        } else if (tokIsKeyword(rec, Kw::BUILD_INFO)) {
          // A second BUILD_INFO fills the record already there instead of allocating another.
          if (!ph->build_info) {
            ph->build_info = model::zeroedArray<GEbuildinfo>(ge, 1);
            if (!ph->build_info) throw CvtReadAbort(kCvtReadEnd);
          }
          int owner = 0;
          mlInBuildInfo(ge, rec, ph->build_info, &owner);
          // The owner switch is kept as bit 0x4 of the placeholder's flags, and a zero switch
          // clears it.
          ph->flags = (ph->flags & ~0x4u) | (owner ? 0x4u : 0u);
        } else {
          bodyToken(ge, t, rec, status, nullptr, TokClass::KEYWORD);
        }
        break;
      // A placeholder holds a single object, so unlike in a group, reading one ends the segment at
      // once. The content stays null when mlInPart answers null.
      case TokClass::OBJECT:
        dropReadThing(ge, ph->content);
        ph->content = mlInPart(ge, rec, tokValue(rec));
        *status |= kSegEnded;
        break;
      case TokClass::STRING:
      case TokClass::NUMBER:
        mlInError(ge, rec, 15);
        break;
      default:
        break;
    }
  }
  endSegment(ge, t, rec, status, false);
  return 0;
}

}  // namespace slideconv
