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

// Non-zero when the document type is one of the suite's own (a document
// whose text the suite's applications read and write themselves).
HOST_API int WqDocTypeIsNative(int32_t docType);

}  // extern "C"
