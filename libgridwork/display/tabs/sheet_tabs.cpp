// The strip widget and data of the sheet tabs (sheet_tabs.h): making,
// marking out of date and forgetting the strip; the font of its labels.
#include "display/tabs/sheet_tabs.h"

#include "host/memory.h"
#include "host/tasks.h"
#include "model/instance_registry.h"
#include "model/ss_context.h"
#include "model/window_record.h"

namespace gridwork {

// Only drops the pointer to the strip widget and does not destroy it or its tabs. The pointer is
// cleared even when there is no data. Texts are freed before the array that holds them, and the
// array before the data; clearing tabStripData makes WqCreatePlates allocate a new block next
// time.
void SSFreePlatesWidgetStuff(SSContext* ctx) {
  SSWindowRec* w = ctx->curWin;
  if (!w) return;
  w->tabStripWidget = nullptr;
  auto* data = static_cast<SSPlatesData*>(w->tabStripData);
  if (!data) return;
  const TaskId task = OwnerTask(ctx);
  for (int32_t i = 0; data->tabs && i < kMaxPlateTabs; ++i) TaskFree(task, data->tabs[i].text);
  TaskFree(task, data->tabs);
  TaskFree(task, data);
  w->tabStripData = nullptr;
}

// Clearing the field makes a second call on it harmless, which TossAll relies on for slots never
// filled.
void tossWidget(WqWidget* field) {
  if (!*field) return;
  UnMapWidget(*field);
  WqXtDestroyWidget(*field);
  *field = nullptr;
}

MoxData ssMakePlatesButtonFontName(const char* face, int32_t size, int32_t third, int32_t fourth) {
  MoxData font = WqMakeArray(4);
  const int32_t values[] = {size, third, fourth};
  MoxData pair = WqMakeArray(2);
  WqAddIntToArray(pair, 0, 1);
  WqAddStrToArray(pair, 1, face);
  WqWriteArray(font, 0, pair);
  // Keys run from 2 to 4, after the face under key 1: Helvetica, 12, 1, 0 gives [[1, Helvetica],
  // [2, 12], [3, 1], [4, 0]].
  for (int32_t i = 0; i < 3; ++i) {
    pair = WqMakeArray(2);
    WqAddIntToArray(pair, 0, i + 2);
    WqAddIntToArray(pair, 1, values[i]);
    WqWriteArray(font, i + 1, pair);
  }
  return font;
}

}  // namespace gridwork

extern "C" {

int SSPlatesHeight(void) { return gridwork::kPlatesHeight; }

WqWidget WqCreatePlates(WqWidget parent, void*, intptr_t value) {
  using namespace gridwork;
  SSContext* ctx = ::WqGetSSTaskInfo(DezoTopPidFromPid(DezoMyPid()));
  if (!ctx || !ctx->curWin) return nullptr;
  WqWidget strip = CrtWidget(WQ_WIDGET_PLATES, parent, "");
  if (!strip) return nullptr;
  AddToWindowList(strip);
  strip->userValue = value;
  SSWindowRec* w = ctx->curWin;
  w->tabStripWidget = strip;
  // Data left from an earlier strip is kept. A new block is zeroed, so its widget fields and tab
  // array start null and the first layout finds nothing to destroy.
  if (!w->tabStripData) w->tabStripData = TaskCalloc(OwnerTask(ctx), 1, sizeof(SSPlatesData));
  SetWinFlag(w, SSWinFlag::kTabsHidden, false);
  SSPlatesDisplayIsOutOfDate(ctx, w->hostWindow);
  return strip;
}

}  // extern "C"
