// The print command (1063) and the print scale (1214, 1215).
//
// The print command turns a dialog's 16 request elements into a print job:
// [0] the destination text, [1] the colour device, [2] and [3] values for
// the print finish, [4] all pages, [5] and [6] the first and last page, [7]
// and [8] the across index of those pages, [9] kept, [10] what to print (a
// view name, a "=" view list, or an array of view names), [11] a text for
// the print finish, [12] a range, [13] whether the range's view shows just
// the range, [14] the printer language, [15] an array for the print finish.
// A range prints through temporary views, one per sheet it covers; they are
// deleted and the range flag cleared on every road, an error raised only
// after that. With a second argument the formula listing is written there
// instead.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "commands/command_table.h"
#include "commands/print_commands.h"
#include "files/formula_listing.h"
#include "formula/command_prompt.h"
#include "formula/compiler/ref_parse.h"
#include "formula/names/named_ranges.h"
#include "formula/recalc/recalc.h"
#include "host/macro_values.h"
#include "host/texts.h"
#include "model/attr_accessors.h"
#include "model/doc_globals.h"
#include "model/messages/macro_errors.h"
#include "model/print_profile.h"
#include "model/shared_strings.h"
#include "model/ss_context.h"
#include "model/view_record.h"
#include "model/window_record.h"
#include "printing/print_job.h"
#include "printing/print_range.h"
#include "views/named_views.h"
#include "views/view_spans.h"

namespace gridwork {
namespace {

int16_t CurrentSheet(const SSContext* ctx) {
  return ctx->curWin ? ctx->curWin->currentCell.sheet : 0;
}

int16_t DeviceKindOf(const std::string& language) {
  if (language.empty()) return 0;
  if (language == "PCL5") return 3;
  if (language == "WinGDI") return 4;
  return 1;
}

}  // namespace

std::string PrintRequestText(MoxData array, int32_t index) {
  const MoxData e = WqArrayElement(array, index);
  if (e == 0 || !WqIsString(e)) return {};
  const char* s = WqStrPtrFromDataPtr(e);
  return s ? s : "";
}

PrintView PrintViewNamed(SSContext* ctx, const std::string& text) {
  int length = 0;
  int16_t sheet = CurrentSheet(ctx);
  if (IsPlatePrefix(ctx, text.c_str(), &length, &sheet))
    return {text.substr(static_cast<size_t>(length)), sheet};
  return {text, CurrentSheet(ctx)};
}

void FillPrintRequest(SSContext* ctx, MoxData request, const std::string& language,
                      SSPrintRequest* r) {
  const SSPageSetup& setup = ctx->docGlobals->pageSetup;
  r->colourDevice = WqIntFromArray(request, 1);
  r->finishIntA = WqIntFromArray(request, 2);
  r->finishIntB = WqIntFromArray(request, 3);
  if (WqIntFromArray(request, 4) != 0) {
    r->firstPage = 1;
    r->lastPage = 9999;
  } else {
    r->firstPage = WqIntFromArray(request, 5);
    r->lastPage = WqIntFromArray(request, 6);
    r->firstAcross = WqIntFromArray(request, 7);
    r->lastAcross = WqIntFromArray(request, 8);
  }
  r->callElement9 = static_cast<int16_t>(WqIntFromArray(request, 9));
  r->deviceKind = DeviceKindOf(language);
  r->printerKind = language.c_str();
  r->fontWord = SS_GET_DEF_FONT_INFO(ctx)->word;
  r->landscape = (setup.printFlags & pageflag::kLandscape) ? 1 : 0;
  r->printHeaders = (setup.printFlags & pageflag::kPrintHeaders) ? 1 : 0;
}

namespace {

// The temporary views of a range print and the range flag, given back on
// every road (an error raised meanwhile included).
class RangeViews {
 public:
  explicit RangeViews(SSContext* ctx) : ctx_(ctx) {}
  ~RangeViews() {
    for (const PrintView& v : made_) DelTempView(ctx_, v.name.c_str(), v.sheet);
    ctx_->print.rangePrinting = 0;
  }
  RangeViews(const RangeViews&) = delete;
  RangeViews& operator=(const RangeViews&) = delete;
  void Made(const PrintView& v) { made_.push_back(v); }

 private:
  SSContext* ctx_;
  std::vector<PrintView> made_;
};

}  // namespace

int SSExtractViewsForBGPrint(SSContext* ctx, const char* text, std::vector<PrintView>* list) {
  list->clear();
  if (!text || text[0] != '=') return 0;
  const char* p = text + 1;
  int count = 0;
  if (*p < '0' || *p > '9') return 0;
  while (*p >= '0' && *p <= '9' && count < 100000) count = count * 10 + (*p++ - '0');
  const char separator = XLT("*")[0];
  for (int i = 0; i < count; ++i) {
    const char* end = std::strchr(p, separator);
    if (!end && i != count - 1) return 0;
    std::string name = end ? std::string(p, end) : std::string(p);
    SSPutSpacesInVNames(ctx, name.data());
    list->push_back(PrintViewNamed(ctx, name));
    p = end ? end + 1 : p + std::strlen(p);
  }
  return 1;
}

SSPrintJobRunner ssPrintJobRunner = &PrintSS;

namespace {

struct Outcome {
  int32_t number = 0;
  std::string text, argument;
};

Outcome RunPrint(SSContext* ctx, MoxData request, MoxData listing) {
  SSDocGlobals* g = ctx->docGlobals;
  const SSPageSetup& setup = g->pageSetup;
  SSPrintRequest r{};
  const std::string destination = PrintRequestText(request, 0),
                    textB = PrintRequestText(request, 11);
  const std::string range = PrintRequestText(request, 12), language = PrintRequestText(request, 14);
  r.finishTextA = destination.c_str();
  r.finishTextB = textB.c_str();
  FillPrintRequest(ctx, request, language, &r);
  r.centreHorizontally = (setup.printFlags & pageflag::kCentreHorizontally) ? 1 : 0;
  r.centreVertically = (setup.printFlags & pageflag::kCentreVertically) ? 1 : 0;
  r.finishArray = WqArrayElement(request, 15);

  const MoxData what = WqArrayElement(request, 10);
  const bool listOfViews = what != 0 && WqIsArray(what);
  const std::string whatText = what != 0 && WqIsString(what) ? WqStrPtrFromDataPtr(what) : "";
  std::vector<PrintView> views;
  RangeViews temporary(ctx);
  int32_t outcome = 0;
  const char* outcomeText = nullptr;
  std::string outcomeArgument;
  if (!range.empty()) {
    SSRange area{};
    if ((Read1(ctx, 1, range.c_str(), &area) & 0xFFFF) != 0) {
      outcome = kMsgBadRange;
      outcomeArgument = range;
    } else {
      ctx->print.rangePrinting = 1;
      std::snprintf(r.rangeTitle, sizeof r.rangeTitle, "%s", range.c_str());
      const std::string base = listOfViews                         ? PrintRequestText(what, 0)
                               : area.firstSheet == area.lastSheet ? whatText
                                                                   : std::string();
      for (int sheet = area.firstSheet; sheet <= area.lastSheet; ++sheet) {
        char name[1100];
        std::snprintf(name, sizeof name, "%s", base.c_str());
        if (PrintRange(ctx, &area, range.c_str(), WqIntFromArray(request, 13), name, 1, sheet) < 0)
          continue;
        const PrintView v{name, static_cast<int16_t>(sheet)};
        temporary.Made(v);
        views.push_back(v);
      }
    }
  } else if (listOfViews) {
    for (int32_t i = 0; i < WqArraySize(what); ++i)
      views.push_back(PrintViewNamed(ctx, PrintRequestText(what, i)));
  } else if (!whatText.empty() && whatText[0] == '=') {
    // A malformed list is refused by name, not left without an answer.
    if (!SSExtractViewsForBGPrint(ctx, whatText.c_str(), &views)) {
      outcome = kMsgMacroFailed;
      outcomeText = XLT("Unknow view name");
      outcomeArgument = whatText;
    }
  } else if (!whatText.empty()) {
    views.push_back(PrintViewNamed(ctx, whatText));
  } else if (const SSView* current = ssCurViewPtr(ctx)) {
    const char* name = current->name ? SharedText(ctx, static_cast<uint32_t>(current->name)) : "";
    views.push_back(PrintView{name ? name : "", static_cast<int16_t>(current->sheet)});
  }
  std::vector<SSPrintViewName> names;
  for (PrintView& v : views) names.push_back(SSPrintViewName{v.name.data(), v.sheet});
  r.views = names.data();
  r.viewCount = static_cast<int32_t>(names.size());
  if (ctx->print.previewActive) ctx->print.previewRequery = 1;

  const SSPendingMacroError& pending = ctx->display.pendingError;
  if (outcome == 0 && pending.number != 0) {
    outcome = pending.number;
  } else if (outcome == 0) {
    const MoxData path = listing != 0 && WqIsString(listing) ? listing : 0;
    outcome = path ? PrintFormulas(ctx, 0, WqStrPtrFromDataPtr(path)) : ssPrintJobRunner(ctx, &r);
  }
  Outcome o;
  o.number = outcome;
  if (outcome == 0) return o;
  if (outcomeText == nullptr && outcomeArgument.empty()) {
    o.text = pending.text ? pending.text : "";
    o.argument = pending.argument ? pending.argument : "";
  } else {
    o.text = outcomeText ? outcomeText : "";
    o.argument = outcomeArgument;
  }
  return o;
}

}  // namespace

void SSMoxPrintDoc(SSContext* ctx, MoxData request, MoxData listing) {
  // A document loaded in automatic calculation and not yet computed (a
  // windowless instance has no loop to do it) prints computed values.
  if (TestFlag(ctx, ctxflag::kLoadNeedsRecalc) && ctx->docGlobals->calcMode == 1) {
    SetFlag(ctx, ctxflag::kLoadNeedsRecalc, false);
    ObsTagAll(ctx);
    ReCalc(ctx);
  }
  // The temporary views are gone before an error leaves the command.
  const Outcome o = RunPrint(ctx, request, listing);
  if (o.number == 0) return;
  SSMoxAbort(ctx, o.number, o.argument.empty() ? nullptr : o.argument.c_str(),
             o.text.empty() ? nullptr : o.text.c_str());
}

void SSMoxSetPrintScaleFactor(SSContext* ctx, MoxData args) {
  const int32_t percent = WqIntFromArray(args, 0);
  if (percent < 1 || percent > 500) return;
  uint32_t& flags = ctx->docGlobals->pageSetup.printFlags;
  flags = (flags & ~pageflag::kScaleMask) | static_cast<uint32_t>(percent) | pageflag::kFixedScale;
}

MoxData SSMoxGetPrintScaleFactor(SSContext* ctx) {
  const uint32_t flags = ctx->docGlobals->pageSetup.printFlags;
  if (!(flags & pageflag::kFixedScale)) return 0;
  return WqAddIntToArray(WqMakeArray(0), 0, static_cast<int32_t>(flags & pageflag::kScaleMask));
}

namespace cmdentry {

MoxData SSMoxPrintDoc(SSContext* ctx, int32_t, const SSMoxArgs& args) {
  gridwork::SSMoxPrintDoc(ctx, args[1], args[2]);
  return 0;
}
MoxData SSMoxSetPrintScaleFactor(SSContext* ctx, int32_t, const SSMoxArgs& args) {
  gridwork::SSMoxSetPrintScaleFactor(ctx, args[1]);
  return 0;
}
MoxData SSMoxGetPrintScaleFactor(SSContext* ctx, int32_t, const SSMoxArgs&) {
  return gridwork::SSMoxGetPrintScaleFactor(ctx);
}

}  // namespace cmdentry
}  // namespace gridwork
