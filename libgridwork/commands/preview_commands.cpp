// The preview command (1257): [sub-code, parameter]. 1 starts the preview
// from a print dialog's request (its elements 0-14 as the print command
// reads them), 2 closes it, 3 reformats (with a range text, that range's
// temporary views), 4 and 5 the next and previous page, 6 and 7 the next
// and previous view, 8 true size on or off, 9 the margin lines on or off,
// 10 repaints. Every sub-code draws on the preview's window; the drawing
// handle before it comes back afterwards.
#include <cstdio>
#include <string>
#include <vector>

#include "commands/command_table.h"
#include "commands/print_commands.h"
#include "formula/command_prompt.h"
#include "formula/compiler/ref_parse.h"
#include "host/macro_values.h"
#include "host/texts.h"
#include "model/attr_accessors.h"
#include "model/doc_globals.h"
#include "model/messages/macro_errors.h"
#include "model/messages/message_numbers.h"
#include "model/messages/messages.h"
#include "model/print_profile.h"
#include "model/shared_strings.h"
#include "model/ss_context.h"
#include "model/view_record.h"
#include "model/window_record.h"
#include "printing/preview_navigation.h"
#include "printing/preview_window.h"
#include "printing/print_job.h"
#include "printing/print_range.h"
#include "views/named_views.h"
#include "views/view_spans.h"

namespace gridwork {
namespace {

// The preview draws on its window while a sub-code runs; the drawing handle
// and the print view slot it found come back afterwards, an error included.
class PreviewHandle {
 public:
  // With no preview drawable the current drawing handle stays in use, as when sub-code 1 runs
  // before a preview exists.
  explicit PreviewHandle(SSContext* ctx)
      : ctx_(ctx),
        saved_(ctx->print.drawHandle),
        viewId_(ctx->print.printViewId),
        view_(ctx->print.printView) {
    if (ctx->print.previewDrawable) ctx->print.drawHandle = ctx->print.previewDrawable;
  }
  // Runs on each way out of the command, early returns included. A view with an id is looked up
  // again instead of using the saved pointer, since a sub-code can create or delete views
  // meanwhile; only without an id is the pointer itself put back.
  ~PreviewHandle() {
    SSPrintState& p = ctx_->print;
    p.drawHandle = saved_;
    p.printViewId = viewId_;
    p.printView = viewId_ != 0 ? ssViewOf(ctx_, viewId_) : view_;
  }
  // A copy would put the saved state back a second time, at a moment of its own.
  PreviewHandle(const PreviewHandle&) = delete;
  PreviewHandle& operator=(const PreviewHandle&) = delete;

 private:
  SSContext* ctx_;
  void* saved_;
  uint32_t viewId_;
  SSView* view_;
};

}  // namespace

// Gives 0 when the preview has started, else a number that SSMoxDoPreviewCmd raises as an error.
// The views come from the first source that applies: a range text, an array of names, one name,
// then the current view.
int32_t SSStartPreview(SSContext* ctx, MoxData request) {
  SSPrintState& p = ctx->print;
  if (p.previewActive) {
    ssSetDeferredTexts(ctx, XLT("Print Preview already running"), "");
    return 1;
  }
  // Cleared before any view is collected, because dropRange deletes the collected views whenever
  // this is set.
  p.previewRange = 0;
  SSPrintRequest r{};
  const std::string range = PrintRequestText(request, 12), language = PrintRequestText(request, 14);
  FillPrintRequest(ctx, request, language, &r);

  const MoxData what = WqArrayElement(request, 10);
  std::vector<PrintView> views;
  if (!range.empty()) {
    SSRange area{};
    // Only the low 16 bits of the result decide whether the range text was refused.
    if ((Read1(ctx, 1, range.c_str(), &area) & 0xFFFF) != 0) {
      ssSetDeferredTexts(ctx, "", "");
      return kMsgBadRange;
    }
    std::snprintf(r.rangeTitle, sizeof r.rangeTitle, "%s", range.c_str());
    const std::string base = what != 0 && WqIsString(what) ? WqStrPtrFromDataPtr(what) : "";
    // Each sheet of the range gets a temporary view of its own: sheets 2 to 4 make three
    // PrintRange calls. The name buffer is filled from base again each time, and what it holds
    // after the call is the name kept. A sheet with a negative result is skipped and the others go
    // on.
    for (int sheet = area.firstSheet; sheet <= area.lastSheet; ++sheet) {
      char name[1100];
      std::snprintf(name, sizeof name, "%s", base.c_str());
      if (PrintRange(ctx, &area, range.c_str(), WqIntFromArray(request, 13), name, 1, sheet) < 0)
        continue;
      views.push_back(PrintView{name, static_cast<int16_t>(sheet)});
    }
    p.previewRange = 1;
  } else if (what != 0 && WqIsArray(what)) {
    // An empty array adds no views and does not fall back to the current view, whereas an empty
    // string does.
    for (int32_t i = 0; i < WqArraySize(what); ++i)
      views.push_back(PrintViewNamed(ctx, PrintRequestText(what, i)));
  } else if (what != 0 && WqIsString(what) && *WqStrPtrFromDataPtr(what)) {
    views.push_back(PrintViewNamed(ctx, WqStrPtrFromDataPtr(what)));
  } else if (const SSView* current = ssCurViewPtr(ctx)) {
    const char* name = current->name ? SharedText(ctx, static_cast<uint32_t>(current->name)) : "";
    views.push_back(PrintView{name ? name : "", static_cast<int16_t>(current->sheet)});
  }
  std::vector<SSPrintViewName> names;
  // These entries point into the strings held by views, so views must not change from here on, and
  // both vectors must live until SSPreviewStart returns.
  for (PrintView& v : views) names.push_back(SSPrintViewName{v.name.data(), v.sheet});
  r.views = names.data();
  r.viewCount = static_cast<int32_t>(names.size());
  const auto dropRange = [&] {
    // Deletes views only when they were made for a range; views requested by name belong to the
    // document and must stay. Clearing the flag makes a second call do nothing.
    if (p.previewRange)
      for (const PrintView& v : views) DelTempView(ctx, v.name.c_str(), v.sheet);
    p.previewRange = 0;
  };
  // An error left pending by now stops the start, and the temporary views go with it.
  if (const int32_t pending = ctx->display.pendingError.number; pending != 0) {
    dropRange();
    return pending;
  }
  const int rc = SSPreviewStart(ctx, &r);
  if (rc != 0) {
    // After a successful start the temporary views and the flag stay, since the preview is showing
    // those views.
    if (p.previewRange) dropRange();
    ssSetDeferredTexts(ctx, "", "");
  }
  return rc;
}

void SSMoxDoPreviewCmd(SSContext* ctx, MoxData request) {
  SSPrintState& p = ctx->print;
  const int32_t code = WqIntFromArray(request, 0);
  const MoxData parameter = WqArrayElement(request, 1);
  // Must be set up before the switch, so that each sub-code draws on the preview's window.
  const PreviewHandle handle(ctx);
  switch (code) {
    case 1: {
      if (parameter == 0) return;
      const int32_t rc = SSStartPreview(ctx, parameter);
      if (rc == 0) return;
      const SSPendingMacroError& e = ctx->display.pendingError;
      // The texts are copied out of the pending error first, so the abort does not read from the
      // record it may be changing. Empty ones are passed as null.
      const std::string text = e.text ? e.text : "", argument = e.argument ? e.argument : "";
      SSMoxAbort(ctx, rc, argument.empty() ? nullptr : argument.c_str(),
                 text.empty() ? nullptr : text.c_str());
      return;
    }
    case 2:
      SSPreviewExit(ctx);
      return;
    case 3: {
      const std::string text =
          parameter != 0 && WqIsString(parameter) ? WqStrPtrFromDataPtr(parameter) : "";
      // A range text has to be turned into views before the reformat, and the result of that step
      // is the mode handed on. Without a text the mode is 1.
      const int mode = text.empty() ? 1 : SSReformatPreviewRange(ctx, text.c_str());
      SSPreviewReformat(ctx, p.previewPage, mode);
      return;
    }
    case 4:
      SSPreviewNextPage(ctx);
      return;
    case 5:
      SSPreviewPrevPage(ctx);
      return;
    case 6:
      SSPreviewNextView(ctx);
      return;
    case 7:
      SSPreviewPrevView(ctx);
      return;
    case 8:
      SSPreviewTrueZoomMode(ctx);
      return;
    case 9:
      if (!p.previewActive) return;
      // The flag is flipped first and then picks the call: from 0 it becomes 1 and the margins are
      // shown.
      p.previewMarginsShown = p.previewMarginsShown ? 0 : 1;
      p.previewMarginsShown ? SSPreviewShowMargins(ctx) : SSPreviewHideMargins(ctx);
      return;
    case 10:
      SSPreviewRepaintWindow(ctx);
      return;
    default:
      return;
  }
}

namespace cmdentry {

// The 0 carries no status; a failed start leaves through SSMoxAbort.
MoxData SSMoxDoPreviewCmd(SSContext* ctx, int32_t, const SSMoxArgs& args) {
  gridwork::SSMoxDoPreviewCmd(ctx, args[1]);
  return 0;
}

}  // namespace cmdentry
}  // namespace gridwork
