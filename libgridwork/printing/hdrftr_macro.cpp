// Headers and footers as macro arrays (hdrftr_macro.h).
#include "printing/hdrftr_macro.h"

#include <cmath>
#include <cstring>
#include <initializer_list>

#include "host/memory.h"
#include "model/doc_globals.h"
#include "model/formats/colour_table.h"
#include "model/formats/typeface_table.h"
#include "model/print_profile.h"
#include "model/ss_context.h"
#include "printing/hdrftr_sizes.h"
#include "printing/print_setup.h"
#include "runtime/wq_text.h"

namespace gridwork {
namespace {

namespace style {
// Converts header and footer records to nested macro arrays and back. Reading runs from
// SSGetHdrsFtrs through getHdrFtrPage and Lines to getHdrFtrString, and writing mirrors it from
// SSSetHdrsFtrs down to setHdrFtrText. Both directions use SetOfElement to match array elements to
// page sets, so the even-odd flag must be known before any set is touched. When writing, a missing
// element mostly leaves its field alone, but a missing typeface or colour takes a default. The
// bits here are those of a part's style word.
constexpr uint32_t kBold = 1u << 0;
constexpr uint32_t kItalic = 1u << 1;
constexpr uint32_t kStrike = 1u << 2;
constexpr int kUnderlineShift = 3;
// A two-bit field holding the underline kind 0 to 3: kind 2 with bold makes a style of 16 + 1 =
// 17.
constexpr uint32_t kUnderline = 3u << kUnderlineShift;
constexpr uint32_t kWordsOnly = 1u << 5;
}  // namespace style

// The record's elements 3 to 7 and the sets they carry (BASE follows the
// even-odd flag).
int SetOfElement(uint32_t flags, int element) {
  switch (element) {
    case 3:
      // With the even-odd flag set, elements 3 and 5 both mean the odd set, and no element carries
      // the base set.
      return (flags & hdrftr::kSpecialEvenOdd) ? hdrftr::kOdd : hdrftr::kBase;
    case 4:
      return hdrftr::kEven;
    case 5:
      return hdrftr::kOdd;
    case 6:
      return hdrftr::kFirst;
    default:
      return hdrftr::kFinal;
  }
}

// Element handle 0 counts as missing, which lets the setters tell an absent value from one given
// as zero.
bool Present(MoxData array, int32_t index) { return WqArrayElement(array, index) != 0; }

int Flag(uint32_t flags, uint32_t bit) { return (flags & bit) ? 1 : 0; }

void SetBit(uint32_t* bits, uint32_t bit, bool on) { *bits = on ? *bits | bit : *bits & ~bit; }

// Builds from the inside out: each inner array is added to its parent and then its own handle is
// freed. The add calls return the array to go on with, so the result must be assigned back.
MoxData Lines(SSContext* ctx, const SSHdrFtrLine* lines, int32_t count) {
  MoxData out = WqMakeArray(0);
  for (int32_t i = 0; i < count; ++i) {
    MoxData line = WqMakeArray(0);
    for (int k = 0; k < 3; ++k) {
      const MoxData part = getHdrFtrString(ctx, &lines[i].parts[k]);
      line = WqAddArrayToArray(line, k, part);
      WqFreeData(part);
    }
    out = WqAddArrayToArray(out, i, line);
    WqFreeData(line);
  }
  return out;
}

// A list of line arrays into a new, zero-filled line array of its size.
void FillLines(SSContext* ctx, MoxData list, SSHdrFtrLine** lines, int32_t* count) {
  // An empty list leaves the caller's pointer and count as they were.
  const int32_t n = WqArraySize(list);
  if (n <= 0) return;
  // Zero-filling matters because setHdrFtrText frees a part's old text before it stores a new one,
  // and because lines that are skipped below must read as blank.
  auto* made = static_cast<SSHdrFtrLine*>(
      TaskCalloc(OwnerTask(ctx), static_cast<size_t>(n), sizeof(SSHdrFtrLine)));
  if (!made) return;
  for (int32_t i = 0; i < n; ++i) {
    const MoxData line = WqArrayElement(list, i);
    // An entry that is not an array stays as a blank line and still counts: three entries with a
    // bad second one give three lines.
    if (line == 0 || !WqIsArray(line)) continue;
    for (int k = 0; k < 3; ++k)
      if (Present(line, k)) setHdrFtrText(ctx, WqArrayElement(line, k), &made[i].parts[k]);
  }
  *lines = made;
  *count = n;
}

}  // namespace

MoxData getHdrFtrString(SSContext* ctx, const SSHdrFtrText* part) {
  const SSDocGlobals* g = ctx->docGlobals;
  MoxData a = WqMakeArray(0);
  // A part without text has no element 0, which setHdrFtrText takes as leaving the text alone.
  if (part->text) a = WqAddStrToArray(a, 0, part->text);
  const char* face = SSGetFontNameFromIndex(ctx, &g->faceTable, part->face);
  a = WqAddStrToArray(a, 1, face ? face : "");
  a = WqAddFloatToArray(a, 2, part->pointSize);
  const char* colour = SSGetColorNameFromIndex(ctx, part->colour);
  a = WqAddStrToArray(a, 3, colour ? colour : "");
  a = WqAddIntToArray(a, 4, Flag(part->style, style::kBold));
  a = WqAddIntToArray(a, 5, Flag(part->style, style::kItalic));
  a = WqAddIntToArray(a, 6, Flag(part->style, style::kStrike));
  a = WqAddIntToArray(
      a, 7, static_cast<int32_t>((part->style & style::kUnderline) >> style::kUnderlineShift));
  a = WqAddIntToArray(a, 8, Flag(part->style, style::kWordsOnly));
  return a;
}

MoxData getHdrFtrPage(SSContext* ctx, const SSHdrFtrPage* page) {
  MoxData a = WqMakeArray(0);
  // Margins are kept in mils and handed out in thousands of them: 500 becomes 0.5.
  a = WqAddFloatToArray(a, 0, page->headerMargin / 1000.0);
  a = WqAddFloatToArray(a, 1, page->footerMargin / 1000.0);
  if (page->headerCount > 0) {
    const MoxData lines = Lines(ctx, page->headerLines, page->headerCount);
    a = WqAddArrayToArray(a, 2, lines);
    WqFreeData(lines);
  }
  if (page->footerCount > 0) {
    const MoxData lines = Lines(ctx, page->footerLines, page->footerCount);
    a = WqAddArrayToArray(a, 3, lines);
    WqFreeData(lines);
  }
  return a;
}

MoxData SSGetHdrsFtrs(SSContext* ctx, const SSHdrsFtrs* record) {
  MoxData a = WqMakeArray(0);
  a = WqAddIntToArray(a, 0, Flag(record->flags, hdrftr::kSpecialEvenOdd));
  a = WqAddIntToArray(a, 1, Flag(record->flags, hdrftr::kSpecialFirst));
  a = WqAddIntToArray(a, 2, Flag(record->flags, hdrftr::kSpecialFinal));
  // Five elements are always written, whatever the flags, so a set that is switched off is still
  // reported.
  for (int element = 3; element <= 7; ++element) {
    const MoxData page = getHdrFtrPage(ctx, &record->pages[SetOfElement(record->flags, element)]);
    a = WqAddArrayToArray(a, element, page);
    WqFreeData(page);
  }
  return a;
}

void setHdrFtrText(SSContext* ctx, MoxData array, SSHdrFtrText* part) {
  if (array == 0 || !WqIsArray(array)) return;
  SSDocGlobals* g = ctx->docGlobals;
  if (Present(array, 0)) {
    const char* text = WqStrPtrFromArray(array, 0);
    const size_t length = text ? std::strlen(text) : 0;
    // The copy is made before the old text is freed, so a failed allocation keeps the old text. A
    // null string is stored as an empty one.
    auto* copy = static_cast<char*>(TaskAlloc(OwnerTask(ctx), length + 1));
    if (copy) {
      std::memcpy(copy, text ? text : "", length + 1);
      TaskFree(OwnerTask(ctx), part->text);
      part->text = copy;
    }
  }
  // Unlike the size and style, a missing typeface does not keep the old one but selects the
  // default serif font. A face that cannot be added falls back to index 0.
  const char* face = Present(array, 1) ? WqStrPtrFromArray(array, 1) : wqDefaultSerifFont;
  const int index = SSGetAddFontFace(ctx, &g->faceTable, face ? face : "");
  part->face = index < 0 ? 0 : index;
  if (Present(array, 2)) {
    // The size is cut to a whole number, and anything below 1 becomes 12: 10.9 gives 10, 0.5 gives
    // 12.
    const int32_t size = static_cast<int32_t>(WqFloatFromArray(array, 2));
    part->pointSize = size < 1 ? 12 : size;
  }
  // A missing colour means Black, while a name that is not found leaves the part's colour
  // unchanged.
  const char* colour = Present(array, 3) ? WqStrPtrFromArray(array, 3) : "Black";
  const int colourIndex = SSGetColorIndexFromName(ctx, colour ? colour : "");
  if (colourIndex >= 0) part->colour = colourIndex;
  if (Present(array, 4)) SetBit(&part->style, style::kBold, WqIntFromArray(array, 4) != 0);
  if (Present(array, 5)) SetBit(&part->style, style::kItalic, WqIntFromArray(array, 5) != 0);
  if (Present(array, 6)) SetBit(&part->style, style::kStrike, WqIntFromArray(array, 6) != 0);
  // Only the low two bits count, so 6 is stored as 2. The old field is cleared first, or its bits
  // would mix with the new ones.
  if (Present(array, 7))
    part->style = (part->style & ~style::kUnderline) |
                  (static_cast<uint32_t>(WqIntFromArray(array, 7)) & 3u) << style::kUnderlineShift;
  // Only the lowest bit is looked at: 2 turns this off, although 2 turns bold on.
  if (Present(array, 8))
    SetBit(&part->style, style::kWordsOnly, (WqIntFromArray(array, 8) & 1) != 0);
}

void setHdrFtrPage(SSContext* ctx, MoxData array, SSHdrFtrPage* page) {
  if (array == 0 || !WqIsArray(array)) return;
  // Fractions of a mil are dropped: 0.0625 gives 62.
  if (Present(array, 0))
    page->headerMargin = static_cast<int32_t>(std::trunc(WqFloatFromArray(array, 0) * 1000.0));
  if (Present(array, 1))
    page->footerMargin = static_cast<int32_t>(std::trunc(WqFloatFromArray(array, 1) * 1000.0));
  // FillLines replaces the line pointer without freeing the old lines, so the caller has to
  // release them first, as SSSetHdrsFtrs does.
  const MoxData header = WqArrayElement(array, 2);
  if (header != 0 && WqIsArray(header))
    FillLines(ctx, header, &page->headerLines, &page->headerCount);
  const MoxData footer = WqArrayElement(array, 3);
  if (footer != 0 && WqIsArray(footer))
    FillLines(ctx, footer, &page->footerLines, &page->footerCount);
}

int SSSetHdrsFtrs(SSContext* ctx, MoxData array, SSHdrsFtrs* record, const SSPageSetup* setup) {
  // A value that is not an array leaves the record as it was and still returns 0.
  if (array == 0 || !WqIsArray(array)) return 0;
  freeHdrsFtrs(ctx, record);
  // Only the three special bits are rebuilt from the array; the record's other flags carry over.
  uint32_t flags =
      record->flags & ~(hdrftr::kSpecialEvenOdd | hdrftr::kSpecialFirst | hdrftr::kSpecialFinal);
  if (WqIntFromArray(array, 0) != 0) flags |= hdrftr::kSpecialEvenOdd;
  if (WqIntFromArray(array, 1) != 0) flags |= hdrftr::kSpecialFirst;
  if (WqIntFromArray(array, 2) != 0) flags |= hdrftr::kSpecialFinal;
  // Stored before the sets are filled; the same value decides whether element 3 goes to the odd or
  // the base set.
  record->flags = flags;
  // Element 5 (the odd set as such) is not read: BASE carries it.
  for (int element : {3, 4, 6, 7})
    setHdrFtrPage(ctx, WqArrayElement(array, element),
                  &record->pages[SetOfElement(flags, element)]);
  // The new lines can have other heights, so the sizes are marked stale before getHdrFtrSizes is
  // called. The two results are not used here.
  ctx->print.hdrFtrSizesValid = 0;
  int32_t header = 0, footer = 0;
  getHdrFtrSizes(ctx, record, setup, &header, &footer);
  return 0;
}

}  // namespace gridwork
