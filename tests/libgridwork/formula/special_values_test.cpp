// The special values: their states, the values of status codes, and the
// tests readers use on them.
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <limits>

#include "model/fault_hook.h"
#include "model/special_values.h"

namespace gridwork {
namespace {

// Certain doubles are reserved as special values, and these tests fix how they translate: from
// value to cell state, from status code to value, and through the predicates that classify them.
// Tables drive the first two, and each failure prints the input that caused it. Comparisons are
// exact, since a special value is recognised by its exact double. The floating-point exception
// flags and the fault count outlive a single call, so tests clear the flags or compare the count
// with an earlier reading.
TEST(SpecialValuesTest, EveryValueShowsItsState) {
  struct Case {
    double value;
    int16_t state;
  };
  // States are shared, as by sSPLCIRC and sSPLCIRCREF with 107, so a state cannot be turned back
  // into its value. Plain numbers end between 1e306 and 2e306 in magnitude on the negative side;
  // beyond that the state is 110, as for infinity and NaN.
  const Case cases[] = {
      {sSPLFLAG, 104},
      {sSPLERROR, 104},
      {sSPLMATHERR, 104},
      {sSPLEMPTY, 104},
      {sSPLRANGE, 104},
      {sSPLDIV0, 108},
      {sSPLREF, 112},
      {sSPLTYPE, 111},
      {sSPLNAME, 109},
      {sSPLNUM, 110},
      {sSPLARGS, 113},
      {sSPLFAIL, 114},
      {sSPLDB1, 115},
      {sSPLDB2, 116},
      {sSPLDB3, 117},
      {sSPLTEXT, 101},
      {sSPLNA, 105},
      {sSPLCIRC, 107},
      {sSPLCIRCREF, 107},
      {sSPLPEND, 106},
      {sSPLNOTHING, 100},
      {sSPLMOX, 100},
      {sSPLSTYLE, 110},
      {sSPLADDR, 110},
      {sSPLARGERR, 110},
      {-1e306, 100},
      {-2e306, 110},
      {sSPLFLOOR, 100},
      {2e306, 110},
      {0.0, 100},
      {-1e300, 100},
      {std::numeric_limits<double>::infinity(), 110},
      {std::numeric_limits<double>::quiet_NaN(), 110},
  };
  // The flags are sticky: one raised earlier would fail the check after the loop.
  std::feclearexcept(FE_ALL_EXCEPT);
  for (const Case& c : cases)
    EXPECT_EQ(getCellStateFromErrorVal(nullptr, c.value), c.state) << c.value;
  // A NaN is looked at without raising the invalid exception, which would
  // trap inside a calculation.
  EXPECT_EQ(std::fetestexcept(FE_INVALID), 0);
}

TEST(SpecialValuesTest, AnInternalFaultValueReportsToTheFaultHook) {
  const uint64_t before = SSFaultCount();
  EXPECT_EQ(getCellStateFromErrorVal(nullptr, sSPLINTERNAL), 104);
  EXPECT_EQ(SSFaultCount(), before + 1);
}

TEST(SpecialValuesTest, StatusCodesGiveTheirValues) {
  struct Case {
    int32_t status;
    double value;
  };
  // Status 39 gives an ordinary 0.0. Codes such as 4, 41 and -3 end in the general sSPLERROR.
  const Case cases[] = {
      {0, sSPLARGS},    {17, sSPLARGS}, {1, sSPLARGERR}, {2, sSPLPEND},      {3, sSPLNA},
      {6, sSPLCIRCREF}, {8, sSPLTYPE},  {10, sSPLTYPE},  {15, sSPLTYPE},     {9, sSPLNUM},
      {11, sSPLDIV0},   {12, sSPLREF},  {13, sSPLNAME},  {16, sSPLINTERNAL}, {18, sSPLFAIL},
      {19, sSPLDB1},    {34, sSPLDB1},  {35, sSPLERROR}, {39, 0.0},          {40, sSPLMATHERR},
      {4, sSPLERROR},   {5, sSPLERROR}, {41, sSPLERROR}, {-3, sSPLERROR},
  };
  for (const Case& c : cases)
    EXPECT_EQ(getErrorValFromArgError(nullptr, c.status), c.value) << c.status;
}

TEST(SpecialValuesTest, ClassificationIsByExactValue) {
  EXPECT_TRUE(ssIsNumber(sSPLFLOOR));
  // The floor itself still counts as a number; the very next double below it does not.
  EXPECT_FALSE(ssIsNumber(std::nextafter(sSPLFLOOR, -INFINITY)));
  EXPECT_FALSE(ssIsNumber(std::nan("")));
  EXPECT_TRUE(ssIsMarker(sSPLTEXT));
  // There is no tolerance, so a marker has to be passed on unchanged, never rebuilt by arithmetic.
  EXPECT_FALSE(ssIsMarker(std::nextafter(sSPLTEXT, 0.0)));
  EXPECT_TRUE(ssIsErrorValue(sSPLNA));
  EXPECT_FALSE(ssIsErrorValue(sSPLNOTHING));
  // Not an error here, although its cell state is 104, so the two tests are not interchangeable.
  EXPECT_FALSE(ssIsErrorValue(sSPLRANGE));
  EXPECT_FALSE(ssBeyondSpecialRange(sSPLDB3));
  EXPECT_TRUE(ssBeyondSpecialRange(3e307));
  EXPECT_TRUE(ssBeyondSpecialRange(-3e307));
  EXPECT_TRUE(ssBeyondSpecialRange(std::nan("")));
  EXPECT_EQ(ssMarkerPayload(sSPLRANGE), 2);
  EXPECT_EQ(ssMarkerPayload(sSPLMOX), 1);
  EXPECT_EQ(ssMarkerPayload(sSPLFLAG), 0);
  // Cleared again so that the check covers ssIsSpecial alone, not the NaN calls above.
  std::feclearexcept(FE_ALL_EXCEPT);
  EXPECT_FALSE(ssIsSpecial(std::nan("")));
  EXPECT_EQ(std::fetestexcept(FE_INVALID), 0);
}

}  // namespace
}  // namespace gridwork
