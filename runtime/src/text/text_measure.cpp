// Measuring a WqText for print: target metrics of every run and character, then line fitting.
//
// Least body: measuring is not built yet, so every text reports that it cannot be measured and
// stays unmeasured; callers release the error and go on as for any measuring failure.
#include "runtime/font_cache.h"
#include "runtime/text_layout.h"

extern "C" {

RT_API char* constructForPrint(WqText* text) {
  if (text != nullptr && (text->state & kStateMeasured)) return nullptr;
  return wqtMeasuredText(text);
}

RT_API char* wqtMeasuredText(WqText* text) {
  if (text == nullptr) return getErrString("The text pointer was null..", nullptr);
  return getErrString("The text cannot be measured", nullptr);
}

}  // extern "C"
