// Selection of objects: the selected flag, the eight XOR-drawn handles of
// each selected object in the windows that show it (paired per window by
// the entry's handles-drawn byte), queries over the selection, the hit
// test, the handle and pointer shape under the pointer, the status line of
// the selected objects, and replacing a record by name.
#pragma once

#include <cstdint>

#include "state/display_context.h"

namespace gridwork {

struct SSContext;
struct SSObject;
struct SSStrokeState;

// Handle codes of a pointer drag over an object (SSScreenState::objectHandle).
namespace objhandle {
inline constexpr int kMove = 1;
inline constexpr int kTopLeft = 2;
inline constexpr int kTopRight = 3;
inline constexpr int kBottomLeft = 4;
inline constexpr int kBottomRight = 5;
inline constexpr int kTopMiddle = 6;
inline constexpr int kBottomMiddle = 7;
inline constexpr int kLeftMiddle = 8;
inline constexpr int kRightMiddle = 9;
inline constexpr int kCopy = 11;
}  // namespace objhandle

// The eight handle squares (6 by 6, centred on the corners and the edge
// midpoints) of a window rectangle, in drawing order.
void ssObjHandleSquares(const SSRect& r, SSRect out[8]);

void SSSelectAllObjs(SSContext* ctx, int plate);
int SSSelectMarkAllObjs(SSContext* ctx, int plate);
void SSDeselectAllObjs(SSContext* ctx, int plate);
void SSMarkObj(SSContext* ctx, SSObject* object);
void SSUnMarkObj(SSContext* ctx, SSObject* object);
void SSDrawObjEdgeHandles(SSContext* ctx, SSObject* object);
int SSMarkAllSelections(SSContext* ctx, int plate, int everyWindow);
SSObject* GetCurSelectedObj(SSContext* ctx);
SSObject* ssGetSelectedObj(SSContext* ctx);

int CheckThisObjHotSpot(SSContext* ctx, const SSRect* rect, int32_t x, int32_t y);
int IsPointOnRectEdge(SSContext* ctx, int32_t x, int32_t y, const SSRect* rect);
int rngObjIsCellCursor(SSContext* ctx, const SSObject* rangeObject);
int hotSpotIsCellCursor(SSContext* ctx, int32_t x, int32_t y);
int IsGraphicObjOnTop(SSContext* ctx, const SSObject* object);
// The pointer shape for the point over the object; sets the handle code
// when the object's marks are drawn.
int SSPointerShapeForObj(SSContext* ctx, SSObject* object, int32_t x, int32_t y);
// The status line text of the selected objects (at most 1,024 bytes with
// its NUL).
void ssObjsStatusText(SSContext* ctx, char* out);
// Overwrites the named object's record with the new one, keeping its own
// embedded data, filter macro and description; null when no object has
// the name, or when the new record's name is another object's.
SSObject* SSEditObj(SSContext* ctx, const SSObject* record, const char* name);

}  // namespace gridwork
