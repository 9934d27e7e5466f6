// The object flag keywords: each sets or clears one bit of the object's flag word from the
// boolean word after it. FIXED, HIDDEN and LOCKED stand alone in files before header version
// 320. Outside an object (no Thing) the value is read only. See keyword_handlers.h.
#include "graphics/cvt_file_rec.h"
#include "graphics/ge_state.h"
#include "textformat/keyword_handlers.h"
#include "textformat/lexer.h"
#include "textformat/text_reader.h"

namespace slideconv {

using namespace grtext;

namespace {

// The switch keywords: a boolean word gives the flag's value; any other token sets it (`other`
// true) or clears it.
void readFlag(GEstate* ge, CvtFileRec* rec, Thing* t, std::uint32_t bit, bool other) {
  const bool set = mlInTok(ge, rec, 0) == TokClass::BOOLEAN ? tokValue(rec) != 0 : other;
  if (!t) return;
  if (set)
    t->flags |= bit;
  else
    t->flags &= ~bit;
}

// FIXED, HIDDEN and LOCKED stand alone in files before version 320.
void readOldFlag(GEstate* ge, CvtFileRec* rec, Thing* t, std::uint32_t bit) {
  if (headerVersion(rec) >= 320) return readFlag(ge, rec, t, bit, true);
  if (t) t->flags |= bit;
}

}  // namespace

void ReadFIXED(GEstate* ge, CvtFileRec* rec, Thing* t, int*) {
  readOldFlag(ge, rec, t, kThingFixed);
}
void ReadHIDDEN(GEstate* ge, CvtFileRec* rec, Thing* t, int*) {
  readOldFlag(ge, rec, t, kThingHidden);
}
void ReadLOCKED(GEstate* ge, CvtFileRec* rec, Thing* t, int*) {
  readOldFlag(ge, rec, t, kThingLocked);
}
void ReadRECOLOR(GEstate* ge, CvtFileRec* rec, Thing* t, int*) {
  readFlag(ge, rec, t, kThingRecolor, true);
}
void ReadTEMPLATED(GEstate* ge, CvtFileRec* rec, Thing* t, int*) {
  readFlag(ge, rec, t, kThingTemplated, true);
}
void ReadTOP_ATTR(GEstate* ge, CvtFileRec* rec, Thing* t, int*) {
  readFlag(ge, rec, t, kThingTopAttr, false);
}
void ReadISA_TITLE(GEstate* ge, CvtFileRec* rec, Thing* t, int*) {
  readFlag(ge, rec, t, kThingIsaTitle, false);
}
void ReadISA_SUBTITLE(GEstate* ge, CvtFileRec* rec, Thing* t, int*) {
  readFlag(ge, rec, t, kThingIsaSubtitle, false);
}
void ReadISA_BODY(GEstate* ge, CvtFileRec* rec, Thing* t, int*) {
  readFlag(ge, rec, t, kThingIsaBody, false);
}
void ReadISA_FOOTER(GEstate* ge, CvtFileRec* rec, Thing* t, int*) {
  readFlag(ge, rec, t, kThingIsaFooter, false);
}
void ReadISA_LEGEND(GEstate* ge, CvtFileRec* rec, Thing* t, int*) {
  readFlag(ge, rec, t, kThingIsaLegend, false);
}
void ReadISA_AXIS(GEstate* ge, CvtFileRec* rec, Thing* t, int*) {
  readFlag(ge, rec, t, kThingIsaAxis, false);
}
void ReadISA_AXLAB(GEstate* ge, CvtFileRec* rec, Thing* t, int*) {
  readFlag(ge, rec, t, kThingIsaAxlab, false);
}
void ReadISA_DATGRP(GEstate* ge, CvtFileRec* rec, Thing* t, int*) {
  readFlag(ge, rec, t, kThingIsaDatgrp, false);
}
void ReadISA_DATLAB(GEstate* ge, CvtFileRec* rec, Thing* t, int*) {
  readFlag(ge, rec, t, kThingIsaDatlab, false);
}
void ReadISA_GRID(GEstate* ge, CvtFileRec* rec, Thing* t, int*) {
  readFlag(ge, rec, t, kThingIsaGrid, false);
}

}  // namespace slideconv
