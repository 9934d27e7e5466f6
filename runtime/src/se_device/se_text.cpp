// The SE device's text record: a text object recorded run by run and segment by segment, with its
// field properties, run attributes, characters and rules, and the bullets its paragraphs show.
// See runtime/se_device.h.
#include <cstdint>
#include <cstring>
#include <vector>

#include "runtime/colour_washout.h"
#include "runtime/font_units.h"
#include "runtime/raster_services.h"
#include "runtime/se_device.h"
#include "runtime/text_geometry.h"
#include "runtime/text_layout.h"

namespace wqrt::se {

namespace {

// A bullet met while the text was recorded: drawn once the record is complete, with its own copy
// of the run's fill (moved and recoloured for a shadow pass) so the text is left as it was.
struct RecordedBullet {
  TxAttr* run;
  std::int32_t rect[4];
  TxFill* fill;
};

void OutTxFieldProps(const WqText* text) {
  WqTextAttr a{};
  wqtGetFieldTransform(const_cast<WqText*>(text), &a);
  for (int v : {a.angle, a.x_scale, a.y_scale, a.shear, text->zoom_x, text->zoom_y}) OutInt(v);
  OutInt((text->state & kStateShadowPass) ? 1 : 0);
  OutInt((text->state & kStateNoMainPass) ? 1 : 0);
  OutInt((text->state & kStateEmbossPass) ? 1 : 0);
}

void OutTextAttrs(WqText* text, int first, int count, const char* fontText, int ulPosition,
                  int ulThickness, int strikeOffset) {
  WqTextAttr* array = nullptr;
  int n = 0;
  getTextAttrs(text, first, count, &array, &n);
  WqTextAttr defaults{};
  const WqTextAttr* a = array;
  if (a == nullptr || n <= 0) {
    getHardcodedDefaults(&defaults, text->handle);
    a = &defaults;
  }
  OutCounted(a->family);
  OutInt(a->weight);
  OutInt(a->slant);
  OutInt(a->size);
  OutInt(a->underline);
  OutInt((a->flags & kAttrStruck) ? 1 : 0);
  for (int shift : {24, 16, 8, 0}) OutInt(static_cast<std::int32_t>((a->fg >> shift) & 0xFF));
  OutWord(a->codes[0]);
  OutWord(a->codes[1]);
  for (int v : {a->angle, a->x_scale, a->y_scale, a->shear}) OutInt(v);
  for (std::uint32_t v : {a->fg, a->bg, a->line_fg, a->line_bg})
    OutInt(static_cast<std::int32_t>(v));
  if (a->text_fill == nullptr) {
    OutInt(0);
  } else {
    OutInt(1);
    se_write_poly_attr(a->text_fill);
  }
  OutCounted(fontText);
  OutInt(ulPosition);
  OutInt(ulThickness);
  OutInt(strikeOffset);
  if (array != nullptr) freeTextAttrs(array, n);
}

// Characters of a segment that are written: neither line feeds nor hidden past the field.
bool Written(const PerChar& c) { return c.code != 10 && !(c.flags & kCharHidden); }

void OutTxCharString(const PerChar* c, int n) {
  int shown = 0;
  for (int i = 0; i < n; ++i) shown += Written(c[i]);
  OutInt(shown);
  for (int i = 0; i < n; ++i)
    if (Written(c[i])) OutWord(c[i].code);
}

void Recolour(TxFill* f, const GEcolor& c) {
  f->fill.fore = f->fill.back = f->line.fore = f->line.back = c;
}

void seRecordBullet(WqText* text, TxAttr* run, int index, const GEpoint& at,
                    std::vector<RecordedBullet>& list, int pass) {
  if (run->indent == nullptr || run->indent->bullet == nullptr) return;
  if (index >= 0 && !wqtHasBullet(text, run, &text->perchars[index], index)) return;
  if (index >= 0 && !wqtNeedBullet(text, run->indent, index)) return;
  std::int32_t rect[4];
  wqtBulletRect(text, run, &at, rect);
  if (rect[2] == 0 || rect[3] == 0) return;
  TxFill* fill = nullptr;
  if (run->text_fill != nullptr) wqtCopyFillPattern(run->text_fill, &fill, text->handle);
  int dx = 0, dy = 0;
  if (fill != nullptr && pass == 2 && wqtGetShadowDisplayInfo(text, run, 2) == 0) {
    dx = fill->shadow_x, dy = fill->shadow_y;
    Recolour(fill, fill->shadow_color);
  } else if (fill != nullptr && pass == 1 && wqtGetShadowDisplayInfo(text, run, 1) == 0 &&
             fill->shadow_type >= 3) {
    dx = -fill->shadow_x, dy = -fill->shadow_y;
    GEcolor washed{};
    GetWashoutColor(&fill->shadow_color, &washed);
    fill->shadow_color = washed;
    Recolour(fill, washed);
  }
  list.push_back({run, {rect[0] + dx, rect[1] + dy, rect[2], rect[3]}, fill});
}

}  // namespace

}  // namespace wqrt::se

using namespace wqrt::se;

extern "C" {

RT_API int seText(WqText* text, const void* clip, int pass) {
  if (text == nullptr) return 0;
  std::vector<RecordedBullet> bullets;
  const int runs = segCount(text, -1, nullptr);
  const PerChar* c = text->perchars;
  if (text->count > 0 && c != nullptr) {
    OutWord(37);
    OutInt(pass);
    OutTxFieldProps(text);
    OutCString(clip, 16);
    OutInt(runs);
    GEpoint pen = text->anchor;
    int i = 0;
    for (int r = 0; r < runs && i < text->count; ++r) {
      TxAttr* run = &text->runs[r];
      const int n = std::min(run->length, text->count - i);
      if (n <= 0) {
        OutInt(0);
        continue;
      }
      // Segments: a character displaced from the one before starts a new one.
      std::vector<int> starts{i};
      for (int k = i + 1; k < i + n; ++k) {
        const GEpoint prev{c[k - 1].tdisp_x, c[k - 1].tdisp_y};
        if (wqtHasOffset(&c[k], &prev)) starts.push_back(k);
      }
      starts.push_back(i + n);
      OutInt(static_cast<int>(starts.size()) - 1);
      OutTextAttrs(text, i, n, run->font_name, mToMils(run->ul_position, run->points),
                   mToMils(run->ul_thickness, run->points), strikeThruOffset(run));
      for (std::size_t s = 0; s + 1 < starts.size(); ++s) {
        const int first = starts[s], end = starts[s + 1];
        GEpoint start{};
        int width = 0;
        for (int k = first; k < end; ++k) {
          const PerChar& ch = c[k];
          if (run->indent != nullptr)
            seRecordBullet(text, run, k,
                           GEpoint{pen.x + ch.off_x + ch.tspace_x, pen.y + ch.off_y + ch.tspace_y},
                           bullets, pass);
          if (k == first)
            start = {pen.x + ch.off_x + ch.tspace_x + ch.tdisp_x,
                     pen.y + ch.off_y + ch.tspace_y + ch.tdisp_y};
          pen.x += ch.off_x + ch.tadv_x + ch.tspace_x;
          pen.y += ch.off_y + ch.tadv_y + ch.tspace_y;
          if (Written(ch)) width += ch.advance;
        }
        OutInt(start.x);
        OutInt(start.y);
        OutInt(width);
        OutTxCharString(c + first, end - first);
        if (run->underline != 0 || (run->flags & kRunStruck)) {
          const GEpoint finish{pen.x + c[end - 1].tdisp_x, pen.y + c[end - 1].tdisp_y};
          GEpoint a{}, b{};
          wqtAdjustRulingEndpoints(text, first, end - first, &start, &finish, &a, &b);
          for (int v : {a.x, a.y, b.x, b.y}) OutInt(v);
        }
      }
      i += n;
    }
    OutWord(-1);
  } else if (runs > 0) {
    seRecordBullet(text, &text->runs[0], -1, text->anchor, bullets, pass);
  }
  for (RecordedBullet& b : bullets) {
    TxBullet* bullet = b.run->indent->bullet;
    bullet->raster_ctx = text->raster_ctx;
    if (bullet->draw != nullptr)
      bullet->draw(b.run->indent, b.fill, b.rect, pass, (b.run->flags & kRunOverride) ? 1 : 0);
    if (b.fill != nullptr) wqtFreeFillPattern(b.fill);
  }
  return 1;
}

}  // extern "C"
