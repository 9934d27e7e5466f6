// The page and print setting keywords as read: the page setup of the base print block (plain
// keywords, with the separate-number forms of files before version 320) and of the notes,
// handout and outline blocks (prefixes N, H and O, always the group forms; the blocks are made
// first when the read has none), the drawing origin, the document dimensions and the page
// default. Values are taken by position; a missing number reads 0.
#include "graphics/cvt_file_rec.h"
#include "graphics/ge_state.h"
#include "textformat/attr_tokens.h"
#include "textformat/keyword_handlers.h"
#include "textformat/section_hooks.h"
#include "textformat/text_reader.h"

namespace slideconv {

using namespace grtext;

namespace {

constexpr std::int32_t kPageX = 59750, kPageY = 58000;

enum class PrintField {
#define GR_PRINT_FIELD(prefix, field) field,
  GR_PRINT_FIELDS(GR_PRINT_FIELD, )
#undef GR_PRINT_FIELD
};

GEprint* printBlock(GEstate* ge, CvtFileRec* rec, char prefix) {
  if (!prefix) return &ge->base_print;
  mlInCheckPrint(ge, rec);
  return prefix == 'N' ? ge->notes_print : prefix == 'H' ? ge->handout_print : ge->outline_print;
}

void setFlag(std::uint32_t& flags, std::uint32_t bit, bool on) {
  flags = on ? flags | bit : flags & ~bit;
}

// Reads the keyword's values into the block; `grouped` selects the forms of version 320 on.
void readField(GEstate* ge, CvtFileRec* rec, GEprint& p, PrintField f, bool grouped) {
  std::int32_t v[4] = {0, 0, 0, 0};
  switch (f) {
    case PrintField::PAGEXY:
      if (grouped) {
        if (readGroupValues(ge, rec, v, 2) == 0) return;
        p.page_x = clampSum(v[0], kPageX);
        p.page_y = clampSum(v[1], kPageY);
      } else {
        p.page_x = readNumberOr(ge, rec, 0);
        p.page_y = readNumberOr(ge, rec, 0);
      }
      return;
    case PrintField::PAGEWID:
      p.page_width = readNumberOr(ge, rec, 0);
      return;
    case PrintField::PAGEHYT:
      p.page_height = readNumberOr(ge, rec, 0);
      return;
    case PrintField::PRINTWID:
      p.print_width = readNumberOr(ge, rec, 0);
      return;
    case PrintField::PRINTHYT:
      p.print_height = readNumberOr(ge, rec, 0);
      return;
    case PrintField::PRINTBLEED:
      p.bleed = readNumberOr(ge, rec, 0);
      return;
    case PrintField::PRINTLAND: {
      std::int32_t on = 1;  // old files: the keyword alone
      if (grouped && !readValue(ge, rec, true, false, &on)) {
        badValue(ge, rec, 0);
        on = 0;
      }
      setFlag(p.flags, kPrintLandscape, on & 1);
      return;
    }
    case PrintField::PRINTMARKS:
      if (grouped) {
        if (readGroupValues(ge, rec, v, 3) == 0) return;
        for (int i = 0; i < 3; ++i) setFlag(p.flags, 1u << i, v[i] & 1);
      } else {
        for (int i = 0; i < 3; ++i) setFlag(p.flags, 1u << i, readNumberOr(ge, rec, 0) != 0);
      }
      return;
    case PrintField::PRINTMARG:
      if (grouped) {
        readGroupValues(ge, rec, p.margins, 4);
      } else {
        for (std::int32_t& m : p.margins) m = readNumberOr(ge, rec, 0);
      }
      return;
    case PrintField::PRINTGUIDES:
      mlInCheckPrint(ge, rec);
      readGroupValues(ge, rec, p.guides, 2);
      return;
  }
}

void readPrintKeyword(GEstate* ge, CvtFileRec* rec, char prefix, PrintField f) {
  GEprint* p = printBlock(ge, rec, prefix);
  GEprint scratch{};  // for a view block that could not be made
  readField(ge, rec, p ? *p : scratch, f, prefix || headerVersion(rec) >= 320);
}

}  // namespace

#define GR_PRINT_HANDLER(prefix, field)                                  \
  void Read##prefix##field(GEstate* ge, CvtFileRec* rec, Thing*, int*) { \
    readPrintKeyword(ge, rec, #prefix[0], PrintField::field);            \
  }
GR_PRINT_FIELDS(GR_PRINT_HANDLER, )
GR_PRINT_FIELDS(GR_PRINT_HANDLER, N)
GR_PRINT_FIELDS(GR_PRINT_HANDLER, H)
GR_PRINT_FIELDS(GR_PRINT_HANDLER, O)
#undef GR_PRINT_HANDLER

void ReadPRINTSCALE(GEstate* ge, CvtFileRec* rec, Thing*, int*) {
  ge->base_print.scale_x = readNumberOr(ge, rec, 0);
  ge->base_print.scale_y = readNumberOr(ge, rec, 0);
}

void ReadPAGEZEROS(GEstate* ge, CvtFileRec* rec, Thing*, int*) {
  if (headerVersion(rec) >= 320) {
    std::int32_t v[2] = {0, 0};
    if (readGroupValues(ge, rec, v, 2) == 0) return;
    ge->origin_x = clampSum(v[0], kPageX);
    ge->origin_y = clampSum(v[1], headerVersion(rec) >= 420 ? 58500 : kPageY);
  } else {
    ge->origin_x = readNumberOr(ge, rec, 0);
    ge->origin_y = readNumberOr(ge, rec, 0);
  }
  ge->zoom_origin_x = ge->origin_x;
  ge->zoom_origin_y = ge->origin_y;
}

void ReadDOCDIMENSIONS(GEstate* ge, CvtFileRec* rec, Thing*, int*) {
  const std::int32_t w = readNumberOr(ge, rec, 0);
  const std::int32_t h = readNumberOr(ge, rec, 0);
  ge->window_size[0] = ge->window_size[1] = 0;
  ge->window_size[2] = rec->doc_size[0] = w;
  ge->window_size[3] = rec->doc_size[1] = h;
}

void ReadDEF_PAGE(GEstate* ge, CvtFileRec* rec, Thing*, int*) {
  const TokClass c = mlInTok(ge, rec, 0);
  const bool a4 = (c == TokClass::NUMBER || c == TokClass::GROUP) && tokInt(rec, 0) == 2;
  if (c != TokClass::NUMBER && c != TokClass::GROUP) badValue(ge, rec, 0);
  GEprint& p = ge->base_print;
  grInitBasePrint(ge, &p, a4 ? 1 : 0, 0);
  ge->origin_x = ge->zoom_origin_x = clampSum(p.page_x, p.margins[0]);
  ge->origin_y = ge->zoom_origin_y = clampSum(p.page_y, p.margins[1]);
}

void mlInDOCDIMENSIONS(GEstate* ge, CvtFileRec* rec) {
  ReadDOCDIMENSIONS(ge, rec, nullptr, nullptr);
}

}  // namespace slideconv
