// The character rules of sheet, view and chart names, and the moves of a
// relative range between relative and absolute form. The character sets
// and reserved words come from the document's vocabulary.
#include <cstring>

#include "formula/compiler/char_lists.h"
#include "formula/compiler/reserved_names.h"
#include "formula/compiler/vocabulary.h"
#include "formula/names/named_ranges.h"
#include "model/byte_text.h"
#include "model/ss_context.h"

namespace gridwork {

namespace {

// Checks sheet, view and chart names by length and forbidden characters, swaps spaces in view
// names, and shifts range corners between offsets and absolute positions. The forbidden sets fall
// back to built-in lists when the context or vocabulary supplies none. For one origin, resolveRRng
// undoes makeRngRelative on rows and columns. Nothing here keeps state.
const char* nameBadChars(SSContext* ctx) {
  return ctx->badNameChars ? ctx->badNameChars : kEnglishNmBadChars;
}
const char* viewBadChars() { return VwBadChars ? VwBadChars : "@~|*\"{}?"; }

bool anyIn(SSContext* ctx, const char* text, const char* set) {
  // The cast keeps bytes above 127 from reaching the list test as negative values.
  for (const char* p = text; *p; ++p)
    if (char_inlist(ctx, set, static_cast<unsigned char>(*p))) return true;
  return false;
}

}  // namespace

int VfyPName(SSContext* ctx, const char* text) {
  const size_t n = std::strlen(text);
  // Also guarantees that the three characters read next exist. "Q1x" then fails on its digit,
  // while "abc1" passes that step.
  if (n < 3 || n > 32) return 0;
  for (size_t i = 0; i < 3; ++i)
    if (text[i] >= '0' && text[i] <= '9') return 0;
  if (anyIn(ctx, text, nameBadChars(ctx))) return 0;
  for (const char* reserved : ZrsvdNames)
    if (reserved && strcmpNC(text, reserved) == 0) return 0;
  return 1;
}

// An empty text passes, as it does in VfyChartName.
int VfyVName(SSContext* ctx, const char* text) {
  return std::strlen(text) <= kNameMax && !anyIn(ctx, text, viewBadChars()) ? 1 : 0;
}

int VfyChartName(SSContext* ctx, const char* text) {
  return std::strlen(text) <= 60 && !anyIn(ctx, text, nameBadChars(ctx)) ? 1 : 0;
}

int SSRepSpacesInVNames(SSContext*, char* text) {
  // The substitute is itself a forbidden character, so a valid view name cannot already contain
  // it. With the built-in list "My View" becomes "My@View".
  const char substitute = viewBadChars()[0];
  size_t n = 0;
  for (; text[n]; ++n)
    if (text[n] == ' ') text[n] = substitute;
  return static_cast<int>(n);
}

// Turns every forbidden character into a space, not just the substitute, so it restores the
// original only if that held no others.
int SSPutSpacesInVNames(SSContext* ctx, char* text) {
  size_t n = 0;
  for (; text[n]; ++n)
    if (char_inlist(ctx, viewBadChars(), static_cast<unsigned char>(text[n]))) text[n] = ' ';
  return static_cast<int>(n);
}

// With origin row 5 a relative row 8 is stored as 3, and resolving at row 10 gives 13. Sheets are
// marked absolute and keep their numbers.
int makeRngRelative(SSContext*, SSRelRange* r, SSCoord origin) {
  if (!r->firstRowAbs) r->firstRow -= origin.row;
  if (!r->secondRowAbs) r->secondRow -= origin.row;
  if (!r->firstColumnAbs) r->firstColumn = static_cast<int16_t>(r->firstColumn - origin.column);
  if (!r->secondColumnAbs) r->secondColumn = static_cast<int16_t>(r->secondColumn - origin.column);
  r->firstSheetAbs = r->secondSheetAbs = 1;
  return 1;
}

// Changes the flags only, so offsets must be resolved beforehand.
int absolutifyRRng(SSContext*, SSRelRange* r) {
  r->firstColumnAbs = r->firstRowAbs = r->firstSheetAbs = 1;
  r->secondColumnAbs = r->secondRowAbs = r->secondSheetAbs = 1;
  return 1;
}

// The copied flags still say relative, so resolving the result again would add the origin twice.
int resolveRRng(SSContext*, const SSRelRange* r, SSRelRange* out, SSCoord origin) {
  *out = *r;
  if (!r->firstRowAbs) out->firstRow += origin.row;
  if (!r->secondRowAbs) out->secondRow += origin.row;
  if (!r->firstColumnAbs) out->firstColumn = static_cast<int16_t>(out->firstColumn + origin.column);
  if (!r->secondColumnAbs)
    out->secondColumn = static_cast<int16_t>(out->secondColumn + origin.column);
  if (!r->firstSheetAbs) out->firstSheet = static_cast<int16_t>(out->firstSheet + origin.sheet);
  if (!r->secondSheetAbs) out->secondSheet = static_cast<int16_t>(out->secondSheet + origin.sheet);
  return 1;
}

}  // namespace gridwork
