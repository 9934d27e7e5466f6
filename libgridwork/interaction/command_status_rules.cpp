// The rule of each menu command index: what makes the item greyed, on, off,
// the current option or absent. Indexes without a rule are available.
#include <cstdio>
#include <cstring>

#include "host/interpreter.h"
#include "host/macro_values.h"
#include "host/menus.h"
#include "host/tasks.h"
#include "interaction/command_status.h"
#include "interaction/edit_line/edit_session.h"
#include "model/doc_globals.h"
#include "model/font_faces.h"
#include "model/ss_context.h"
#include "model/view_record.h"
#include "model/window_record.h"
#include "model/zarray.h"
#include "objects/object_counts.h"
#include "objects/object_screen.h"
#include "printing/print_job.h"
#include "restructure/transfers.h"
#include "views/view_spans.h"

namespace gridwork {
namespace {

int Toggle(bool on) { return on ? kCmdToggleOn : kCmdToggleOff; }
// The argument says when the item is unavailable, which is why many rules pass a negated test.
int Grey(bool greyed) { return greyed ? kCmdGreyed : kCmdAvailable; }

bool SysVarExists(const char* name) { return MoxGetSysVar(name) != 0; }

// A system variable holding a number; *value is that number.
bool SysVarNumber(const char* name, int32_t* value) {
  // On a missing or non-numeric variable this returns false and leaves *value untouched, so
  // callers must test the result before using the number.
  const MoxData v = MoxGetSysVar(name);
  if (!v || !WqIsNumber(v)) return false;
  *value = WqIntFromDataPtr(v);
  return true;
}

// Indexes whose rule reads the selection state.
bool ReadsState(int i) {
  // Every index whose rule reads the range state, directly or through IsSameTypeface and
  // IsSamePointSize, must be listed here. One left out would be answered from the state of an
  // earlier request. 153 is skipped because it has no rule.
  return i == 6 || i == 46 || i == 148 || (i >= 150 && i <= 152) || i == 154 || i == 155 ||
         (i >= 265 && i <= 270) || (i >= 273 && i <= 278) || i == 280 || i == 289 ||
         (i >= 304 && i <= 312);
}

bool HasRtData(SSContext* ctx) {
  const auto list = static_cast<uint32_t>(ctx->docGlobals->rtContribList);
  return list != 0 && zSizeArray(ctx, list) > 0;
}

int ViewCount(SSContext* ctx, int namedOnly) {
  int32_t count = 0;
  getJustNamedViews(ctx, namedOnly, &count, 1);
  return count;
}

bool ViewHasPageBreaks(SSContext* ctx) {
  // Each handle on the way (window, view, view record, page-break list) is tested for zero or null
  // before it is followed; any gap means no page breaks.
  if (!ctx->curWin || ctx->curWin->view == 0) return false;
  const auto* view =
      static_cast<const SSView*>(ObjPtr(ctx, static_cast<uint32_t>(ctx->curWin->view)));
  return view && view->pageBreaks != 0 &&
         zSizeArray(ctx, static_cast<uint32_t>(view->pageBreaks)) > 0;
}

// The provider add-in of 375-416: its variable exists -> 0, else absent.
int Provider(int i) {
  // The caller passes only 375 to 416, so upper bounds are enough and must stay in ascending
  // order. Index 390 fails the tests for 378 and 385 and stops at 399, giving
  // "triarch_installed$".
  const char* name = i <= 378   ? "bloom_installed$"
                     : i <= 385 ? "mips_installed$"
                     : i <= 399 ? "triarch_installed$"
                     : i <= 407 ? "tib_installed$"
                                : "telerate_installed$";
  return SysVarExists(name) ? kCmdAvailable : kCmdNotPresent;
}

// Position is the index less 265. The null at 266 is replaced in the rule by
// wqDefaultSansSerifFont.
constexpr const char* kFaces265[] = {
    "Times", nullptr /* the default sans serif */, "Courier", "Symbol", "Bookman", "Zapf Dingbats"};
constexpr const char* kFaces273[] = {"Avant Garde", "Helvetica Narrow", "New Century Schoolbook",
                                     "Palatino", "Zapf Chancery"};
// The -1 fails the rule's >= 0 test, so 153 falls through every branch and stays available. Index
// 154 compares with 4 and 155 with 2.
constexpr int kAlignments150[] = {3, 0, 1, -1, 4, 2};  // 150-155; 153 has no rule
// Eight sizes for 304 to 311; index 312 is the wrap toggle, so a ninth size would not be reached
// by the rule's range.
constexpr int kSizes304[] = {6, 8, 10, 12, 14, 18, 24, 36};
// Nine percents for 348 to 356. IsCustomZoomFactor repeats these values and has to agree with
// them.
constexpr int kZooms348[] = {40, 60, 80, 100, 120, 150, 200, 300, 400};
// Type values for 417 to 420, in that order: 418 asks for exactly one selected object of type 32.
constexpr int kObjectTypes417[] = {1, 32, 64, 16};

}  // namespace

int ssCmdRule(SSContext* ctx, int32_t stamp, int i, int32_t hostWindow) {
  // The refresh has to come before the branches, because st refers to the stored state and they
  // read it in place.
  if (ReadsState(i)) ssRefreshMenuState(ctx, stamp);
  const SSDocGlobals* g = ctx->docGlobals;
  const SSRangeState& st = ctx->ui.menuStatus.state;
  // May be null; the branches that use it test it first.
  SSWindowRec* w = ctx->curWin;
  // A reference into the context, so the last answer also remains stored there after the return.
  int& answer = ctx->ui.menuStatus.answer;
  // The starting value is the result for an index that matches no branch.
  answer = kCmdAvailable;
  if (i == 6)
    answer = Toggle(st.bold == 1);
  else if (i == 10 || i == 178 || i == 282)
    answer = Grey(!ssHasNames(ctx, 2));
  else if (i == 34)
    answer = Grey(ViewCount(ctx, 1) == 0);
  else if (i == 46)
    answer = Toggle(st.protection == 1);
  else if (i == 115 || i == 166 || i == 176 || i == 182)
    answer = Grey(!ssHasNames(ctx, 1));
  else if (i == 125 || i == 126 || i == 128 || i == 130 || i == 319 || i == 329)
    answer = Grey(g->handles[handle::kCharts] == 0 ||
                  zSizeArray(ctx, static_cast<uint32_t>(g->handles[handle::kCharts])) == 0);
  else if (i == 133)
    answer = Toggle(g->gridStyle != 0);
  else if (i == 134)
    answer = (g->pageSetup.printFlags & (1u << 24))
                 ? kCmdGreyed
                 : Toggle((g->options & docopt::kShowPageBreaks) != 0);
  else if (i == 135) {
    // A host window without a sheet window counts as off; testing n first also keeps a negative
    // number from indexing the window array.
    const int n = SSWinIdxFromATMWin(ctx, hostWindow);
    answer = n < 0 || WinFlag(&ctx->windows[n], SSWinFlag::kHeadersHidden) ? kCmdToggleOff
                                                                           : kCmdToggleOn;
  } else if (i == 148)
    answer = Toggle(st.italic == 1);
  else if (i >= 150 && i <= 155 && kAlignments150[i - 150] >= 0)
    answer = st.hAlign == kAlignments150[i - 150] ? kCmdOptionOn : kCmdOptionOff;
  else if (i == 157)
    answer = Grey(ViewCount(ctx, 0) == 0);
  else if (i == 167)
    answer = Grey(!ViewHasPageBreaks(ctx));
  else if (i >= 265 && i <= 270) {
    // Index 265 reads "Times"; 266 reads the null entry and uses the default sans serif name.
    const char* face = kFaces265[i - 265];
    answer = IsSameTypeface(ctx, face ? face : wqDefaultSansSerifFont);
  } else if (i >= 273 && i <= 277)
    answer = IsSameTypeface(ctx, kFaces273[i - 273]);
  else if (i == 278)
    answer = st.face == 0 ? kCmdOptionOn : kCmdOptionOff;
  else if (i == 280)
    answer = Toggle(st.underline == 1);
  else if (i == 281)
    answer = Grey(g->undoKind == 0);
  else if (i == 289)
    answer = Toggle(st.visibility == 1);
  else if (i == 297) {
    // Without any defined name the item is greyed at once. While a cell is being edited, the edit
    // line must also start with + or =: "=A1" leaves the item available, "12" or no text greys it.
    // Outside editing the names alone decide.
    bool greyed = !ssHasNames(ctx, 3);
    if (!greyed && EditIsOpen(ctx->edit) && w) {
      const char* text = SSGetEditLineStr(ctx, EditLineOf(w));
      greyed = !text || (text[0] != '+' && text[0] != '=');
    }
    answer = Grey(greyed);
  } else if (i == 299 || (i >= 337 && i <= 339) || i == 344 || i == 345)
    answer = Grey(ssGetAllPlatesObjects(ctx) == 0);
  else if (i >= 304 && i <= 311)
    answer = IsSamePointSize(ctx, kSizes304[i - 304]);
  else if (i == 312)
    answer = Toggle(st.wrap == 1);
  else if (i >= 313 && i <= 316)
    answer = Grey(SSNumChartsSelected(ctx, 0) > 0);
  else if (i == 317 || (i >= 320 && i <= 325) || i == 327 || i == 328 || i == 330 || i == 331 ||
           i == 366)
    answer = Grey(SSNumChartsSelected(ctx, 1) != 1);
  else if (i == 332)
    answer = Grey(ssIOwnSelection(ctx) && g->clipState == copymode::kCut);
  else if (i == 333) {
    // The variable name carries the task's number: task 77 looks for "xoff$77$". Its existence,
    // whatever its value, means off.
    char name[32];
    std::snprintf(name, sizeof name, "xoff$%d$", WqMyTaskUID());
    answer = SysVarExists(name) ? kCmdToggleOff : kCmdToggleOn;
  } else if (i == 336)
    answer = Grey(!HasRtData(ctx));
  else if (i >= 340 && i <= 343)
    answer = Grey(NumOfSelectedObjs(ctx) != 1);
  else if (i == 346)
    answer = w && WinFlag(w, SSWinFlag::kTabsHidden) ? kCmdToggleOff : kCmdToggleOn;
  else if (i >= 348 && i <= 356)
    answer = IsSameZoomFactor(ctx, kZooms348[i - 348]);
  else if (i == 357)
    answer = IsCustomZoomFactor(ctx);
  else if (i == 359 || i == 360) {
    // The preview's next and previous view.
    const SSPrintState& p = ctx->print;
    // The view count is 0 unless a preview is active and has a request, so the request pointer is
    // never followed when null.
    const int32_t views = p.previewActive && p.previewRequest ? p.previewRequest->viewCount : 0;
    // With a single view both directions are greyed. Otherwise previewView counts from 0: with 3
    // views and previewView 2, the next item is greyed because 2 < 2 fails, while the previous one
    // is available.
    if (p.previewActive && views == 1)
      answer = kCmdGreyed;
    else if (i == 359)
      answer = Grey(!(p.previewView < views - 1));
    else
      answer = Grey(p.previewView == 0);
  } else if (i == 363)
    answer = Toggle(ctx->print.previewActive && ctx->print.previewTrueSize);
  else if (i == 364)
    answer = Toggle(ctx->print.previewActive && ctx->print.previewMarginsShown);
  else if (i == 365)
    answer = Toggle((g->options & docopt::kBit3) != 0);
  else if (i == 369)
    answer = Grey(HasRtData(ctx));
  else if (i == 370) {
    // Only a variable that exists and holds a nonzero number greys the item; a missing one leaves
    // it available.
    int32_t n = 0;
    answer = Grey(SysVarNumber("SS_ADDINS_INSTALLED", &n) && n != 0);
  } else if (i == 372)
    answer = Toggle((g->options & docopt::kViewFormulas) != 0);
  else if (i == 374)
    answer = TmToolBarStatus(w ? w->hostWindow : 0);
  else if (i >= 375 && i <= 416)
    answer = Provider(i);
  else if (i >= 417 && i <= 420)
    answer = ssExactlyOneObjSelected(ctx, kObjectTypes417[i - 417], 1) ? kCmdAvailable : kCmdGreyed;
  else if (i == 421)
    answer = ssExactlyOneObjSelected(ctx, 0xffff, 0) ? kCmdAvailable : kCmdGreyed;
  else if (i == 422)
    answer = Toggle(w && (EditLineOf(w)->flags & editflag::kEnabled));
  else if (i == 423)
    answer = Toggle(w && (w->inCellEditor.flags & editflag::kEnabled));
  else if (i == 424)
    answer = kCmdNotPresent;
  else if (i >= 427 && i <= 449) {
    // The opposite test to index 370: here the variable must exist and hold 0 to grey the items,
    // and a missing one leaves them available.
    int32_t n = 1;
    answer = Grey(SysVarNumber("KD5_ADDIN_INSTALLED", &n) && n == 0);
  } else if (i == 451)
    answer = Grey((g->options & docopt::kNoAutoStartRtInsert) == 0);
  return answer;
}

}  // namespace gridwork
