// What the objects ask of the embedded documents run as child tasks: start
// one, load and measure its document, end it, and the two derivations of
// displayed and source sizes. Until embedded documents are run (least
// bodies in inset_calls.cpp), no inset starts: a start reports failure,
// which every caller takes as the road of a child task that could not be
// started.
#pragma once

#include <cstdint>

namespace gridwork {

struct SSContext;
struct SSObject;
struct SSRect;
struct SSView;

// 0 on success or for an object without an inset (a button of a kind
// other than 1), else an error code.
int ssCreateInsetObj(SSContext* ctx, SSObject* object, const char* path);
// Loads the document (from the path, or the embedded data without one);
// *object follows the record. 0 or an error code.
int ssReadInsetFile(SSContext* ctx, SSObject** object, const char* path);
int ssMeasureInsetSize(SSContext* ctx, SSObject* object);
// The measures of an object written before revision 430 (other than buttons).
int ssQueryInsetSizesForOldObject(SSContext* ctx, SSObject* object);
// 0, or -1 when the object has no child task.
int ssDestroyInsetObj(SSContext* ctx, SSObject* object);
void ssSetBuilderContainerContext(SSContext* ctx, SSObject* object);
// Paints the object's document into the drawable: its extent origin and
// source size, its rectangle in mils, the scales, the visible part, open
// and printing flags.
void ssDoDrawInsetObj(SSContext* ctx, void* drawable, SSObject* object, int32_t extentX,
                      int32_t extentY, int32_t sourceWidth, int32_t sourceHeight,
                      const SSRect* rect, double xScale, double yScale, const SSRect* visible,
                      int open, int printing);
// The source size (mils) from the rectangle, and anchors from it.
void ssObjSrcSizeFromDstSize(SSContext* ctx, SSObject* object, SSView* view);

}  // namespace gridwork
