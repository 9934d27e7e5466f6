// Attribute blocks to path attributes and back. See thing_attrs.h.
#include "graphics/thing_attrs.h"

#include <cstring>

#include "graphics/ge_state.h"
#include "graphics/print_settings.h"

namespace slideconv {

namespace {

// Translates between a Thing's attributes, which name colours by palette index, and path
// attributes, which carry the colours themselves. Going out, setFill resolves the fill and the
// line the same way, including patterns and gradients; coming back, each colour is looked up in
// map 0 again. The gradient flags link the two directions, because the path's type no longer says
// that the attribute was a gradient. A palette index out of range gives an all-zero colour.
GEcolor paletteEntry(const GEstate* ge, int index) {
  GEcolor c{};
  if (ge->colormaps.count > 0 && index >= 0 && index < ge->colormaps.maps[0].count)
    c = ge->colormaps.maps[0].entries[index];
  return c;
}

// Gradient kinds 0, 1, 2 become path fill types 2, 3, 4; every other kind 6.
int gradientFillType(int style) { return style >= 0 && style <= 2 ? style + 2 : 6; }

void setFill(GEstate* ge, GEpathfill& f, int foreWord, int backWord, int type, int value,
             std::uint32_t gradientFlag, std::uint32_t& flags) {
  f.fore = paletteEntry(ge, foreWord);
  f.back = paletteEntry(ge, backWord);
  f.type = type;
  // Type 0 values count from 1: value 1 becomes index 0, and value 0 becomes -1, no fill. Other
  // types keep their value.
  f.index = type != 0 ? value : value - 1;
  if (type == 6) {
    // Set even if the gradient number is unknown, in which case the type stays 6. A known one
    // changes the type, for example to 3 for style 1, and this flag is what lets the way back
    // restore 6.
    flags |= gradientFlag;
    if (value >= 0 && value < ge->gradient_count && ge->gradients) {
      const GEgradient& g = ge->gradients[value];
      f.type = gradientFillType(g.style);
      f.grad_a = g.angle;
      f.grad_b = g.offset1;
      f.grad_c = g.offset2;
    }
  }
  getFillData(ge, &f.pat_name, &f.pat_pixels, &f.pat_rows, &f.pat_width, &f.pat_depth, &f.pat_cmap,
              type, value);
}

int paletteIndexOf(GEstate* ge, const GEcolor& c) {
  return getColormapEntry(nullptr, ge, 0, c.name, c.transparent, c.value, c.cyan, c.magenta,
                          c.yellow, c.black);
}

}  // namespace

void gsetPathAttrFromAttr(GEstate* ge, const GEattrs* a, GEpathattr* out) {
  std::memset(out, 0, sizeof *out);
  std::uint32_t flags = 0;
  setFill(ge, out->fill, a->fillFore, a->fillBack, a->fillType, a->fillValue, kPathFillGradient,
          flags);
  setFill(ge, out->line, a->lineFore, a->lineBack, a->lineType, a->lineValue, kPathLineGradient,
          flags);
  out->line_style = a->lineStyle;
  out->line_thickness = rez_line(ge, a->thickness);
  out->shadow_type = a->shadowKind;
  out->shadow_color = paletteEntry(ge, a->shadowColor);
  out->shadow_x = a->shadowX;
  out->shadow_y = a->shadowY;
  const int mode = a->lineTransparency;
  // Modes other than 0, 6 and 15 are drawn as 3.
  out->draw_mode = (mode == 0 || mode == 6 || mode == 15) ? mode : 3;
  if (isFilled(ge, a->fillType, a->fillValue - 1)) flags |= kPathAreaFilled;
  if (isFilled(ge, a->lineType, a->lineValue - 1)) flags |= kPathLineFilled;
  if (ge->output_flags & kOutputBlackAndWhite) {
    flags |= kPathBlackAndWhite;
    for (GEcolor* c : {&out->fill.fore, &out->fill.back, &out->line.fore, &out->line.back})
      c->transparent = 0;
  }
  out->flags = flags;
}

// Thickness and drawing mode are not written back, so the block keeps its own. The line style is
// also the answer.
int gextractAttrFromPathAttr(GEstate* ge, const GEpathattr* in, GEattrs* a) {
  a->fillFore = paletteIndexOf(ge, in->fill.fore);
  a->fillBack = paletteIndexOf(ge, in->fill.back);
  a->lineFore = paletteIndexOf(ge, in->line.fore);
  a->lineBack = paletteIndexOf(ge, in->line.back);
  a->shadowColor = paletteIndexOf(ge, in->shadow_color);
  a->fillType = (in->flags & kPathFillGradient) ? 6 : in->fill.type;
  // Reverses the shift made in setFill: index 0 of type 0 becomes value 1 again.
  a->fillValue = a->fillType != 0 ? in->fill.index : in->fill.index + 1;
  a->lineType = (in->flags & kPathLineGradient) ? 6 : in->line.type;
  a->lineValue = a->lineType != 0 ? in->line.index : in->line.index + 1;
  a->shadowKind = in->shadow_type;
  a->shadowX = in->shadow_x;
  a->shadowY = in->shadow_y;
  a->lineStyle = in->line_style;
  return a->lineStyle;
}

}  // namespace slideconv
