// The text and image records of the spool file (spool_records.h).
//
// A text record lists fewer runs than its count when the characters end
// first; a run's entry begins with a non-negative int, so a word 0xFFFF where
// a run would begin is the record's end. An image record does not carry the
// bytes of a pixel row nor whether mask rows follow: the reader tries the
// row sizes a writer may use (the least one, then rounded to two and to four
// bytes) with and without the mask, and takes the first reading whose record
// ends where it must.
#include <algorithm>

#include "spool_records.h"

namespace host::print {
namespace {

constexpr uint16_t kEnd = 0xFFFF;

void ReadRunAttrs(SpoolBytes& in, SpoolRun& r) {
  r.family = ReadCounted(in);
  r.weight = in.Int();
  r.slant = in.Int();
  r.size = in.Int();
  r.underline = in.Int();
  r.struck = in.Int();
  for (int32_t& v : r.ink) v = in.Int();
  for (int16_t& v : r.codes) v = in.SWord();
  for (int32_t& v : r.transform) v = in.Int();
  for (int32_t& v : r.colours) v = in.Int();
  r.hasFill = in.Int() != 0;
  if (r.hasFill) ReadPathAttrs(in, r.fill);
  r.fontName = ReadCounted(in);
  r.ulPosition = in.Int();
  r.ulThickness = in.Int();
  r.strikeOffset = in.Int();
}

void ReadSegment(SpoolBytes& in, const SpoolRun& run, SpoolSegment& s) {
  s.x = in.Int();
  s.y = in.Int();
  s.width = in.Int();
  s.chars.resize(in.Count(in.Int(), 2, "characters"));
  for (uint16_t& c : s.chars) c = in.Word();
  s.ruled = run.underline != 0 || run.struck != 0;
  if (s.ruled)
    for (int32_t& v : s.rule) v = in.Int();
}

// The image's fields from its pixel rows on, with one choice of row size and
// mask; false when the record does not end where it must.
bool ReadImageTail(SpoolBytes in, SpoolImage& im, int32_t rowBytes, bool withMask,
                   SpoolBytes* after) {
  try {
    const int64_t rows = std::max(im.height, 0);
    const int64_t pixels = rows * rowBytes;
    im.rowBytes = rowBytes;
    im.pixels.resize(in.Count(pixels, 1, "pixel bytes"));
    in.Block(im.pixels.data(), im.pixels.size());
    in.Align();
    im.maskRowBytes = in.SWord();
    im.mask.clear();
    if (withMask) {
      if (im.maskRowBytes <= 0) return false;
      im.mask.resize(in.Count(rows * im.maskRowBytes, 1, "mask bytes"));
      in.Block(im.mask.data(), im.mask.size());
    }
    im.map.resize(in.Count(in.Int(), 8, "colour map entries"));
    for (SpoolColour& c : im.map) {
      c.transparent = in.Int() != 0;
      c.c = in.Byte();
      c.m = in.Byte();
      c.y = in.Byte();
      c.k = in.Byte();
    }
    in.Block(im.block.data(), im.block.size());
    const size_t eps = in.Count(in.Int(), 1, "embedded PostScript");
    im.eps.assign(reinterpret_cast<const char*>(in.Here()), eps);
    in.Skip(eps);
    if (eps & 1) in.Skip(1);
    if (in.Word() != kEnd) return false;
    *after = in;
    return true;
  } catch (const SpoolDamage&) {
    return false;
  }
}

}  // namespace

void ReadText(SpoolBytes& in, SpoolText& t) {
  t.pass = in.Int();
  for (int32_t& v : t.transform) v = in.Int();
  t.zoomX = in.Int();
  t.zoomY = in.Int();
  for (int32_t& v : t.passFlags) v = in.Int();
  uint8_t clip[16];
  in.Block(clip, sizeof clip);
  for (int i = 0; i < 4; ++i) t.clip[static_cast<size_t>(i)] = SpoolBytes::BlockInt(clip, i);
  const int32_t runs = in.Int();
  // Each run takes at least its int.
  in.Count(runs, 4, "runs");
  for (int32_t r = 0; r < runs; ++r) {
    uint16_t next = 0;
    if (!in.PeekWord(&next)) in.Fail("the file ends inside a text record");
    if (next == kEnd) break;
    const int32_t segments = in.Int();
    SpoolRun& run = t.runs.emplace_back();
    if (segments == 0) continue;
    ReadRunAttrs(in, run);
    run.segments.resize(in.Count(segments, 16, "text segments"));
    for (SpoolSegment& s : run.segments) ReadSegment(in, run, s);
  }
  if (in.Word() != kEnd) in.Fail("a text record does not end where it should");
}

void ReadImage(SpoolBytes& in, SpoolImage& im) {
  (void)in.Word();
  im.mode = in.SWord();
  in.Block(im.fg.data(), im.fg.size());
  in.Block(im.bg.data(), im.bg.size());
  im.x = in.Int();
  im.y = in.Int();
  im.width = in.Int();
  im.height = in.Int();
  im.depth = in.SWord();
  for (int32_t& v : im.outline) v = in.Int();
  if (im.width < 0 || im.height < 0 || im.depth <= 0 || im.depth > 32)
    in.Fail("an image record has an impossible size or depth");
  const int64_t least = (int64_t{im.width} * im.depth + 7) / 8;
  if (least > INT32_MAX) in.Fail("an image record's rows are too long");
  const int32_t row = static_cast<int32_t>(least);
  for (int32_t rowBytes : {row, (row + 1) / 2 * 2, (row + 3) / 4 * 4}) {
    for (bool mask : {true, false}) {
      SpoolBytes after = in;
      if (ReadImageTail(in, im, rowBytes, mask, &after)) {
        in = after;
        return;
      }
    }
  }
  in.Fail("an image record does not end where it should");
}

}  // namespace host::print
