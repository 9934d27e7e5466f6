// The page setup commands: read (1079) and set (1078) the document's page
// setup as the page setup dialog's 17-element array, and SSSetPageSetup,
// which the host calls as well. Lengths travel in inches and are kept in
// thousandths; a length that is negative, not a number or past what a
// thousandth count holds is refused by name, never converted. Setting it
// reformats an open preview and closes the undo step before it.
#include <cmath>
#include <cstdint>
#include <limits>

#include "commands/command_table.h"
#include "commands/print_commands.h"
#include "host/macro_values.h"
#include "host/texts.h"
#include "model/doc_globals.h"
#include "model/java_client/java_followups.h"
#include "model/java_client/java_notes.h"
#include "model/messages/macro_errors.h"
#include "model/messages/message_numbers.h"
#include "model/print_profile.h"
#include "model/ss_context.h"
#include "model/undo/undo_journal.h"
#include "model/window_record.h"
#include "printing/preview_window.h"

namespace gridwork {
namespace {

// A slot past the end and a slot holding no data both count as not given, so callers can apply a
// default to either. An element that is given but holds the number 0 is a matter for the caller.
bool Present(MoxData array, int32_t index) {
  return index < WqArraySize(array) && WqArrayElement(array, index) != 0;
}

// Inches to thousandths, refused unless 0 or more and within 32 bits.
int32_t Thousandths(SSContext* ctx, MoxData array, int32_t index, const char* name) {
  // Adding 0.5 before the cut to an integer rounds to the nearest thousandth: 8.27 inches becomes
  // about 8270.5 and is kept as 8270. The range test has to come before the cast, because casting
  // a double that does not fit int32_t is undefined; a NaN fails isfinite, since no comparison
  // would catch it.
  const double inches = WqFloatFromArray(array, index);
  const double mils = inches * 1000.0 + 0.5;
  if (!std::isfinite(inches) || inches < 0.0 ||
      mils >= static_cast<double>(std::numeric_limits<int32_t>::max()))
    SSMoxAbort(ctx, kMsgMacroFailed, XLT(name), XLT("Invalid length"));
  return static_cast<int32_t>(mils);
}

void Bit(uint32_t* flags, uint32_t bit, bool on) { *flags = on ? *flags | bit : *flags & ~bit; }

}  // namespace

// Stores the values as passed, without checking the lengths; the range and margin checks are in
// SSMoxSetPageSetup. The result says whether the page breaks have to be worked out again, not
// whether a field differs: with page breaks hidden, new margins are stored and the result is still
// 0, outside the Java mode case below.
int SSSetPageSetup(SSContext* ctx, int landscape, int headers, int32_t left, int32_t right,
                   int32_t top, int32_t bottom, int32_t width, int32_t height, int fit,
                   int32_t wide, int32_t tall, int beyond) {
  SSDocGlobals* g = ctx->docGlobals;
  SSPageSetup& s = g->pageSetup;
  // Callers may pass any nonzero value as true. Without this step a landscape of 2 would differ
  // from a stored true, which compares as 1, and report a change that did not happen.
  landscape = landscape ? 1 : 0;
  headers = headers ? 1 : 0;
  fit = fit ? 1 : 0;
  const bool wasLandscape = (s.printFlags & pageflag::kLandscape) != 0;
  const bool wasHeaders = (s.printFlags & pageflag::kPrintHeaders) != 0;
  const bool wasFit = (s.printFlags & pageflag::kFitToPages) != 0;
  int changed = 0;
  // The comparison must run before the fields are overwritten below. Pages wide and tall count
  // only with fit on, and beyond is not compared at all.
  if (g->options & docopt::kShowPageBreaks) {
    changed = landscape != wasLandscape || left != s.leftMargin || right != s.rightMargin ||
              top != s.topMargin || bottom != s.bottomMargin || headers != wasHeaders ||
              width != s.pageWidth || height != s.pageHeight || fit != wasFit ||
              (fit && (wide != s.pagesWide || tall != s.pagesTall));
  }
  // In Java mode a switch of fit to pages counts as a change even while page breaks are hidden.
  if (fit != wasFit && ssInJavaMode(ctx)) changed = 1;
  Bit(&s.printFlags, pageflag::kLandscape, landscape);
  Bit(&s.printFlags, pageflag::kPrintHeaders, headers);
  Bit(&s.printFlags, pageflag::kFitToPages, fit);
  Bit(&s.printFlags, pageflag::kNotBeyondLastCell, beyond != 0);
  s.leftMargin = left;
  s.rightMargin = right;
  s.topMargin = top;
  s.bottomMargin = bottom;
  s.pageWidth = width;
  s.pageHeight = height;
  // A negative count becomes 0 instead of wrapping to a large unsigned number. SSMoxGetPageSetup
  // leaves a count of 0 out of its array.
  s.pagesWide = static_cast<uint16_t>(wide < 0 ? 0 : wide);
  s.pagesTall = static_cast<uint16_t>(tall < 0 ? 0 : tall);
  if (changed) {
    SetFlag(ctx, ctxflag::kPageBreaksChanged);
    // Both page numbers of the current cell go back to -1, as the page-break toggle does, since
    // they were found under the old breaks.
    if (ctx->curWin) ctx->curWin->pageOfCurrentCell[0] = ctx->curWin->pageOfCurrentCell[1] = -1;
  }
  // The document is marked modified on each call, even when the result is 0.
  SetModifiedState(ctx, 1);
  return changed;
}

MoxData SSMoxGetPageSetup(SSContext* ctx) {
  const SSPageSetup& s = ctx->docGlobals->pageSetup;
  const uint32_t f = s.printFlags;
  MoxData a = WqMakeArray(0);
  // Dividing by 1000.0 keeps the fraction: 8500 gives 8.5, where an integer division would give 8.
  a = WqAddFloatToArray(a, 0, s.pageWidth / 1000.0);
  a = WqAddFloatToArray(a, 1, s.pageHeight / 1000.0);
  a = WqAddFloatToArray(a, 2, s.leftMargin / 1000.0);
  a = WqAddFloatToArray(a, 3, s.rightMargin / 1000.0);
  a = WqAddFloatToArray(a, 4, s.topMargin / 1000.0);
  a = WqAddFloatToArray(a, 5, s.bottomMargin / 1000.0);
  a = WqAddIntToArray(a, 6, (f & pageflag::kLandscape) ? 1 : 0);
  a = WqAddIntToArray(a, 7, (f & pageflag::kCentreHorizontally) ? 1 : 0);
  a = WqAddIntToArray(a, 8, (f & pageflag::kCentreVertically) ? 1 : 0);
  a = WqAddIntToArray(a, 9, (f & pageflag::kPrintHeaders) ? 1 : 0);
  a = WqAddIntToArray(a, 10, (f & pageflag::kDoubleSided) ? 1 : 0);
  a = WqAddIntToArray(a, 11, (f & pageflag::kFitToPages) ? 1 : 0);
  // A count of 0 is left out, not sent as 0. If the array came back with fit on and a 0 in element
  // 12 or 13, SSMoxSetPageSetup would refuse it; a missing element passes.
  if (s.pagesWide) a = WqAddIntToArray(a, 12, s.pagesWide);
  if (s.pagesTall) a = WqAddIntToArray(a, 13, s.pagesTall);
  a = WqAddIntToArray(a, 14, (f & pageflag::kNotBeyondLastCell) ? 1 : 0);
  a = WqAddIntToArray(a, 15, (s.gridFlags & kPrintGridLines) ? 1 : 0);
  a = WqAddIntToArray(
      a, 16, static_cast<int32_t>((f & pageflag::kPaperTypeMask) >> pageflag::kPaperTypeShift));
  return a;
}

void SSMoxSetPageSetup(SSContext* ctx, MoxData a) {
  SSPageSetup& s = ctx->docGlobals->pageSetup;
  // The six lengths and both margin sums are checked before the first field is written, so a
  // refusal here leaves the stored setup as it was.
  const int32_t width = Thousandths(ctx, a, 0, "Page width");
  const int32_t height = Thousandths(ctx, a, 1, "Page height");
  const int32_t left = Thousandths(ctx, a, 2, "Left margin");
  const int32_t right = Thousandths(ctx, a, 3, "Right margin");
  const int32_t top = Thousandths(ctx, a, 4, "Top margin");
  const int32_t bottom = Thousandths(ctx, a, 5, "Bottom margin");
  // The sum is taken in 64 bits because two valid 32-bit margins can overflow together. Equality
  // is refused too: on a width of 8500, margins of 4250 and 4250 leave nothing to print on, while
  // 4250 and 4249 pass. A width of 0 fails for the same reason.
  if (int64_t{left} + right >= width)
    SSMoxAbort(ctx, kMsgMacroFailed, nullptr, XLT("Margins exceed page width"));
  if (int64_t{top} + bottom >= height)
    SSMoxAbort(ctx, kMsgMacroFailed, nullptr, XLT("Margins exceed page height"));
  // SSSetPageSetup takes no parameter for these three flags, the grid lines or the paper type, so
  // they are written here and have no part in its result.
  Bit(&s.printFlags, pageflag::kDoubleSided, WqIntFromArray(a, 10) != 0);
  Bit(&s.printFlags, pageflag::kCentreVertically, WqIntFromArray(a, 8) != 0);
  Bit(&s.printFlags, pageflag::kCentreHorizontally, WqIntFromArray(a, 7) != 0);
  const int fit = WqIntFromArray(a, 11) != 0 ? 1 : 0;
  const int32_t wide = Present(a, 12) ? WqIntFromArray(a, 12) : 0;
  const int32_t tall = Present(a, 13) ? WqIntFromArray(a, 13) : 0;
  // A count is checked only when fit is on and the element was given. With fit on, leaving out one
  // of the two is allowed and stores 0 for it.
  if (fit && Present(a, 12) && wide < 1)
    SSMoxAbort(ctx, kMsgMacroFailed, nullptr, XLT("Pages wide should be > 0"));
  if (fit && Present(a, 13) && tall < 1)
    SSMoxAbort(ctx, kMsgMacroFailed, nullptr, XLT("Pages tall should be > 0"));
  // When element 14 is missing the flag already stored is passed back in, since SSSetPageSetup
  // overwrites it on each call.
  const int beyond = Present(a, 14)                                  ? WqIntFromArray(a, 14)
                     : (s.printFlags & pageflag::kNotBeyondLastCell) ? 1
                                                                     : 0;
  if (Present(a, 15)) {
    if (WqIntFromArray(a, 15))
      s.gridFlags |= kPrintGridLines;
    else
      s.gridFlags &= ~kPrintGridLines;
  }
  // The old type is masked out first, or its bits would mix with the new ones. Only the low byte
  // of the element is used, so 257 is stored as 1.
  if (Present(a, 16))
    s.printFlags =
        (s.printFlags & ~pageflag::kPaperTypeMask) |
        (static_cast<uint32_t>(WqIntFromArray(a, 16) & 0xFF) << pageflag::kPaperTypeShift);
  if (SSSetPageSetup(ctx, WqIntFromArray(a, 6), WqIntFromArray(a, 9), left, right, top, bottom,
                     width, height, fit, wide, tall, beyond)) {
    SetFlag(ctx, ctxflag::kDisplayWanted);
    SSJVSmallHammer(ctx);
    for (int i = 0; i < ctx->winCount; ++i) SetWinFlag(&ctx->windows[i], SSWinFlag::kFullRepaint);
  }
  // Runs whatever SSSetPageSetup returned, because a new paper type or centring does not show in
  // that result. It has to follow the call so that the preview is laid out from the new values.
  if (ctx->print.previewActive) SSPreviewReformat(ctx, ctx->print.previewPage, 1);
  UndoStart(ctx, 0);
  UndoEnd(ctx);
}

namespace cmdentry {

MoxData SSMoxGetPageSetup(SSContext* ctx, int32_t, const SSMoxArgs&) {
  return gridwork::SSMoxGetPageSetup(ctx);
}
MoxData SSMoxSetPageSetup(SSContext* ctx, int32_t, const SSMoxArgs& args) {
  gridwork::SSMoxSetPageSetup(ctx, args[1]);
  return 0;
}

}  // namespace cmdentry
}  // namespace gridwork
