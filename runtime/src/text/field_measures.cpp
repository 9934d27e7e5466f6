// Operations on the laid-out lines of a WqText: the smallest field that holds it, keeping its line
// breaks as newline characters, and dropping the characters that did not fit. Each measures the
// text first when it is not measured; a measuring failure leaves the text unchanged.
#include <algorithm>

#include "runtime/font_cache.h"
#include "runtime/text_geometry.h"
#include "runtime/text_layout.h"
#include "runtime/text_xform.h"
#include "text_internal.h"

using wqrt::Measured;

extern "C" {

RT_API int wqtMinimumFormatRectSize(WqText* text, int maxWidth, int maxHeight, GEpoint* p0,
                                    GEpoint* p1, GEpoint* p2, GEpoint* p3) {
  GEpoint* corners[4] = {p0, p1, p2, p3};
  for (GEpoint* p : corners)
    if (p != nullptr) *p = GEpoint{0, 0};
  if (text == nullptr || !Measured(text)) return 0;
  if (text->count <= 0 || text->perchars == nullptr) return 1;
  long long widest = 0, line = 0;
  int lines = 0;
  for (int i = 0; i < text->count; ++i) {
    const PerChar& c = text->perchars[i];
    if (c.off_y != 0) {
      widest = std::max(widest, line);
      line = 0;
      ++lines;
    }
    line += c.advance;
  }
  widest = std::max(widest, line);
  ++lines;
  const int width = static_cast<int>(text->margin_left + widest + text->margin_right + 1);
  const int height =
      static_cast<int>(static_cast<long long>(lines) * text->line_height + text->margin_bottom + 1);
  GEpoint pts[4] = {{0, 0}, {width, 0}, {width, height}, {0, height}};
  TxXform field{};
  wqtGetFieldXform(text, text->zoom_x, text->zoom_y, &field);
  for (GEpoint& p : pts) forwardSXRT(p.x, p.y, &p.x, &p.y, &field);
  int lx = pts[0].x, ly = pts[0].y;
  for (const GEpoint& p : pts) lx = std::min(lx, p.x), ly = std::min(ly, p.y);
  for (int i = 0; i < 4; ++i) {
    GEpoint p{pts[i].x - lx, pts[i].y - ly};
    if (maxWidth > 0 && p.x > maxWidth) p.x = maxWidth;
    if (maxHeight > 0 && p.y > maxHeight) p.y = maxHeight;
    if (corners[i] != nullptr) *corners[i] = p;
  }
  return 1;
}

RT_API void wqtLineBreaksToNewlines(WqText* text) {
  if (text == nullptr || !Measured(text) || text->perchars == nullptr) return;
  const TXStr newline = 10;
  // The first character starts the first line, not a new one.
  for (int i = 1; i < text->count; ++i) {
    if (text->chars[i] != 10 && text->perchars[i].off_y != 0) {
      if (!insChars(text, &newline, i, 1)) return;
      ++i;
    }
  }
}

RT_API void wqtDeleteHiddenChars(WqText* text) {
  if (text == nullptr || !Measured(text) || text->perchars == nullptr) return;
  int first = 0;
  while (first < text->count && !(text->perchars[first].flags & kCharHidden)) ++first;
  int end = first;
  while (end < text->count && (text->perchars[end].flags & kCharHidden)) ++end;
  if (end > first) delChars(text, first, end - first);
}

}  // extern "C"
