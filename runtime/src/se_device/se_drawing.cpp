// The SE device's drawing records: the path attribute block, polylines, arcs and images. See
// runtime/se_device.h.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "runtime/se_device.h"

namespace wqrt::se {

namespace {

// Bytes of a named fill's bits: rows of whole 16-bit words.
std::int64_t patternBytes(const GEpathfill& f) {
  if (f.pat_rows <= 0 || f.pat_width <= 0 || f.pat_depth <= 0) return 0;
  return std::int64_t{f.pat_rows} * (((std::int64_t{f.pat_width} * f.pat_depth + 15) / 16) * 2);
}

void OutBlock(const std::uint8_t* bytes, std::int64_t n) {
  for (std::int64_t i = 0; i < n; ++i) OutByte(bytes != nullptr ? bytes[i] : 0);
}

// An entry of a colour list: its value word (the transparency bit on top), its four colour bytes,
// and four zero bytes where memory holds the name.
void OutColourEntry(const GEcolor& c) {
  std::uint32_t value = c.value | (static_cast<std::uint32_t>(c.transparent) << 31);
  unsigned char word[4];
  std::memcpy(word, &value, 4);
  OutCString(word, 4);
  const unsigned char bytes[4] = {c.cyan, c.magenta, c.yellow, c.black};
  OutCString(bytes, 4);
  OutCString(nullptr, 4);
}

void OutFillSection(const GEpathfill& f) {
  OutWord(f.pat_rows);
  OutWord(f.pat_width);
  OutWord(f.pat_depth);
  OutBlock(f.pat_pixels, patternBytes(f));
  OutAlign();
  const GEcolormap* m = f.pat_cmap;
  const int n = m != nullptr && m->entries != nullptr ? std::max(m->count, 0) : 0;
  OutWord(n);
  for (int i = 0; i < n; ++i) OutColourEntry(m->entries[i]);
  OutAlign();
}

void OutColour(const GEcolor& c) {
  for (int v :
       {int{c.cyan}, int{c.magenta}, int{c.yellow}, int{c.black}, static_cast<int>(c.transparent)})
    OutWord(v);
}

int flag(std::uint32_t flags, std::uint32_t bit) { return (flags & bit) ? 1 : 0; }

void OutPath(const GEpath& p) {
  const int n = p.points != nullptr ? std::max(p.point_count, 0) : 0;
  OutWord(n);
  for (int i = 0; i < n; ++i) {
    OutInt(p.points[i].x);
    OutInt(p.points[i].y);
  }
  const int m = p.ctrls != nullptr ? std::max(p.ctrl_count, 0) : 0;
  OutWord(m);
  for (int i = 0; i < m; ++i) {
    OutInt(p.ctrls[i].x);
    OutInt(p.ctrls[i].y);
  }
}

int scaled(std::int32_t v, double s) {
  const double r = std::trunc(v * s);
  return r >= 2147483647.0 ? INT32_MAX : r <= -2147483648.0 ? INT32_MIN : static_cast<int>(r);
}

}  // namespace

}  // namespace wqrt::se

using namespace wqrt::se;

extern "C" {

RT_API void se_write_poly_attr(const GEpathattr* a) {
  static const GEpathattr none{};
  if (a == nullptr) a = &none;
  OutWord(flag(a->flags, kPathAreaFilled));
  OutWord(a->fill.type);
  OutWord(a->fill.index);
  OutWord(a->fill.grad_a);
  OutWord(a->fill.grad_b);
  OutWord(a->fill.grad_c);
  OutWord(a->shadow_type);
  OutWord(a->shadow_x);
  OutWord(a->shadow_y);
  OutFillSection(a->fill);
  OutWord(a->line_style);
  OutWord(a->line_thickness);
  OutWord(0);
  OutWord(flag(a->flags, kPathLineFilled));
  OutWord(a->line.type);
  OutWord(a->line.index);
  OutWord(a->line.grad_a);
  OutWord(a->line.grad_b);
  OutWord(a->line.grad_c);
  OutFillSection(a->line);
  OutColour(a->fill.fore);
  OutColour(a->fill.back);
  OutColour(a->line.fore);
  OutColour(a->line.back);
  OutColour(a->shadow_color);
  const int mode = a->draw_mode;
  OutWord(mode == 0 || mode == 6 || mode == 15 ? mode : 3);
  OutWord(flag(a->flags, 0x8));
  OutWord(flag(a->flags, 0x10));
  OutWord(a->words[1]);
  OutWord(a->words[2]);
  OutWord(flag(a->flags, 0x1));
  for (std::uint32_t bit : {0x20u, 0x40u, 0x80u, 0x100u}) OutWord(flag(a->flags, bit));
}

RT_API void wq_se_pline(int, int npaths, const GEpathattr* attr, const GEpath paths[],
                        const void* block, const SeClipList* clip) {
  const int n = paths != nullptr ? std::max(npaths, 0) : 0;
  OutWord(15);
  OutWord(n);
  for (int i = 0; i < n; ++i) OutPath(paths[i]);
  se_write_poly_attr(attr);
  OutCString(block, 16);
  const int clips = clip != nullptr && clip->paths != nullptr ? std::max(clip->count, 0) : 0;
  OutWord(clips);
  for (int i = 0; i < clips; ++i) OutPath(clip->paths[i]);
  OutWord(-1);
}

RT_API void wq_se_arc(int, const int rect[4], int start, int extent, const GEpathattr* attr) {
  OutWord(16);
  for (int i = 0; i < 4; ++i) OutWord(rect != nullptr ? rect[i] : 0);
  OutWord(start);
  OutWord(extent);
  se_write_poly_attr(attr);
  OutWord(-1);
}

RT_API void wq_se_pimage(int, const int position[2], const SeImageFields* im,
                         const GEpathattr* attr, GEpath* outline, double sx, double sy,
                         const GEcolormap* cmap, const void* block) {
  if (im == nullptr) return;
  static const GEpathattr none{};
  if (attr == nullptr) attr = &none;
  if (outline != nullptr) {
    for (int i = 0; outline->points != nullptr && i < outline->point_count; ++i)
      outline->points[i] = {scaled(outline->points[i].x, sx), scaled(outline->points[i].y, sy)};
    for (int i = 0; outline->ctrls != nullptr && i < outline->ctrl_count; ++i)
      outline->ctrls[i] = {scaled(outline->ctrls[i].x, sx), scaled(outline->ctrls[i].y, sy)};
  }
  OutWord(32);
  OutWord(0);
  int mode = attr->draw_mode;
  if (mode == 3) {
    const bool fore = attr->fill.fore.transparent, back = attr->fill.back.transparent;
    mode = fore && back ? 5 : fore ? 13 : back ? 7 : 3;
  }
  OutWord(mode);
  const GEcolor& f = attr->fill.fore;
  const GEcolor& b = attr->fill.back;
  const unsigned char fg[4] = {f.cyan, f.magenta, f.yellow, f.black};
  const unsigned char bg[4] = {b.cyan, b.magenta, b.yellow, b.black};
  static const unsigned char black[4] = {0, 0, 0, 255};
  OutCString((attr->flags & 0x20) ? black : fg, 4);
  OutCString((attr->flags & 0x40) ? nullptr : bg, 4);
  OutInt(position != nullptr ? position[0] : 0);
  OutInt(position != nullptr ? position[1] : 0);
  OutInt(im->width);
  OutInt(im->height);
  OutWord(im->depth);
  for (int i = 0; i < 5; ++i) {
    const bool have = outline != nullptr && outline->points != nullptr && i < outline->point_count;
    OutInt(have ? outline->points[i].x : 0);
    OutInt(have ? outline->points[i].y : 0);
  }
  const std::int64_t rows = std::max(im->height, 0);
  OutBlock(im->pixels, rows * std::max(im->row_bytes, 0));
  OutAlign();
  OutWord(im->mask_row_bytes);
  if (im->mask_row_bytes > 0 && im->mask != nullptr) OutBlock(im->mask, rows * im->mask_row_bytes);
  const int n = cmap != nullptr && cmap->entries != nullptr ? std::max(cmap->count, 0) : 0;
  OutInt(n);
  for (int i = 0; i < n; ++i) {
    const GEcolor& c = cmap->entries[i];
    OutInt(c.transparent ? 1 : 0);
    const unsigned char bytes[4] = {c.cyan, c.magenta, c.yellow, c.black};
    OutCString(bytes, 4);
  }
  OutCString(block, 16);
  const int eps = im->eps != nullptr ? std::max(im->eps_length, 0) : 0;
  OutInt(eps);
  OutNString(im->eps, eps);
  if (eps & 1) OutByte(0);
  OutWord(-1);
}

}  // extern "C"
