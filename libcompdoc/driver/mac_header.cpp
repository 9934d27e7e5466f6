// Apple headers are not recognised yet: every input is taken as it is.
#include "driver/mac_header.h"

namespace compdoc::driver {

int strip_mac_header(const char*, const char*, long) { return 0; }

}  // namespace compdoc::driver
