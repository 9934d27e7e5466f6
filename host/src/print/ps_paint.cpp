// Paints, paths and pictures of the PostScript pages (ps_writer.h).
//
// Colours are CMYK bytes; without a colour device they print as the grey
// PostScript itself would make of them (1 - min(1, 0.3c + 0.59m + 0.11y +
// k)). Fills by the host's fill types: 5 a grey of value thousandths of the
// foreground over the background, mixed ink by ink; 1 the record's own
// 16 x 16 bits; 0 and 2 the host's numbered tiles (0 a solid foreground); 3
// and 4 solid. Tiles repeat every 16 pixels of the sheet's 75 pixels an
// inch. Draw mode 0 erases: fill and line take the background (white).
// Dash styles 2 and 4 are the host's broken and dotted lines.
#include <algorithm>
#include <cstring>

#include "../internal/fill_tiles.h"
#include "ps_writer.h"

namespace host::print {
namespace {

// Writes the PostScript that fills, strokes and clips shapes and places pictures on the open page.
// Polylines and Arc build a path, then SetFillPaint picks a solid, a mix or a tile and SetStroke
// sets the pen, inside a gsave and grestore pair. Solid colours go through SetColour, which skips
// a colour equal to currentColour_. Code that changes the colour by other means, such as a
// pattern, a colour space or a grestore, has to clear that field, or a needed colour would be left
// out.
constexpr SpoolColour kWhite{0, 0, 0, 0, false};
constexpr double kTileMils = 1000.0 / 75.0;

// The 500 rounds to the nearest byte and the clamp keeps each ink between its two sources. With
// black ink 255 over 0 at 500 thousandths: (127500 + 0 + 500) / 1000 = 128.
SpoolColour Mix(const SpoolColour& fg, const SpoolColour& bg, int32_t thousandths) {
  const int t = std::clamp(thousandths, 0, 1000);
  auto ink = [t](uint8_t f, uint8_t b) {
    return static_cast<uint8_t>((f * t + b * (1000 - t) + 500) / 1000);
  };
  return {ink(fg.c, bg.c), ink(fg.m, bg.m), ink(fg.y, bg.y), ink(fg.k, bg.k), false};
}

// The result is a setgray level, where 1 is white: k = 128 alone gives 1 - 0.502 = 0.498. The min
// keeps heavy mixes from going below black.
double Grey(const SpoolColour& c) {
  const double v = 0.3 * c.c / 255.0 + 0.59 * c.m / 255.0 + 0.11 * c.y / 255.0 + c.k / 255.0;
  return 1.0 - std::min(1.0, v);
}

// Gives the operands alone; the caller adds K or G to match the same colour flag. For k = 128 the
// text is "0.000 0.000 0.000 0.502" or "0.498".
std::string ColourText(const SpoolColour& c, bool colour) {
  char text[64];
  if (colour)
    std::snprintf(text, sizeof text, "%.3f %.3f %.3f %.3f", c.c / 255.0, c.m / 255.0, c.y / 255.0,
                  c.k / 255.0);
  else
    std::snprintf(text, sizeof text, "%.3f", Grey(c));
  return text;
}

// Mirrors the bits of a byte, 0x06 becoming 0x60. Tile rows hold their leftmost pixel in the low
// bit, while imagemask takes the high bit first.
uint8_t Reversed(uint8_t b) {
  uint8_t r = 0;
  for (int i = 0; i < 8; ++i)
    if (b & (1u << i)) r |= static_cast<uint8_t>(0x80u >> i);
  return r;
}

void Hex(std::FILE* out, const uint8_t* bytes, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    std::fprintf(out, "%02x", bytes[i]);
    // Breaks after 32 bytes, that is 64 digits, to keep lines short; hex strings and
    // ASCIIHexDecode both skip the newlines.
    if (i % 32 == 31) std::fputc('\n', out);
  }
}

}  // namespace

void PostScriptWriter::SetColour(const SpoolColour& c) {
  // The operator is part of the compared text, so a switch between colour and grey also forces a
  // new line.
  const std::string text = ColourText(c, colour_) + (colour_ ? " K" : " G");
  if (text == currentColour_) return;
  std::fprintf(out_, "%s\n", text.c_str());
  currentColour_ = text;
}

void PostScriptWriter::SetInk(const std::array<int32_t, 4>& ink) {
  // Run inks are 32-bit numbers; the clamp stops 300 from wrapping to 44 in the byte and makes it
  // 255.
  auto byte = [](int32_t v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); };
  SetColour({byte(ink[0]), byte(ink[1]), byte(ink[2]), byte(ink[3]), false});
}

// Builds a coloured tiling pattern whose cell is painted with bg and then stamped with fg where a
// bit is set. PaintProc uses K or G from the prolog, so GWdict must still be on the dictionary
// stack when the pattern is painted. The matrix scales the 16-unit cell to about 213.33 mils and
// starts from the page's origin, so neighbouring shapes share one tile grid.
void PostScriptWriter::SetPattern(const uint8_t bits[32], const SpoolColour& fg,
                                  const SpoolColour& bg) {
  uint8_t rows[32];
  for (int i = 0; i < 32; ++i) rows[i] = Reversed(bits[i]);
  std::fprintf(out_,
               "<< /PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 16 16] /XStep 16 "
               "/YStep 16\n/PaintProc { pop %s %s 0 0 16 16 rectfill %s %s\n"
               "16 16 true [1 0 0 1 0 0] <",
               ColourText(bg, colour_).c_str(), colour_ ? "K" : "G",
               ColourText(fg, colour_).c_str(), colour_ ? "K" : "G");
  Hex(out_, rows, sizeof rows);
  std::fprintf(out_, "> imagemask } >>\n[%.4f 0 0 %.4f 0 0] makepattern setpattern\n", kTileMils,
               kTileMils);
  ++patterns_;
  // The current colour is now a pattern, so the next solid colour must be written even if it
  // equals the one before.
  currentColour_.clear();
}

void PostScriptWriter::SetFillPaint(const SpoolPathAttrs& a) {
  // Whitening both colours makes a mix or a tile come out white too, whichever kind the fill has.
  const bool erase = a.drawMode == 0;
  const SpoolColour fg = erase ? kWhite : a.fillFg;
  const SpoolColour bg = erase ? kWhite : a.fillBg;
  const SpoolFill& f = a.fill;
  uint8_t tile[32];
  switch (f.kind) {
    case 5:
      SetColour(Mix(fg, bg, f.value));
      return;
    case 1:
      // SetPattern reads exactly 32 bytes, 16 rows of 2; a record of another shape leaves the
      // switch and prints as solid foreground.
      if (f.rows == 16 && f.width == 16 && f.depth == 1 && f.bits.size() == 32) {
        SetPattern(f.bits.data(), fg, bg);
        return;
      }
      break;
    case 0:
    case 2:
      // A number without a tile also ends as solid foreground.
      if (FillTileBits(f.kind, f.value, tile)) {
        SetPattern(tile, fg, bg);
        return;
      }
      break;
    default:
      break;
  }
  SetColour(fg);
}

void PostScriptWriter::SetStroke(const SpoolPathAttrs& a) {
  SetColour(a.drawMode == 0 ? kWhite : a.lineFg);
  // A negative width becomes 0, which PostScript draws as the thinnest line of the device.
  std::fprintf(out_, "%d W ", std::max<int>(a.lineWidth, 0));
  // The dash is written for plain lines too, since an earlier one would otherwise stay in force.
  // Lengths are in mils: 40 on and 27 off, or 13 on and 27 off.
  switch (a.lineStyle) {
    case 2:
      std::fputs("[40 27] 0 D\n", out_);
      break;
    case 4:
      std::fputs("[13 27] 0 D\n", out_);
      break;
    default:
      std::fputs("[] 0 D\n", out_);
      break;
  }
}

void PostScriptWriter::PathOf(const SpoolPath& path, bool close) {
  const auto& p = path.points;
  if (p.empty()) return;
  std::fprintf(out_, "%d %d M", p[0].x, p[0].y);
  for (size_t i = 1; i < p.size(); ++i) std::fprintf(out_, " %d %d L", p[i].x, p[i].y);
  // An outline that returns to its start is closed so that the corner gets a join instead of two
  // line ends. A two-point path is left open unless the caller asks for closing.
  if (close || (p.size() > 2 && p.front().x == p.back().x && p.front().y == p.back().y))
    std::fputs(" CP", out_);
  std::fputc('\n', out_);
}

void PostScriptWriter::Polylines(const SpoolPolylines& r) {
  if (!OnPage() || r.paths.empty()) return;
  const bool fill = (r.attrs.flags & 0x2) != 0, stroke = (r.attrs.flags & 0x4) != 0;
  if (!fill && !stroke) return;
  std::fputs("gsave\n", out_);
  // Each clip narrows the one before, so the shape shows only where they all overlap.
  for (const SpoolPath& c : r.clips) {
    std::fputs("N ", out_);
    PathOf(c, true);
    std::fputs("clip\n", out_);
  }
  std::fputs("N ", out_);
  // The paths go into one PostScript path, so they are filled together under the nonzero winding
  // rule.
  for (const SpoolPath& p : r.paths) PathOf(p, false);
  currentColour_.clear();
  if (fill) {
    SetFillPaint(r.attrs);
    // fill uses up the path; when a stroke follows, the inner gsave and grestore bring the path
    // back for it.
    std::fputs(stroke ? "gsave fill grestore\n" : "fill\n", out_);
  }
  if (stroke) {
    SetStroke(r.attrs);
    std::fputs("stroke\n", out_);
  }
  std::fputs("grestore\n", out_);
  // grestore brought back the colour from before the gsave, which the cached text no longer
  // describes.
  currentColour_.clear();
}

// Angles are negated because y runs down, and arcn then turns counter-clockwise on the sheet.
// Start 0 with extent 5760 (90 degrees) runs from 0 to -90, from the right side to the top. No
// line goes to the centre, so a filled part is cut off by its chord.
void PostScriptWriter::Arc(const SpoolArc& a) {
  if (!OnPage() || a.width <= 0 || a.height <= 0) return;
  const bool fill = (a.attrs.flags & 0x2) != 0, stroke = (a.attrs.flags & 0x4) != 0;
  if (!fill && !stroke) return;
  // Angles in 64ths of a degree, counter-clockwise as the page shows them.
  const double from = a.start / 64.0, to = (a.start + a.extent) / 64.0;
  // The path is made in the ellipse's own scale; the page's matrix comes back
  // before it is painted, so the pen keeps the page's units.
  std::fprintf(out_,
               "gsave N matrix currentmatrix %.1f %.1f translate %.2f %.2f scale 0 0 1 %.3f "
               "%.3f %s setmatrix\n",
               a.x + a.width / 2.0, a.y + a.height / 2.0, a.width / 2.0, a.height / 2.0, -from, -to,
               a.extent >= 0 ? "arcn" : "arc");
  currentColour_.clear();
  if (fill) {
    SetFillPaint(a.attrs);
    std::fputs(stroke ? "gsave fill grestore\n" : "fill\n", out_);
  }
  if (stroke) {
    SetStroke(a.attrs);
    std::fputs("stroke\n", out_);
  }
  std::fputs("grestore\n", out_);
  currentColour_.clear();
}

void PostScriptWriter::Image(const SpoolImage& im) {
  if (!OnPage() || im.width <= 0 || im.height <= 0 || im.pixels.empty()) return;
  // Placed in the box of its outline, else at its position one sheet pixel
  // a picture pixel.
  int32_t x0 = im.x, y0 = im.y;
  // Without a usable outline a picture 150 pixels wide takes 150 x 13.33 = 2000 mils.
  double w = im.width * kTileMils, h = im.height * kTileMils;
  int32_t minX = INT32_MAX, minY = INT32_MAX, maxX = INT32_MIN, maxY = INT32_MIN;
  for (int i = 0; i < 5; ++i) {
    minX = std::min(minX, im.outline[2 * i]);
    maxX = std::max(maxX, im.outline[2 * i]);
    minY = std::min(minY, im.outline[2 * i + 1]);
    maxY = std::max(maxY, im.outline[2 * i + 1]);
  }
  // The outline's five points are reduced to their bounding box; one with no width or no height
  // keeps the default placement.
  if (maxX > minX && maxY > minY) {
    x0 = minX, y0 = minY;
    // In doubles: a damaged spool's outline may span more than an int holds.
    w = static_cast<double>(maxX) - minX, h = static_cast<double>(maxY) - minY;
  }
  std::fprintf(out_, "gsave %d %d translate %.2f %.2f scale\n", x0, y0, w, h);
  const SpoolColour fg{im.fg[0], im.fg[1], im.fg[2], im.fg[3], false};
  const SpoolColour bg{im.bg[0], im.bg[1], im.bg[2], im.bg[3], false};
  // Serves as a mark: it stays null for a depth that no branch below handles.
  const char* space = nullptr;
  int bits = 8;
  std::vector<uint8_t> data;
  data.reserve(static_cast<size_t>(im.width) * im.height * 3);
  // Rows are rowBytes apart, and the copies below take only the bytes that hold samples, as
  // PostScript expects no further padding.
  auto row = [&](int32_t r) { return im.pixels.data() + static_cast<size_t>(r) * im.rowBytes; };
  if (im.depth == 1) {
    SetColour(bg);
    std::fputs("0 0 1 1 rectfill\n", out_);
    SetColour(fg);
    std::fprintf(out_, "%d %d true [%d 0 0 %d 0 0] currentfile /ASCIIHexDecode filter imagemask\n",
                 im.width, im.height, im.width, im.height);
    // Rounds up to whole bytes, 17 pixels taking 3. These bits go out unreversed, unlike those of
    // the tiles.
    const size_t bytes = static_cast<size_t>((im.width + 7) / 8);
    for (int32_t r = 0; r < im.height; ++r) data.insert(data.end(), row(r), row(r) + bytes);
    Hex(out_, data.data(), data.size());
    // The ">" ends the hex data for the filter, so the interpreter goes on with the grestore.
    std::fputs(">\ngrestore\n", out_);
    currentColour_.clear();
    return;
  }
  if (im.depth == 8 && !im.map.empty()) {
    // Indexed wants the highest index, not the number of entries, hence the minus 1.
    std::fprintf(out_, "[/Indexed /DeviceCMYK %zu <", im.map.size() - 1);
    for (const SpoolColour& c : im.map) std::fprintf(out_, "%02x%02x%02x%02x", c.c, c.m, c.y, c.k);
    std::fputs(">] setcolorspace\n", out_);
    for (int32_t r = 0; r < im.height; ++r) data.insert(data.end(), row(r), row(r) + im.width);
    space = "";
  } else if (im.depth == 8) {
    std::fputs("/DeviceGray setcolorspace\n", out_);
    for (int32_t r = 0; r < im.height; ++r) data.insert(data.end(), row(r), row(r) + im.width);
    space = "";
  } else if (im.depth == 24) {
    std::fputs("/DeviceRGB setcolorspace\n", out_);
    for (int32_t r = 0; r < im.height; ++r)
      data.insert(data.end(), row(r), row(r) + static_cast<size_t>(im.width) * 3);
    space = "";
  }
  if (space == nullptr) {
    // Nothing has changed the colour since the gsave, so currentColour_ still holds.
    std::fputs("grestore\n", out_);
    return;
  }
  const bool indexed = im.depth == 8 && !im.map.empty();
  std::fprintf(out_,
               "<< /ImageType 1 /Width %d /Height %d /BitsPerComponent %d /Decode [%s] "
               "/ImageMatrix [%d 0 0 %d 0 0] /DataSource currentfile /ASCIIHexDecode filter >> "
               "image\n",
               im.width, im.height, bits,
               indexed ? "0 255" : (im.depth == 24 ? "0 1 0 1 0 1" : "0 1"), im.width, im.height);
  Hex(out_, data.data(), data.size());
  std::fputs(">\ngrestore\n", out_);
  currentColour_.clear();
}

}  // namespace host::print
