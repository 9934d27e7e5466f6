// The session section as read. Its own keywords (switches, grid and units, line widths, slide
// cycle and style, current page, the packed attributes of old files) are handled here; every
// other keyword goes to its handler, so attribute keywords change the current block (which
// becomes the document's default at the end) and the page and print keywords their blocks. The
// session ends at END or, without consuming it, at the start of another top-level section.
#include <algorithm>
#include <cstring>

#include "graphics/cvt_file_rec.h"
#include "graphics/filter_runtime.h"
#include "graphics/format_words.h"
#include "graphics/ge_state.h"
#include "graphics/model_alloc.h"
#include "graphics/text/cvt_text.h"
#include "textformat/attr_tokens.h"
#include "textformat/keyword_handlers.h"
#include "textformat/read_guards.h"
#include "textformat/section_hooks.h"
#include "textformat/session_flags.h"
#include "textformat/text_reader.h"

namespace slideconv {

using namespace grtext;

namespace {

void setBits(std::uint32_t& flags, std::uint32_t bits, bool on) {
  flags = on ? flags | bits : flags & ~bits;
}

// A switch: from header version 320 the value word after it, before that the keyword alone.
void readSwitchBit(GEstate* ge, CvtFileRec* rec, std::uint32_t bits) {
  if (headerVersion(rec) < 320) return setBits(ge->view_flags, bits, true);
  std::int32_t v;
  if (readValue(ge, rec, true, false, &v))
    setBits(ge->view_flags, bits, v & 1);
  else
    badValue(ge, rec, 0);
}

void setUnitName(GEstate* ge, char* name) {
  gfree(ge, ge->unit_name);
  ge->unit_name = name;
}

void readUnits(GEstate* ge, CvtFileRec* rec) {
  setUnitName(ge, nullptr);
  if (headerVersion(rec) >= 320) {
    if (mlInTok(ge, rec, 0) != TokClass::GROUP) return badValue(ge, rec, 0);
    ge->unit_size = tokInt(rec, 0);
    ge->unit_decimals = tokInt(rec, 1);
    setUnitName(ge, cvtGetStrFromTokVal(ge, rec, 2));
    return;
  }
  ge->unit_size = readNumberOr(ge, rec, 0);
  ge->unit_decimals = readNumberOr(ge, rec, 0);
  if (mlInTok(ge, rec, 0) == TokClass::STRING)
    setUnitName(ge, cvtTokToStr(ge, rec));
  else
    badValue(ge, rec, 0);
}

void readGridUnits(GEstate* ge, CvtFileRec* rec) {
  ge->unit_decimals = 3;
  const TokClass c = mlInTok(ge, rec, 0);
  if (c == TokClass::NUMBER) {
    const std::int32_t v = tokInt(rec, 0);
    ge->unit_size = v < 1 ? 1000 : v;
  } else if (c == TokClass::STRING) {
    setUnitName(ge, cvtTokToStr(ge, rec));
  } else {
    badValue(ge, rec, 0);
  }
}

// The packed attribute words of old sessions.
void readPacked(GEstate* ge, CvtFileRec* rec, Kw kw) {
  const std::uint32_t p = static_cast<std::uint32_t>(readNumberOr(ge, rec, 0));
  GEattrs& a = rec->attrs;
  switch (kw) {
    case Kw::CHRATTR: {
      // Faces without a name in the old table are taken as the first.
      const std::uint32_t faceIndex = (p >> 12) & 15;
      const char* face = faceIndex < std::uint32_t(formatWordCount(fnt)) ? fnt[faceIndex] : "";
      a.face = CvtAddFont(ge, rec, *face ? face : fnt[0]);
      const std::uint32_t size = (p >> 8) & 15;
      if (size < 8) a.size = siz2val1[size];
      a.underline = (p >> 6) & 3;
      a.bold = (p >> 4) & 3;
      a.italics = (p >> 2) & 3;
      break;
    }
    case Kw::COLATTR:
      a.fillFore = (p & 15) + 1;
      a.fillBack = ((p >> 4) & 15) + 1;
      break;
    case Kw::POLATTR:
      a.fillValue = (p >> 8) & 31;
      break;
    case Kw::LINATTR:
      a.thickness = p & 7;
      a.lineStyle = (p >> 8) & 31;
      break;
    default:  // TXTATTR
      a.horJust = (p >> 11) & 3;
      break;
  }
}

// A keyword the session reader takes itself; false for the others.
bool sessionKeyword(GEstate* ge, CvtFileRec* rec, Kw kw) {
  switch (kw) {
    case Kw::AUTOGRID:
      readSwitchBit(ge, rec, kViewAutoGrid);
      return true;
    case Kw::STICKY:
      readSwitchBit(ge, rec, kViewSticky);
      return true;
    case Kw::RULERON:
      ge->view_flags |= kViewRuler;
      return true;
    case Kw::READOUT:
      ge->view_flags |= kViewReadout;
      return true;
    case Kw::GRIDS:
      ge->view_flags |= kViewGrid;
      return true;
    case Kw::PAGEON:
      ge->view_flags |= kViewPage;
      if (headerVersion(rec) < 320) mlInTok(ge, rec, 0), mlInTok(ge, rec, 0);
      return true;
    case Kw::VIEW: {
      if (mlInTok(ge, rec, 0) != TokClass::GROUP) return badValue(ge, rec, 0), true;
      constexpr std::uint32_t bits[6] = {kViewRuler, kViewPage,  kViewReadout,
                                         kViewGrid,  kViewFifth, kViewSixth};
      for (int i = 0; i < std::min(6, tokValueCount(rec)); ++i)
        setBits(ge->view_flags, bits[i], tokInt(rec, i) & 1);
      return true;
    }
    case Kw::IMAGE_FMT: {
      const std::int32_t n = readNumberOr(ge, rec, 0);
      if (n == 1 || n == 3) ge->output_flags |= kImageFormat1;
      if (n == 2 || n == 3) ge->output_flags |= kImageFormat2;
      return true;
    }
    case Kw::GRID_DPI: {
      const std::int32_t v = readNumberOr(ge, rec, 0);
      ge->grid_res = v < 1 ? 1000 : v;
      return true;
    }
    case Kw::GRID_FACTOR: {
      const std::int32_t v = readNumberOr(ge, rec, 0);
      ge->grid_factor = v < 1 ? 250 : v;
      return true;
    }
    case Kw::GRIDSIZE: {
      const std::int32_t v = readNumberOr(ge, rec, 0);
      const bool metric = v == 394;
      ge->grid_factor = v;
      ge->unit_size = metric ? 394 : 1000;
      ge->unit_decimals = metric ? 2 : 3;
      setUnitName(ge, model::copyText(ge, XLT(metric ? "cm" : "in.")));
      ge->grid_res = 1000;
      return true;
    }
    case Kw::GRID_UNITS:
      readGridUnits(ge, rec);
      return true;
    case Kw::UNITS:
      readUnits(ge, rec);
      return true;
    case Kw::WIDTH:
      for (int i = 0; i < 3; ++i) ge->line_widths[i] = readNumberOr(ge, rec, ge->line_widths[i]);
      return true;
    case Kw::SLIDE_CYCLE: {
      // The switch words of older writers read as 0 and 1, a number as itself.
      std::int32_t v;
      if (readValue(ge, rec, true, false, &v))
        ge->slide_cycle = v;
      else
        badValue(ge, rec, 0);
      return true;
    }
    case Kw::SLIDE_STYLE: {
      if (mlInTok(ge, rec, 0) != TokClass::GROUP) return badValue(ge, rec, 0), true;
      for (int i = 0; i < std::min(3, tokValueCount(rec)); ++i) ge->slide_style[i] = tokInt(rec, i);
      return true;
    }
    case Kw::CURRENT_PAGE:
      rec->page = clampSum(readNumberOr(ge, rec, 1), -1);
      return true;
    case Kw::DOCDIMENSIONS:
      ReadDOCDIMENSIONS(ge, rec, nullptr, nullptr);
      return true;
    case Kw::NOTE_SIZE:
      mlInTok(ge, rec, 0);
      return true;
    case Kw::CHRATTR:
    case Kw::COLATTR:
    case Kw::POLATTR:
    case Kw::LINATTR:
    case Kw::TXTATTR:
      readPacked(ge, rec, kw);
      return true;
    default:
      return false;
  }
}

}  // namespace

int ReadSESSION(GEstate* ge, CvtFileRec* rec, char*, char*) {
  if (headerVersion(rec) >= 320) mlInCheckTables(ge, rec);
  mlInCheckSession(ge, rec);
  while (!(rec->flags & kCvtEndOfInput)) {
    const TokClass c = mlInTok(ge, rec, 1);
    if (c == TokClass::END) break;
    if (c != TokClass::KEYWORD) continue;
    const Kw kw = static_cast<Kw>(tokValue(rec));
    if (sessionKeyword(ge, rec, kw)) continue;
    if (kw == Kw::SESSION) continue;  // a session does not start another inside itself
    if (cvtSegmentTerminator(ge, rec)) {
      cvtPushBack(rec);
      break;
    }
    if (kw == Kw::END) {
      mlInTok(ge, rec, 0);
      break;
    }
    callKeywordHandler(ge, rec, tokValue(rec), nullptr, nullptr);
  }
  // The document's attributes and layer are the ones the section left in force.
  ge->def_attrs = rec->attrs;
  ge->current_layer = rec->layer;
  return 0;
}

void ReadSESSION(GEstate* ge, CvtFileRec* rec, Thing*, int*) { mlInSESSION(ge, rec); }

void ReadWIN_SIZE(GEstate* ge, CvtFileRec* rec, Thing*, int*) {
  std::int32_t v[2] = {0, 0};
  if (readGroupValues(ge, rec, v, 2) == 0) return;
  ge->window_size[0] = ge->window_size[1] = 0;
  ge->window_size[2] = rec->doc_size[0] = v[0];
  ge->window_size[3] = rec->doc_size[1] = v[1];
}

void ReadSLIDE_SHOW(GEstate* ge, CvtFileRec* rec, Thing*, int*) {
  std::int32_t v[5] = {int(ge->slide_show_flags & 1), int((ge->slide_show_flags >> 1) & 1),
                       ge->slide_show[0], ge->slide_show[1], ge->slide_show[2]};
  if (readGroupValues(ge, rec, v, 5) == 0) return;
  ge->slide_show_flags = (ge->slide_show_flags & ~3u) | (v[0] & 1) | (v[1] & 1) << 1;
  std::copy(v + 2, v + 5, ge->slide_show);
}

namespace {

void readZoom(GEstate* ge, CvtFileRec* rec, int factor) {
  std::int32_t v[5] = {0, 0, 0, 0, 0};
  const int n = readGroupValues(ge, rec, v, 5);
  if (n == 0) return;
  setBits(ge->zoom_flags, kZoomSwitch, v[0] & 1);
  ge->zoom_x = clampSum(std::int64_t{v[1]} * factor);
  ge->zoom_y = clampSum(std::int64_t{v[2]} * factor);
  if (n > 3) {
    ge->zoom_origin_x = clampSum(v[3], ge->origin_x);
    ge->zoom_origin_y = clampSum(v[4], ge->origin_y);
  }
}

}  // namespace

void ReadREZ(GEstate* ge, CvtFileRec* rec, Thing*, int*) { readZoom(ge, rec, 1); }

void ReadZOOM(GEstate* ge, CvtFileRec* rec, Thing*, int*) { readZoom(ge, rec, 10); }

void ReadRUN_MACRO(GEstate* ge, CvtFileRec* rec, Thing*, int*) {
  if (mlInTok(ge, rec, 0) != TokClass::STRING) return badValue(ge, rec, 0);
  gfree(ge, ge->run_macro);
  ge->run_macro = tokTakeString(rec, 0, &ge->run_macro_length);
}

}  // namespace slideconv
