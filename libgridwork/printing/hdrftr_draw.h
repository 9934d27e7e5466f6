// The headers and footers of a printed or previewed page.
#pragma once

#include <cstdint>

namespace gridwork {

struct SSContext;
struct SSHdrsFtrs;
struct SSHdrFtrText;
struct SSPageSetup;

// Draws the header and footer lines of one page: its page number (from 1),
// the page count, the paper size, whether it is the last page, its across
// index, the view name (or range text) and sheet prefix for the codes, and
// its sequence number in the job.
void DrawHdrsFtrs(SSContext* ctx, const SSHdrsFtrs* record, const SSPageSetup* setup, int32_t page,
                  int32_t pageCount, int32_t paperWidth, int32_t paperHeight, int lastPage,
                  int32_t across, const char* viewName, const char* sheetPrefix, int32_t sequence);

// One part of a line as drawn: its expanded text (null or empty: not
// drawn), its format and its descent.
struct HdrFtrPart {
  const char* text;
  const SSHdrFtrText* format;
  int32_t descent;
};
// Draws a line of height `height` whose top is `top`, between the left and
// right edges (mils): the parts share the line's bottom; the left part
// starts at the left edge, the centre part is centred (one mil past the
// left part's end at the least), the right part ends at the right edge, or
// follows the centre part, which moves left into the free gap to make room.
void HTmFwrite(SSContext* ctx, int32_t top, int32_t left, int32_t right, int32_t height,
               const HdrFtrPart parts[3]);
// Ruling bits of the text drawing: underline kind 1 bit 0, kind 2 bit 1,
// strike-through bit 2.
int getRulingFromSSAttrs(int underline, int strike);

}  // namespace gridwork
