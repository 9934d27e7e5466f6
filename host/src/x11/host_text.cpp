// The host's text services (host/host_text.h).
#include "host/host_text.h"

#include <cstring>
#include <new>
#include <vector>

#include "host/x11.h"
#include "runtime/font_metrics.h"
#include "runtime/text_layout.h"
#include "x_layer.h"

namespace {

XFontStruct* FaceFont(const char* face, int pointSize, int bold, int italic) {
  host::x11::Connect();
  XFontStruct* font = nullptr;
  int scalable = 0;
  if (!face || pointSize <= 0 || !getXFontStruct(face, pointSize, bold, italic, &scalable, &font))
    return nullptr;
  return font;
}

// Image text is measured with the face's screen font; where there is none
// (no display) with the printer's metrics, the AFM files of the font
// runtime, so a task without a window still measures its text. Pages are
// always measured with the printer's metrics, while the print stream
// records (TmAmSE) or a page is laid out (WqSetPageMeasures), so a page is
// the same with a display and without.
int gPageMeasures = 0;
struct ImageFace {
  XFontStruct* metrics = nullptr;  // thousandths of an em
  XFontStruct* screen = nullptr;
  int pointSize = 0;
  int Width(const char* text, int length) const {
    if (metrics) {
      int mils = 0;
      for (int i = 0; i < length; ++i)
        mils += scaledCharWid(static_cast<unsigned char>(text[i]), metrics, pointSize, nullptr,
                              nullptr);
      return mils;
    }
    return screen ? host::x11::PixToMilsX(XTextWidth(screen, text, length)) : 0;
  }
  explicit operator bool() const { return metrics || screen; }
};

ImageFace ImageFaceOf(const char* face, int pointSize, int bold, int italic) {
  ImageFace f;
  f.pointSize = pointSize;
  if (!face || pointSize <= 0) return f;
  const bool page = TmAmSE != 0 || gPageMeasures > 0;
  if (!page && (f.screen = FaceFont(face, pointSize, bold, italic))) return f;
  host::x11::EnsureFontMap();
  if (!getPFontStruct(face, bold, italic, &f.metrics)) f.metrics = nullptr;
  if (!f.metrics && page) f.screen = FaceFont(face, pointSize, bold, italic);
  return f;
}

}  // namespace

extern "C" {

HOST_API extern const char* const WqDefaultSansSerifFont = "Helvetica";

HOST_API int WQTextWidth(XFontStruct* font, const char* text, int length) {
  if (!font || !text || length <= 0) return 0;
  return XTextWidth(font, text, length);
}

HOST_API void WqSetPageMeasures(int on) {
  gPageMeasures += on ? 1 : -1;
  if (gPageMeasures < 0) gPageMeasures = 0;
}

HOST_API int ImgTextWidth(const char* face, int pointSize, int bold, int italic, const char* text,
                          int length) {
  const ImageFace font = ImageFaceOf(face, pointSize, bold, italic);
  if (!font || !text || length <= 0) return 0;
  return font.Width(text, length);
}

HOST_API void SSImgTxtFitWidth(const char* text, int length, int width, const char* face,
                               int pointSize, int bold, int italic, int* count, int* used) {
  int fit = 0, taken = 0, lineEnd = -1, lineWidth = 0;
  const ImageFace font = ImageFaceOf(face, pointSize, bold, italic);
  if (font && text) {
    for (; fit < length; ++fit) {
      // A line break of the text ends the line where it stands: the count
      // takes it in, the width does not.
      if (text[fit] == '\n') {
        lineEnd = fit + 1, lineWidth = taken;
        break;
      }
      const int w = font.Width(text, fit + 1);
      if (w > width) break;
      taken = w;
      if (text[fit] == ' ') lineEnd = fit + 1, lineWidth = w;
    }
  }
  if (fit < length && lineEnd > 0) fit = lineEnd, taken = lineWidth;
  if (count) *count = fit;
  if (used) *used = taken;
}

HOST_API int SmallBasicStrlen(const char* text) {
  host::x11::Connect();
  XFontStruct* font = host::x11::HostFont(12, true);
  return font && text ? XTextWidth(font, text, static_cast<int>(std::strlen(text))) : 0;
}

HOST_API char* get_static_buffer(int size) {
  static std::vector<char> buffer;
  const size_t want = size > 0 ? static_cast<size_t>(size) : 1;
  if (buffer.size() < want) {
    try {
      buffer.resize(want);
    } catch (const std::bad_alloc&) {
      return nullptr;
    }
  }
  return buffer.data();
}

HOST_API char* wtrim(void*, char* text, int mode) {
  if (!text) return text;
  if (mode == 1 || mode == 2) {
    size_t skip = 0;
    while (text[skip] == ' ' || text[skip] == '\t') ++skip;
    if (skip) std::memmove(text, text + skip, std::strlen(text + skip) + 1);
  }
  if (mode != 2) {
    size_t n = std::strlen(text);
    while (n > 0 && (text[n - 1] == ' ' || text[n - 1] == '\t')) text[--n] = '\0';
  }
  return text;
}

}  // extern "C"
