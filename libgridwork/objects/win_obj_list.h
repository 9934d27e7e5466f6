// The sheet-level list operations on objects and each window's list of the
// objects it shows (rebuilt by each layout, ssReFormatGrObjs; objects are
// found in it by name).
#pragma once

#include <cstdint>

#include "state/win_obj_entry.h"

namespace gridwork {

struct SSContext;
struct SSObject;
struct SSRect;
struct SSWindowRec;

// Takes the object's pointer off the sheet's list keeping the others'
// order; an object not in it leaves the list alone.
void ssRemoveObjFromList(SSContext* ctx, SSObject* object, int sheet);
// After a record moved: the pointer old becomes new in new's sheet list.
void SSUpdateGraphicObjList(SSContext* ctx, SSObject* oldRecord, SSObject* newRecord);
// 1 when no object of the document has the name.
int SSUniqueObjName(SSContext* ctx, const char* name);
// Marks the named object as asked to update; 0 when there is none.
int SSSetObjUpdate(SSContext* ctx, const char* name);
// redraw, updateRequested and placement 1; returns 2.
int ssInitGrObjAttrs(SSContext* ctx, SSObject* object);

// Entry index of the current window's list gets the name and rectangle; the
// list grows (zero-filled) when index is at or past its count.
void ssAddObjToWin(SSContext* ctx, const char* name, const SSRect* rect, int index);
SSWinObjEntry* ssGetObjFromWinList(SSContext* ctx, const SSObject* object);
// Entry of a given window, or null.
SSWinObjEntry* ssWinObjEntry(SSWindowRec* w, const char* name);
// Cuts the current window's list to count entries (freed when 0).
void ssCutWinObjList(SSContext* ctx, int count);
void ssFreeWinObjList(SSContext* ctx, SSWindowRec* w);
// Lays the objects of every window of the sheet context out again.
void ssAddObjToAllWin(SSContext* ctx);

// "Graphics" 1, "Chart" 2, "Audio" 8, "Button" 16, others 0.
int SSCvtStrToObjType(SSContext* ctx, const char* text);
// The object's attribute letters (M R A P L H), at most 7 bytes with the NUL.
void SSCvtPropertiesToStr(SSContext* ctx, const SSObject* object, char* out);
// The first four cleared, then each set to 1 by its flag; atCell and print
// are only ever set.
void SSExtractProperties(SSContext* ctx, const SSObject* object, int* move, int* stay, int* hidden,
                         int* locked, int* atCell, int* print);

}  // namespace gridwork
