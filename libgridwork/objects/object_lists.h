// The per-sheet object lists: each sheet record holds a count and a task
// block of that many SSObject pointers, in stacking order (index 0 at the
// back). Finding objects by name or by child task, naming new ones, setting
// their placement and property flags, and the file tokens of object types
// and placement modes.
//
// Walks go sheet by sheet in sheet order and within a sheet in list order.
#pragma once

#include <cstdint>

namespace gridwork {

struct SSContext;
struct SSObject;

// The sheet's object array (null when it has none or the sheet is not below
// the number of sheets) and its count (0 beyond the last sheet).
SSObject** ssGetObjList(SSContext* ctx, int sheet);
int ssGetNumObjs(SSContext* ctx, int sheet);
// Stores a new array and count for the sheet; returns the count.
int ssUpdateObjList(SSContext* ctx, int sheet, SSObject** objects, int count);
// Appends the pointer to the sheet's list (the array grown by one entry):
// 1, or 0 with the list unchanged when the sheet does not exist or the
// array cannot grow.
int ssDoAddObjToList(SSContext* ctx, SSObject* object, int sheet);
// ssDoAddObjToList, then sets the object's listed and to-be-drawn flags.
int ssAddObjToList(SSContext* ctx, SSObject* object, int sheet);

// The first object whose name equals the text; null when none.
SSObject* GetNamedObj(SSContext* ctx, const char* name);
// Writes prefix + n for n = 1 ... 9,999 into buffer and stops at the first name no object has: 1; 0
// when every one is taken. REQUIRES: buffer holds the prefix and 5 more bytes.
int ssGenNewObjName(SSContext* ctx, const char* prefix, char* buffer);

// For each letter: A the A property, H hidden, L locked, M moves with
// cells, P printed, R resizes with cells; other characters are ignored and
// no flag is cleared. Returns 1.
int setObjAttrs(SSContext* ctx, SSObject* object, const char* letters);
// Placement from move and resize (the mode cleared first); the other four
// flags are set when non-zero, never cleared.
void SSSetProperties(SSContext* ctx, SSObject* object, int move, int resize, int hidden, int locked,
                     int a, int print);

// Placement mode and type bit to file token and back. An unknown mode or
// type is written with the first token of its table, an unknown token reads
// as mode 1 or type 1 (graphics).
const char* getObjPropTokenFromType(SSContext* ctx, int mode);
int getObjPropertyFromToken(SSContext* ctx, const char* token);
const char* getObjTokenStrFromType(SSContext* ctx, int type);
int getObjTypeFromToken(SSContext* ctx, const char* token);
// The host application type of an object type.
int ssAppTypeFromObjType(int type);

}  // namespace gridwork

extern "C" {
// The first object whose child task is taskId and whose host application
// type is appType; null when none. The host calls it by name.
gridwork::SSObject* GetObjFromUID(gridwork::SSContext* ctx, int32_t taskId, int32_t appType);
}
