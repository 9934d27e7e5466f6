// The character and paragraph formats of both file formats, and the narrowing of 16-bit CString
// text. The 97 formats hold only the fields their mask names, in a fixed order; the 95 formats
// are fixed records.
#include <cstddef>

#include "records/ppt_iobuf.h"
#include "records/text_records.h"

namespace slideconv {

// Decodes character and paragraph formats, font names and 16-bit text from record bytes. The two
// mask-driven readers take the mask first and then consume a field only if its bit is set, so an
// absent field keeps whatever the caller's struct held. The fixed 95 readers and the font name
// reader also read values they do not keep, because each read moves the shared reader on to the
// next field. These readers return 0 even after an overrun, so the caller has to ask the reader
// about that.
int readCharFormatAtom(ppt_iobuf* r, PSR_CharFormatAtom* f) {
  const std::uint32_t mask = f->mask = r->read_uint4();
  if (mask & 0xFFFFu) f->style = r->read_uint2();
  if (mask & 0x10000u) f->font = r->read_uint2();
  if (mask & 0x200000u) f->oldFarEastFont = r->read_uint2();
  if (mask & 0x400000u) f->ansiFont = r->read_uint2();
  if (mask & 0x800000u) f->symbolFont = r->read_uint2();
  if (mask & 0x20000u) f->size = r->read_sint2();
  if (mask & 0x40000u) readColorAtom(r, &f->color);
  if (mask & 0x80000u) f->position = r->read_sint2();
  return 0;
}

// The order of the tests is the order in the data, not that of the bits: mask 0x900 takes
// alignment (0x800) first, then leftMargin (0x100).
int readParaFormatAtom(ppt_iobuf* r, PSR_ParaFormatAtom* f) {
  const std::uint32_t mask = f->mask = r->read_uint4();
  // Any of the four low bits brings in the one shared flags word, which is read once however many
  // are set.
  if (mask & 0x0Fu) f->bulletFlags = r->read_uint2();
  if (mask & 0x80u) f->bulletChar = r->read_uint2();
  if (mask & 0x10u) f->bulletFont = r->read_uint2();
  if (mask & 0x40u) f->bulletSize = r->read_sint2();
  if (mask & 0x20u) readColorAtom(r, &f->bulletColor);
  if (mask & 0x800u) f->alignment = r->read_sint2();
  if (mask & 0x1000u) f->lineSpacing = r->read_sint2();
  if (mask & 0x2000u) f->spaceBefore = r->read_sint2();
  if (mask & 0x4000u) f->spaceAfter = r->read_sint2();
  if (mask & 0x100u) f->leftMargin = r->read_sint2();
  if (mask & 0x400u) f->indent = r->read_sint2();
  if (mask & 0x8000u) f->defaultTab = r->read_uint2();
  if (mask & 0x100000u) {
    f->tabCount = r->read_uint2();
    // Tab stops are consumed but not stored, four bytes each, so that fontAlign is read from the
    // right place. The overrun test keeps a damaged count from looping on past the data.
    for (int i = 0; i < f->tabCount && !r->overrun(); ++i) r->read_uint4();  // position, type
  }
  if (mask & 0x10000u) f->fontAlign = r->read_sint2();
  if (mask & 0xE0000u) f->wrapFlags = r->read_uint2();
  if (mask & 0x200000u) f->textDirection = r->read_uint2();
  return 0;
}

int readCharFormatAtom95(ppt_iobuf* r, PSR_CharFormatAtom95* f) {
  f->font = r->read_sint2();
  r->read_sint2();
  f->size = r->read_sint4();
  f->style = r->read_uint2();
  readColorAtom(r, &f->color);
  r->read_sint4();
  r->read_sint4();
  r->read_uint2();
  return 0;
}

int readParaFormatAtom95(ppt_iobuf* r, PSR_ParaFormatAtom95* f) {
  f->flags = static_cast<std::uint8_t>(r->read_ubyte());
  r->read_ubyte();
  readColorAtom(r, &f->bulletColor);
  f->bulletChar = r->read_uint2();
  r->read_sint2();
  r->read_sint2();
  for (std::int32_t& v : f->values) v = r->read_sint4();
  for (int i = 0; i < 4; ++i) r->read_ubyte();
  return 0;
}

// Writes no terminator and leaves entries after the name's end untouched, so the caller must pass
// a zeroed array.
int readFontEntityName(ppt_iobuf* r, bool format95, std::uint16_t name[kFontNameChars + 1]) {
  constexpr int kNameBytes = 64, kTrailer = 4, kSkip95 = 23 + 5;
  if (format95) {
    for (int i = 0; i < kSkip95; ++i) r->read_ubyte();
    bool ended = false;
    for (int i = 0; i < kFontNameChars; ++i) {
      const int c = r->read_ubyte();
      // Once a zero byte is seen, later bytes are still read but no longer stored.
      ended = ended || c == 0;
      if (!ended) name[i] = static_cast<std::uint16_t>(c);
    }
    return 0;
  }
  // Stops at the zero unit; the loop after it then skips to index 64, which presumes that the
  // reader's index was 0 at the start of the name.
  for (int i = 0; i < kFontNameChars; ++i) {
    const std::uint16_t c = r->read_uint2();
    if (c == 0) break;
    name[i] = c;
  }
  while (r->index() < kNameBytes && !r->overrun()) r->read_ubyte();
  for (int i = 0; i < kTrailer; ++i) r->read_ubyte();
  return 0;
}

std::string ppt_narrow_cstring(const std::uint8_t* data, int length) {
  std::string text;
  // An odd last byte is ignored: length 5 gives two units.
  for (int i = 0; i + 1 < length; i += 2) {
    const unsigned unit = data[i] | (data[i + 1] << 8);
    if (unit == 0) break;
    // Units below 0x100 keep their low byte, so 41 00 becomes 'A'; 0x20AC becomes '?'.
    text.push_back(unit < 0x100 ? static_cast<char>(unit) : '?');
  }
  return text;
}

}  // namespace slideconv
