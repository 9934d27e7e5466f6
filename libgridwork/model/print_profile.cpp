// The print defaults of the process and their copy into a new document.
//
// The defaults start as the US-letter profile and are reset to the language's
// profile each time the preferences are read; a preference that holds a
// number (in inches) then replaces its value.
#include "model/print_profile.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "host/prefs.h"
#include "host/texts.h"

namespace gridwork {

int32_t SSPrintPageWidth = 8500;
int32_t SSPrintPageHeight = 11000;
int32_t SSPrintTopMargin = 1000;
int32_t SSPrintBottomMargin = 1000;
int32_t SSPrintLeftMargin = 500;
int32_t SSPrintRightMargin = 500;
int32_t SSPrintHeaderMargin = 250;
int32_t SSPrintFooterMargin = 250;

int32_t SSLangIsEnglish = -1;

void SSSetLangVar() {
  char code[WQ_MSG_TEXT_MAX + 1] = {};
  getStr(8327, code);
  SSLangIsEnglish = std::strcmp(code, "eng") == 0 ? 1 : 0;
}

namespace {

// Inches in the preference text to mils, truncated toward zero. A text that
// is empty or does not start with a number leaves the value alone, and so
// does a number whose mils do not fit the value.
void ReadInches(int code, int32_t* value) {
  const char* text = GetProfileByCode(code);
  if (text == nullptr || *text == '\0') return;
  char* end = nullptr;
  const double inches = std::strtod(text, &end);
  if (inches == 0.0 && end == text) return;
  const double mils = std::trunc(inches * 1000.0);
  if (!(mils >= INT32_MIN && mils <= INT32_MAX)) return;
  *value = static_cast<int32_t>(mils);
}

}  // namespace

void ssSetPrintProfiles() {
  SSPrintRightMargin = 500;
  SSPrintLeftMargin = 500;
  SSPrintBottomMargin = 1000;
  SSPrintTopMargin = 1000;
  if (SSLangIsEnglish != 0) {
    SSPrintPageWidth = 8500;
    SSPrintPageHeight = 11000;
  } else {
    SSPrintPageWidth = 8268;
    SSPrintPageHeight = 11693;
  }
  ReadInches(kPrefPageWidth, &SSPrintPageWidth);
  ReadInches(kPrefPageHeight, &SSPrintPageHeight);
  ReadInches(kPrefTopMargin, &SSPrintTopMargin);
  ReadInches(kPrefBottomMargin, &SSPrintBottomMargin);
  ReadInches(kPrefLeftMargin, &SSPrintLeftMargin);
  ReadInches(kPrefRightMargin, &SSPrintRightMargin);
  ReadInches(kPrefHeaderMargin, &SSPrintHeaderMargin);
  ReadInches(kPrefFooterMargin, &SSPrintFooterMargin);
}

void SSSetPageProps(SSContext*, SSPageSetup* setup, SSHdrsFtrs* hdrsFtrs) {
  const uint32_t paper = SSLangIsEnglish != 0 ? kPaperTypeEnglish : kPaperTypeOther;
  setup->printFlags =
      (setup->printFlags & ~pageflag::kPaperTypeMask) | paper << pageflag::kPaperTypeShift;
  setup->leftMargin = SSPrintLeftMargin;
  setup->rightMargin = SSPrintRightMargin;
  setup->topMargin = SSPrintTopMargin;
  setup->bottomMargin = SSPrintBottomMargin;
  setup->pageWidth = SSPrintPageWidth;
  setup->pageHeight = SSPrintPageHeight;
  for (SSHdrFtrPage& page : hdrsFtrs->pages) {
    page.headerMargin = SSPrintHeaderMargin;
    page.footerMargin = SSPrintFooterMargin;
  }
}

}  // namespace gridwork
