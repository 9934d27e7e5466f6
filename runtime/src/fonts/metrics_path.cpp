// The installation folder and the path of a file in its font metric folder.
// DezoMorvexDir belongs to the runtime so that the host and the filter share
// one definition each; the display owner sets it before the font runtime starts.
#include <cstdlib>
#include <cstring>
#include <string>

#include "runtime/font_metrics.h"
#include "runtime/profile.h"

extern "C" {

RT_API char* DezoMorvexDir = nullptr;

RT_API char* wqFontmetricsPathname(const char* name) {
  const char* slash = DirSlash != nullptr ? DirSlash : "/";
  std::string path = DezoMorvexDir != nullptr ? DezoMorvexDir : ".";
  path += slash;
  path += "fontmetrics";
  path += slash;
  if (name != nullptr) path += name;
  return strdup(path.c_str());
}

}  // extern "C"
