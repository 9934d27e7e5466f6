// Where fuzz targets make their files: TMPDIR, else /tmp. Names are made
// afresh (mkstemp, mkdtemp) so that runs side by side never share one.
#pragma once

#include <cstdlib>
#include <string>

namespace fuzztemp {

// A template under the temporary folder: stem, six X's, then the suffix.
inline std::string Template(const char* stem, const char* suffix = "") {
  const char* dir = std::getenv("TMPDIR");
  return std::string(dir != nullptr && dir[0] != '\0' ? dir : "/tmp") + "/" + stem + "XXXXXX" +
         suffix;
}

}  // namespace fuzztemp
