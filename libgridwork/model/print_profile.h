// Print profiles and page properties: the process-wide print defaults read
// from the user's print preferences, and the document's page setup and
// header/footer records that a new document copies them into.
//
// All lengths are in mils (thousandths of an inch). The defaults are shared by
// every sheet task of the process and change only in ssSetPrintProfiles; a
// document keeps its own copies from the moment SSSetPageProps fills them.
// Header and footer line arrays and part texts are task blocks owned by their
// SSHdrFtrPage (freed by the printing code's freeHdrsFtrs).
#pragma once

#include <cstdint>

namespace gridwork {

struct SSContext;

// printFlags of SSPageSetup.
namespace pageflag {
inline constexpr uint32_t kScaleMask = 0x0000FFFF;  // fixed scale in percent
inline constexpr int kPaperTypeShift = 16;          // 8 bits
inline constexpr uint32_t kPaperTypeMask = 0xFFu << kPaperTypeShift;
inline constexpr uint32_t kFitToPages = 1u << 24;
inline constexpr uint32_t kLandscape = 1u << 25;
inline constexpr uint32_t kCentreHorizontally = 1u << 26;
inline constexpr uint32_t kCentreVertically = 1u << 27;
inline constexpr uint32_t kPrintHeaders = 1u << 28;
inline constexpr uint32_t kDoubleSided = 1u << 29;
inline constexpr uint32_t kFixedScale = 1u << 30;
inline constexpr uint32_t kNotBeyondLastCell = 1u << 31;
}  // namespace pageflag

inline constexpr uint32_t kPaperTypeEnglish = 1;  // US letter profile
inline constexpr uint32_t kPaperTypeOther = 11;   // A4 profile

struct SSPageSetup {
  int32_t leftMargin;
  int32_t rightMargin;
  int32_t topMargin;
  int32_t bottomMargin;
  int32_t pageWidth;  // 0 = the default size
  int32_t pageHeight;
  uint16_t pagesWide;  // fit-to-pages target, 0 = no limit
  uint16_t pagesTall;
  uint32_t printFlags;
  uint32_t gridFlags;  // bit 0: print grid lines
};

inline constexpr uint32_t kPrintGridLines = 1u << 0;

// One part of a header or footer line.
struct SSHdrFtrText {
  char* text;  // null for an empty part; may hold # codes
  int32_t face;
  int32_t colour;
  int32_t pointSize;
  uint32_t style;  // bit 0 bold, 1 italic, 2 strike, 3-4 underline kind, 5 words only
};

// Left, centre and right part.
struct SSHdrFtrLine {
  SSHdrFtrText parts[3];
};

// One set of headers and footers. A count is 0 exactly when its array is null.
struct SSHdrFtrPage {
  int32_t headerCount;
  int32_t footerCount;
  int32_t headerMargin;  // top edge of the paper to the first header line
  int32_t footerMargin;  // bottom edge of the paper to the last footer line
  SSHdrFtrLine* headerLines;
  SSHdrFtrLine* footerLines;
};

namespace hdrftr {
inline constexpr uint32_t kSpecialEvenOdd = 1u << 0;
inline constexpr uint32_t kSpecialFirst = 1u << 1;
inline constexpr uint32_t kSpecialFinal = 1u << 2;
inline constexpr int kBase = 0;
inline constexpr int kEven = 1;
inline constexpr int kOdd = 2;
inline constexpr int kFirst = 3;
inline constexpr int kFinal = 4;
inline constexpr int kPageCount = 5;
}  // namespace hdrftr

struct SSHdrsFtrs {
  uint32_t flags;
  SSHdrFtrPage pages[hdrftr::kPageCount];  // base, even, odd, first, final
};

// Process-wide print defaults in mils.
extern int32_t SSPrintPageWidth;
extern int32_t SSPrintPageHeight;
extern int32_t SSPrintTopMargin;
extern int32_t SSPrintBottomMargin;
extern int32_t SSPrintLeftMargin;
extern int32_t SSPrintRightMargin;
extern int32_t SSPrintHeaderMargin;
extern int32_t SSPrintFooterMargin;

// -1 until the host's language is known (set by SSSetLangVar and the context
// constructor); any non-zero value chooses the English profile.
extern int32_t SSLangIsEnglish;
// Sets SSLangIsEnglish from the host catalogue's language code (8327).
void SSSetLangVar();

// Preference codes of the print profile, in the order they are read.
inline constexpr int kPrefPageWidth = 5300;
inline constexpr int kPrefPageHeight = 5301;
inline constexpr int kPrefTopMargin = 5302;
inline constexpr int kPrefBottomMargin = 5303;
inline constexpr int kPrefLeftMargin = 5304;
inline constexpr int kPrefRightMargin = 5305;
inline constexpr int kPrefHeaderMargin = 5306;
inline constexpr int kPrefFooterMargin = 5307;

// Resets size and page margins to the language defaults, then takes each of
// the eight values from its preference when that holds a number.
void ssSetPrintProfiles();

// Copies the defaults into a document's page setup and its five header and
// footer pages (paper type, margins and page size; header/footer margins).
void SSSetPageProps(SSContext* ctx, SSPageSetup* setup, SSHdrsFtrs* hdrsFtrs);

}  // namespace gridwork
