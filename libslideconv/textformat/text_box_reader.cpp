// Text boxes as read: a ".TXT" segment's body with its paths, outline and ".STR" runs, each run
// a TEXT with its own attributes, and the repairs that bring boxes of older files up to date. A
// ".STR" at object level (the old form's text box) becomes a box holding that one run; the
// points that follow its string are its box's outline.
#include <algorithm>

#include "graphics/cvt_file_rec.h"
#include "graphics/cvt_paint.h"
#include "graphics/cvt_read_abort.h"
#include "graphics/disposal.h"
#include "graphics/extents.h"
#include "graphics/ge_state.h"
#include "graphics/model_alloc.h"
#include "graphics/text/text_box_layout.h"
#include "graphics/text/text_box_strings.h"
#include "textformat/lexer.h"
#include "textformat/read_guards.h"
#include "textformat/section_hooks.h"
#include "textformat/segment_body.h"
#include "textformat/text_reader.h"

namespace slideconv {

using namespace grtext;

namespace {

constexpr int kSegTookAttrs = 0x20;
constexpr int kSegRunPoints = 0x40;

// A keyword that reads a path of the Thing (OUTLINE, or PNTS read again); false for others.
bool readsPath(GEstate* ge, CvtFileRec* rec, Thing* t) {
  if (tokIsKeyword(rec, Kw::OUTLINE)) return mlInPath(ge, rec, t, 1), true;
  if (!tokIsKeyword(rec, Kw::PNTS)) return false;
  cvtPushBack(rec);
  mlInPath(ge, rec, t, 1);
  return true;
}

void takeAttrs(GEstate* ge, CvtFileRec* rec, Thing* box, int* status) {
  if (*status & kSegTookAttrs) return;
  mlInSetAttrs(ge, rec, box, status);
  *status |= kSegTookAttrs;
}

void boxBounds(GEstate* ge, Thing* box) {
  calcExtents(ge, box);
  primFix(ge, box, box->kind);
}

}  // namespace

void grtext::readFrameOrKeyword(GEstate* ge, CvtFileRec* rec, Thing* t, GEpath* frame,
                                int* status) {
  if (tokIsKeyword(rec, Kw::TRANS) || tokIsKeyword(rec, Kw::T_PNTS)) {
    if (tokIsKeyword(rec, Kw::T_PNTS)) cvtPushBack(rec);
    mlFillPolyType(ge, rec, frame, 1);
  } else if (tokIsKeyword(rec, Kw::CHART)) {
    cvtPushBack(rec);
    *status |= kSegEnded;
  } else {
    callKeywordHandler(ge, rec, tokValue(rec), t, status);
  }
}

int mlInBoxText(GEstate* ge, Thing* box, CvtFileRec* rec, int* status) {
  GEtextbox* tb = textboxData(box);
  while (tb && !(*status & kSegEnded) && !(rec->flags & kCvtEndOfInput)) {
    const TokClass c = mlInTok(ge, rec, 1);
    if (c == TokClass::KEYWORD) {
      if (readsPath(ge, rec, box)) continue;
      readFrameOrKeyword(ge, rec, box, &tb->outline, status);
    } else if (c == TokClass::STRING || c == TokClass::NUMBER) {
      mlInError(ge, rec, 15);
    } else if (c == TokClass::OBJECT) {
      if (tokValue(rec) != static_cast<int>(ThingKind::TEXT)) {
        cvtPushBack(rec);
        *status |= kSegEnded;
        continue;
      }
      takeAttrs(ge, rec, box, status);
      mlInText(ge, box, rec, status);
      *status &= ~kSegEnded;
      *status |= kSegTookAttrs;
    }
  }
  if (!tb) return 0;
  if (box->path_count > 0 && tb->outline.point_count > 0) {
    // The outline wins over paths.
    disposePaths(ge, box->path_count, box->paths);
    box->paths = nullptr;
    box->path_count = 0;
  }
  if (box->path_count == 0 && tb->string_count == 0) {
    dropReadThing(ge, box);
    return 1;
  }
  takeAttrs(ge, rec, box, status);
  boxBounds(ge, box);
  cvtRepairTextbox(ge, rec, box);
  return 0;
}

int mlInText(GEstate* ge, Thing* box, CvtFileRec* rec, int* status) {
  ThingGuard run(ge, makeThing(ge, ThingKind::TEXT, nullptr));
  if (!run.get()) throw CvtReadAbort(kCvtReadEnd);
  const std::int32_t noted = rec->attrs.lineSpace;
  // The outline points of a box that is still a TEXT wait here until it is a box.
  GEpath pending{};
  PathGuard pendingGuard(ge, &pending);
  GEtextbox* tb = textboxData(box);
  GEpath* outline = tb ? &tb->outline : &pending;
  GEtext* text = textData(run.get());
  bool hasString = false;
  while (!(*status & kSegEnded) && !(rec->flags & kCvtEndOfInput)) {
    const TokClass c = mlInTok(ge, rec, 1);
    if (c == TokClass::KEYWORD) {
      if (readsPath(ge, rec, run.get())) continue;
      if (tokIsKeyword(rec, Kw::CHART)) {
        cvtPushBack(rec);
        *status |= kSegEnded;
      } else {
        callKeywordHandler(ge, rec, tokValue(rec), box, status);
      }
    } else if (c == TokClass::STRING) {
      gfree(ge, text->chars);
      text->chars = tokTakeString(rec, 0, &text->length);
      if (!text->chars) text->length = 0;
      hasString = true;
      *status |= kSegTookAttrs;
    } else if (c == TokClass::NUMBER) {
      if (*status & 0x4) *status |= kSegRunPoints;
      cvtPushBack(rec);
      mlInPnts(ge, rec, outline, 1);
    } else if (c == TokClass::OBJECT) {
      cvtPushBack(rec);
      *status |= kSegEnded;
    }
  }
  if (!hasString || !text->chars) {
    gfree(ge, text->chars);
    text->chars = model::zeroedArray<TXStr>(ge, 1);
    if (!text->chars) throw CvtReadAbort(kCvtReadEnd);
    text->length = 0;
  }
  if (headerVersion(rec) < 420) {
    // The line spacing a run gives applies from the next run on.
    GEattrs& a = rec->attrs;
    const std::int32_t given = a.lineSpace;
    a.lineSpace = a.vSpaceLine = noted;
    a.vSpaceFirst = a.vSpaceLast = 0;
    mlInSetAttrs(ge, rec, run.get(), status);
    a.lineSpace = a.vSpaceLine = given;
  } else {
    mlInSetAttrs(ge, rec, run.get(), status);
  }
  if (box->kind == ThingKind::TEXT) {
    // A run at object level: the TEXT becomes the box that holds it.
    model::release(ge, box->data);
    box->kind = ThingKind::TEXTBOX;
    makeData(ge, box, ThingKind::TEXTBOX);
    tb = textboxData(box);
    if (!tb) throw CvtReadAbort(kCvtReadEnd);
    tb->outline = pending;
    pendingGuard.release();
  }
  if (!addStrToTextBox(ge, box, run.get(), -1)) throw CvtReadAbort(kCvtReadEnd);
  cvtRepairText(ge, rec, box, run.release(), status);
  return 0;
}

void cvtRepairText(GEstate* ge, CvtFileRec* rec, Thing* box, Thing* run, int* status) {
  GEtextbox* tb = textboxData(box);
  if (!tb) return;
  const int points = tb->outline.point_count;
  if (points == 5) {
    mlTrans5ToTrans7(ge, rec, box);
    mlInSetAttrs(ge, rec, box, status);
    mlInSetAttrs(ge, rec, box, status);
    boxBounds(ge, box);
    return;
  }
  if (points == 7 || box->path_count > 0) return;
  disposeTransform(ge, &tb->outline);
  mlMakeTrans7(ge, rec, box);
  mlInSetAttrs(ge, rec, box, status);
  // The frame carries the justification now.
  box->attrs.horJust = box->attrs.verJust = 0;
  if (run) run->attrs.horJust = run->attrs.verJust = 0;
  boxBounds(ge, box);
}

void cvtRepairTextbox(GEstate* ge, CvtFileRec* rec, Thing* box) {
  GEtextbox* tb = textboxData(box);
  const std::int32_t version = headerVersion(rec);
  if (!tb || version > 420) return;
  for (int i = 0; tb->strings && i < tb->string_count; ++i) {
    Thing* run = tb->strings[i];
    if (!run) continue;
    if (version <= 400) {
      run->attrs.lineSpace = box->attrs.lineSpace;
      run->attrs.vSpaceFirst = box->attrs.vSpaceFirst;
      run->attrs.vSpaceLast = box->attrs.vSpaceLast;
      run->attrs.vSpaceLine = box->attrs.vSpaceLine;
    }
    if (version < 420) {
      run->attrs.shadowKind = box->attrs.shadowKind;
      run->attrs.shadowColor = box->attrs.shadowColor;
      run->attrs.shadowX = box->attrs.shadowX;
      run->attrs.shadowY = box->attrs.shadowY;
    }
  }
  if (tb->h_space != 0) {
    // Laid out once, the box's stored layout is brought up to date.
    WqText text{};
    gInstantiateTxt(ge, box, &text, 1, 0, 1);
    dwqtext(&text);
  } else if (const std::int32_t width = rdState(rec).chart_width; width != 0) {
    disposePaths(ge, box->path_count, box->paths);
    box->paths = nullptr;
    box->path_count = 0;
    tb->h_space = width;
    box->flags &= ~kThingMeasured;
    boxBounds(ge, box);
  }
}

}  // namespace slideconv
