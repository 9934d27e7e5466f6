// The page and print setting lines of the session: the drawing origin (PAGEZEROS), then each
// print block's page setup, the base block with the plain keywords and the notes, handout and
// outline blocks with their prefix letter. A value is written only when it differs from the letter
// defaults, whatever the block's paper; items of one step share a line.
#include <cstdarg>
#include <cstdio>
#include <string>

#include "graphics/codecs/char_output.h"
#include "graphics/cvt_file_rec.h"
#include "graphics/ge_state.h"
#include "textformat/keywords.h"
#include "textformat/text_writer.h"
#include "textformat/writer_output.h"

namespace slideconv {

using namespace grtext;

namespace {

constexpr std::int32_t kPageX = 59750, kPageY = 58000;
constexpr std::int32_t kOriginX = 60250, kOriginY = 58500;
constexpr std::int32_t kLetterWidth = 8500, kLetterHeight = 11000, kLetterMargin = 500;

// Writes one item of a line that begins with a blank; the prefix letter goes before the keyword.
void item(GEstate* ge, CvtFileRec* rec, char prefix, Kw kw, const char* format, ...)
    __attribute__((format(printf, 5, 6)));

void item(GEstate* ge, CvtFileRec* rec, char prefix, Kw kw, const char* format, ...) {
  char values[96];
  va_list args;
  va_start(args, format);
  std::vsnprintf(values, sizeof values, format, args);
  va_end(args);
  const std::string p = prefix ? std::string(1, prefix) : std::string();
  outColumn(rec) += cprintf(ge, rec, " %s%s %s", p.c_str(), kwText(kw), values);
}

void endLine(GEstate* ge, CvtFileRec* rec) {
  if (outColumn(rec) > 0) cputc(ge, rec, '\n');
  outColumn(rec) = 0;
}

void outBlock(GEstate* ge, CvtFileRec* rec, const GEprint& p, char prefix) {
  outColumn(rec) = 0;
  if (p.page_width != 0 && p.page_height != 0) {
    if (p.page_x != kPageX || p.page_y != kPageY)
      item(ge, rec, prefix, Kw::PAGEXY, "<%lld %lld>", rel(p.page_x, kPageX),
           rel(p.page_y, kPageY));
    endLine(ge, rec);
    if (p.page_width != kLetterWidth) item(ge, rec, prefix, Kw::PAGEWID, "%d", p.page_width);
    if (p.page_height != kLetterHeight) item(ge, rec, prefix, Kw::PAGEHYT, "%d", p.page_height);
    endLine(ge, rec);
  }
  if (p.print_width != kLetterWidth) item(ge, rec, prefix, Kw::PRINTWID, "%d", p.print_width);
  if (p.print_height != kLetterHeight) item(ge, rec, prefix, Kw::PRINTHYT, "%d", p.print_height);
  if (p.flags & kPrintLandscape) item(ge, rec, prefix, Kw::PRINTLAND, "ON");
  endLine(ge, rec);
  if (p.guides[0] != 0 || p.guides[1] != 0)
    item(ge, rec, prefix, Kw::PRINTGUIDES, "<%d %d>", p.guides[0], p.guides[1]);
  endLine(ge, rec);
  const std::int32_t* m = p.margins;
  if (m[0] != kLetterMargin || m[1] != kLetterMargin || m[2] != kLetterMargin ||
      m[3] != kLetterMargin)
    item(ge, rec, prefix, Kw::PRINTMARG, "<%d %d %d %d>", m[0], m[1], m[2], m[3]);
  endLine(ge, rec);
  if (p.flags & 7)
    item(ge, rec, prefix, Kw::PRINTMARKS, "<%u %u %u>", p.flags & 1, (p.flags >> 1) & 1,
         (p.flags >> 2) & 1);
  endLine(ge, rec);
  if (p.bleed != 0) item(ge, rec, prefix, Kw::PRINTBLEED, "%d", p.bleed);
  endLine(ge, rec);
}

}  // namespace

namespace grtext {

void outPrintSettings(GEstate* ge, CvtFileRec* rec) {
  outColumn(rec) = 0;
  if (ge->origin_x != kOriginX || ge->origin_y != kOriginY)
    item(ge, rec, 0, Kw::PAGEZEROS, "<%lld %lld>", rel(ge->origin_x, kPageX),
         rel(ge->origin_y, kOriginY));
  endLine(ge, rec);
  outBlock(ge, rec, ge->base_print, 0);
  if (ge->notes_print) outBlock(ge, rec, *ge->notes_print, 'N');
  if (ge->handout_print) outBlock(ge, rec, *ge->handout_print, 'H');
  if (ge->outline_print) outBlock(ge, rec, *ge->outline_print, 'O');
}

}  // namespace grtext

}  // namespace slideconv
