// The print job: one or more views of a sheet (or ranges, through temporary
// views) recorded page by page into the host's print stream and handed to
// the host's print finish. The job owns the print request, the set-up and
// release of the print state that printing, the preview and the inset
// drawing share, and the choice of the print scale (a fixed percentage or
// fit to a number of pages).
//
// Results: 0; 1 when the job stopped with a message (its title and detail
// then in the context's deferred-error text and argument; nothing is
// printed, and the stream is ended and its spool file deleted); else a
// suite error code (a system error, or the print stream's or the print
// finish's code).
#pragma once

#include <cstdint>

#include "host/macro_values.h"

namespace gridwork {

struct SSContext;
struct SSPageDesc;

struct SSPrintViewName {
  char* name;
  int32_t sheet;
};

struct SSPrintRequest {
  SSPrintViewName* views;
  int32_t viewCount;
  int32_t colourDevice;  // for PFSetColordev: 0 greys
  int16_t deviceKind;    // 3 "PCL5", 4 "WinGDI", 1 others; 0 asks the host
  const char* printerKind;
  uint32_t fontWord;                // the document's default font
  int16_t callElement9;             // carried for the print finish's caller, not read
  int32_t firstPage, lastPage;      // bands, from 1; all pages: 1 and 9999
  int32_t firstAcross, lastAcross;  // across indexes within a band; all: 0 and 0
  int32_t landscape;
  const char* finishTextA;  // the destination, for the print finish
  const char* finishTextB;
  int32_t finishIntA, finishIntB;
  int32_t centreHorizontally, centreVertically, printHeaders;
  char rangeTitle[1100];  // the printed title of a range print
  MoxData finishArray;
};

int PrintSS(SSContext* ctx, SSPrintRequest* request);
// Makes the zeroed pagination record and page-break table cell where they
// are missing; false without memory.
bool AllocMemForPrintStruct(SSContext* ctx);
// Frees the pages, the pagination, the page-break table and its cell.
void FreeAndNullPrintVariables(SSContext* ctx);
// Fit to pages: scaleX and scaleY, and the available sizes enlarged by the
// scale (in and out).
void ssSetZoomFactorAndSizes(SSContext* ctx, int pagesWide, int pagesTall, int32_t* availableWidth,
                             int32_t* availableHeight);
// The fit factor lowered until the row (column) that crosses each page edge
// fits; always 0.01 below what it was given at most.
double ssGetMinScaleFactor(SSContext* ctx, int pagesWide, int pagesTall, double factor,
                           int32_t availableWidth, int32_t availableHeight);
// Adds the centring offsets of a page to (x, y).
void getNewOffsets(SSContext* ctx, int centreVertically, int centreHorizontally,
                   int32_t availableWidth, int32_t availableHeight, const SSPageDesc* page,
                   int32_t* x, int32_t* y);

}  // namespace gridwork
