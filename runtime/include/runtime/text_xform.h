// Text transforms: the matrix record TxXform built from transform values and zoom, applying it to
// points, and small geometry on vectors and boxes. Angles are ten-thousandths of a degree and grow
// counter-clockwise on a page whose y grows downward.
#pragma once

#include <cstdint>

#include "runtime/api.h"
#include "runtime/wq_text.h"

extern "C" {

// Points through the forward and the reverse matrix, rounded with qRound; the identity passes them
// unchanged. Outputs may be the inputs' own storage.
RT_API void forwardSXRT(int x, int y, int* xOut, int* yOut, const TxXform* xform);
RT_API void reverseSXRT(int x, int y, int* xOut, int* yOut, const TxXform* xform);
// The six values a, b, c, d, tx, ty of the matrix (or its inverse) of one set of values.
RT_API void writeForwardCtm(const TxXformVals* values, int tx, int ty, double* out);
RT_API void writeReverseCtm(const TxXformVals* values, int tx, int ty, double* out);
// zoom x field x run, and its inverse; the computed bit is left as it was.
RT_API void wqtWriteTargetCtm(int zoomX, int zoomY, const TxXformVals* run,
                              const TxXformVals* field, TxXform* out);
// The field transform at a zoom, computed bit set.
RT_API void wqtGetFieldXform(WqText* text, int zoomX, int zoomY, TxXform* out);
RT_API void extractXscale(const TxXform* xform, float* out);
RT_API void extractYscale(const TxXform* xform, float* out);
RT_API void wqtScaleInvR(int x, int y, int* xOut, int* yOut, double s, double k);
// Angle of the vector whose sine is s and cosine k, in [0, 3600000); single precision on the way.
RT_API int wqtGetAngle(double s, double k);
// 1 for an upright box of corners top-left, top-right, bottom-right, bottom-left.
RT_API int nonrotated(const std::int32_t* corners);
RT_API int wqtAcuteVectors(const std::int32_t* first, const std::int32_t* second);
// Transform values of an old-revision text from its box (four corners in mils).
RT_API int getXformFromRev2BBox(WqText* text, const TXStr* chars, int count, int pointSize,
                                const std::int32_t* box, GEpoint* position, WqTextAttr* attr,
                                std::uint32_t* mask);

}  // extern "C"
