// Headers and footers on a page (hdrftr_draw.h). The page number chooses
// the set; header lines stack down from the header margin within the top
// 4000 mils of the paper, footer lines up from the footer margin within the
// bottom 4000; each line's left part starts at the left edge, its right
// part ends at the right edge and its centre part is centred between them,
// moved aside so that no two parts overlap.
#include "printing/hdrftr_draw.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "display/paint/cell_text_draw.h"
#include "host/host_text.h"
#include "host/texts.h"
#include "model/attr_accessors.h"
#include "model/doc_globals.h"
#include "model/doc_names.h"
#include "model/formats/typeface_table.h"
#include "model/print_profile.h"
#include "model/ss_context.h"
#include "printing/hdrftr_expand.h"
#include "printing/hdrftr_sizes.h"
#include "state/print_state.h"

namespace gridwork {
namespace {

// Works out which lines a page gets and where each of their parts lands, then draws them.
// DrawHdrsFtrs picks one set, walks its lines and asks SSHdrFtrLineHeight for each height and its
// three descents. DrawLine expands the parts' codes, and HTmFwrite measures all three widths
// before it fixes any position, because each part can push the next. Positions stay in page mils
// until the draw call, where a preview scales them. The expanded texts sit in static buffers, so a
// line must be drawn before the next one is expanded.
constexpr int32_t kBandDepth = 4000;

const SSHdrFtrPage& SetOf(const SSHdrsFtrs* r, int32_t page, int lastPage) {
  const uint32_t f = r->flags;
  const bool evenOdd = (f & hdrftr::kSpecialEvenOdd) != 0;
  const auto byParity = [&]() -> const SSHdrFtrPage& {
    if (!evenOdd) return r->pages[hdrftr::kBase];
    return r->pages[page % 2 ? hdrftr::kOdd : hdrftr::kEven];
  };
  // Page 1 is settled here and never reaches the last-page test: a one-page job uses kFirst if
  // that flag is set, else the odd or base set, even with kSpecialFinal on.
  if (page == 1) {
    if (f & hdrftr::kSpecialFirst) return r->pages[hdrftr::kFirst];
    return evenOdd ? r->pages[hdrftr::kOdd] : r->pages[hdrftr::kBase];
  }
  // The final set goes before parity: a last page 4 takes kFinal, not kEven.
  if (lastPage && (f & hdrftr::kSpecialFinal)) return r->pages[hdrftr::kFinal];
  return byParity();
}

// The page's codes for one line's parts.
struct Codes {
  int32_t page, pageCount, across, sequence;
  const char* viewName;
  const char* sheetPrefix;
};

void DrawLine(SSContext* ctx, const SSHdrFtrLine& line, int32_t top, int32_t height, int32_t left,
              int32_t right, const Codes& codes, const int32_t descents[3]) {
  // One buffer per part, since all three texts must stay intact until HTmFwrite returns.
  static char expanded[3][kHdrFtrTextMax + 1];
  HdrFtrPart parts[3] = {};
  for (int k = 0; k < 3; ++k) {
    const SSHdrFtrText& part = line.parts[k];
    parts[k].format = &part;
    parts[k].descent = descents[k];
    if (!part.text) continue;
    const char* name = ssDocText(ctx, textbuf::kDocName);
    expandHdrftrText(ctx, part.text, expanded[k], ssDocText(ctx, textbuf::kFullPath),
                     name[0] ? name : XLT("Untitled"), codes.page, codes.pageCount, codes.across,
                     codes.viewName, codes.sheetPrefix, codes.sequence);
    parts[k].text = expanded[k];
  }
  HTmFwrite(ctx, top, left, right, height, parts);
}

}  // namespace

// The bits add up: underline 2 with strike gives 6. An underline kind other than 1 or 2 adds
// nothing.
int getRulingFromSSAttrs(int underline, int strike) {
  int ruling = underline == 1 ? 1 : underline == 2 ? 2 : 0;
  if (strike) ruling |= 4;
  return ruling;
}

void HTmFwrite(SSContext* ctx, int32_t top, int32_t left, int32_t right, int32_t height,
               const HdrFtrPart parts[3]) {
  SSPrintState& p = ctx->print;
  const SSDocGlobals* g = ctx->docGlobals;
  const char* faces[3] = {};
  int32_t widths[3] = {};
  for (int k = 0; k < 3; ++k) {
    const HdrFtrPart& part = parts[k];
    // A skipped part keeps width 0, which is how the placing below and the draw loop know it is
    // absent; the draw loop reads format without another test.
    if (!part.text || !part.text[0] || !part.format) continue;
    const SSHdrFtrText& f = *part.format;
    faces[k] = SSGetFontNameFromIndex(ctx, &g->faceTable, f.face);
    widths[k] =
        ImgTextWidth(faces[k] ? faces[k] : "", f.pointSize, (f.style & 1u) ? 1 : 0,
                     (f.style & 2u) ? 1 : 0, part.text, static_cast<int>(std::strlen(part.text)));
  }
  int32_t starts[3] = {left, 0, 0};
  const int32_t leftEnd = left + std::max(widths[0], 0);
  // With edges 1000 and 7500 and a centre width of 1000, the centre starts at 4250 - 500 = 3750. A
  // left part ending at 4000 pushes it to 4001.
  starts[1] = (right - left) / 2 + left - widths[1] / 2;
  if (starts[1] <= leftEnd) starts[1] = leftEnd + 1;
  const bool centre = widths[1] > 0;
  const int32_t before = centre ? starts[1] + widths[1] : leftEnd;
  starts[2] = right - widths[2];
  if (widths[2] > 0 && starts[2] <= before) {
    // The centre gives up only as much of its gap as the right part lacks. Edges 1000 and 7500
    // with widths 1000, 2000 and 3000: the centre starts at 3250 and ends at 5250, the right part
    // wants 4500, so the centre moves back 750 to 2500 and the right part starts at 4500. If the
    // gap is too small, the right part still follows the centre and runs past the right edge.
    if (centre) {
      const int32_t gap = starts[1] - leftEnd;
      if (gap > 1) starts[1] -= std::min(gap, before - (right - widths[2]));
      starts[2] = starts[1] + widths[1];
    } else {
      starts[2] = leftEnd + 1;
    }
  }
  const bool preview = p.previewActive && p.previewDrawing;
  const int scale = preview ? p.previewScale : 100;
  // Scaled positions are truncated before the origin is added: 3333 at 50 percent gives 1666 plus
  // the origin.
  const auto place = [&](int32_t at, int32_t origin) {
    if (p.printing) return at;
    return static_cast<int32_t>(std::trunc(at * p.previewScale / 100.0)) + origin;
  };
  const SSRect* clip = (p.drawFlags & prtdraw::kInsetClip) ? &p.insetClipRect : nullptr;
  for (int k = 0; k < 3; ++k) {
    if (widths[k] <= 0) continue;
    const SSHdrFtrText& f = *parts[k].format;
    const int colour = (p.drawFlags & prtdraw::kMonochrome) ? SS_GET_DEF_COLOR(ctx) : f.colour;
    const int ruling =
        getRulingFromSSAttrs(static_cast<int>((f.style >> 3) & 3u), (f.style & 4u) ? 1 : 0);
    // The vertical position is the line's bottom less the part's own descent, so parts of
    // different sizes line up: top 500, height 200 and descent 40 give 660.
    drawImgText(ctx, parts[k].text, scale, scale, place(starts[k], p.previewOriginX),
                place(top + height - parts[k].descent, p.previewOriginY), faces[k] ? faces[k] : "",
                f.pointSize, (f.style & 1u) ? 1 : 0, (f.style & 2u) ? 1 : 0, colour, ruling,
                (f.style & 32u) ? 1 : 0, clip);
  }
}

void DrawHdrsFtrs(SSContext* ctx, const SSHdrsFtrs* record, const SSPageSetup* setup, int32_t page,
                  int32_t pageCount, int32_t paperWidth, int32_t paperHeight, int lastPage,
                  int32_t across, const char* viewName, const char* sheetPrefix, int32_t sequence) {
  if (!record) return;
  const SSHdrFtrPage& set = SetOf(record, page, lastPage);
  int32_t left = setup->leftMargin, right = paperWidth - setup->rightMargin;
  // Even pages of a double-sided job swap the margins: paper 8500 wide with margins 1500 and 500
  // runs from 500 to 7000.
  if ((setup->printFlags & pageflag::kDoubleSided) && page % 2 == 0) {
    left = setup->rightMargin;
    right = paperWidth - setup->leftMargin;
  }
  const Codes codes{page, pageCount, across, sequence, viewName, sheetPrefix};
  int32_t descents[3] = {};
  int32_t top = set.headerMargin;
  for (int32_t i = 0; i < set.headerCount; ++i) {
    const SSHdrFtrLine& line = set.headerLines[i];
    const int32_t h = SSHdrFtrLineHeight(ctx, &line, &descents[0], &descents[1], &descents[2]);
    // The line's last mil may be 4000 at most: from top 3800 a height of 201 fits and 202 does
    // not. The first line that fails ends the header, even if a later one would fit.
    if (top + h - 1 > kBandDepth) break;
    DrawLine(ctx, line, top, h, left, right, codes, descents);
    top += h;
  }
  int32_t bottom = paperHeight - set.footerMargin;
  // Working from the last line upwards keeps that line on the footer margin, so when the band is
  // full it is the first lines that are dropped.
  for (int32_t i = set.footerCount - 1; i >= 0; --i) {
    const SSHdrFtrLine& line = set.footerLines[i];
    const int32_t h = SSHdrFtrLineHeight(ctx, &line, &descents[0], &descents[1], &descents[2]);
    const int32_t lineTop = bottom - h;
    if (lineTop < paperHeight - kBandDepth) break;
    DrawLine(ctx, line, lineTop, h, left, right, codes, descents);
    bottom = lineTop;
  }
}

}  // namespace gridwork
