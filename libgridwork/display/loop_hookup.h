// What the scroll bars, the tab strip and the precedent lists take from the
// interaction loop (logical-key dispatch, window switching, the scroll
// commands, marks, cell tests, the preview's events), declared as the loop
// declares them. Until the loop lands the bodies in loop_hookup.cpp stand
// in (weak, doing nothing); the loop's own definitions replace them at link
// time, and this pair goes when it does.
#pragma once

#include <cstdint>

#include "host/tasks.h"
#include "model/cell.h"

namespace gridwork {

struct SSContext;

int DspFkey(SSContext* ctx, int code);
void SetNewSSXWin(SSContext* ctx, unsigned long xWindow, int redraw);
int ScrollRows(SSContext* ctx, int32_t count);
int ScrollColumns(SSContext* ctx, int32_t count);
void KillMark(SSContext* ctx, const SSRange* range);
int CellOnScreen(SSContext* ctx, const SSCoord* cell);
int CoordInRng(SSContext* ctx, const SSCoord* c, const SSRange* r);
int CoordInCoord(SSContext* ctx, const SSCoord* a, const SSCoord* b);
int ssPreviewOpen(SSContext* ctx);
void HandlePrintPreviewEvent(SSContext* ctx, const void* event, int mode);

}  // namespace gridwork

extern "C" {
// The host's macro tasks; null until the host has them.
TaskId MoxbNewTask(const char* name, const char* argument) __attribute__((weak));
}
