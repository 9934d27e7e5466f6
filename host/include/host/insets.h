// What the host's inset service offers the modules that embed documents:
// the units of a size an inset reports and their conversion to mils, and
// which document types are the suite's own. The graphics inset itself
// (CREATE_GRAPHIC@ and the procedures it answers) is a library of its own.
//
// A units value is an array [units, inches, origin, name]: `units` of the
// length make `inches` inches (the sheet's own description says
// [1000, 1, 0, "mils"]); origin is added before converting.
#pragma once

#include <cstdint>

#include "host/api.h"
#include "host/macro_values.h"

typedef struct WqUnitsRec {
  double units;   // per `inches` inches, > 0
  double inches;  // > 0
  double origin;  // added to a length before it is converted
} WqUnitsRec;

extern "C" {

// Reads the units value (as sent by `task`; 0 the calling task) into out.
// 0, or -1 (out left as mils) when the value is no units array of positive
// units and inches.
HOST_API int32_t WqExtractUnits(TaskId task, MoxData units, WqUnitsRec* out);
// A length in those units as mils, rounded to the nearest mil and held in
// the int range.
HOST_API int32_t WqUnitsToDots(const WqUnitsRec* units, double length);

// The host's inset record (WQ_INSET_RECORD_SIZE bytes, little-endian
// 32-bit fields): the record an inset is painted with, filled from an inset
// description for drawing a document as its icon. Offsets in bytes:
enum {
  WQ_INSET_RECORD_SIZE = 2144,
  WQ_INSET_MASK = 0,            // which fields are set
  WQ_INSET_FLAGS = 4,           // the WQ_INSET_F_ bits below
  WQ_INSET_UNITS_PER_INCH = 8,  // the units of the rectangles: so many per
  WQ_INSET_INCHES = 12,         // so many inches
  WQ_INSET_ORIGIN = 16,
  WQ_INSET_RECT = 1048,     // x, y, width, height
  WQ_INSET_VISIBLE = 1064,  // the clip: x, y, width, height
  WQ_INSET_XSCALE = 1080,   // percent x 10 (1000 = 100 %)
  WQ_INSET_YSCALE = 1084,
};
enum {
  WQ_INSET_MASK_ALWAYS = 0x07CF80F7,   // units, flags, rectangle, scales
  WQ_INSET_MASK_VISIBLE = 0x00000F00,  // the clip rectangle
};
enum {
  WQ_INSET_F_SCALE_MODE_SHIFT = 6,  // bits 6-7: 0 clip, 1 scale to fit, 2 scale if clips
  WQ_INSET_F_PROPORTIONAL = 1 << 8,
  WQ_INSET_F_CENTERED = 1 << 9,
  WQ_INSET_F_ICON = 1 << 10,
  WQ_INSET_F_CLEAR = 1 << 11,
  WQ_INSET_F_ALWAYS = 1 << 12,
  WQ_INSET_F_ON_SCREEN = 1 << 13,
  WQ_INSET_F_BORDER_SHIFT = 14,  // bits 14-15: 0 none, 1 plain, 2 dashed
  WQ_INSET_F_OPEN_ELSEWHERE = 1 << 16,
  WQ_INSET_F_BORDER_SHOWN = 1 << 17,
  WQ_INSET_F_GREY = 1 << 18,
};

// Fills the record from an inset description (the array a container hands
// a drawing: [0] units {per, inches}, [1] rectangle {x, y, w, h}, [2] clip,
// each value optional, [5] icon, [6]/[7] scales in percent, [8] scale mode
// text or number, [9] proportions, [10] centring, [13] clear, [15] border,
// [16] grey over). Values stay in the description's units. 0, or -1 when
// the description is no array with a rectangle (the record is left zeroed
// but for what was read).
HOST_API int32_t WqExtractInsetFromMOX(MoxData description, void* record);
// Completes a filled record: units that are no positive ratio become mils,
// the clip defaults to the rectangle, scales of 0 or less to 100 %, and the
// mask names what is set; `onScreen` and `openElsewhere` set their flags.
// 0, or -1 when there is no record or its rectangle is empty.
HOST_API int32_t WqVerifyInset(void* record, int32_t onScreen, int32_t openElsewhere);

// Non-zero when the document type is one of the suite's own (a document
// whose text the suite's applications read and write themselves).
HOST_API int WqDocTypeIsNative(int32_t docType);

}  // extern "C"
