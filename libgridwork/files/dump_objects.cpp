// The object and chart blocks of the native file (built over the sheet
// objects and chart records).
#include "files/dump_sections.h"

namespace gridwork::dump {

std::vector<std::string> ssLinkedObjectPaths(SSContext*) { return {}; }
void DumpObjects(SSContext*, DumpOut*) {}
void DumpGraphs(SSContext*, DumpOut*) {}

}  // namespace gridwork::dump
