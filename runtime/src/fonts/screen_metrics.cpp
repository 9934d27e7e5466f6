// Screen metrics: X fonts loaded from the display owner's connection and kept
// in "ScreenMetrics", and the fallback record that serves a name the server
// cannot load. The fallback's font is the host's dialog font when it set one,
// else the server's "fixed" (loaded once per connection); with neither there
// is no screen font and callers are told so.
#include <cstdlib>

#include "fonts/font_alloc.h"
#include "fonts/glyph_server.h"
#include "fonts/metrics_record.h"
#include "runtime/display_globals.h"
#include "runtime/font_cache.h"
#include "runtime/font_metrics.h"
#include "runtime/font_units.h"
#include "runtime/x_text.h"

namespace wqrt::fonts {
namespace {

struct Fallback {
  FontMetrics metrics{};
  XFontStruct* fixed = nullptr;  // "fixed", loaded on `fixedDisplay`
  Display* fixedDisplay = nullptr;
};

Fallback& TheFallback() {
  static Fallback fallback;
  return fallback;
}

}  // namespace

FontMetrics* ScreenFallback() {
  Fallback& f = TheFallback();
  f.metrics.resolution = ScreenRes;
  if (XFontStruct* dialog = DialogFont()) {
    f.metrics.font = dialog;
    return &f.metrics;
  }
  Display* display = CurrentDisplay();
  if (f.fixedDisplay != display) {
    f.fixed = display != nullptr ? WQLoadQueryFont(display, "fixed") : nullptr;
    f.fixedDisplay = display;
  }
  f.metrics.font = f.fixed;
  return &f.metrics;
}

}  // namespace wqrt::fonts

using namespace wqrt::fonts;

extern "C" {

int copyScreenMetrics(const char*, void**, int*, void*) { return 0; }

RT_API int getScreenMetrics(const char* name, void** value, int* size, void* argument) {
  *value = nullptr;
  *size = 0;
  XFontStruct* font = nullptr;
  FontRecord* server = nullptr;
  if (isGFSxlfdName(name, &server) && server != nullptr)
    font = wqgfsOpenFont(name, ScreenRes, wqtDecipointSize(name) / 10, server);
  else
    font = WQLoadQueryFont(wqrt::CurrentDisplay(), name);
  if (font == nullptr) return 0;
  auto* metrics = static_cast<FontMetrics*>(Calloc(1, sizeof(FontMetrics)));
  if (metrics == nullptr) {
    WQFreeFont(wqrt::CurrentDisplay(), font);
    return 0;
  }
  metrics->font = font;
  *value = metrics;
  return 1;
}

RT_API void freeScreenMetrics(void** value) {
  auto* metrics = static_cast<FontMetrics*>(*value);
  // Without a connection the font cannot be given back to the server; its
  // client record goes with the connection.
  if (metrics != nullptr && metrics->font != nullptr && wqrt::CurrentDisplay() != nullptr)
    WQFreeFont(wqrt::CurrentDisplay(), metrics->font);
  std::free(metrics);
  *value = nullptr;
}

int getScreenFontMetrics(const char*, void**, int*, void*) { return 0; }
int copyScreenFontMetrics(const char*, void**, int*, void*) { return 0; }
void freeScreenFontMetrics(void** value) { *value = nullptr; }

RT_API char* wqGetScreenMetrics(const char* screenName, FontRecord* record, FontMetrics** metrics) {
  void* value = nullptr;
  int size = 0;
  if (getItem(kCacheFetch, kScreenMetricsCache, screenName, &value, &size, record))
    *metrics = static_cast<FontMetrics*>(value);
  else
    *metrics = ScreenFallback();
  return nullptr;
}

}  // extern "C"
