// The life of an object record: making it, sizing a button, hiding and
// deleting, freeing, the stacking order, finishing a drag, and the
// document it holds (a file read into the record, temporary file names,
// the set-up after a load).
#pragma once

#include <cstdint>

#include "host/macro_values.h"
#include "state/cell.h"
#include "state/display_context.h"

namespace gridwork {

struct SSContext;
struct SSObject;
struct SSView;

// A zero-filled record (child task -1) on the sheet's list; null when the
// task heap refuses it.
SSObject* SSAllocObj(SSContext* ctx, int sheet);
// Asks the next display update to redisplay all objects and every window to
// lay its objects out again.
void ssObjectsChanged(SSContext* ctx);
void ssInitButtonText(SSContext* ctx, SSObject* object);
// The button's source size from its title: its width + 30 by the font's
// height + 20 pixels.
void ssAutoSetButtonDim(SSContext* ctx, SSObject* object, const char* title);
// Width and height in pixels of a title at the document's default size.
void ssMeasureButtonTitle(SSContext* ctx, const char* title, int* width, int* height);
int ssCreateGraphicObjNow(SSContext* ctx, SSObject* pending);
int SSInsertObjectAtCell(SSContext* ctx, const char* name, const SSRange* range, int32_t width,
                         int32_t height, double fx1, double fy1, double fx2, double fy2);

// Calls an object macro by name in this sheet's task with the object's
// name and a size; shows its error. 0 on success.
int ssCallObjMacro(SSContext* ctx, const char* macro, const char* name, int32_t width,
                   int32_t height);
// Shows a failed macro call's error (element 0 the message, 1 the subject).
void ssShowMacroError(SSContext* ctx, int code, MoxData result);

void SSHideDeleteObj(SSContext* ctx, SSObject* object, int remove);
void SSDelAllSelectedObjs(SSContext* ctx, int sheet);
void ssFreeObj(SSContext* ctx, SSObject* object);

int SSMoveObjForward(SSContext* ctx, SSObject* object);
int SSMoveObjBackWard(SSContext* ctx, SSObject* object);
int SSMoveObjToFront(SSContext* ctx, SSObject* object);
int SSMoveObjToBack(SSContext* ctx, SSObject* object);
int ssCopyMoveObj(SSContext* ctx, SSObject* before, SSObject* object, int handle);

// Reads a regular file of at most 64 MiB whole into the object's data; 1
// when all of it was read. *object follows the record when it moved.
int SSReadGraphicObjFile(SSContext* ctx, SSObject** object, const char* path);
inline constexpr int64_t kObjFileMax = 64ll << 20;
void SSGenObjTempFile(SSContext* ctx, int32_t type, char* out);

}  // namespace gridwork
