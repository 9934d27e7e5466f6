// Painting an object's inset (inset_calls.h): the rectangles in mils, the
// paint record and the one call of "paint_inset_object$" that the screen
// and the printed page share. The record is the only thing the inset reads
// besides the drawable and the description.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "host/interpreter.h"
#include "model/current_window.h"
#include "model/ss_context.h"
#include "model/units.h"
#include "objects/inset_calls.h"
#include "objects/object_rects.h"
#include "objects/object_services.h"
#include "objects/sheet_object.h"
#include "runtime/text_layout.h"

namespace gridwork {
namespace {

// Writes the value low byte first whatever the host's byte order, so 1000 (0x3E8) becomes E8 03 00
// 00. There is no bounds check: the offset plus 4 must lie within the block.
void put32(uint8_t* block, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) block[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// Fills 16 bytes from the offset. A negative coordinate keeps its two's complement bits through
// the cast.
void putRect(uint8_t* block, size_t at, const SSRect& r) {
  put32(block, at, static_cast<uint32_t>(r.x));
  put32(block, at + 4, static_cast<uint32_t>(r.y));
  put32(block, at + 8, static_cast<uint32_t>(r.width));
  put32(block, at + 12, static_cast<uint32_t>(r.height));
}

// Border style: printing frames every object but a borderless one; on the
// screen buttons and borderless objects have none, linked ones their own.
uint32_t borderStyle(const SSObject* o, int printing) {
  const bool none = (o->flags & objflag::kNoBorder) != 0;
  if (printing) return none ? 0 : 1;
  // This test comes before the linked one, so a linked button has style 0 on the screen but 1 when
  // printed.
  if (none || o->type == objtype::kButton) return 0;
  return (o->flags & objflag::kLinked) ? 2 : 1;
}

// Gives the scale in thousandths, cut toward zero: 0.75 becomes 750. NaN fails v == v and becomes
// 0, and the clamp comes before the cast because converting a double outside the int32 range is
// undefined.
int32_t scaleField(double scale) {
  const double v = std::trunc(scale * 1000.0);
  return static_cast<int32_t>(std::clamp(v == v ? v : 0.0, -2147483648.0, 2147483647.0));
}

}  // namespace

// Packs the paint record into a fixed block that starts out zeroed, so a rectangle that is not
// given stays all zero. The scales are factors here, 1.0 for full size, not percentages.
MoxData ssMakeInsetInfo(SSContext*, SSObject* o, const SSRect* rect, double xScale, double yScale,
                        const SSRect* visible, int open, int printing) {
  using namespace insetrec;
  uint8_t block[kSize] = {};
  // The mask bit tells whether the visible rectangle was filled in, which zeros alone could not
  // say.
  put32(block, kMask, kMaskAlways | (visible != nullptr ? kMaskVisible : 0u));
  const uint32_t clip = (o->flags & objflag::kClipModeMask) >> objflag::kClipModeShift;
  const uint32_t border = borderStyle(o, printing);
  // The remainder keeps the clip mode within 0 to 3, so it cannot run into the flag bits above its
  // two.
  uint32_t flags = ((clip % 4) << kClipModeShift) | kAlways;
  if (o->flags & objflag::kProportional) flags |= kProportional;
  if (o->flags & objflag::kCentered) flags |= kCentered;
  if (!printing) flags |= kOnScreen;
  flags |= border << kBorderShift;
  // An object with the new document flag is not reported as open elsewhere, even when the caller
  // passes open.
  if (open && !(o->flags & objflag::kNewDocument)) flags |= kOpenElsewhere;
  if (border != 0) flags |= kBorderShown;
  put32(block, kFlags, flags);
  put32(block, kUnitsPerInch, 1000);
  put32(block, kInches, 1);
  put32(block, kOrigin, 0);
  if (rect != nullptr) putRect(block, kRect, *rect);
  if (visible != nullptr) putRect(block, kVisible, *visible);
  put32(block, kXScale, static_cast<uint32_t>(scaleField(xScale)));
  put32(block, kYScale, static_cast<uint32_t>(scaleField(yScale)));
  return WqMakeInsetData(static_cast<int32_t>(kSize), block);
}

// Intersects the object with the clip in pixels and converts the first and last pixel of the
// overlap to mils. With s at x 10, width 20, and a clip from 0, width 25, the overlap runs from
// pixel 10 to 24. The object's whole rectangle is converted separately, and local is the same size
// moved to 0, 0.
void getObjSrcRect(SSContext* ctx, const SSRect* s, const SSRect* clip, SSRect* visible,
                   SSRect* object, SSRect* local) {
  const int32_t left = std::max(s->x, clip->x), top = std::max(s->y, clip->y);
  const int32_t right = std::min(s->x + s->width, clip->x + clip->width) - 1;
  const int32_t bottom = std::min(s->y + s->height, clip->y + clip->height) - 1;
  const int32_t x1 = SSxpixtomil(ctx, left), y1 = SSypixtomil(ctx, top);
  // An empty overlap stays empty in mils.
  const int32_t x2 = right >= left ? SSxpixtomil(ctx, right) : x1 - 1;
  // With no overlap y2 is y1 - 1, so the height y2 - y1 + 1 comes out as 0 and not as a negative
  // number.
  const int32_t y2 = bottom >= top ? SSypixtomil(ctx, bottom) : y1 - 1;
  *visible = SSRect{x1, y1, x2 - x1 + 1, y2 - y1 + 1};
  *object = *s;
  ssPixToMilConvRect(ctx, object);
  *local = SSRect{0, 0, object->width, object->height};
}

void ssDoDrawInsetObj(SSContext* ctx, void* drawable, SSObject* o, int32_t, int32_t, int32_t,
                      int32_t, const SSRect* rect, double xScale, double yScale,
                      const SSRect* visible, int open, int printing) {
  const bool chart = o->type == objtype::kChart;
  if (chart) {
    // TmAmSE is held at 0 while the chart is brought up to date, then gets its earlier value back.
    // The update comes first so that the description built below is taken from the current chart.
    const int recording = TmAmSE;
    TmAmSE = 0;
    ssVfyChartUpdate(ctx, o);
    TmAmSE = recording;
  }
  // The drawable travels as an id in a pointer, of which the low 32 bits are kept. Its four bytes
  // go out in the host's own order, unlike the record's fields.
  const auto id = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(drawable));
  uint8_t bytes[4];
  std::memcpy(bytes, &id, sizeof bytes);
  // The argument order is fixed: drawable, description, paint record. Each write hands back the
  // array to go on with, so its result must replace args.
  MoxData args = WqMakeArray(0);
  args = WqWriteArray(args, 0, WqMakeBinaryData(sizeof bytes, bytes));
  // A stored description is passed as a copy, because args is freed below and the object must keep
  // its own. Charts, new documents and objects without a description get one built for this call.
  args = WqWriteArray(args, 1,
                      chart || o->description == 0 || (o->flags & objflag::kNewDocument)
                          ? ssMakeWqInsetObjP(o, 0)
                          : WqCopyData(o->description));
  // The object's scales are percentages: 100.0 becomes 1.0 here and 1000 in the record.
  args = WqWriteArray(
      args, 2,
      ssMakeInsetInfo(ctx, o, rect, xScale / 100.0, yScale / 100.0, visible, open, printing));
  SetCurSSTask(ctx);
  MoxData result = 0;
  MoxCallByNameMoxArgArray("paint_inset_object$", &result, args);
  WqFreeData(result);
  WqFreeData(args);
}

}  // namespace gridwork
