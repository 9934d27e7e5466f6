// The print setup lines of the native file: paper, orientation, margins
// (thousandths of an inch), centring, headers, grid lines, double-sided
// printing and scaling to fit, over the document's page setup.
//
//   "Landscape: " b  "Page Width: " n  "Page Height: " n  "Paper Type: " 0..16
//   "Print Headers: " b  "Horz Center Align: " b  "Vert Center Align: " b
//   "Top Margin: " n  "Bottom Margin: " n  "Left Margin: " n  "Right Margin: " n
//   "Double Sided: " b  "Print GridLines: " b
//   "PrintToFit:" b "  Wide:" n "  Tall:" n  "DontPrintBeyondLastCell:" b
#include <cstdio>
#include <cstring>
#include <string>

#include "files/dump_sections.h"
#include "model/doc_globals.h"
#include "model/print_profile.h"
#include "model/ss_context.h"

namespace gridwork::dump {
namespace {

constexpr int kMaxPaperType = 16;

// The lines whose value is a bit of the page flags or a length.
struct SetupLine {
  const char* text;
  uint32_t flag;  // a bit of printFlags, 0 for a length
  int32_t SSPageSetup::*length;
};
constexpr SetupLine kSetupLines[] = {
    {"Landscape: ", pageflag::kLandscape, nullptr},
    {"Page Width: ", 0, &SSPageSetup::pageWidth},
    {"Page Height: ", 0, &SSPageSetup::pageHeight},
    {"Print Headers: ", pageflag::kPrintHeaders, nullptr},
    {"Horz Center Align: ", pageflag::kCentreHorizontally, nullptr},
    {"Vert Center Align: ", pageflag::kCentreVertically, nullptr},
    {"Top Margin: ", 0, &SSPageSetup::topMargin},
    {"Bottom Margin: ", 0, &SSPageSetup::bottomMargin},
    {"Left Margin: ", 0, &SSPageSetup::leftMargin},
    {"Right Margin: ", 0, &SSPageSetup::rightMargin},
    {"Double Sided: ", pageflag::kDoubleSided, nullptr},
    {"DontPrintBeyondLastCell:", pageflag::kNotBeyondLastCell, nullptr},
};

void Flag(uint32_t* word, uint32_t bit, bool on) { *word = on ? *word | bit : *word & ~bit; }

}  // namespace

void PrintSetupLine(Loader& ld, const std::string& l) {
  SSPageSetup& p = ld.ctx->docGlobals->pageSetup;
  int v = 0;
  if (StartsWith(l, "PrintToFit:")) {
    int wide = 0, tall = 0;
    if (std::sscanf(l.c_str(), "PrintToFit:%d  Wide:%d  Tall: %d", &v, &wide, &tall) != 3) return;
    Flag(&p.printFlags, pageflag::kFitToPages, v != 0);
    p.pagesWide = static_cast<uint16_t>(wide < 1 ? 0 : wide);
    p.pagesTall = static_cast<uint16_t>(tall < 1 ? 0 : tall);
    return;
  }
  if (StartsWith(l, "Paper Type: ")) {
    if (std::sscanf(l.c_str(), "Paper Type: %d", &v) != 1) return;
    if (v < 0 || v > kMaxPaperType) v = 0;
    p.printFlags = (p.printFlags & ~pageflag::kPaperTypeMask) | static_cast<uint32_t>(v)
                                                                    << pageflag::kPaperTypeShift;
    return;
  }
  if (StartsWith(l, "Print GridLines: ")) {
    if (std::sscanf(l.c_str(), "Print GridLines: %d", &v) == 1)
      Flag(&p.gridFlags, kPrintGridLines, v != 0);
    return;
  }
  for (const SetupLine& s : kSetupLines) {
    if (!StartsWith(l, s.text)) continue;
    if (std::sscanf(l.c_str() + std::strlen(s.text), "%d", &v) != 1) return;
    if (s.length != nullptr)
      p.*s.length = v;
    else
      Flag(&p.printFlags, s.flag, v != 0);
    return;
  }
}

void DumpPrintSetup(SSContext* ctx, DumpOut* out) {
  const SSPageSetup& p = ctx->docGlobals->pageSetup;
  auto bit = [&p](uint32_t b) { return (p.printFlags & b) != 0 ? 1 : 0; };
  out->Linef("Landscape: %d", bit(pageflag::kLandscape));
  out->Linef("Page Width: %d", p.pageWidth);
  out->Linef("Page Height: %d", p.pageHeight);
  out->Linef("Paper Type: %d", static_cast<int>((p.printFlags & pageflag::kPaperTypeMask) >>
                                                pageflag::kPaperTypeShift));
  out->Linef("Print Headers: %d", bit(pageflag::kPrintHeaders));
  out->Linef("Horz Center Align: %d", bit(pageflag::kCentreHorizontally));
  out->Linef("Vert Center Align: %d", bit(pageflag::kCentreVertically));
  out->Linef("Top Margin: %d", p.topMargin);
  out->Linef("Bottom Margin: %d", p.bottomMargin);
  out->Linef("Left Margin: %d", p.leftMargin);
  out->Linef("Right Margin: %d", p.rightMargin);
  out->Linef("Double Sided: %d", bit(pageflag::kDoubleSided));
  out->Linef("Print GridLines: %d", (p.gridFlags & kPrintGridLines) != 0 ? 1 : 0);
  out->Linef("PrintToFit:%d  Wide:%d  Tall:%d", bit(pageflag::kFitToPages), p.pagesWide,
             p.pagesTall);
  out->Linef("DontPrintBeyondLastCell:%d", bit(pageflag::kNotBeyondLastCell));
}

}  // namespace gridwork::dump
