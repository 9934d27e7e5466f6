// The record of the pointer stroke in progress (one per sheet context, in
// its interaction record) and the drag state that the stroke machinery and
// the drag modes keep beside it. The work-window handler fills the press
// fields and zeroes the stroke record after every release; nothing here owns
// memory (the object pointers belong to the sheets' object lists or to the
// command that made the pending object).
#pragma once

#include <cstdint>

#include "state/cell.h"

namespace gridwork {

struct SSObject;

// An X button or motion event, the event a stroke saves for replay
// (sizeof(XButtonEvent), checked where Xlib is included).
inline constexpr int kStrokeEventBytes = 96;

struct SSStrokeState {
  int32_t strokeKind;      // strokekind: what the press does to the selection
  int16_t wholeGrid;       // the corner box selected the whole sheet
  int16_t hScrollOk;       // 0 when the stroke began in the row-header strip
  int16_t vScrollOk;       // 0 when it began in the column-header strip
  int32_t bound[4];        // left, right, top, bottom: no scrolling inside
  int32_t hotX, hotY;      // of the hot-spot test
  int32_t clampX, clampY;  // the pointer clamped into the bound when it left it
  int32_t outside;         // the pointer is outside the bound
  int32_t repeatState;     // 3 after each scroll step: the loop replays savedEvent
  int32_t start[3];        // column, row, sheet of the press (-1 in a header)
  int32_t end[3];          // the cell reached last
  int32_t hotKind;         // 0 none, 1 column border, 2 row border, 3 object
  int32_t startRegion;
  int32_t curRegion;
  int16_t scrolling;
  int16_t pressEvent;
  int16_t releaseEvent;
  int16_t strokeActive;
  int16_t scrollKey;     // 50 up, 51 down, 52 left, 53 right, 0 none
  int16_t stepAllowed;   // the next scroll step may be made
  int16_t exposureSeen;  // the last step produced expose events
  unsigned char savedEvent[kStrokeEventBytes];
  SSCoord anchor;   // the current cell at the press
  SSRange range;    // the range the stroke built
  int32_t markPos;  // its position in the marks; -1 in point mode
};
static_assert(sizeof(SSStrokeState) == 228, "the stroke record keeps its layout");

// What the last press hit, for the double-click test.
namespace presstarget {
inline constexpr int32_t kNone = 0;
inline constexpr int32_t kObject = 1;
inline constexpr int32_t kRowBorder = 2;
inline constexpr int32_t kColumnBorder = 3;
inline constexpr int32_t kCell = 4;
}  // namespace presstarget

struct SSPressTarget {
  int32_t kind;
  int32_t value;   // row, column, or the cell's row
  int16_t column;  // of a cell
  int16_t sheet;
  SSObject* object;  // of kind 1
};

// The stroke kinds, what a press does to the selection by its button and
// modifiers (ss_stroke_state): kOther and kMiddle select nothing.
namespace strokekind {
inline constexpr int32_t kOther = 1;
inline constexpr int32_t kSelect = 2;
inline constexpr int32_t kExtend = 3;
inline constexpr int32_t kAdd = 4;
inline constexpr int32_t kMiddle = 5;
}  // namespace strokekind

// The stroke modes, the display's screen.strokeMode: which drag a press
// began.
namespace strokemode {
inline constexpr int32_t kNone = 0;
inline constexpr int32_t kRowHeight = 1;
inline constexpr int32_t kColumnWidth = 2;
inline constexpr int32_t kObject = 3;
inline constexpr int32_t kNewObject = 4;  // the rectangle of a new object
}  // namespace strokemode

// How the outline of an object drag on screen was drawn (exclusive-or, so
// drawing it again in the same style removes it).
namespace outline {
inline constexpr int16_t kNone = 0;
inline constexpr int16_t kSolid = 1;
inline constexpr int16_t kDashed = 2;
}  // namespace outline

// The drag modes' state (the mode itself is screen.strokeMode).
struct SSDragState {
  SSPressTarget pressTarget;
  int32_t objPress[2];  // x and y of the press that began an object mode
  SSRange lastStrokeRange;
  int16_t direction;  // 1 during an object drag; -1/1 above/below a resize line
  SSRange resizeRange;
  int32_t linePos;  // of the rubber line; 0 when none is drawn
  int32_t pointerPos;
  int32_t minPos, maxPos;
  int32_t resizeScrRow;
  uint32_t lastPressTime;  // X server ms of the last press
  int16_t dragObjectMade;  // a drag made an object of the selection
  int16_t pointerMode;     // 4 while a stroke shows the move or copy pointer
  int16_t pointerSubMode;
  SSObject* hotObject;      // the object under the press
  SSObject* rangeObject;    // carries dragged cells (type 4096)
  SSObject* savedObject;    // the hot object as it was at the press (task block, the context's)
  SSObject* pendingObject;  // the context's pending-object record (task block), or null
  // Neither marked nor drawn while the old area of a moved object is
  // repainted; null otherwise.
  SSObject* markExemptObj;
  int16_t outlineStyle;     // outline: the drag outline on screen
  SSObject* draggedObject;  // the object whose drag started, until its drop
};

}  // namespace gridwork
