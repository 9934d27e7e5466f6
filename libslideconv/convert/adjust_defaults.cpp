// The default adjust values of the shape types, declared once. A default is written only where
// the shape gave no value, except for the types marked always. The values are fractions of the
// shape's 21600-unit coordinate space, computed in double precision and truncated (21600 x
// 0.1675 gives 3618, 2 x 21600 / 11 gives 3927, -(5 x 21600 / 13) gives -8307, 21600 x -0.465
// gives -10044, 21600 x 1.0825 gives 23382, 21600 x 1.1675 gives 25218, 3 x 21600 / 26 gives
// 2492, 21600 x 1.26 gives 27216). Types without a row have no defaults.
#include "convert/conv_state.h"
#include "convert/paint_objects.h"

namespace slideconv {
namespace {

constexpr int kEnd = -1;

struct AdjustDefaults {
  int types[13];  // ended by kEnd
  bool always;
  int values[8];  // adjust values 1 to 8, as many as count
  int count;
};

constexpr AdjustDefaults kDefaults[] = {
    {{2, kEnd}, false, {3618}, 1},
    {{5, 184, kEnd}, false, {10800}, 1},
    {{7, 8, 9, 10, 11, 16, 22, 23, kEnd}, false, {5400}, 1},
    {{13, 67, 93, 94, kEnd}, false, {16200, 5400}, 2},
    {{15, 55, kEnd}, false, {16200}, 1},
    {{17, kEnd}, false, {1350, 27216}, 2},
    {{21, kEnd}, false, {3927}, 1},
    {{41, 44, 47, 50, kEnd}, false, {-8307, 24300, -1800, 4050}, 4},
    {{42, 45, 48, 51, kEnd}, false, {-10044, 24300, -3600, 4050, -1800, 4050}, 6},
    {{43, 46, 49, 52, kEnd}, false, {23382, 24300, 25218, 21600, 25218, 4050, 23382, 4050}, 8},
    {{53, kEnd}, false, {5400, 2700}, 2},
    {{54, kEnd}, false, {5400, 18900}, 2},
    {{57, kEnd}, false, {3240}, 1},
    {{58, kEnd}, false, {2492}, 1},
    {{59, 60, 92, 97, 98, kEnd}, false, {2700}, 1},
    {{61, 62, 63, 106, kEnd}, false, {1350, 25920}, 2},
    {{64, kEnd}, false, {2880, 10800}, 2},
    {{65, kEnd}, false, {18900}, 1},
    {{66, 68, kEnd}, false, {5400, 5400}, 2},
    {{69, kEnd}, false, {4320, 5400}, 2},
    {{70, kEnd}, false, {5400, 4320}, 2},
    {{76, kEnd}, false, {6480, 8640, 4320}, 3},
    {{77, 79, kEnd}, false, {7200, 5400, 3600, 8100}, 4},
    {{78, 80, kEnd}, false, {14400, 5400, 18000, 8100}, 4},
    {{81, 82, kEnd}, false, {5400, 5400, 2700, 8100}, 4},
    {{83, kEnd}, false, {5400, 8100, 2700, 9450}, 4},
    {{84, kEnd}, false, {3600}, 1},
    {{85, 86, 186, kEnd}, false, {1728}, 1},
    {{87, 88, kEnd}, false, {3672, 10800}, 2},
    {{89, 90, kEnd}, false, {8640, 18000, 6480}, 3},
    {{91, kEnd}, false, {15120, 2880}, 2},
    {{96, kEnd}, false, {17550}, 1},
    {{102, 105, kEnd}, false, {12960, 19440, 14400}, 3},
    {{103, 104, kEnd}, false, {12960, 19440, 7200}, 3},
    {{111, 117, 119, kEnd}, true, {4320}, 1},
    {{127, kEnd}, true, {10800}, 1},
    {{176, kEnd}, true, {3618}, 1},
    {{178, 179, 180, 181, kEnd}, false, {-1800, 2700, -1800, 22950}, 4},
    {{182, kEnd}, false, {7200, 8100, 5400}, 3},
    {{183, kEnd}, false, {4320}, 1},
    {{185, kEnd}, false, {3672}, 1},
    {{187, kEnd}, false, {8100}, 1},
    {{188, kEnd}, false, {1350, 10800}, 2},
    {{189, 190, 191, 192, 193, 194, 195, 196, 197, 198, 199, 200, kEnd}, false, {1350}, 1},
};

const AdjustDefaults* defaultsOf(int type) {
  for (const AdjustDefaults& d : kDefaults)
    for (int i = 0; d.types[i] != kEnd; ++i)
      if (d.types[i] == type) return &d;
  return nullptr;
}

}  // namespace

void pptSetAdjustDefaults(int shapeType, pptShapeProps* props) {
  const AdjustDefaults* d = props ? defaultsOf(shapeType) : nullptr;
  for (int i = 0; d && i < d->count; ++i)
    if (d->always || props->adjust_present[i] == 0) props->adjust[i] = d->values[i];
}

}  // namespace slideconv
