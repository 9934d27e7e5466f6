// Temporary bodies of the native file's entry points, replaced by the writer
// and the reader.
#include "files/dump_file.h"

#include <cerrno>

#include "runtime/file_header.h"

namespace gridwork {

double ssCurrentRevision() { return AGetCurrentVersion() / 100.0; }
int DumpWimbel(SSContext*, double, const char*, int, int) { return ENOSYS; }
int LoadWimbel(SSContext*, const char*, int, int, int) { return ENOSYS; }
void ssFreeWriteBuf(SSContext*) {}

}  // namespace gridwork
