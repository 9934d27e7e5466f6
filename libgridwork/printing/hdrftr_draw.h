// The headers and footers of a printed or previewed page.
#pragma once

#include <cstdint>

namespace gridwork {

struct SSContext;
struct SSHdrsFtrs;
struct SSPageSetup;

// Draws the header and footer lines of one page: its page number (from 1),
// the page count, the paper size, whether it is the last page, its across
// index, the view name (or range text) and sheet prefix for the codes, and
// its sequence number in the job.
void DrawHdrsFtrs(SSContext* ctx, const SSHdrsFtrs* record, const SSPageSetup* setup,
                  int32_t page, int32_t pageCount, int32_t paperWidth, int32_t paperHeight,
                  int lastPage, int32_t across, const char* viewName, const char* sheetPrefix,
                  int32_t sequence);

}  // namespace gridwork
