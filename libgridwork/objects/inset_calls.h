// What the objects ask of the embedded documents that run as insets, child
// tasks of the host: start one, load and measure its document, paint it,
// end it, and the two derivations of displayed and source sizes. Every
// conversation is a macro procedure called by name; a procedure's failure
// comes back as its code and leaves the object without an inset (painted
// as a placeholder), never half started.
//
// Sizes exchanged with the insets are mils; the description tells them so.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/macro_values.h"

namespace gridwork {

struct SSContext;
struct SSObject;
struct SSRect;
struct SSView;

// ---- Starting, loading, measuring and ending ----

// 0 on success or for an object without an inset (a button of a kind
// other than 1), else the error code of "ss_insert_inset$".
int ssCreateInsetObj(SSContext* ctx, SSObject* object, const char* path);
// Loads the document into the inset: from the path (an embedded object
// also reads the file into its data), else from the embedded data; *object
// follows the record when it moved. A failed load ends the inset. 0 or the
// error code.
int ssReadInsetObj(SSContext* ctx, SSObject** object, const char* path);
// The source size (and extent origin) from the inset; sizes stay as they
// were on failure. 0 or the error code.
int ssMeasureInsetSize(SSContext* ctx, SSObject* object);
// The same with the measures of objects written before revision 430 (other
// than buttons).
int ssQueryInsetSizesForOldObject(SSContext* ctx, SSObject* object);
// Ends the inset: 0, or -1 when the object has no child task or its type
// has no ending procedure (a sound keeps running).
int ssDestroyInsetObj(SSContext* ctx, SSObject* object);
void ssSetBuilderContainerContext(SSContext* ctx, SSObject* object);

// ---- Opening for editing ----

// Opens the document in its application's window (an embedded one through
// a temporary copy in `path`, readable by its owner only): the open
// instance id, or -1 (already open: from a macro the macro is aborted).
// *object follows the record.
int SSOpenInsetObject(SSContext* ctx, SSObject** object);
int ssDoOpenInsetObject(SSContext* ctx, SSObject** object, int fromMacro);
// Asks the object module's macros to open the object.
void SSDoOpenObjects(SSContext* ctx, SSObject* object);

// ---- Descriptions and maps ----

// The description of the object's inset: [application id, child task,
// a copy of data (or null), units [1000, 1, 0, "mils"]], the caller's.
MoxData ssMakeWqInsetObjP(SSObject* object, MoxData data);
// The application id of an application type ("WQ_APP_ID_FROM_TYPE$"); 2
// when the host knows none.
int32_t ssAppIdFromAppType(int32_t appType);

// ---- Painting ----

// The paint record handed to "paint_inset_object$": a zero-filled block
// with these fields (little-endian).
namespace insetrec {
inline constexpr size_t kSize = 2144;
inline constexpr size_t kMask = 0;
inline constexpr size_t kFlags = 4;
inline constexpr size_t kUnitsPerInch = 8;
inline constexpr size_t kInches = 12;
inline constexpr size_t kOrigin = 16;
inline constexpr size_t kRect = 1048;     // x, y, width, height in mils
inline constexpr size_t kVisible = 1064;  // the same, when given
inline constexpr size_t kXScale = 1080;   // scale x 1000
inline constexpr size_t kYScale = 1084;
inline constexpr uint32_t kMaskAlways = 0x07CF80F7u;   // bits 0-2, 4-7, 15-19, 22-26
inline constexpr uint32_t kMaskVisible = 0x00000F00u;  // bits 8-11
inline constexpr int kClipModeShift = 6;               // bits 6-7
inline constexpr uint32_t kProportional = 1u << 8;
inline constexpr uint32_t kCentered = 1u << 9;
inline constexpr uint32_t kAlways = 1u << 12;
inline constexpr uint32_t kOnScreen = 1u << 13;
inline constexpr int kBorderShift = 14;  // 0 none, 1 plain, 2 linked
inline constexpr uint32_t kOpenElsewhere = 1u << 16;
inline constexpr uint32_t kBorderShown = 1u << 17;
}  // namespace insetrec

// The paint record (a binary value, the caller's) of the rectangle in mils,
// the scales (1.0 = 100 %), the visible part (null: none given) and the
// open and printing flags.
MoxData ssMakeInsetInfo(SSContext* ctx, SSObject* object, const SSRect* rect, double xScale,
                        double yScale, const SSRect* visible, int open, int printing);
// In mils: the part of the screen rectangle inside the clip, the screen
// rectangle itself, and the local rectangle (0, 0, its size).
void getObjSrcRect(SSContext* ctx, const SSRect* screen, const SSRect* clip, SSRect* visible,
                   SSRect* object, SSRect* local);
// Paints the object's document into the drawable: its extent origin and
// source size, its rectangle in mils, the scales (percent), the visible
// part, open and printing flags.
void ssDoDrawInsetObj(SSContext* ctx, void* drawable, SSObject* object, int32_t extentX,
                      int32_t extentY, int32_t sourceWidth, int32_t sourceHeight,
                      const SSRect* rect, double xScale, double yScale, const SSRect* visible,
                      int open, int printing);

// The source size (mils) from the rectangle, and anchors from it.
void ssObjSrcSizeFromDstSize(SSContext* ctx, SSObject* object, SSView* view);

}  // namespace gridwork
