// The reserved negative doubles that stand for errors, not-available, pending,
// circular, empty and missing values and for the markers of the calculation
// stack, and the tests every reader of cell values uses on them.
//
// Invariants: everything at or above sSPLFLOOR is an ordinary number; every
// special value lies below it, is finite, and is recognised by exact equality
// with one of the constants here (the one exception is the magnitude rule of
// getCellStateFromErrorVal). This is the one header where special values are
// named and tested: other code compares against these names or calls these
// tests, never writes the literals.
#pragma once

#include <cstdint>

namespace gridwork {

struct SSContext;

inline constexpr double sSPLFLOOR = -1.000000001e306;  // lowest ordinary number
inline constexpr double sSPLFLAG = -2.000000001e306;   // function frame marker
inline constexpr double sSPLSTYLE = -3.000000001e306;  // display-style item marker
inline constexpr double sSPLMOX = -4.000000001e306;    // array item: marker, handle, marker
inline constexpr double sSPLTEXT = -5.000000001e306;   // text item: marker, string id, marker
inline constexpr double sSPLRANGE = -6.000000001e306;  // range item: marker, 2 slots, marker
inline constexpr double sSPLADDR = -7.000000001e306;   // address item: marker, SSCoord, marker
inline constexpr double sSPLERROR = -8.000000001e306;
inline constexpr double sSPLNA = -9.000000001e306;
inline constexpr double sSPLCIRC = -1.0000000001e307;  // circular, at the re-entered cell
inline constexpr double sSPLPEND = -1.1000000001e307;  // depends on a cell in an error state
inline constexpr double sSPLEMPTY = -1.2000000001e307;
inline constexpr double sSPLINTERNAL = -1.3000000001e307;  // internal fault
inline constexpr double sSPLMATHERR = -1.4000000001e307;   // arithmetic fault or overflow
inline constexpr double sSPLARGERR = -1.6000000001e307;    // argument error of a function
inline constexpr double sSPLNUM = -1.8000000001e307;       // ERR#NUM
inline constexpr double sSPLCIRCREF = -1.9000000001e307;   // circular, seen through a reference
inline constexpr double sSPLNOTHING = -2.0000000001e307;   // missing argument, skipped branch
inline constexpr double sSPLDIV0 = -2.1000000001e307;
inline constexpr double sSPLTYPE = -2.2000000001e307;
inline constexpr double sSPLREF = -2.3000000001e307;
inline constexpr double sSPLNAME = -2.4000000001e307;
inline constexpr double sSPLARGS = -2.5000000001e307;
inline constexpr double sSPLFAIL = -2.6000000001e307;
inline constexpr double sSPLDB1 = -2.7000000001e307;
inline constexpr double sSPLDB2 = -2.8000000001e307;
inline constexpr double sSPLDB3 = -2.9000000001e307;  // also the overflow check's bound
// Positive: the value a text operand takes when compared with a number.
inline constexpr double sSPLTEXTORDER = 5.000000001e306;

// The tests compare a NaN only for equality first, which raises no
// floating-point exception (an ordered comparison would, and trap inside a
// recovery point).

// An ordinary number; a NaN is none.
inline constexpr bool ssIsNumber(double v) { return v == v && v >= sSPLFLOOR; }
// Below the floor: a special value or a stack marker.
inline constexpr bool ssIsSpecial(double v) { return v == v && v < sSPLFLOOR; }
// One of the markers that bracket a multi-slot item or open a frame.
inline constexpr bool ssIsMarker(double v) {
  return v == sSPLFLAG || v == sSPLSTYLE || v == sSPLMOX || v == sSPLTEXT || v == sSPLRANGE ||
         v == sSPLADDR;
}
// Payload slots that follow a closing marker on the stack (2 for a range, 1
// for a text, an address or an array), 0 for any other value.
inline constexpr int ssMarkerPayload(double v) {
  if (v == sSPLRANGE) return 2;
  if (v == sSPLTEXT || v == sSPLADDR || v == sSPLMOX) return 1;
  return 0;
}
// Either circular value.
inline constexpr bool ssIsCircular(double v) { return v == sSPLCIRC || v == sSPLCIRCREF; }
// A value that a cell shows as a state rather than a number: special, but
// neither a marker of a stack item nor the no-value or empty value.
inline constexpr bool ssIsErrorValue(double v) {
  return ssIsSpecial(v) && !ssIsMarker(v) && v != sSPLNOTHING && v != sSPLEMPTY;
}
// Magnitude beyond that of sSPLDB3, or not a number at all: what the
// overflow check of a push turns into sSPLMATHERR (the caller lets
// sSPLNOTHING through). Infinities and NaNs are caught here.
inline constexpr bool ssBeyondSpecialRange(double v) {
  return v != v || v < sSPLDB3 || v > -sSPLDB3;
}

// Formula states (cell kinds of formulas) that values map to.
inline constexpr int16_t kStateNumber = 100;
inline constexpr int16_t kStateText = 101;
inline constexpr int16_t kStateObsolete = 103;
inline constexpr int16_t kStateError = 104;
inline constexpr int16_t kStateNa = 105;
inline constexpr int16_t kStatePending = 106;
inline constexpr int16_t kStateCircular = 107;
inline constexpr int16_t kStateDiv0 = 108;
inline constexpr int16_t kStateName = 109;
inline constexpr int16_t kStateNum = 110;
inline constexpr int16_t kStateType = 111;
inline constexpr int16_t kStateRef = 112;
inline constexpr int16_t kStateArgs = 113;
inline constexpr int16_t kStateFail = 114;
inline constexpr int16_t kStateDb1 = 115;
inline constexpr int16_t kStateDb2 = 116;
inline constexpr int16_t kStateDb3 = 117;

// The formula state (100-117) a stored value shows. sSPLINTERNAL reports to
// the fault hook and shows as an error.
int16_t getCellStateFromErrorVal(SSContext* ctx, double value);

// The special value of a worksheet-function status code (39, success, gives
// 0.0; unknown and negative codes give sSPLERROR).
double getErrorValFromArgError(SSContext* ctx, int32_t status);

}  // namespace gridwork
