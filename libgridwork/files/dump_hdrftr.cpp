// The headers-and-footers section of the native file: the flags of the
// special pages and the five page records (first, last, odd, even and every
// page) with their lines of left, centre and right items.
//
//   section := "Headers And Footers" NL
//              ["FirstPageSpecial :" b NL "LastPageSpecial :" b NL "EvenOddPage :" b NL]
//              page* "Headers And Footers End"
//   page    := "pageType " type NL "Header Margin: " n NL "Footer Margin: " n NL
//              "HlineCount " n NL "FlineCount " n NL item*
//   item    := ("HleftText " | "HcentText " | "HrightText " | "FleftText " | ...) line NL
//              "HFATTRS (" (token ",")* "FG" colour "|)" NL  "HFTEXT :" text NL
//   token   := "B" | "I" | "U" kind | "ST" | "UWO" | "P" size | "TF" face
// Page types: 0 first, 4 odd, 6 even, 7 last, any other number every page.
// A page record without lines is not written. The section is read once per
// file; the reader also takes the margin keys of older files ("lMargin",
// "hDistance", ...).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "files/dump_format.h"
#include "files/dump_sections.h"
#include "host/memory.h"
#include "model/doc_globals.h"
#include "model/formats/colour_table.h"
#include "model/formats/typeface_table.h"
#include "model/print_profile.h"
#include "model/ss_context.h"
#include "printing/print_setup.h"

namespace gridwork::dump {
namespace {

// File page types of the five slots.
constexpr int kTypeFirst = 0, kTypeOdd = 4, kTypeEven = 6, kTypeFinal = 7, kTypeEvery = 2;

// Numbers without a slot of their own go to the every-page slot, so 2, which the writer uses, and
// an unlisted 9 end up in the same record.
int SlotOfType(int type) {
  switch (type) {
    case kTypeFirst:
      return hdrftr::kFirst;
    case kTypeOdd:
      return hdrftr::kOdd;
    case kTypeEven:
      return hdrftr::kEven;
    case kTypeFinal:
      return hdrftr::kFinal;
    default:
      return hdrftr::kBase;
  }
}

namespace style {
// Bits of an item's style word. Bits 3 and 4 together hold the underline kind, so bold with
// underline kind 2 is 1 + (2 << 3) = 17.
constexpr uint32_t kBold = 1u << 0;
constexpr uint32_t kItalic = 1u << 1;
constexpr uint32_t kStrike = 1u << 2;
constexpr int kUnderlineShift = 3;
constexpr uint32_t kUnderlineMask = 3u << kUnderlineShift;
constexpr uint32_t kWordsOnly = 1u << 5;
}  // namespace style

// Indexed by header or footer (0, 1), then by left, centre, right, the same order as the parts of
// a line.
const char* const kItemKeys[2][3] = {{"HleftText", "HcentText", "HrightText"},
                                     {"FleftText", "FcentText", "FrightText"}};

// Flags that are off are left out, while size, face and colour are always written. Style 17 with
// size 14, face 0 and colour 1 gives "HFATTRS (B,U2,P14,TF0,FG1|)".
void HfDumpAttrs(DumpOut* out, const SSHdrFtrText& item) {
  std::string line = "HFATTRS (";
  if (item.style & style::kBold) line += "B,";
  if (item.style & style::kItalic) line += "I,";
  const uint32_t underline = (item.style & style::kUnderlineMask) >> style::kUnderlineShift;
  if (underline != 0) line += "U" + std::to_string(underline) + ",";
  if (item.style & style::kStrike) line += "ST,";
  if (item.style & style::kWordsOnly) line += "UWO,";
  line += "P" + std::to_string(item.pointSize) + ",";
  line += "TF" + std::to_string(item.face) + ",";
  line += "FG" + std::to_string(item.colour) + "|)";
  out->Line(line);
}

// The counts come before the items because the reader allocates the lines when it meets a count
// and drops items whose line does not exist yet.
void DumpHdrFtrPage(DumpOut* out, const SSHdrFtrPage& page, int type) {
  if (page.headerCount == 0 && page.footerCount == 0) return;
  out->Linef("%s %d", "pageType", type);
  out->Linef("Header Margin: %d", page.headerMargin);
  out->Linef("Footer Margin: %d", page.footerMargin);
  out->Linef("%s %d", "HlineCount", page.headerCount);
  out->Linef("%s %d", "FlineCount", page.footerCount);
  for (int footer = 0; footer < 2; ++footer) {
    const SSHdrFtrLine* lines = footer ? page.footerLines : page.headerLines;
    const int32_t count = footer ? page.footerCount : page.headerCount;
    for (int32_t j = 0; lines != nullptr && j < count; ++j)
      for (int k = 0; k < 3; ++k) {
        const SSHdrFtrText& item = lines[j].parts[k];
        // A part without text is not written, so its attributes are not kept either.
        if (item.text == nullptr) continue;
        // Key, attributes and text must keep this order: the key line selects the item, the
        // attribute line resets it whole, and the text line fills and closes it.
        out->Linef("%s %d", kItemKeys[footer][k], j);
        HfDumpAttrs(out, item);
        out->Linef("HFTEXT :%s", item.text);
      }
  }
}

// Text that does not start with a number gives 0, so a bad count reads as no lines and a bad page
// type as the first page.
int Number(const std::string& text) { return std::atoi(text.c_str()); }

// Clears the item and sets it from an attribute line's text.
void HfReadAttrs(SSContext* ctx, const std::string& text, SSHdrFtrText* item) {
  // The old text is freed before the assignment below overwrites its pointer.
  TaskFree(OwnerTask(ctx), item->text);
  // Black is the starting colour and also replaces a colour number outside the table.
  const int black = SSGetColorIndexFromName(ctx, "Black");
  *item = SSHdrFtrText{nullptr, 0, black, 14, 0};
  const size_t open = text.find('(');
  // Without an opening parenthesis the item keeps the defaults just set.
  if (open == std::string::npos) return;
  const size_t end = text.find_first_of("|)", open + 1);
  const std::string body = text.substr(open + 1, end == std::string::npos ? end : end - open - 1);
  size_t at = 0;
  // The last token moves the position to one past the size, which ends the loop. An empty body
  // therefore gives one empty token, which matches nothing.
  while (at <= body.size()) {
    const size_t comma = body.find(',', at);
    const std::string t = body.substr(at, comma == std::string::npos ? comma : comma - at);
    at = comma == std::string::npos ? body.size() + 1 : comma + 1;
    const auto number = [&t](size_t from) { return std::atoi(t.c_str() + from); };
    if (t.rfind("B", 0) == 0) {
      item->style |= style::kBold;
    } else if (t.rfind("I", 0) == 0) {
      // Tokens are told apart by their first letters, so "UWO" has to be tested before "U", which
      // would otherwise take it as an underline kind.
      item->style |= style::kItalic;
    } else if (t.rfind("UWO", 0) == 0) {
      item->style |= style::kWordsOnly;
    } else if (t.rfind("U", 0) == 0 && t.size() > 1) {
      // Only the low two bits count, and 0 and 3 become 1: "U2" stays 2, "U3" and "U4" both give
      // 1.
      uint32_t kind = static_cast<uint32_t>(number(1)) & 3u;
      if (kind == 0 || kind == 3) kind = 1;
      // The old kind is cleared first, so a second U token replaces the first instead of mixing
      // bits with it.
      item->style = (item->style & ~style::kUnderlineMask) | kind << style::kUnderlineShift;
    } else if (t.rfind("ST", 0) == 0) {
      item->style |= style::kStrike;
    } else if (t.rfind("TF", 0) == 0 && t.size() > 2) {
      // Face and colour are indexes into this document's tables, so a number outside them falls
      // back to face 0 or black.
      const int face = number(2);
      const SSFaceTable& faces = ctx->docGlobals->faceTable;
      item->face = face < 0 || face >= SSGetNumFaces(ctx, &faces) ? 0 : face;
    } else if (t.rfind("FG", 0) == 0 && t.size() > 2) {
      const int colour = number(2);
      item->colour = colour < 0 || colour >= SSGetNumColors(ctx) ? black : colour;
    } else if (t.rfind("P", 0) == 0 && t.size() > 1) {
      item->pointSize = number(1);
    }
  }
}

// The count must be positive, because it is converted to size_t; the caller turns away counts
// below 1 first.
SSHdrFtrLine* NewLines(SSContext* ctx, int32_t count) {
  return static_cast<SSHdrFtrLine*>(
      TaskCalloc(OwnerTask(ctx), static_cast<size_t>(count), sizeof(SSHdrFtrLine)));
}

}  // namespace

void HeadersFootersLine(Loader& ld, const std::string&) {
  // Only the first section of a file counts; for a second one the function returns before it
  // reaches Block.
  if (ld.sec.hdrFtrLoaded) return;
  ld.sec.hdrFtrLoaded = true;
  SSContext* ctx = ld.ctx;
  SSDocGlobals* g = ctx->docGlobals;
  SSHdrsFtrs& set = g->hdrsFtrs;
  // The current page and item carry over from line to line: a page type line selects the page, an
  // item key line the item, and the lines after them apply to that selection.
  SSHdrFtrPage* page = nullptr;
  SSHdrFtrText* item = nullptr;
  ld.Block("Headers And Footers End", [&](const std::string& l) {
    // The key is the text before the first blank, so a key line without a blank is ignored, and
    // "Header Margin: 5" arrives with the key "Header".
    const size_t blank = l.find(' ');
    if (blank == std::string::npos) return;
    const std::string key = l.substr(0, blank);
    const std::string value = l.substr(blank + 1);
    if (key == "pageType") {
      page = &set.pages[SlotOfType(Number(value))];
      item = nullptr;
    } else if (key == "HlineCount" || key == "FlineCount") {
      if (page == nullptr) return;
      const bool header = key[0] == 'H';
      SSHdrFtrLine*& lines = header ? page->headerLines : page->footerLines;
      int32_t& count = header ? page->headerCount : page->footerCount;
      // The item points into the line array that is freed next, so it is dropped first.
      item = nullptr;
      freeHdrFtrLines(ctx, lines, count);
      const int n = Number(value);
      if (n < 1) return;
      lines = NewLines(ctx, n);
      // The count stays 0 when the allocation failed, so later item lines for this half of the
      // page are turned away.
      count = lines != nullptr ? n : 0;
    } else if (key == "hDistance" || key == "fDistance") {
      if (page != nullptr)
        (key[0] == 'h' ? page->headerMargin : page->footerMargin) = Number(value);
    } else if (key.size() > 1 && (key[0] == 'H' || key[0] == 'F') &&
               (key.substr(1) == "leftText" || key.substr(1) == "centText" ||
                key.substr(1) == "rightText")) {
      // Dropped before the checks, so that after a bad line number the attribute and text lines do
      // not change the previous item.
      item = nullptr;
      if (page == nullptr) return;
      const bool header = key[0] == 'H';
      SSHdrFtrLine* lines = header ? page->headerLines : page->footerLines;
      const int32_t count = header ? page->headerCount : page->footerCount;
      const int j = Number(value);
      if (lines == nullptr || j < 0 || j >= count) return;
      // The second letter of the key picks the part: l, c or r for left, centre or right.
      item = &lines[j].parts[key[1] == 'l' ? 0 : key[1] == 'c' ? 1 : 2];
      TaskFree(OwnerTask(ctx), item->text);
      *item = SSHdrFtrText{};
    } else if (key == "HFATTRS") {
      // This resets the whole item, its text included, which is why the attribute line has to come
      // before the text line.
      if (item != nullptr) HfReadAttrs(ctx, value, item);
    } else if (key == "HFTEXT") {
      if (item == nullptr) return;
      // Only the first colon is a separator: ":Page 3: Total" gives the text "Page 3: Total".
      const size_t colon = value.find(':');
      const std::string text = colon == std::string::npos ? std::string() : value.substr(colon + 1);
      TaskFree(OwnerTask(ctx), item->text);
      item->text = static_cast<char*>(TaskAlloc(OwnerTask(ctx), text.size() + 1));
      if (item->text != nullptr) std::memcpy(item->text, text.c_str(), text.size() + 1);
      // The item is complete; further attribute or text lines do nothing until the next item key.
      item = nullptr;
    } else if (key == "FirstPageSpecial" || key == "LastPageSpecial" || key == "EvenOddPage") {
      int v = 0;
      if (std::sscanf(l.c_str(), (key + " :%d").c_str(), &v) != 1) return;
      const uint32_t bit = key[0] == 'F'   ? hdrftr::kSpecialFirst
                           : key[0] == 'L' ? hdrftr::kSpecialFinal
                                           : hdrftr::kSpecialEvenOdd;
      // Only the lowest bit of the number counts, so 1 sets the flag while 0 and 2 clear it.
      set.flags = (v & 1) != 0 ? set.flags | bit : set.flags & ~bit;
    } else if (key == "lMargin" || key == "rMargin" || key == "tMargin" || key == "bMargin") {
      // These belong to the page setup of the whole document, so they are taken without a current
      // page.
      SSPageSetup& p = g->pageSetup;
      (key[0] == 'l'   ? p.leftMargin
       : key[0] == 'r' ? p.rightMargin
       : key[0] == 't' ? p.topMargin
                       : p.bottomMargin) = Number(value);
    } else if (key == "mControl") {
      SSPageSetup& p = g->pageSetup;
      p.printFlags = Number(value) != 0 ? p.printFlags | pageflag::kDoubleSided
                                        : p.printFlags & ~pageflag::kDoubleSided;
    } else if (page != nullptr) {
      // The full line is matched here because these keys contain a blank themselves and were split
      // in the middle.
      int v = 0;
      if (std::sscanf(l.c_str(), "Header Margin: %d", &v) == 1)
        page->headerMargin = v;
      else if (std::sscanf(l.c_str(), "Footer Margin: %d", &v) == 1)
        page->footerMargin = v;
    }
  });
  // Runs after the whole section is read, since it needs the final flags and line counts. In files
  // before 3.11 with even and odd pages set apart but no odd lines, the every-page record serves
  // as the odd one.
  SSHdrFtrPage& odd = set.pages[hdrftr::kOdd];
  if (ld.docRev < kRev311 && (set.flags & hdrftr::kSpecialEvenOdd) != 0 && odd.headerCount == 0 &&
      odd.footerCount == 0) {
    odd = set.pages[hdrftr::kBase];
    SSHdrFtrPage& every = set.pages[hdrftr::kBase];
    // The copy above shares the line pointers, so the every-page slot gives them up and the odd
    // slot is their single owner. Its margins stay in both.
    every.headerCount = every.footerCount = 0;
    every.headerLines = every.footerLines = nullptr;
  }
}

void DumpHdrftrs(SSContext* ctx, DumpOut* out) {
  const SSHdrsFtrs& set = ctx->docGlobals->hdrsFtrs;
  out->Line("Headers And Footers");
  const uint32_t f = set.flags;
  // The three flag lines are written together or not at all; without them the reader leaves the
  // flags as they are.
  if ((f & (hdrftr::kSpecialFirst | hdrftr::kSpecialFinal | hdrftr::kSpecialEvenOdd)) != 0) {
    out->Linef("FirstPageSpecial :%d", (f & hdrftr::kSpecialFirst) != 0 ? 1 : 0);
    out->Linef("LastPageSpecial :%d", (f & hdrftr::kSpecialFinal) != 0 ? 1 : 0);
    out->Linef("EvenOddPage :%d", (f & hdrftr::kSpecialEvenOdd) != 0 ? 1 : 0);
  }
  // The frame lines are written even when all five page records are empty and skipped.
  DumpHdrFtrPage(out, set.pages[hdrftr::kFirst], kTypeFirst);
  DumpHdrFtrPage(out, set.pages[hdrftr::kFinal], kTypeFinal);
  DumpHdrFtrPage(out, set.pages[hdrftr::kOdd], kTypeOdd);
  DumpHdrFtrPage(out, set.pages[hdrftr::kEven], kTypeEven);
  DumpHdrFtrPage(out, set.pages[hdrftr::kBase], kTypeEvery);
  out->Line("Headers And Footers End");
}

}  // namespace gridwork::dump
