// The cells of one page row (SSPutLine, page_drawing.h): each page column's
// cell text in its style, alignment, font and colour, fitted to the column
// (a number too wide ends in the value-too-big mark, a text runs over its
// empty neighbours, is centred over them or wraps), with texts coming in
// from cells off the page at the page's first and last column, underlines
// padded across the cell, and a text taller than its row clipped to it.
#include <algorithm>
#include <cstring>
#include <string>

#include "display/borders/range_borders.h"
#include "display/formats/display_text.h"
#include "display/paint/cell_text_measure.h"
#include "display/paint/draw_surface.h"
#include "display/paint/grid_painting.h"
#include "display/paint/text_overflow.h"
#include "formula/compiler/formula_print.h"
#include "formula/compiler/vocabulary.h"
#include "model/attr_accessors.h"
#include "model/cell_kinds.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/row_table.h"
#include "model/ss_context.h"
#include "model/units.h"
#include "model/view_record.h"
#include "printing/page_drawing.h"
#include "printing/page_overflow.h"
#include "printing/pagination.h"
#include "printing/print_sizes.h"
#include "printing/text_placement.h"

namespace gridwork {
namespace {

constexpr int kFormattedEmpty = 204;
constexpr int kAlignRepeat = 4;
constexpr int kStyleGraph = 9;
constexpr int kStyleFixedWidth = 16;
// PadUnderline cuts its result to this size, so a buffer handed to it must be at least this large.
constexpr int kTextSize = kDspTextSize + 1100;

// A text coming in from a cell off the page.
struct Incoming {
  char text[kBleedTextSize] = {};
  int length = 0;
  uint32_t font = 0;
  int32_t offset = 0;  // mils
  int colour = 0, valign = 0;
};

// Direction 1 asks for a text that runs rightward into the column, 0 for one that runs leftward.
// The offset comes back in pixels and is converted to mils only when there is a text; a length of
// 0 means none comes in.
void Ask(SSContext* ctx, uint32_t cells, int column, int direction, Incoming* in) {
  int changed = 0, alignment = 0;
  int32_t offset = 0;
  in->length = GetBleedOver(ctx, in->text, column, cells, &in->font, &offset, nullptr, 0, direction,
                            &changed, &alignment, &in->colour, &in->valign);
  in->offset = in->length > 0 ? SSxpixtomil(ctx, offset) : 0;
}

// Replaces the last two characters (the only one, when just one) with the
// value-too-big mark.
void MarkTooBig(char* text) {
  // The length is kept: "12345" becomes "123" and two marks, a single character becomes one mark,
  // and an empty text stays empty.
  const size_t n = std::strlen(text);
  for (size_t i = n >= 2 ? n - 2 : 0; i < n; ++i) text[i] = TooBigChar;
}

// The monochrome preview's colour of a cell by its shading.
int MonochromeColour(SSContext* ctx, uint32_t id, int colour) {
  // A cell with no shading record keeps its colour, and one whose first shade byte is 0 takes the
  // default foreground. The default background is used only when neither shade colour is one of
  // the two defaults.
  const uint8_t* shades = getShades(ctx, id);
  if (!shades) return colour;
  const int fg = SS_GET_DEF_FG_COLOR(ctx), bg = SS_GET_DEF_BG_COLOR(ctx);
  if (shades[0] == 0) return fg;
  if (shades[1] != fg && shades[1] != bg && shades[2] != fg && shades[2] != bg) return bg;
  return colour;
}

// Blanks around the text so that its underline spans the cell.
void PadUnderline(SSContext* ctx, char* text, const SSFontRec* font, int32_t boxWidth,
                  int justification) {
  const int32_t spare =
      boxWidth - SSNonZoomImgTextWidth(ctx, font, text, static_cast<int32_t>(std::strlen(text)));
  int32_t width = 0;
  static char fit[sizeof MANY_SPACES];
  // Splitting a long run of blanks at the spare width leaves in fit as many as the font has room
  // for. A text already wider than the box gives a negative spare, taken as 0.
  SSImgSplitString16(ctx, MANY_SPACES, std::max(spare, 0), font, fit, nullptr, 0, &width);
  const size_t n = std::strlen(fit);
  std::string padded = text;
  if (justification == 2) {
    padded.insert(0, n, ' ');
  } else if (justification == 0) {
    padded.append(n, ' ');
  } else {
    // A centred text first gets a blank at its end if it has none. The n blanks are then shared
    // out with the larger part in front: 5 give 3 before and 2 after, 1 gives 1 and 0. Zero must
    // be skipped, because n - n / 2 - 1 is unsigned and would wrap.
    if (padded.empty() || padded.back() != ' ') padded += ' ';
    if (n > 0) {
      padded.insert(0, n / 2 + 1, ' ');
      padded.append(n - n / 2 - 1, ' ');
    }
  }
  padded.resize(std::min<size_t>(padded.size(), kTextSize - 1));
  std::memcpy(text, padded.c_str(), padded.size() + 1);
}

}  // namespace

void SSPutLine(SSContext* ctx, int32_t row, int rowIndex, int32_t, int32_t x, int32_t y,
               int titlesFirst) {
  SSPrintState& p = ctx->print;
  // Reset ahead of the early return, so that a row without cells clears it too.
  SSRightBleedXpos = 0;
  x += p.cellInset;
  y += p.cellInset;
  const SSView* view = p.printView;
  const uint32_t cells = ssGetRowTable(ctx, view->sheet, row);
  if (cells == 0) return;
  const bool formulas = (ctx->docGlobals->options & docopt::kViewFormulas) != 0;
  // Index of the first column after the repeated title columns. With two title columns in front,
  // texts from the left are asked for at j = 2, not at the page's edge.
  const int titles = titlesFirst ? view->titleColCount : 0;
  const int32_t rowHeight = p.pageRowHeights[rowIndex];
  // Shared by all calls and overwritten for each cell, so nothing may keep a pointer into them
  // past its own column.
  static char text[kTextSize], head[kTextSize], tail[kTextSize];
  for (int j = 0; j < p.pageColumnCount; ++j) {
    const int column = p.pageColumns[j];
    const int w = p.pageColumnWidths[j];
    // Text is fitted to boxWidth, but x moves on by columnWidth, which adds the padding. With w =
    // 10, digitWidth = 80 and columnPad = 50 these are 800 and 850.
    const int32_t columnWidth = w * p.digitWidth + p.columnPad;
    const int32_t boxWidth = w * p.digitWidth;
    Incoming right, left;
    // On a page with one body column both directions are asked for at the same j. The answers are
    // used only if the column's cell is empty; a filled cell hides them.
    if (j == titles) Ask(ctx, cells, column, 1, &right);
    if (j == p.pageColumnCount - 1) Ask(ctx, cells, column, 0, &left);
    const uint32_t id = ssRowCell(ctx, cells, column);
    SSCell* cell = id ? CellPtr(ctx, id) : nullptr;
    const auto handlerArgs = [&](auto handler, const char* t, uint32_t font, int32_t offset,
                                 int colour, int valign) {
      handler(ctx, row, rowIndex, y, x, t, cells, font, offset, &p.pageColumns[j],
              &p.pageColumnWidths[j], titlesFirst, p.defaultFontWord, colour, valign);
    };
    if (!cell || cell->kind == kFormattedEmpty) {
      // When texts come in from both sides, the one running right is drawn first and its colour
      // serves for both.
      int colour = right.length > 0  ? right.colour
                   : left.length > 0 ? left.colour
                                     : SS_GET_DEF_FG_COLOR(ctx);
      if ((p.drawFlags & prtdraw::kMonochrome) && cell) colour = MonochromeColour(ctx, id, colour);
      if (right.length > 0)
        handlerArgs(SSHandleRightBleedOver, right.text, right.font, right.offset, colour,
                    right.valign);
      if (left.length > 0)
        handlerArgs(SSHandleLeftBleedOver, left.text, left.font, left.offset, colour, left.valign);
      // Each branch that leaves the loop body early has to advance x itself, or the following
      // columns would be drawn too far left.
      x += columnWidth;
      continue;
    }
    const int style = SS_GET_CELL_STYLE_CP(ctx, cell);
    uint32_t font = SS_GET_CELL_FONT_INFO_CP(ctx, cell)->word;
    int align = SS_GET_CELL_DISP_HALIGN_CP(ctx, cell);
    int colour = SS_GET_CELL_COLOR_CP(ctx, cell);
    const int valign = SS_GET_CELL_VALIGN_CP(ctx, cell);
    const bool formulaShown = formulas && CellIsFormula(ctx, cell->kind);
    if (formulaShown) {
      const std::string shown =
          GetDspForm(ctx, static_cast<uint32_t>(cell->objId), static_cast<int16_t>(column), row,
                     static_cast<int16_t>(view->sheet));
      std::snprintf(text, sizeof text, "%s", shown.c_str());
      // A shown formula is left-aligned and counts as text below, so a long one runs over its
      // neighbours instead of ending in the too-big mark, even if its value is a number.
      align = 1;
    } else {
      // A repeated text is asked for at three times the column's width, 24 for a column of 8, and
      // cut to the box below. Styles given -1 are fitted only by the measuring that follows.
      const int fit = style == kStyleFixedWidth ? w : align == kAlignRepeat ? 3 * w : -1;
      NewDspStr(ctx, id, cell, fit, text, 1);
    }
    // Taken again from the id, because the pointer from before the text was built is not relied on
    // afterwards.
    cell = CellPtr(ctx, id);
    const bool isText = formulaShown || CellIsTextNormal(ctx, cell->kind);
    const bool wraps = SS_GET_CELL_WRAP_TEXT_CP(ctx, cell) != 0;
    const SSFontRec cellFont{font};
    int32_t fullWidth = 0;
    bool overflows = false;
    // A nonzero result means the text is wider than the box, with head holding the part that fits.
    // Wrapping text is left whole here for SSHandleWrapText.
    if (SSImgSplitString16(ctx, text, boxWidth, &cellFont, head, tail, 0, &fullWidth) != 0) {
      if (align == kAlignRepeat || style == kStyleGraph) {
        std::memcpy(text, head, std::strlen(head) + 1);
      } else if (isText && !wraps) {
        overflows = true;
      } else if (!isText) {
        // The marks may be wider than the characters they replace, so the result is measured
        // again. If "1234" turns into "12" and two marks and only three characters fit, the next
        // pass leaves "1" and two marks. It ends when the text fits or nothing is left.
        do {
          MarkTooBig(head);
          std::memcpy(text, head, std::strlen(head) + 1);
        } while (text[0] != '\0' && SSImgSplitString16(ctx, text, boxWidth, &cellFont, head, tail,
                                                       0, &fullWidth) != 0);
      }
    }
    if (p.drawFlags & prtdraw::kMonochrome) colour = MonochromeColour(ctx, id, colour);
    if (overflows) {
      if (align == 3)
        handlerArgs(SSHandleCenterBleedOver, text, font, 0, colour, valign);
      else if (align == 0 || align == 1)
        handlerArgs(SSHandleRightBleedOver, text, font, 0, colour, valign);
      else if (align == 2)
        handlerArgs(SSHandleLeftBleedOver, text, font, 0, colour, valign);
      x += columnWidth;
      continue;
    }
    // Merged only for text drawn from here on; the overflow handlers above get the cell's own font
    // and the default as separate arguments.
    merge_attrs(ctx, &font, &p.defaultFontWord, &font);
    if (isText && wraps && align != kAlignRepeat) {
      SSHandleWrapText(ctx, text, row, column, x, y, align, font, colour, valign);
      x += columnWidth;
      continue;
    }
    // 0 is left, 1 centred and 2 right. Alignment 0 depends on the content: kinds below 201 other
    // than 101 go right as numbers, while the rest and shown formulas go left.
    int justification = 0;
    if (style != kStyleGraph) {
      if (align == 0) {
        const bool number = !formulaShown && cell->kind < 201 && cell->kind != 101;
        justification = number ? 2 : 0;
      } else if (align == 2) {
        justification = 2;
      } else if (align == 3) {
        justification = 1;
      }
    }
    const SSFontRec drawFont{font};
    if (FontUline(font) != 0 && align != kAlignRepeat)
      PadUnderline(ctx, text, &drawFont, boxWidth, justification);
    int32_t ascent = 0, descent = 0;
    const bool rowClip = SSNonZoomImgTextHeight(ctx, &drawFont, &ascent, &descent) > rowHeight;
    const bool inset = (p.drawFlags & prtdraw::kInsetClip) != 0;
    const SSRect* clip = nullptr;
    if (rowClip) {
      // The rectangle is wide enough to cut only above and below the row. An inset's clip is
      // intersected with it so that both limits hold.
      SSRect r{0, SSPrtMapY(ctx, y), 32000, SSPrtScaleY(ctx, rowHeight)};
      if (inset) {
        SSRect cut{};
        getIntersectClip(ctx, &r, &cut, &p.insetClipRect);
        r = cut;
      }
      SSPrtSetClip(ctx, &r);
      clip = &p.clipRect;
    } else if (inset) {
      SSPrtSetClip(ctx, &p.insetClipRect);
      clip = &p.clipRect;
    }
    PTmFwrite(ctx, p.drawHandle, y, x, boxWidth, justification, text, font, colour, valign,
              rowHeight, clip);
    // Must follow the drawing, since clip points at p.clipRect itself and not at a copy.
    if (rowClip) SSPrtResetClip(ctx);
    x += columnWidth;
  }
}

}  // namespace gridwork
