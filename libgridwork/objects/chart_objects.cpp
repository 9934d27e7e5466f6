// Chart objects in the windows: visibility, repaint, closing; and the
// obsolete notice of a chart's data.
#include "objects/chart_objects.h"

#include "formula/recalc/dependency_grid.h"
#include "host/interpreter.h"
#include "model/current_window.h"
#include "model/doc_globals.h"
#include "model/java_client/java_notes.h"
#include "model/ss_context.h"
#include "model/window_record.h"
#include "objects/chart_record.h"
#include "objects/object_geometry.h"
#include "objects/object_hits.h"
#include "objects/object_life.h"
#include "objects/object_lists.h"
#include "objects/object_marks.h"
#include "objects/object_redisplay.h"
#include "objects/sheet_object.h"

namespace gridwork {
namespace {

// Answers whether a chart shows in some window, repaints charts marked for redrawing, closes their
// tasks and passes on the notice that chart data went obsolete. Both walks over the windows make
// one window current at a time, since the on-screen test names no window, and a guard object puts
// the former one back. Two marks tie this to the update code: BksGraph sets the record's obsolete
// mark, which DrawGraphs looks for, and draw_one sets kRedraw, which the repaint reads but does
// not clear.
constexpr uint32_t kSkipped = objflag::kHidden | objflag::kDialogLocked;

bool isChart(const SSObject* o) { return o->type == objtype::kChart; }

// The window current before a walk over the windows is current again after
// it (the active one, but also the one a load or a command set up).
class CurrentKept {
 public:
  // With no current window the number is -1, and the destructor then resets the current window
  // instead of selecting one.
  explicit CurrentKept(SSContext* ctx)
      : ctx_(ctx), window_(ctx->curWin != nullptr ? ctx->curWinNum : -1) {}
  ~CurrentKept() {
    if (window_ >= 0)
      SSSetCurWin(ctx_, window_);
    else
      SSResetCurWin(ctx_);
  }
  CurrentKept(const CurrentKept&) = delete;
  CurrentKept& operator=(const CurrentKept&) = delete;

 private:
  SSContext* ctx_;
  int window_;
};

// Step of the repaint for one sheet in the current window.
void repaintSheet(SSContext* ctx, int sheet, int markFlag) {
  SSObject** list = ssGetObjList(ctx, sheet);
  const int n = list != nullptr ? ssGetNumObjs(ctx, sheet) : 0;
  int first = -1;
  for (int i = 0; i < n; ++i) {
    SSObject* o = list[i];
    // A chart starts the repaint only when it is marked, complete, neither hidden nor locked by a
    // dialog, and on screen in the current window. With such charts at 2 and 4 in a list of five,
    // first becomes 2 and the later loops visit 2, 3 and 4; with none they start at n and do
    // nothing.
    if (!isChart(o) || !(o->flags & objflag::kRedraw) || (o->flags & objflag::kIncomplete) ||
        (o->flags & kSkipped) || !ssObjIsOnScreen(ctx, o))
      continue;
    if (first < 0) first = i;
    ssTagDamagedObjects(ctx, o, i);
  }
  // A chart is repainted whole.
  for (int i = first < 0 ? n : first; i < n; ++i)
    if (isChart(list[i]) && (list[i]->flags & objflag::kRedraw) && !(list[i]->flags & kSkipped))
      list[i]->hasDamage = 0;
  // The selection marks belong to the sheet the window shows, which may not be the sheet being
  // walked. They come off before the drawing and go back on after it, so that no object is painted
  // over them.
  const int shown = ctx->curWin != nullptr ? ctx->curWin->currentCell.sheet : sheet;
  SSUnMarkAllObjs(ctx, shown);
  for (int i = first < 0 ? n : first; i < n; ++i) {
    SSObject* o = list[i];
    if (!(o->flags & objflag::kRedraw) || (o->flags & kSkipped)) continue;
    // Marked charts had hasDamage cleared above, so they pass a null rectangle here; another
    // object with damage passes only its damaged part.
    SSDrawGraphicObj(ctx, o, o->hasDamage == 1 ? &o->damageRect : nullptr);
    // Damage is used up per window: the next window of the walk tags its own.
    o->hasDamage = 0;
  }
  SSMarkAllSelections(ctx, shown, markFlag);
}

}  // namespace

int ssChartVisibleOnScreen(SSContext* ctx, SSObject* object) {
  if (object == nullptr || (object->flags & objflag::kHidden)) return 0;
  const CurrentKept kept(ctx);
  for (int w = 0; w < ctx->winCount; ++w) {
    SSSetCurWin(ctx, w);
    // The early return still runs the guard's destructor, so the former window is current again on
    // this path too.
    if (ssObjIsOnScreen(ctx, object)) return 1;
  }
  return 0;
}

void ssRedispAllObsoleteCharts(SSContext* ctx, int markFlag) {
  const SSDocGlobals* g = ctx->docGlobals;
  if (g == nullptr || g->handles[handle::kCharts] == 0) return;
  const CurrentKept kept(ctx);
  for (int w = 0; w < ctx->winCount; ++w) {
    SSSetCurWin(ctx, w);
    for (int sheet = 0; sheet < g->sheetCount; ++sheet) repaintSheet(ctx, sheet, markFlag);
  }
}

void SSCloseAllChartObjs(SSContext* ctx) {
  const SSDocGlobals* g = ctx->docGlobals;
  for (int sheet = 0; g != nullptr && sheet < g->sheetCount; ++sheet) {
    // The macro may change the list: it is read again for each object.
    for (int i = 0; i < ssGetNumObjs(ctx, sheet); ++i) {
      SSObject** list = ssGetObjList(ctx, sheet);
      if (list == nullptr) break;
      SSObject* o = list[i];
      if (!isChart(o) || (o->flags & objflag::kIncomplete)) continue;
      SetCurSSTask(ctx);
      MoxData task = WqMakeIntData(o->childTaskId);
      MoxData name = WqMakeStrData(-1, o->name);
      MoxData open = WqMakeIntData(o->openState);
      MoxData result = 0;
      const int32_t code = MoxCallByName("ss_do_close_chart$", &result, 3, task, name, open);
      // The object is marked closed before the result code is looked at, so a failing macro cannot
      // leave it with a task id or open state.
      o->childTaskId = -1;
      o->openState = 0;
      if (code != 0) ssShowMacroError(ctx, code, result);
      // A value that is still 0 is skipped, such as a result the macro never stored.
      for (MoxData v : {task, name, open, result})
        if (v != 0) WqFreeData(v);
    }
  }
}

void ssChartNoteObsoleteForJava(SSContext* ctx, SSObject* object) {
  if (object == nullptr || !ssInJavaMode(ctx)) return;
  ++object->javaChartVersion;
  JavaNotifyChartObsolete(ctx, object->name);
}

void BksGraph(SSContext* ctx, uint32_t chartId) {
  SSChart* chart = ChartRec(ctx, chartId);
  if (chart == nullptr) return;
  // A chart already marked returns here, so a burst of changes to its cells leads to one Java
  // notice. The next one can follow only after an update has set the mark back to 0.
  if (chart->obsolete != 0) return;
  chart->obsolete = 1;
  // Without automatic updates only the notice is left out; the mark above stays for a later
  // DrawGraphs.
  if ((ctx->docGlobals->options & docopt::kAutoChartUpdate) != 0 && chart->name != nullptr)
    ssChartNoteObsoleteForJava(ctx, GetNamedObj(ctx, chart->name));
}

}  // namespace gridwork
