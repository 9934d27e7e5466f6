// The host's inset record filled from an inset description (host/insets.h):
// what a container asks of a drawing, in the one layout insets are painted
// with.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "host/insets.h"
#include "host/macro_values.h"

namespace {

// Stores the value low byte first, whatever the machine's byte order, and needs no alignment of
// the offset: 1000 (0x3E8) becomes E8 03 00 00.
void Put(void* record, int at, int32_t v) {
  auto* b = static_cast<uint8_t*>(record) + at;
  const auto u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) b[i] = static_cast<uint8_t>(u >> (8 * i));
}

// Reads back what Put stored. The bytes are joined unsigned so that the top one is not shifted
// into a sign bit.
int32_t Get(const void* record, int at) {
  const auto* b = static_cast<const uint8_t*>(record) + at;
  uint32_t u = 0;
  for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(b[i]) << (8 * i);
  return static_cast<int32_t>(u);
}

// An element of 0 counts as missing, just as one past the array's end does, so callers then use
// their defaults.
bool Present(MoxData array, int32_t i) {
  return array != 0 && WqIsArray(array) && i < WqArraySize(array) && WqArrayElement(array, i) != 0;
}

// A number held in the int range (NaN as 0).
int32_t Int(double v) {
  // NaN is the one value unequal to itself. The clamp below comes before the cast because
  // converting an out-of-range double is undefined.
  if (!(v == v)) return 0;
  return static_cast<int32_t>(std::trunc(std::fmax(-2147483648.0, std::fmin(2147483647.0, v))));
}

double Number(MoxData array, int32_t i, double absent) {
  if (!Present(array, i) || !WqIsNumber(WqArrayElement(array, i))) return absent;
  return WqFloatFromArray(array, i);
}

// The mode comes as text or as a number; unknown text gives 0, while an unknown number gives 1.
int32_t ScaleMode(MoxData description) {
  constexpr int kElement = 8;
  if (!Present(description, kElement)) return 0;
  const MoxData mode = WqArrayElement(description, kElement);
  if (WqIsString(mode)) {
    const char* text = WqStrPtrFromDataPtr(mode);
    const std::string_view t = text != nullptr ? text : "";
    if (t == "scale to fit") return 1;
    if (t == "scale if clips") return 2;
    return 0;
  }
  // Any number but 0 and 2 scales to fit.
  const int32_t n = Int(Number(description, kElement, 0));
  // Int has already cut the fraction, so 0.5 gives 0 and 2.9 gives 2, while -1 gives 1.
  return n == 0 || n == 2 ? n : 1;
}

}  // namespace

extern "C" {

HOST_API int32_t WqExtractInsetFromMOX(MoxData description, void* record) {
  if (record == nullptr) return -1;
  std::memset(record, 0, WQ_INSET_RECORD_SIZE);
  // The rectangle is the one required element. Without it the call fails with the record already
  // zeroed.
  if (!Present(description, 1) || !WqIsArray(WqArrayElement(description, 1))) return -1;
  // A missing units element stays 0, which Number answers with the defaults 1000 and 1.
  const MoxData units = Present(description, 0) ? WqArrayElement(description, 0) : 0;
  Put(record, WQ_INSET_UNITS_PER_INCH, Int(Number(units, 0, 1000)));
  Put(record, WQ_INSET_INCHES, Int(Number(units, 1, 1)));
  const MoxData rect = WqArrayElement(description, 1);
  const MoxData clip = Present(description, 2) ? WqArrayElement(description, 2) : 0;
  for (int i = 0; i < 4; ++i) {
    const int32_t v = Int(Number(rect, i, 0));
    Put(record, WQ_INSET_RECT + 4 * i, v);
    // Each clip value that is missing or no number falls back to the rectangle's value at the same
    // position.
    Put(record, WQ_INSET_VISIBLE + 4 * i, Int(Number(clip, i, v)));
  }
  // Scales go from percent to tenths of a percent: 100 is stored as 1000 and 12.5 as 125.
  Put(record, WQ_INSET_XSCALE, Int(Number(description, 6, 100) * 10.0));
  Put(record, WQ_INSET_YSCALE, Int(Number(description, 7, 100) * 10.0));
  const double border = Number(description, 15, 1);
  // Borders other than 0 and 2 become style 1, which is also the default for a missing element.
  const int32_t style = border == 0 ? 0 : border == 2 ? 2 : 1;
  int32_t flags = WQ_INSET_F_ALWAYS | (ScaleMode(description) << WQ_INSET_F_SCALE_MODE_SHIFT) |
                  (style << WQ_INSET_F_BORDER_SHIFT);
  if (style != 0) flags |= WQ_INSET_F_BORDER_SHOWN;
  if (Number(description, 5, 0) != 0) flags |= WQ_INSET_F_ICON;
  if (Number(description, 9, 0) != 0) flags |= WQ_INSET_F_PROPORTIONAL;
  if (Number(description, 10, 0) != 0) flags |= WQ_INSET_F_CENTERED;
  // Unlike the flags around it, this one is on unless the description gives 0.
  if (Number(description, 13, 1) != 0) flags |= WQ_INSET_F_CLEAR;
  if (Number(description, 16, 0) != 0) flags |= WQ_INSET_F_GREY;
  Put(record, WQ_INSET_FLAGS, flags);
  Put(record, WQ_INSET_MASK, WQ_INSET_MASK_ALWAYS | (clip != 0 ? WQ_INSET_MASK_VISIBLE : 0));
  return 0;
}

// Repairs a filled record in place, so a second call with the same arguments changes nothing more.
HOST_API int32_t WqVerifyInset(void* record, int32_t onScreen, int32_t openElsewhere) {
  if (record == nullptr) return -1;
  // Units that are no ratio would divide by zero: the values are mils.
  if (Get(record, WQ_INSET_UNITS_PER_INCH) <= 0 || Get(record, WQ_INSET_INCHES) <= 0) {
    Put(record, WQ_INSET_UNITS_PER_INCH, 1000);
    Put(record, WQ_INSET_INCHES, 1);
    Put(record, WQ_INSET_ORIGIN, 0);
  }
  int32_t mask = Get(record, WQ_INSET_MASK) | WQ_INSET_MASK_ALWAYS;
  // Without the mask bit the visible area is replaced by the whole rectangle. Setting the bit
  // afterwards makes later calls keep that area.
  if (!(mask & WQ_INSET_MASK_VISIBLE)) {
    for (int i = 0; i < 4; ++i)
      Put(record, WQ_INSET_VISIBLE + 4 * i, Get(record, WQ_INSET_RECT + 4 * i));
    mask |= WQ_INSET_MASK_VISIBLE;
  }
  Put(record, WQ_INSET_MASK, mask);
  // The fallback of 1000 is 100 percent in the tenths that WqExtractInsetFromMOX stores.
  for (int at : {WQ_INSET_XSCALE, WQ_INSET_YSCALE})
    if (Get(record, at) <= 0) Put(record, at, 1000);
  int32_t flags = Get(record, WQ_INSET_FLAGS) | WQ_INSET_F_ALWAYS;
  // Both state bits are set or cleared on each call, so none is left over from an earlier one.
  flags = onScreen ? flags | WQ_INSET_F_ON_SCREEN : flags & ~WQ_INSET_F_ON_SCREEN;
  flags = openElsewhere ? flags | WQ_INSET_F_OPEN_ELSEWHERE : flags & ~WQ_INSET_F_OPEN_ELSEWHERE;
  Put(record, WQ_INSET_FLAGS, flags);
  // The third and fourth rectangle values must be positive. The repairs are already written by
  // now, even when the answer is -1.
  return Get(record, WQ_INSET_RECT + 8) > 0 && Get(record, WQ_INSET_RECT + 12) > 0 ? 0 : -1;
}

}  // extern "C"
