// Header and footer heights (hdrftr_sizes.h).
#include "printing/hdrftr_sizes.h"

#include <algorithm>

#include "model/doc_globals.h"
#include "model/formats/typeface_table.h"
#include "model/print_profile.h"
#include "model/ss_context.h"
#include "runtime/font_metrics.h"
#include "state/print_state.h"

namespace gridwork {

int32_t SSHdrFtrLineHeight(SSContext* ctx, const SSHdrFtrLine* line, int32_t* leftDescent,
                           int32_t* centreDescent, int32_t* rightDescent) {
  // The three results are put in an array so that one loop can fill them. A caller that has no use
  // for one may pass null for it.
  int32_t* descents[3] = {leftDescent, centreDescent, rightDescent};
  int32_t tallest = 0;
  for (int k = 0; k < 3; ++k) {
    const SSHdrFtrText& part = line->parts[k];
    int32_t descent = 0;
    // A part without text adds nothing to the line's height, and its descent is still written as
    // 0, so no result is left unset.
    if (part.text) {
      const char* face = SSGetFontNameFromIndex(ctx, &ctx->docGlobals->faceTable, part.face);
      int ascent = 0;
      const auto height = static_cast<int16_t>(ImgTextHeight(face ? face : "", part.pointSize,
                                                             (part.style & 1u) ? 1 : 0,
                                                             (part.style & 2u) ? 1 : 0, &ascent));
      // The descent is what remains below the baseline: a height of 200 with an ascent of 160
      // gives 40.
      descent = height - ascent;
      tallest = std::max<int32_t>(tallest, height);
    }
    if (descents[k]) *descents[k] = descent;
  }
  return tallest;
}

void getPageHdrAndFtrHeight(SSContext* ctx, const SSHdrFtrPage* page, int32_t* header,
                            int32_t* footer) {
  // One variable takes all three descents of each line, because only the returned height counts
  // here. A margin of 500 and lines of 200 and 250 give 950.
  int32_t d = 0;
  *header = page->headerMargin;
  for (int32_t i = 0; i < page->headerCount; ++i)
    *header += SSHdrFtrLineHeight(ctx, &page->headerLines[i], &d, &d, &d);
  *footer = page->footerMargin;
  for (int32_t i = 0; i < page->footerCount; ++i)
    *footer += SSHdrFtrLineHeight(ctx, &page->footerLines[i], &d, &d, &d);
}

void getMaxHdrFtrHeight(SSContext* ctx, const SSHdrsFtrs* record, int32_t* header,
                        int32_t* footer) {
  *header = *footer = 0;
  // The two maxima are kept apart, so the tallest header and the tallest footer may come from
  // different sets.
  const auto visit = [&](int set) {
    int32_t h = 0, f = 0;
    getPageHdrAndFtrHeight(ctx, &record->pages[set], &h, &f);
    *header = std::max(*header, h);
    *footer = std::max(*footer, f);
  };
  if (record->flags & hdrftr::kSpecialFirst) visit(hdrftr::kFirst);
  if (record->flags & hdrftr::kSpecialFinal) visit(hdrftr::kFinal);
  // The base set is measured only while even and odd pages share one; otherwise its lines do not
  // affect the result.
  if (record->flags & hdrftr::kSpecialEvenOdd) {
    visit(hdrftr::kEven);
    visit(hdrftr::kOdd);
  } else {
    visit(hdrftr::kBase);
  }
}

void getHdrFtrSizes(SSContext* ctx, const SSHdrsFtrs* record, const SSPageSetup*, int32_t* header,
                    int32_t* footer) {
  SSPrintState& p = ctx->print;
  // While the flag is set, the stored heights are returned without looking at `record`, so
  // whatever changes the record must clear the flag first.
  if (!p.hdrFtrSizesValid) {
    getMaxHdrFtrHeight(ctx, record, &p.maxHeaderHeight, &p.maxFooterHeight);
    p.hdrFtrSizesValid = 1;
  }
  *header = p.maxHeaderHeight;
  *footer = p.maxFooterHeight;
}

}  // namespace gridwork
