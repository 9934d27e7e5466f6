// Streams of a conversion pass. See cvt_streams.h.
#include "graphics/cvt_streams.h"

#include <cstring>

#include "graphics/char_output.h"
#include "graphics/cvt_file_rec.h"
#include "graphics/filter_runtime.h"

namespace slideconv {

std::FILE* cvtGetFP(GEstate*, const char* path, const char* mode) {
  if (!path || !mode) return nullptr;
  if (std::strcmp(path, "stdin") == 0) return stdin;
  if (std::strcmp(path, "stdout") == 0) return stdout;
  return std::fopen(path, mode);
}

int cvtCloseFile(GEstate*, CvtFileRec* rec) {
  std::FILE* f = rec->stream;
  rec->stream = nullptr;
  if (!f) return 0;
  // The standard streams belong to the process: they are flushed, not closed.
  if (f == stdin) return 0;
  if (f == stdout) return std::fflush(f);
  return std::fclose(f);
}

int cvtInitOutputStream(GEstate* ge, CvtFileRec* rec, int toMemory) {
  if (toMemory) {
    char* buf = static_cast<char*>(gloc(ge, kCvtMemOutStep));
    if (!buf) return 1;
    gfree(ge, rec->mem_out_start);
    rec->flags |= kCvtOutputToMemory;
    rec->mem_out_start = rec->mem_out_pos = buf;
    rec->mem_out_end = buf + kCvtMemOutStep;
    return 0;
  }
  rec->stream = cvtGetFP(ge, rec->path, "w+");
  return rec->stream ? 0 : 1;
}

}  // namespace slideconv
