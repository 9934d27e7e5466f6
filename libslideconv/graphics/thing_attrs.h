// Exchange of a Thing's attribute block with GEpathattr, the drawing attributes of one path as the
// rasteriser and the metafile readers use them: resolved palette entries, fill and line patterns
// or gradients, shadow, line style and the drawing mode. A GEpathattr only refers to the document's
// fills and maps (it owns nothing); entry names are the palette's.
#pragma once

#include <cstdint>

#include "graphics/colormap.h"
#include "graphics/ge_attrs.h"
#include "graphics/thing.h"

namespace slideconv {

struct GEstate;

// Flag bits of GEpathattr.
inline constexpr std::uint32_t kPathAreaFilled = 0x2;
inline constexpr std::uint32_t kPathLineFilled = 0x4;
inline constexpr std::uint32_t kPathBlackAndWhite = 0x20 | 0x40 | 0x80 | 0x100;
inline constexpr std::uint32_t kPathFillGradient = 0x200;
inline constexpr std::uint32_t kPathLineGradient = 0x400;

// Fill (or line fill) section of a path's attributes.
struct GEpathfill {
  GEcolor fore;
  GEcolor back;
  std::int32_t type;
  std::int32_t index;
  std::int32_t grad_a;  // the gradient's angle
  std::int32_t pat_rows;
  std::int32_t pat_width;
  std::int32_t pat_depth;  // 1 or 8
  std::int32_t grad_b;     // first offset
  std::int32_t grad_c;     // second offset
  std::uint8_t* pat_pixels;
  TXStr* pat_name;
  GEcolormap* pat_cmap;
};

struct GEpathattr {
  GEpathfill fill;
  GEpathfill line;
  std::int32_t shadow_type;
  GEcolor shadow_color;
  std::int32_t shadow_x;
  std::int32_t shadow_y;
  std::int32_t line_style;
  std::int32_t line_thickness;
  std::int32_t words[3];
  std::int32_t draw_mode;
  std::uint32_t flags;
};

void gsetPathAttrFromAttr(GEstate* ge, const GEattrs* attrs, GEpathattr* out);
int gextractAttrFromPathAttr(GEstate* ge, const GEpathattr* in, GEattrs* attrs);

}  // namespace slideconv
