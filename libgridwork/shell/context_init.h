// Construction of a sheet context and its document, and the paths that
// reset and free them.
//
// initSS builds a context for a task with one window and an empty document of
// one sheet; ssReInitDocStuff replaces the document in place after the old one
// was released (SSFreeDocSpecificStuff); ssFreeSSXObj releases the context and
// everything it owns.
#pragma once

#include <cstdint>

#include "host/tasks.h"
#include "state/cell.h"

namespace gridwork {

struct SSContext;
struct SSHdrsFtrs;

SSContext* initSS(TaskId task);
void ssInitDocStuff(SSContext* ctx);
void ssReInitDocStuff(SSContext* ctx);
void SSInitGlobals(SSContext* ctx);
void SSInitSSStructStrs(SSContext* ctx);
void SSFreeSSStructStrs(SSContext* ctx);
void ssFreeSSXObjContents(SSContext* ctx);
void ssFreeSSXObj(SSContext* ctx);

// Header and footer margins of all five page kinds become 250 mils.
void setDefHdrFtrMargins(SSHdrsFtrs* hdrsFtrs);

// Process-wide values.
extern int32_t SSLoadedStrings;  // 1 once the vocabulary is loaded
extern SSRange ZssRng;           // the whole grid of sheets 0-255
extern uint32_t SSFgPixel;
extern uint32_t SSBgPixel;

}  // namespace gridwork
