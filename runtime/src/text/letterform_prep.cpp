// Preparing letterforms: the pixel transform of a character (between its glyph as the X font draws
// it upright and its box on screen), the cache key that captures everything that changes the
// bits, and the resampling of a rendered glyph into the character's box.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fonts/glyph_server.h"
#include "runtime/display_globals.h"
#include "runtime/font_cache.h"
#include "runtime/font_metrics.h"
#include "runtime/font_units.h"
#include "runtime/text_letterforms.h"
#include "runtime/text_xform.h"
#include "text_internal.h"

namespace wqrt {
namespace {

// Longest key in characters, without the terminator; formLetterName cuts what goes beyond it.
constexpr std::size_t kKeyRoom = 500;

// The product is truncated to a whole number, so the limit is just under 0.00002: 0.000019 gives 1
// and counts as zero, 0.00002 gives 2 and does not.
bool NearZero(double scale) { return std::abs(static_cast<long long>(scale * 100000)) <= 1; }

// The point-size field of an X font name: the text after its eighth dash up to the next one, "0"
// for a name with fewer dashes.
std::string PointSizeField(const char* name) {
  if (name == nullptr) return "0";
  const char* p = name;
  // The step runs after the count, so p ends just behind the eighth dash: "-a-b-c-d-e-f-g-120-75"
  // leaves p at "120-75".
  for (int dashes = 0; dashes < 8; ++p) {
    if (*p == '\0') return "0";
    if (*p == '-') ++dashes;
  }
  const char* end = std::strchr(p, '-');
  return end != nullptr ? std::string(p, end) : std::string(p);
}

}  // namespace
}  // namespace wqrt

using namespace wqrt;

extern "C" {

// Takes the corners in pixels and leaves the result in the record's transform, which is allocated
// on first use and reused later. If that allocation fails the transform stays null, which
// formLetterName and scaleLetterform both test for.
RT_API void getTransform(const std::int32_t* glyph, const std::int32_t* corners, const TxXformVals*,
                         int serverFont, PerChar* record, std::uint32_t handle) {
  if (record->xform == nullptr) {
    record->xform = static_cast<TxXform*>(txcalloc(handle, sizeof(TxXform)));
    if (record->xform == nullptr) return;
  }
  TxXform& t = *record->xform;
  const unsigned w = static_cast<unsigned>(glyph[2]);
  const int h = glyph[3];
  double sx = 1.0, sy = 1.0, s = 0.0, k = 1.0, shear = 0.0;
  std::uint32_t flags = t.flags & kXformComputed;
  if (!nonrotated(corners)) {
    flags |= kXformRotated;
    // The edge from the first corner to the second gives the horizontal scale, as its length over
    // the glyph width, and the sine s and cosine k of the turn.
    const double dx = corners[2] - corners[0], dy = corners[3] - corners[1];
    const double len = std::hypot(dx, dy);
    sx = w != 0 ? len / w : 1.0;
    if (len != 0.0) s = dy / len, k = dx / len;
    int u = 0, v = 0;
    // The edge from the first corner to the last is turned back by the same angle; what remains
    // sideways is the shear, and what remains downwards gives the vertical scale.
    wqtScaleInvR(corners[6] - corners[0], corners[7] - corners[1], &u, &v, s, k);
    shear = (u != 0 && v != 0) ? static_cast<double>(u) / v : 0.0;
    sy = h != 0 ? static_cast<double>(v) / h : 1.0;
  } else {
    // An upright character takes its scales from the pixel box: a glyph 10 wide in a box 20 wide
    // gives 2, or -2 when the second corner lies left of the first, which mirrors it.
    const int bw = milsToPix(record->box_w, ScreenRes), bh = milsToPix(record->box_h, ScreenRes);
    if (w != 0 && h != 0) sx = static_cast<double>(bw) / w, sy = static_cast<double>(bh) / h;
    if (corners[2] < corners[0]) sx = -sx;
    if (corners[7] < corners[1]) sy = -sy;
  }
  if (sx == 1.0 && sy == 1.0 && k == 1.0 && s == 0.0 && shear == 0.0) flags |= kXformIdentity;
  // Only one of the two matrices is filled below, so values from an earlier call must be cleared
  // first; the flags were saved for this.
  t = TxXform{};
  t.flags = flags;
  // The glyph's pixel origin sits at corner p0; the resampled image starts at the box origin.
  const double ox = milsToPix(record->box_x, ScreenRes) - corners[0];
  const double oy = milsToPix(record->box_y, ScreenRes) - corners[1];
  // A glyph server font gets the forward matrix, from glyph to screen, and no inverse or
  // translation.
  if (serverFont) {
    double a = k * sx, b = -s * sx, c = (s - k * shear) * sy, d = (s * shear + k) * sy;
    if (NearZero(sx)) a = c = 0.001;
    if (NearZero(sy)) b = d = 0.001;
    t.a = static_cast<float>(a), t.b = static_cast<float>(b);
    t.c = static_cast<float>(c), t.d = static_cast<float>(d);
    return;
  }
  // The inverse matrix, from box pixel to glyph pixel, divides by the scales. A scale near zero
  // keeps 0.001 in its two terms instead of dividing.
  double ra = 0.001, rc = 0.001, rb = 0.001, rd = 0.001;
  if (!NearZero(sx)) ra = (s * shear + k) / sx, rc = (s - k * shear) / sx;
  if (!NearZero(sy)) rb = -s / sy, rd = k / sy;
  t.ra = static_cast<float>(ra), t.rb = static_cast<float>(rb);
  t.rc = static_cast<float>(rc), t.rd = static_cast<float>(rd);
  // The translation carries the box origin into glyph pixels: upright with sx = 2 and the box
  // starting 4 pixels left of the first corner, ra is 0.5 and rtx is -2.
  if (!NearZero(sx)) t.rtx = QRound(ra * ox + rc * oy);
  if (!NearZero(sy)) t.rty = QRound(rb * ox + rd * oy);
}

// Returns a new string allocated under the handle, which the caller owns, or null when the
// allocation fails. A missing font name counts as an empty one.
RT_API char* formLetterName(TxAttr* run, PerChar* record, std::uint32_t handle) {
  std::string key = run->font != nullptr && run->font->name != nullptr ? run->font->name : "";
  char number[64];
  std::snprintf(number, sizeof number, " %d ", record->code);
  key += number;
  key += PointSizeField(run->screen_font);
  if (record->xform != nullptr && !(record->xform->flags & kXformIdentity)) {
    const float values[4] = {record->xform->ra, record->xform->rb, record->xform->rc,
                             record->xform->rd};
    const float units[4] = {1.0f, 0.0f, 0.0f, 1.0f};
    for (int i = 0; i < 4; ++i) {
      // Terms equal to those of the unit matrix are shortened to "u": halving x alone gives "
      // 0.50000 u u u".
      if (values[i] == units[i]) {
        key += " u";
      } else {
        std::snprintf(number, sizeof number, " %.5f", values[i] > 100000.0f ? 0.0 : values[i]);
        key += number;
      }
    }
  }
  if (key.size() > kKeyRoom) key.resize(kKeyRoom);
  auto* out = static_cast<char*>(txloc(handle, key.size() + 1));
  if (out != nullptr) std::memcpy(out, key.c_str(), key.size() + 1);
  return out;
}

// Handles the records from first to last, both included. The result is 1 even if some keys could
// not be made.
RT_API int getLetterformInfo(TxAttr* run, PerChar* records, int first, int last,
                             std::uint32_t handle) {
  XFontStruct* font = run->screen_metrics != nullptr ? run->screen_metrics->font : nullptr;
  const bool boxless =
      run->target_metrics != nullptr && (run->target_metrics->flags & kMetricsBoxlessChars);
  const bool server = IsGlyphServerFont(font);
  for (int i = first; i <= last; ++i) {
    PerChar& r = records[i];
    // Finished records are skipped, so a change to the corners takes effect here only after this
    // flag has been cleared.
    if (r.flags & kCharLetterform) continue;
    std::int32_t corners[8];
    for (int k = 0; k < 8; ++k) corners[k] = milsToPix(r.corners[k], ScreenRes);
    // The font's full line height replaces the glyph's own vertical extent: ascent 12 and descent
    // 3 give top -12 and height 15. It must happen before getTransform, which divides by that
    // height.
    if (boxless && font != nullptr) {
      r.glyph[1] = -font->ascent;
      r.glyph[3] = font->ascent + font->descent;
    }
    getTransform(r.glyph, corners, &run->xform, server ? 1 : 0, &r, handle);
    char* key = formLetterName(run, &r, handle);
    // Without a key the record keeps its old string and stays unflagged, so a later call tries
    // again.
    if (key == nullptr) continue;
    txfree(r.string);
    r.string = key;
    r.flags |= kCharLetterform;
  }
  return 1;
}

// Walks the pixels of the target box and looks each one up in the source, so an enlarged glyph has
// no gaps. The returned image owns its bits, and the caller destroys it.
RT_API XImage* scaleLetterform(XImage* image, int x0, int y0, int width, int height,
                               const PerChar* record) {
  Display* dpy = CurrentDisplay();
  if (image == nullptr || record->xform == nullptr || dpy == nullptr) return nullptr;
  const int W = milsToPix(record->box_w, ScreenRes), H = milsToPix(record->box_h, ScreenRes);
  if (W <= 0 || H <= 0) return nullptr;
  // Bytes per row, rounded up to whole 16-bit units to match the pad of 16 given to XCreateImage:
  // 16 pixels need 2 bytes, 17 need 4.
  const int row = ((W + 15) >> 3) & ~1;
  auto* bits = static_cast<char*>(std::calloc(static_cast<std::size_t>(row) * H, 1));
  if (bits == nullptr) return nullptr;
  static const unsigned char kLsb[8] = {1, 2, 4, 8, 16, 32, 64, 128};
  static const unsigned char kMsb[8] = {128, 64, 32, 16, 8, 4, 2, 1};
  const unsigned char* mask = image->bitmap_bit_order == LSBFirst ? kLsb : kMsb;
  for (int y = 0; y < H; ++y) {
    for (int x = 0; x < W; ++x) {
      int sx = 0, sy = 0;
      reverseSXRT(x, y, &sx, &sy, record->xform);
      // Target pixels that map outside the source stay 0 from calloc.
      if (sx < 0 || sx >= width || sy + y0 < 0 || sy + y0 >= height) continue;
      if (XGetPixel(image, sx + x0, sy + y0) != 0) bits[y * row + (x >> 3)] |= mask[x & 7];
    }
  }
  XImage* out = XCreateImage(dpy, DefaultVisual(dpy, DefaultScreen(dpy)), 1, XYBitmap, 0, bits,
                             static_cast<unsigned>(W), static_cast<unsigned>(H), 16, row);
  // XCreateImage takes over the bits only when it succeeds.
  if (out == nullptr) {
    std::free(bits);
    return nullptr;
  }
  // The bits were written byte by byte in the source's bit order.
  out->bitmap_unit = 8;
  out->bitmap_bit_order = image->bitmap_bit_order;
  // Xlib picks its pixel access functions from these fields, so they must be set up again after
  // the change.
  XInitImage(out);
  return out;
}

}  // extern "C"
