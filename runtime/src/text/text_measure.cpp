// Measuring a WqText for print (every run's font resolved through the font map with its target
// metrics, every character's target metrics, then line fitting) and preparing it for the screen
// (every run's X screen font and screen metrics, and the letterforms of runs X cannot draw). Both
// work from the first editable index on; the part before it was prepared when the snapshot was
// taken. Runs and characters keep what a step found, so measuring again updates only what changed.
#include <cmath>
#include <cstring>

#include "runtime/font_cache.h"
#include "runtime/font_families.h"
#include "runtime/font_metrics.h"
#include "runtime/font_units.h"
#include "runtime/text_layout.h"
#include "runtime/text_letterforms.h"
#include "runtime/text_xform.h"
#include "text_internal.h"

namespace wqrt {
namespace {

// Calls `step(run, first, last)` for the characters of every run from the first editable index on
// (once with an empty range for a text without characters left); stops at the first error.
template <typename Step>
char* ForEachRunPart(WqText* text, Step step) {
  const int start = text->edit.first_editable > 0 ? text->edit.first_editable : 0;
  int offset = 0, r = 0;
  if (attrSegAtPos(text, start, &offset, &r) == nullptr || start >= text->count) return nullptr;
  const int n = RunCount(text);
  for (int at = start; at < text->count && r < n; ++r, offset = 0) {
    TxAttr& run = text->runs[r];
    const int share = std::min(run.length - offset, text->count - at);
    if (share <= 0) continue;
    if (char* error = step(run, at, at + share - 1)) return error;
    at += share;
  }
  return nullptr;
}

// The font name and font record of a run: null, or an error string.
char* RunRecord(TxAttr& run, bool resolve) {
  if (run.font_name == nullptr && resolve) {
    char* name = nullptr;
    if (char* error = wqGetFontRecordName(run.family, run.weight, run.slant, &name)) return error;
    run.font_name = name;
  }
  if (run.font_name == nullptr) return getErrString("The font family name is null..", nullptr);
  return wqGetFontRecord(run.font_name, &run.font);
}

void SetRunBoxes(TxAttr& run) {
  const FontMetrics& m = *run.target_metrics;
  run.ul_position = -m.underlinePosition;
  run.ul_thickness = m.underlineThickness;
  const XCharStruct& b = m.font->max_bounds;
  run.max_box[0] = emToMils(b.lbearing, run.size);
  run.max_box[1] = emToMils(-b.ascent, run.size);
  run.max_box[2] = emToMils(b.rbearing - b.lbearing + 1, run.size);
  run.max_box[3] = emToMils(b.ascent + b.descent, run.size);
}

void ComputeTransforms(WqText* text, TxAttr& run) {
  TxXformVals& v = run.xform;
  const bool identity = v.x_scale == 10000 && v.y_scale == 10000 && v.angle == 0 && v.shear == 0;
  v.identity = identity ? (v.identity | 1u) : (v.identity & ~1u);
  if (v.angle != 0 || v.shear != 0) text->edit.layout_flags |= kLayoutRotated;
  wqtWriteTargetCtm(text->zoom_x, text->zoom_y, &v, &text->field_xform, &run.target);
  wqtWriteTargetCtm(1000, 1000, &v, &text->field_xform, &run.unit);
  run.target.flags |= kXformComputed;
}

char* MeasureRun(WqText* text, TxAttr& run, int first, int last) {
  if (char* error = RunRecord(run, true)) return error;
  FontRecord* record = run.font;
  if (record->metricsFileCount <= 0 || record->metricsFiles[0] == nullptr)
    return getErrString("The target metrics filename is null for font name", run.font_name);
  if (char* error = wqGetTargetMetrics(record->metricsFiles[0], record, &run.target_metrics))
    return error;
  SetRunBoxes(run);
  if (!(run.target.flags & kXformComputed)) ComputeTransforms(text, run);
  for (int i = first; i <= last; ++i) {
    PerChar& c = text->perchars[i];
    if (c.flags & kCharTargetDone) continue;
    c.code = text->chars[i];
    updateTargetChar(text, &run, &c);
    c.flags |= kCharTargetDone;
  }
  return nullptr;
}

// The X font name that shows a run on the screen, with the draw method it allows.
char* ChooseScreenFont(WqText* text, TxAttr& run) {
  FontRecord* record = run.font;
  float scale = 1.0f;
  extractYscale(&run.target, &scale);
  const int pixels = static_cast<int>(run.points * scale);
  FontRecord* serving = record;
  if (record->xAlternate != nullptr || record->largeXAlternate != nullptr ||
      record->windowsAlternate != nullptr) {
    FontRecord* own = nullptr;
    if (char* error =
            wqGetFontRecordForScreen(record->family, run.weight, run.slant, pixels, &own, &serving))
      return error;
  }
  char formed[kFormedNameRoom] = "";
  const char* name = nullptr;
  int distance = 0;
  const int scalable = (serving->flags & kFontScalable) != 0 ? 1 : 0;
  if (scalable) {
    if (serving->scalableScreenName != nullptr)
      wqtFormScalableName(serving->scalableScreenName, pixels, ScreenRes, nullptr, formed);
    if (formed[0] != '\0') name = formed;
  } else {
    name = getClosestRasterName(serving, &run, &distance);
  }
  if (name == nullptr) return nullptr;
  bool ok = true;
  run.screen_font = txstrdup(text->handle, name, &ok);
  if (!ok) return getErrString("Not enough memory to prepare the text for the screen", nullptr);
  if (setDrawMethod(text, &run, scalable, distance, std::fabs(scale)))
    run.flags |= kRunXFont;
  else
    run.flags &= ~kRunXFont;
  return nullptr;
}

char* PrepareRun(WqText* text, TxAttr& run, int first, int last) {
  if (char* error = RunRecord(run, false)) return error;
  FontRecord* record = run.font;
  if (!(record->flags & kFontHasScreenNames))
    return getErrString("No screenfont names for", run.font_name);
  if (record->metricsFileCount <= 0 || record->metricsFiles[0] == nullptr)
    return getErrString("Font metrics file name is null for font named", run.font_name);
  if (char* error = wqGetTargetMetrics(record->metricsFiles[0], record, &run.target_metrics))
    return error;
  if (run.screen_font == nullptr) {
    if (char* error = ChooseScreenFont(text, run)) return error;
  }
  if (run.screen_font == nullptr)
    return getErrString("Screenfont name is null for font named", run.font_name);
  wqGetScreenMetrics(run.screen_font, record, &run.screen_metrics);
  // Without a connection there is no X font at all, not even the fallback.
  if (run.screen_metrics == nullptr || run.screen_metrics->font == nullptr)
    return getErrString("Could not load a screen font for", run.screen_font);
  if (first > last) return nullptr;
  updateScreenChars(&run, text->perchars, first, last);
  if (!(run.flags & kRunXFont)) getLetterformInfo(&run, text->perchars, first, last, text->handle);
  return nullptr;
}

}  // namespace
}  // namespace wqrt

using namespace wqrt;

extern "C" {

RT_API char* constructForPrint(WqText* text) {
  if (text != nullptr && (text->state & kStateMeasured)) return nullptr;
  return wqtMeasuredText(text);
}

RT_API char* constructForDisplay(WqText* text) {
  if (text != nullptr && (text->state & kStateDisplayable)) return nullptr;
  return wqtDisplayableText(text);
}

RT_API char* wqtMeasuredText(WqText* text) {
  if (text == nullptr) return getErrString("The text pointer is null..", nullptr);
  if (!(text->state & kStateDefaults)) wqtDefaultText(text);
  if (text->count > 0 && text->perchars == nullptr) {
    text->perchars = static_cast<PerChar*>(txcalloc(text->handle, text->count * sizeof(PerChar)));
    if (text->perchars == nullptr)
      return getErrString("Not enough memory to measure the text", nullptr);
    text->perchar_cap = text->count;
  }
  if (char* error = ForEachRunPart(text, [text](TxAttr& run, int first, int last) {
        return MeasureRun(text, run, first, last);
      }))
    return error;
  text->state |= kStateMeasured;
  char* error = reFit(text, nullptr);
  // A fit that failed leaves the text unmeasured, so that the next call fits it again.
  if (error != nullptr) text->state &= ~kStateMeasured;
  return error;
}

RT_API char* wqtDisplayableText(WqText* text) {
  if (text == nullptr) return getErrString("The text pointer is null..", nullptr);
  if (!(text->state & kStateMeasured)) {
    if (char* error = wqtMeasuredText(text)) return error;
  }
  if (char* error = ForEachRunPart(text, [text](TxAttr& run, int first, int last) {
        return PrepareRun(text, run, first, last);
      }))
    return error;
  text->state |= kStateDisplayable;
  return nullptr;
}

}  // extern "C"
