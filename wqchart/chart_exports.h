// What the exported engine functions (engine_exports.cpp) reach inside.
#pragma once

#include <cstddef>
#include <cstdint>

#include "graphic_docs.h"
#include "host/api.h"
#include "runtime/chart_group_records.h"

namespace wqchart {

// The message of a chart the engine does not hold.
inline constexpr int32_t kNoSuchChart = 23584;

// Takes one group record of the sheet into the chart and lays it out
// again; the record goes back to the heap. 0, or the message to show.
int32_t UpdateGroup(GraphicDoc& g, const char* chart, const char* group, int32_t type,
                    void* record);

// The kind of drawing of an icon.
inline constexpr int32_t kIconKind = 3;

// Draws the document's kind as a framed label in the host inset record's
// rectangle (host/insets.h) of the target (a 4-byte X drawable); 0 when
// drawn.
int RenderIcon(void* target, const void* record, int32_t kind, TaskId task);

}  // namespace wqchart
