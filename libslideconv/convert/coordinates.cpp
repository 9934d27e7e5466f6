// Master units (576 to the inch) in thousandths of an inch: the division
// first, then the multiplication, in double precision, truncated toward zero.
// 95 coordinates are moreover shifted by 5000 in x and 3750 in y.
#include "convert/conversion_setup.h"

namespace slideconv {
namespace {

constexpr double kMasterUnitsPerInch = 576.0;
constexpr double kMilsPerInch = 1000.0;
constexpr int kShift95X = 5000;
constexpr int kShift95Y = 3750;

}  // namespace

int ppt_convert_coord(GEstate*, CvtFileRec*, int value) {
  return static_cast<int>(static_cast<double>(value) / kMasterUnitsPerInch * kMilsPerInch);
}

int ppt_convert_xcoord95(GEstate* ge, CvtFileRec* rec, int value) {
  return ppt_convert_coord(ge, rec, value) + kShift95X;
}

int ppt_convert_ycoord95(GEstate* ge, CvtFileRec* rec, int value) {
  return ppt_convert_coord(ge, rec, value) + kShift95Y;
}

}  // namespace slideconv
