// Writing the document to a new file and putting it in place. See file_output.h.
#include "textformat/file_output.h"

#include <cstdio>
#include <cstring>

#include "graphics/cvt_file_rec.h"
#include "graphics/cvt_streams.h"
#include "textformat/gr_text.h"

namespace slideconv::grtext {

namespace {

bool isStandardStream(const char* path) {
  return std::strcmp(path, "stdout") == 0 || std::strcmp(path, "stdin") == 0;
}

}  // namespace

GrFileOutput::~GrFileOutput() { abandon(); }

void GrFileOutput::abandon() {
  // The record's stream is cleared first, so it never points at an abandoned file. After finish()
  // rec_ is null and the destructor leaves the record alone, but until then the record must
  // outlive this object.
  if (rec_) rec_->stream = nullptr;
  replacement_.Abandon();
  rec_ = nullptr;
}

int GrFileOutput::open(GEstate* ge, CvtFileRec* rec) {
  const char* path = rec->path;
  if (!path || !*path) return kGrOutputUnavailable;
  rec_ = rec;
  if (isStandardStream(path)) {
    standard_ = true;
    rec->stream = cvtGetFP(ge, path, "w+");
    return rec->stream ? 0 : kGrOutputUnavailable;
  }
  replacement_.Begin(path);
  rec->stream = replacement_.Stream();
  if (!rec->stream) {
    abandon();
    return kGrOutputUnavailable;
  }
  return 0;
}

int GrFileOutput::finish(GEstate*, CvtFileRec* rec) {
  std::FILE* f = rec->stream;
  // Detached before the outcome is known, so a failed finish leaves no stream in the record
  // either.
  rec->stream = nullptr;
  rec_ = nullptr;
  // A standard stream is flushed, not closed; ferror also catches a write that failed earlier.
  // Without a stream, neither branch flushes or commits.
  if (standard_) return f && std::fflush(f) == 0 && !std::ferror(f) ? 0 : kGrOutputUnavailable;
  return f && replacement_.Commit() == 0 ? 0 : kGrOutputUnavailable;
}

}  // namespace slideconv::grtext
