// The WMF reader's trace output: with the conversion record's trace flag the
// reader prints the headers and, before each record is played, its name and
// its parameters as value(name) pairs, to standard output. The expected size
// of a record is its size in words with the 3 words of its head.
#include <cstdio>

#include "pictures/mf_records.h"
#include "pictures/wmf_reader.h"

namespace slideconv {

namespace {

using F = MfFunc;

// The first five words are whole numbers, words 5 to 8 hold two byte fields each with the low byte
// first, and the face name starts at word 9. The high byte of word 8 is split again: 0x22 prints
// as pitch 2 and family 2.
void PrintFont(const MfRecord& r) {
  const auto lo = [&](int i) { return r.p(i) & 0xFF; };
  const auto hi = [&](int i) { return (r.p(i) >> 8) & 0xFF; };
  std::printf(
      "%d(height), %d(width), %d(escapement), %d(orientation), %d(weight), %d(italic), "
      "%d(underline), %d(strikeout), %d(charset), %d(outprecision), %d(clipprecision), "
      "%d(quality), %d(pitch), %d(family), ",
      r.p(0), r.p(1), r.p(2), r.p(3), r.p(4), lo(5), hi(5), lo(6), hi(6), lo(7), hi(7), lo(8),
      hi(8) & 0x0F, hi(8) >> 4);
  char face[64];
  int n = 0;
  // Copies the name two characters a word, low byte first: 0x7241 gives "A" and then "r". It stops
  // at a zero byte, at the end of the record, or at 63 characters, which leaves room for the
  // terminator.
  for (std::size_t i = 9; i < r.params.size() && n < 63; ++i) {
    // The cast drops the sign; otherwise a word with its top bit set would give a negative second
    // character.
    const int w = static_cast<std::uint16_t>(r.params[i]);
    const int c0 = w & 0xFF, c1 = w >> 8;
    if (c0 == 0) break;
    face[n++] = static_cast<char>(c0);
    // The limit is tested again between the two characters, because the loop condition looks at it
    // just once a word.
    if (c1 == 0 || n == 63) break;
    face[n++] = static_cast<char>(c1);
  }
  face[n] = '\0';
  std::printf("%s(facename)", face);
}

// The size a record of the function has, -1 for functions printed without
// parameters.
long ExpectedSize(const MfRecord& r) {
  // The fixed sizes are the 3 head words plus the parameters: SetBkMode has one, which makes 4,
  // and LineTo has two, which makes 5. A function added here needs a matching case in PrintValues,
  // or its parameters print as nothing.
  switch (static_cast<F>(r.function)) {
    case F::SaveDC:
    case F::RealizePalette:
      return 3;
    case F::SetBkMode:
    case F::SetMapMode:
    case F::SetROP2:
    case F::SetPolyFillMode:
    case F::SetStretchBltMode:
    case F::SetTextCharExtra:
    case F::RestoreDC:
    case F::SelectObject:
    case F::SelectClipRegion:
    case F::SelectPalette:
    case F::DeleteObject:
    case F::SetTextAlign:
    case F::ResizePalette:
      return 4;
    case F::SetBkColor:
    case F::SetTextColor:
    case F::SetTextJustification:
    case F::SetMapperFlags:
    case F::SetWindowOrg:
    case F::SetWindowExt:
    case F::SetViewportOrg:
    case F::SetViewportExt:
    case F::OffsetWindowOrg:
    case F::OffsetViewportOrg:
    case F::OffsetClipRgn:
    case F::LineTo:
    case F::MoveTo:
      return 5;
    case F::CreatePalette:  // version, count, then 4 bytes a colour
      // Three head words, the version, the count, and two words a colour: 16 colours make 37.
      return 2L * r.p(1) + 5;
    case F::CreatePenIndirect:
    case F::CreatePenIndirectOld:
      return 8;
    case F::CreateBrushIndirect:
      return 7;
    case F::CreateFontIndirect:
      // The 13 are 3 head words, 9 fixed parameters and one word of face name. From there on the
      // record's own size is returned, so MfPrintParams can find a mismatch only in a shorter
      // record.
      return r.size >= 13 ? r.size : 13;  // at least 13: the face name runs to the end
    case F::Polygon:
    case F::Polyline:
      // Head, count, and two words a point: 5 points make 14.
      return 2L * r.p(0) + 4;
    case F::PolyPolygon: {  // count, the point counts, then the points
      long points = 0;
      for (int i = 1; i <= r.p(0); ++i) points += r.p(i);
      // With 2 parts of 3 and 4 points this is 4 + 2 + 14 = 20 words.
      return 4L + r.p(0) + 2 * points;
    }
    case F::ScaleWindowExt:
    case F::ScaleViewportExt:
    case F::Ellipse:
    case F::Rectangle:
    case F::IntersectClipRect:
    case F::ExcludeClipRect:
    case F::FloodFill:
    case F::SetPixel:
    case F::AnimatePaletteRec:
      return 7;
    case F::RoundRect:
    case F::PatBlt:
      return 9;
    case F::Escape:
      // Head, escape number and byte count make 5 words, and the data is rounded up to whole
      // words: 5 bytes take 3, so the record has 8.
      return (r.p(1) + 1) / 2 + 5L;
    case F::Arc:
    case F::Pie:
    case F::Chord:
      return 11;
    case F::BitBlt_2x:
    case F::BitBlt_3x:
      return 12;
    default:
      return -1;
  }
}

// MfPrintParams calls this once the size has matched ExpectedSize; arcs, pies and chords come here
// even when it has not. Many records store their parameters in reverse, which is why the indexes
// below often count down.
void PrintValues(const MfRecord& r) {
  // Joins the two words that start at index i into one 32-bit value, used for colours, flags and
  // raster operations alike.
  const auto dword = [&](int i) { return static_cast<unsigned>(wmfColour(r, i)); };
  switch (static_cast<F>(r.function)) {
    case F::SaveDC:
    case F::RealizePalette:
      std::printf("()");
      break;
    case F::SetBkMode:
    case F::SetMapMode:
    case F::SetROP2:
    case F::SetPolyFillMode:
    case F::SetStretchBltMode:
      std::printf("%d(mode)", r.p(0));
      break;
    case F::SetTextCharExtra:
      std::printf("%d(extra)", r.p(0));
      break;
    case F::RestoreDC:
      std::printf("%d(nSavedDC)", r.p(0));
      break;
    case F::SelectObject:
    case F::SelectClipRegion:
    case F::SelectPalette:
    case F::DeleteObject:
      std::printf("%d(index)", r.p(0));
      break;
    case F::SetTextAlign:
      std::printf("%d(wFlags)", r.p(0));
      break;
    case F::ResizePalette:
      std::printf("%d(numentries)", r.p(0));
      break;
    case F::SetBkColor:
    case F::SetTextColor:
      std::printf("0x%X(color)", dword(0));
      break;
    case F::SetTextJustification:
      std::printf("%d(extra), %d(count)", r.p(0), r.p(1));
      break;
    case F::SetMapperFlags:
      std::printf("%d(dwFlag)", static_cast<int>(dword(0)));
      break;
    case F::SetWindowOrg:
    case F::SetWindowExt:
    case F::SetViewportOrg:
    case F::SetViewportExt:
    case F::OffsetWindowOrg:
    case F::OffsetViewportOrg:
    case F::OffsetClipRgn:
    case F::LineTo:
    case F::MoveTo:
      // The y is stored before the x, so the indexes are swapped to print x first.
      std::printf("%d(x),%d(y)", r.p(1), r.p(0));
      break;
    case F::CreatePalette:
      std::printf("%d(version), %d(numentries), ", r.p(0), r.p(1));
      // Prints just the version and the count; the colours themselves are left out of the trace.
      break;
    case F::CreatePenIndirect:
    case F::CreatePenIndirectOld:
      std::printf("%d(style), %d(x),%d(y), 0x%X(color)", r.p(0), r.p(1), r.p(2), dword(3));
      break;
    case F::CreateBrushIndirect:
      std::printf("%d(style), 0x%X(color), %d(hatch)", r.p(0), dword(1), r.p(3));
      break;
    case F::CreateFontIndirect:
      PrintFont(r);
      break;
    case F::Polygon:
    case F::Polyline:
      std::printf("%d(count),", r.p(0));
      for (int i = 0; i < r.p(0); ++i) std::printf("%d(x),%d(y) ", r.p(1 + 2 * i), r.p(2 + 2 * i));
      break;
    case F::PolyPolygon: {
      std::printf("%d(count), ", r.p(0));
      // A negative count is taken as 0. Otherwise the cast below would turn it into a huge start
      // index.
      const int n = r.p(0) > 0 ? r.p(0) : 0;
      for (int i = 1; i <= n; ++i) std::printf("%d(pl%d), ", r.p(i), i);
      // Coordinates follow the part counts and are printed as one flat row, without marking where
      // a part ends.
      for (std::size_t i = static_cast<std::size_t>(n) + 1; i < r.params.size(); ++i)
        std::printf("%d, ", r.params[i]);
      break;
    }
    case F::ScaleWindowExt:
    case F::ScaleViewportExt:
      std::printf("%d(Xnum), %d(Xdenom), %d(Ynum), %d(Ydenom)", r.p(3), r.p(2), r.p(1), r.p(0));
      break;
    case F::Ellipse:
    case F::Rectangle:
    case F::IntersectClipRect:
    case F::ExcludeClipRect:
      std::printf("%d(x1),%d(y1), %d(x2),%d(y2)", r.p(3), r.p(2), r.p(1), r.p(0));
      break;
    case F::FloodFill:
    case F::SetPixel:
      // The colour takes the first two words, so y and x follow at 2 and 3.
      std::printf("%d(x),%d(y), 0x%X(color)", r.p(3), r.p(2), dword(0));
      break;
    case F::AnimatePaletteRec:
      std::printf("%d(start), %d(count), %d(entry)", r.p(0), r.p(1), r.p(2));
      break;
    case F::RoundRect:
      std::printf("%d(x1),%d(y1), %d(x2),%d(y2), %d(x3),%d(y3)", r.p(5), r.p(4), r.p(3), r.p(2),
                  r.p(1), r.p(0));
      break;
    case F::PatBlt:
      std::printf("%d(x),%d(y), %d(nwidth),%d(nheight), %d(dwRop)", r.p(5), r.p(4), r.p(3), r.p(2),
                  static_cast<int>(dword(0)));
      break;
    case F::Escape:
      std::printf("%d(number), %d(count), ", r.p(0), r.p(1));
      // The data is printed by whole words, low byte first, so an odd byte count also shows the
      // padding byte: a count of 5 prints 6 values.
      for (std::size_t i = 2; i < r.params.size(); ++i)
        std::printf("%d,%d, ", r.params[i] & 0xFF, (r.params[i] >> 8) & 0xFF);
      break;
    case F::Arc:
    case F::Pie:
    case F::Chord:
      std::printf("%d(x1),%d(y1), %d(x2),%d(y2), %d(x3),%d(y3), %d(x4),%d(y4)", r.p(7), r.p(6),
                  r.p(5), r.p(4), r.p(3), r.p(2), r.p(1), r.p(0));
      break;
    case F::BitBlt_2x:
    case F::BitBlt_3x:
      // The 32-bit raster operation fills words 0 and 1, and the other values follow backwards
      // from word 2 to word 8. That makes 9 parameters, in line with the expected size of 12.
      std::printf(
          "%d(x), %d(y), %d(nWidth), %d(nHeight), %d(hSrcDc), %d(xSrc), %d(YSrc), %d(dwRop)",
          r.p(8), r.p(7), r.p(6), r.p(5), r.p(4), r.p(3), r.p(2), static_cast<int>(dword(0)));
      break;
    default:
      break;
  }
}

bool ArcLike(const MfRecord& r) {
  const auto f = static_cast<F>(r.function);
  return f == F::Arc || f == F::Pie || f == F::Chord;
}

}  // namespace

// Checks the size before any value is printed, because the counts inside a record are used as loop
// limits. Functions without an expected size print nothing.
void MfPrintParams(const MfRecord* r) {
  const long expected = ExpectedSize(*r);
  if (expected < 0) return;
  if (r->size != expected) {
    std::printf("Wrong rec size (%d), expecting (%ld)", r->size, expected);
    // After the size message other records stop here, while arcs, pies and chords go on to print
    // their eight values.
    if (!ArcLike(*r)) return;
  }
  PrintValues(*r);
}

void MfTraceRecord(const MfRecord& r) {
  const MfFuncName& f = MfGetFunc(r.function);
  std::printf("function: %s -> ", f.name);
  // A table entry whose function is 0 prints the raw number in place of parameters. The cast shows
  // it unsigned, so -1 appears as 65535.
  if (f.function == 0)
    std::printf("(%d)", static_cast<std::uint16_t>(r.function));
  else
    MfPrintParams(&r);
  std::printf("\n");
}

// Called by MfReadWmfFile once the whole header is in and before the first record is read, so it
// shows even if the record list turns out to be bad.
void MfTraceHeader(const MfState* s) {
  std::printf("Metafile Header: Type = %d, \t HeaderSize: %d \t Version:%d \n", s->type,
              s->headerSize, s->version);
  std::printf("Filesize: %d \t NoObjects: %d \t MaxRecord Len: %d \n",
              static_cast<int>(s->fileSize), s->objectCount, static_cast<int>(s->maxRecord));
}

// The box is printed in the file's own units, before any scaling to mils.
void MfTracePlaceable(const MfState* s) {
  std::printf("Aldus placeable Metafile : Bounding box:[%d,%d][%d,%d]\n", s->left, s->top, s->right,
              s->bottom);
}

}  // namespace slideconv
