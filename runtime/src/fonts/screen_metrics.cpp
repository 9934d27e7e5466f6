// Screen metrics: X fonts loaded from the display owner's connection and kept
// in "ScreenMetrics", and the fallback record that serves a name the server
// cannot load. The fallback's font is the host's dialog font when it set one,
// else the server's "fixed" (loaded once per connection); with neither there
// is no screen font and callers are told so.
//
// A font id means something only on the connection that loaded it. The cached
// fonts and "fixed" belong to one connection: a hook on it gives them back and
// forgets them when it is closed, and a load on another connection first gives
// back those of the old one, so no font of a closed connection is ever used.
#include <cstdlib>

#include "fonts/font_alloc.h"
#include "fonts/glyph_server.h"
#include "fonts/metrics_record.h"
#include "runtime/display_globals.h"
#include "runtime/font_cache.h"
#include "runtime/font_metrics.h"
#include "runtime/font_units.h"
#include "runtime/x_text.h"

// Last: its min and max macros would break the standard headers.
#include <X11/Xlibint.h>  // XESetCloseDisplay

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

Display* gFontsOn = nullptr;  // the connection of the cached X fonts; null: none open
Display* gHooked = nullptr;   // the connection whose closing is watched

void ForgetFixed(Fallback& f) {
  if (f.fixed != nullptr && f.fixedDisplay != nullptr) WQFreeFont(f.fixedDisplay, f.fixed);
  f.fixed = nullptr;
  f.fixedDisplay = nullptr;
}

// Empties "ScreenMetrics" while its fonts' connection is still open, so they are given back.
void ForgetScreenFonts() {
  emptyCacheList("ScreenMetrics");
  gFontsOn = nullptr;
}

int OnClose(Display* display, XExtCodes*) {
  if (display == gFontsOn) ForgetScreenFonts();
  Fallback& f = TheFallback();
  if (display == f.fixedDisplay) ForgetFixed(f);
  if (display == gHooked) gHooked = nullptr;
  return 0;
}

// Makes the display the connection of what is loaded from now on, giving back the fonts of
// another one first. Never called from inside a cache fetch: emptying the cache there would free
// the item being made.
void UseConnection(Display* display) {
  if (display == nullptr) return;
  if (gFontsOn != nullptr && gFontsOn != display) ForgetScreenFonts();
  gFontsOn = display;
  if (gHooked != display) {
    if (XExtCodes* codes = XAddExtension(display))
      XESetCloseDisplay(display, codes->extension, OnClose);
    gHooked = display;
  }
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
    ForgetFixed(f);
    UseConnection(display);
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
  else if (gFontsOn != nullptr && gFontsOn == wqrt::CurrentDisplay())
    font = WQLoadQueryFont(gFontsOn, name);
  if (font == nullptr) return 0;
  auto* metrics = static_cast<FontMetrics*>(Calloc(1, sizeof(FontMetrics)));
  if (metrics == nullptr) {
    WQFreeFont(gFontsOn, font);
    return 0;
  }
  metrics->font = font;
  *value = metrics;
  return 1;
}

RT_API void freeScreenMetrics(void** value) {
  auto* metrics = static_cast<FontMetrics*>(*value);
  // An X font goes back to the connection that loaded it; with that closed
  // there is none (its client record went with the connection).
  if (metrics != nullptr && metrics->font != nullptr) WQFreeFont(gFontsOn, metrics->font);
  std::free(metrics);
  *value = nullptr;
}

int getScreenFontMetrics(const char*, void**, int*, void*) { return 0; }
int copyScreenFontMetrics(const char*, void**, int*, void*) { return 0; }
void freeScreenFontMetrics(void** value) { *value = nullptr; }

RT_API char* wqGetScreenMetrics(const char* screenName, FontRecord* record, FontMetrics** metrics) {
  void* value = nullptr;
  int size = 0;
  UseConnection(wqrt::CurrentDisplay());
  if (getItem(kCacheFetch, kScreenMetricsCache, screenName, &value, &size, record))
    *metrics = static_cast<FontMetrics*>(value);
  else
    *metrics = ScreenFallback();
  return nullptr;
}

}  // extern "C"
