// Drawing an inset (inset.h): one page of the source at the inset's place
// and scale in the host's drawing, the error text in place of a source that
// does not exist, and the frame, clearing and grey-over the description
// asks for. Whatever happens, the document's page setup, the scales, the
// drawing handle and the print state are put back before it returns.
#include <cstdio>
#include <cstring>
#include <string>

#include "display/paint/cell_text_draw.h"
#include "display/paint/draw_surface.h"
#include "host/host_text.h"
#include "host/insets.h"
#include "host/memory.h"
#include "host/texts.h"
#include "model/attr_accessors.h"
#include "model/doc_globals.h"
#include "model/font_faces.h"
#include "model/messages/messages.h"
#include "model/print_profile.h"
#include "model/ss_context.h"
#include "model/view_record.h"
#include "objects/object_printing.h"
#include "printing/inset.h"
#include "printing/page_drawing.h"
#include "printing/pagination.h"
#include "printing/preview_navigation.h"
#include "printing/print_job.h"
#include "printing/print_units.h"
#include "runtime/font_families.h"
#include "runtime/font_metrics.h"
#include "siblings/sibling_stubs.h"

namespace gridwork {
namespace {

constexpr int kErrorPointSize = 14;
constexpr int kBlack = 253;
constexpr int32_t kIconElement = 5;
constexpr int32_t kIconKind = 3;  // the engine's kind of drawing: an icon

// Puts back what one drawing changed, on every road.
class InsetState {
 public:
  // The handle and the page setup are copied before anything is replaced, so the object must be
  // made before the inset's page setup is written to the document.
  InsetState(SSContext* ctx, void* drawable)
      : ctx_(ctx), handle_(ctx->print.drawHandle), setup_(ctx->docGlobals->pageSetup) {
    ctx->print.drawHandle = drawable;
  }
  // The source goes first, while the print state still holds the view id it needs. The scales
  // return to 100, the value for no scaling, and not to what they were before.
  ~InsetState() {
    SSPrintState& p = ctx_->print;
    ssReleaseInsetSource(ctx_, &source);
    p.printing = 0;
    p.scaleX = p.scaleY = 100;
    p.drawHandle = handle_;
    p.drawFlags &= ~prtdraw::kInsetClip;
    FreeAndNullPrintVariables(ctx_);
    ctx_->docGlobals->pageSetup = setup_;
  }
  // A copy would run the clean-up a second time, so there can be none.
  InsetState(const InsetState&) = delete;
  InsetState& operator=(const InsetState&) = delete;

  // It starts out zeroed, so a return before ssSourceToView has filled it deletes no view.
  SSInsetSource source{};

 private:
  SSContext* ctx_;
  void* handle_;
  SSPageSetup setup_;
};

// Copies the text into a string and frees the task memory at once, so callers have nothing to
// release. An empty result means that the memory could not be had, since even a null name yields
// the colon and the message.
std::string ErrorText(SSContext* ctx, const char* name) {
  std::string text;
  if (char* made = ssGetErrInsViewStr(ctx, name)) {
    text = made;
    TaskFree(OwnerTask(ctx), made);
  }
  return text;
}

// The scale is shown as at least 1, so a scale that was cut down to 0 does not appear as 0%.
int Stop(SSContext* ctx, int scale) {
  char detail[200];
  std::snprintf(detail, sizeof detail,
                XLT("Scaling factor %d%% too small. Should be greater than 10%%"),
                scale < 1 ? 1 : scale);
  ssSetDeferredTexts(ctx, XLT("Print To Fit failed"), detail);
  return 1;
}

}  // namespace

char* ssGetErrInsViewStr(SSContext* ctx, const char* name) {
  const char* word = XLT("No such Chart, View or Range in SS doc");
  // The name "Sales" gives "Sales: " followed by the translated message; a null name leaves just
  // the colon and the message.
  const std::string text = std::string(name != nullptr ? name : "") + ": " + word;
  auto* out = static_cast<char*>(TaskAlloc(OwnerTask(ctx), text.size() + 1));
  if (out != nullptr) std::memcpy(out, text.c_str(), text.size() + 1);
  return out;
}

void ssGetErrorInsViewDim(SSContext* ctx, int, const char* name, int32_t* width, int32_t* height) {
  *width = *height = 1;
  // The size is already 1 x 1 at this point, which is what the caller gets if no text can be made.
  const std::string text = ErrorText(ctx, name);
  if (text.empty()) return;
  int ascent = 0;
  *width = ImgTextWidth(wqDefaultSansSerifFont, kErrorPointSize, 1, 0, text.c_str(),
                        static_cast<int>(text.size())) +
           2;
  *height = ImgTextHeight(wqDefaultSansSerifFont, kErrorPointSize, 1, 0, &ascent) + 2;
}

// Draws at the scales and clip in the print state, so ssSetInsetScaleFactors must have run before
// it.
void ssDispErrorInsStr(SSContext* ctx, const char* name, int32_t x, int32_t y) {
  const SSPrintState& p = ctx->print;
  const std::string text = ErrorText(ctx, name);
  if (text.empty()) return;
  int ascent = 0;
  ImgTextHeight(wqDefaultSansSerifFont, kErrorPointSize, 1, 0, &ascent);
  // Without the flag the rectangle may be left from an earlier drawing, so it is passed on only
  // while the flag is set.
  const SSRect* clip = (p.drawFlags & prtdraw::kInsetClip) ? &p.insetClipRect : nullptr;
  drawImgText(ctx, text.c_str(), p.scaleX, p.scaleY, x, SSPrtMapY(ctx, y + ascent),
              wqDefaultSansSerifFont, kErrorPointSize, 1, 0, kBlack, 0, 0, clip);
}

int ssPrintInset(SSContext* ctx, void* drawable, MoxData data, MoxData description) {
  SSPrintState& p = ctx->print;
  if (ctx->docGlobals == nullptr) return 0;
  // An icon is the graphics engine's to draw; the sheet stays as it is.
  if (description != 0 && WqIsArray(description) && kIconElement < WqArraySize(description)) {
    const MoxData icon = WqArrayElement(description, kIconElement);
    // Only a number other than 0 asks for an icon; text or 0 in this element leads on to the
    // normal drawing.
    if (icon != 0 && WqIsNumber(icon) && WqFloatFromDataPtr(icon) != 0) {
      // The host's record of what the container asks, in the description's units.
      uint8_t record[WQ_INSET_RECORD_SIZE];
      // A description that cannot be read draws nothing, yet the call still returns 0.
      if (WqExtractInsetFromMOX(description, record) == 0) {
        WqVerifyInset(record, 0, 0);
        GEEXPORT_WqRenderIconObject(drawable, data, record, kIconKind, OwnerTask(ctx));
      }
      return 0;
    }
  }
  const MoxData source =
      data != 0 && WqIsArray(data) && WqArraySize(data) > 2 ? WqArrayElement(data, 2) : 0;
  // A drawing without a source may come before the host has asked for its size. Measuring here
  // makes the first-page view of a large sheet, which ssSourceToView then prefers to the current
  // view. It must come before the set-up below, because the measurement frees the print variables
  // and clears `printing` when it ends. The size itself is not used.
  if (source == 0 && !p.insetSourceMeasured) {
    int32_t w = 0, h = 0;
    ssGetDocSourceArea(ctx, 0, source, &w, &h);
  }
  SSInsetParams params{};
  SSPageSetup inset{};
  ssInsetMoxToInsetP(ctx, description, &params, &inset);
  // From here on each return passes through the destructor, which puts the document's own page
  // setup back.
  InsetState state(ctx, drawable);
  SSPageSetup& setup = ctx->docGlobals->pageSetup;
  // `setup` refers to the document's live page setup, so this assignment makes the inset's
  // rectangle the page for the calls that follow.
  setup = inset;
  if (!AllocMemForPrintStruct(ctx)) return 0;
  p.printing = 1;
  p.scaleX = p.scaleY = 100;
  p.drawFlags &= ~prtdraw::kMonochrome;
  p.deviceKind = static_cast<int16_t>(wqPrintDevice());
  const SSFontRec font = *SS_GET_DEF_FONT_INFO(ctx);
  SSgetMilPixInfo(ctx, p.deviceKind, 0);

  int rc = ssSourceToView(ctx, source, &state.source);
  // An object has no print view, so its size comes from the object itself; the other sources are
  // measured through p.printView, which ssSourceToView has just set.
  if (rc == 0 && state.source.isObject) {
    InsInitObject(ctx);
  } else if (rc == 0) {
    rc = InsInitialize(ctx, p.printView, p.printView->sheet, p.deviceKind, &font, 128, 0, nullptr);
  }
  // The error text takes the place of the content: its box becomes the total size, so it is
  // scaled, centred and clipped by the same rules as a sheet.
  if (rc != 0) {
    p.titleColumnsWidth = p.titleRowsHeight = 0;
    ssGetErrorInsViewDim(ctx, rc, state.source.name, &p.totalWidth, &p.totalHeight);
  }
  // Manual page breaks play no part in an inset.
  p.rowHeaderWidth = p.columnHeaderHeight = 0;
  p.rowBreakCount = p.pageBreakCount = 0;
  // These go in as the size of the rectangle and come back as the unscaled size of the content,
  // which FormatSS then uses as its page.
  int32_t x = 0, y = 0, width = setup.pageWidth, height = setup.pageHeight;
  ssSetInsetScaleFactors(ctx, &params, &x, &y, &width, &height);
  // This comes before the scale check, so the error text is drawn even at a scale that would be
  // refused for content.
  if (rc != 0) {
    ssDispErrorInsStr(ctx, state.source.name, x, y);
    return rc;
  }
  setup.leftMargin = x;
  setup.topMargin = y;
  // A scale of 10 passes and 9 is refused. Nothing has been drawn yet, so a refused inset leaves
  // the drawable as it was.
  if (p.scaleX < kInsetMinScale || p.scaleY < kInsetMinScale) return Stop(ctx, p.scaleX);
  if (!state.source.isObject && !FormatSS(ctx, p.pagination, width, height)) return 0;
  if (!state.source.isObject && (p.pagination->pageCount < 1 || !p.pagination->pages)) return 0;
  const SSRect box = params.insetBox;
  // Clearing has to come before the content, while the grey and the frame below go over it.
  if (params.clearFirst) ssDrawInsetBorder(ctx, &box, 0, 1);
  if (state.source.isObject) {
    PrintAllGraphicObjs(ctx, 0, nullptr, 0, 0, x, y);
  } else {
    // DrawPage gets a copy of the page's description, so the one held by the pagination is not
    // handed out for change.
    SSPageDesc first = *p.pagination->pages[0];
    DrawPage(ctx, x, y, &first, 0, 0, 0);
  }
  if (params.greyOut)
    clearAreaWithGray(ctx, box.x, box.y, box.width, box.height, 1, 0, &p.insetClipRect);
  // Only the value 2 selects style 2; 1, 3 or any other value except 0 gives style 0, the solid
  // line.
  if (params.border) ssDrawInsetBorder(ctx, &box, params.border == 2 ? 2 : 0, 0);
  return 0;
}

}  // namespace gridwork
