// The reserved negative doubles that stand for errors, not-available, pending,
// circular, empty and missing values and for the markers of the calculation
// stack. Everything at or above sSPLFLOOR is an ordinary number; the special
// values are recognised by exact equality only, never as NaNs.
#pragma once

namespace gridwork {

inline constexpr double sSPLFLOOR = -1.000000001e306;
inline constexpr double sSPLFLAG = -2.000000001e306;
inline constexpr double sSPLSTYLE = -3.000000001e306;
inline constexpr double sSPLMOX = -4.000000001e306;
inline constexpr double sSPLTEXT = -5.000000001e306;
inline constexpr double sSPLRANGE = -6.000000001e306;
inline constexpr double sSPLADDR = -7.000000001e306;
inline constexpr double sSPLERROR = -8.000000001e306;
inline constexpr double sSPLNA = -9.000000001e306;
inline constexpr double sSPLCIRC = -1.0000000001e307;
inline constexpr double sSPLPEND = -1.1000000001e307;
inline constexpr double sSPLEMPTY = -1.2000000001e307;
inline constexpr double sSPLINTERNAL = -1.3000000001e307;
inline constexpr double sSPLMATHERR = -1.4000000001e307;
inline constexpr double sSPLARGERR = -1.6000000001e307;
inline constexpr double sSPLNUM = -1.8000000001e307;
inline constexpr double sSPLCIRCREF = -1.9000000001e307;
inline constexpr double sSPLNOTHING = -2.0000000001e307;

}  // namespace gridwork
