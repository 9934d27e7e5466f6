// Translation between special values, formula states and worksheet-function
// status codes. Every test is exact equality, in the order the states are
// looked up; only values no constant names fall to the magnitude rule.
#include "model/special_values.h"

#include "model/fault_hook.h"

namespace gridwork {

int16_t getCellStateFromErrorVal(SSContext* ctx, double v) {
  // Ordinary numbers first: no special value lies at or above the floor.
  if (v == v && v >= sSPLFLOOR && v <= -sSPLFLOOR) return kStateNumber;
  if (v == sSPLFLAG || v == sSPLERROR || v == sSPLMATHERR || v == sSPLEMPTY) return kStateError;
  if (v == sSPLDIV0) return kStateDiv0;
  if (v == sSPLREF) return kStateRef;
  if (v == sSPLTYPE) return kStateType;
  if (v == sSPLNAME) return kStateName;
  if (v == sSPLNUM) return kStateNum;
  if (v == sSPLARGS) return kStateArgs;
  if (v == sSPLFAIL) return kStateFail;
  if (v == sSPLDB1) return kStateDb1;
  if (v == sSPLDB2) return kStateDb2;
  if (v == sSPLDB3) return kStateDb3;
  if (v == sSPLTEXT) return kStateText;
  if (v == sSPLRANGE) return kStateError;
  if (v == sSPLNA) return kStateNa;
  if (ssIsCircular(v)) return kStateCircular;
  if (v == sSPLPEND) return kStatePending;
  if (v == sSPLINTERNAL) {
    SS_FAULT(ctx);
    return kStateError;
  }
  if (v == sSPLNOTHING || v == sSPLMOX) return kStateNumber;
  // The magnitude rule; a NaN or an infinity is no number either.
  if (v != v || v < sSPLFLOOR || v > -sSPLFLOOR) return kStateNum;
  return kStateNumber;
}

double getErrorValFromArgError(SSContext*, int32_t status) {
  switch (status) {
    case 0:
    case 17:
      return sSPLARGS;
    case 1:
      return sSPLARGERR;
    case 2:
      return sSPLPEND;
    case 3:
      return sSPLNA;
    case 6:
      return sSPLCIRCREF;
    case 8:
    case 10:
    case 15:
      return sSPLTYPE;
    case 9:
      return sSPLNUM;
    case 11:
      return sSPLDIV0;
    case 12:
      return sSPLREF;
    case 13:
      return sSPLNAME;
    case 16:
      return sSPLINTERNAL;
    case 18:
      return sSPLFAIL;
    case 39:
      return 0.0;
    case 40:
      return sSPLMATHERR;
    default:
      if (status >= 19 && status <= 34) return sSPLDB1;
      return sSPLERROR;
  }
}

}  // namespace gridwork
