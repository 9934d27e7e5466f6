// The print command (1063), the print scale commands (1214, 1215), the
// page setup's store and the preview command (1257).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/macro_values.h"

namespace gridwork {

struct SSContext;

// A view to print: its name without sheet prefix, and its sheet.
struct PrintView {
  std::string name;
  int16_t sheet;
};

// A print dialog's request read as the print and the preview both take it:
// a text element ("" for none); a view name with an optional sheet prefix
// (the current sheet without one); elements 1-9, the language (which must
// outlive the record), the default font and the page setup's orientation
// and headers.
struct SSPrintRequest;
std::string PrintRequestText(MoxData request, int32_t index);
PrintView PrintViewNamed(SSContext* ctx, const std::string& text);
void FillPrintRequest(SSContext* ctx, MoxData request, const std::string& language,
                      SSPrintRequest* r);

// Prints what the 16-element request names (or writes the formula listing
// to the path of the second argument); raises a failed job's number with its
// title and detail.
void SSMoxPrintDoc(SSContext* ctx, MoxData request, MoxData listing);
// What carries a print command's job record out: PrintSS; a test puts a
// double in its place to see the record.
using SSPrintJobRunner = int (*)(SSContext* ctx, SSPrintRequest* request);
extern SSPrintJobRunner ssPrintJobRunner;

// A view list text "=" count, then views each ended by the separator (the
// first character of the translated "*"; the last may stand without one),
// substitute characters for blanks and an optional sheet prefix: 1 with the
// list, 0 for a malformed text.
int SSExtractViewsForBGPrint(SSContext* ctx, const char* text, std::vector<PrintView>* list);
// Stores the page setup (the flags turned into 0 or 1, pages wide and tall
// below 0 as 0) and marks the document modified; with page breaks shown, a
// change of what places the breaks marks them for recomputation. 1 when it
// changed. The host calls it through the export table too.
int SSSetPageSetup(SSContext* ctx, int landscape, int headers, int32_t left, int32_t right,
                   int32_t top, int32_t bottom, int32_t width, int32_t height, int fit,
                   int32_t wide, int32_t tall, int beyond);
// A percent of 1 to 500 becomes the page setup's fixed scale; others are
// ignored. The fixed scale as [percent], or null while none is set.
void SSMoxSetPrintScaleFactor(SSContext* ctx, MoxData args);
MoxData SSMoxGetPrintScaleFactor(SSContext* ctx);

// A preview of a print dialog's request: 0, or a message number with the
// deferred texts (1 while one is open: "Print Preview already running").
int32_t SSStartPreview(SSContext* ctx, MoxData request);
void SSMoxDoPreviewCmd(SSContext* ctx, MoxData request);

}  // namespace gridwork
