// Master units (576 to the inch) in thousandths of an inch: the division
// first, then the multiplication, in double precision, truncated toward zero.
// 95 coordinates are moreover shifted by 5000 in x and 3750 in y. A value from a damaged file
// that lies beyond any page is held at a bound far outside every page, so that the sums and
// differences the conversion makes of coordinates stay inside int.
#include <algorithm>

#include "convert/conversion_setup.h"

namespace slideconv {
namespace {

constexpr double kMasterUnitsPerInch = 576.0;
constexpr double kMilsPerInch = 1000.0;
constexpr int kShift95X = 5000;
constexpr int kShift95Y = 3750;
constexpr double kBound = 1 << 28;  // mils: over 4 miles

}  // namespace

int ppt_convert_coord(GEstate*, CvtFileRec*, int value) {
  const double mils = static_cast<double>(value) / kMasterUnitsPerInch * kMilsPerInch;
  return static_cast<int>(std::clamp(mils, -kBound, kBound));
}

int ppt_convert_xcoord95(GEstate* ge, CvtFileRec* rec, int value) {
  return ppt_convert_coord(ge, rec, value) + kShift95X;
}

int ppt_convert_ycoord95(GEstate* ge, CvtFileRec* rec, int value) {
  return ppt_convert_coord(ge, rec, value) + kShift95Y;
}

}  // namespace slideconv
