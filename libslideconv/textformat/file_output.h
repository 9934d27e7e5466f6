// The file output of the graphics text writer. A document never replaces the file it is saved
// over until it is written whole (runtime/file_replace.h: a new file beside it, every write
// checked, the old file's mode kept); on any failure the old one stays. "stdout" (and "stdin")
// name the process's standard streams, which are written directly.
#pragma once

#include "runtime/file_replace.h"

namespace slideconv {

struct GEstate;
struct CvtFileRec;

namespace grtext {

class GrFileOutput {
 public:
  GrFileOutput() = default;
  ~GrFileOutput();  // abandons an output that was not finished
  GrFileOutput(const GrFileOutput&) = delete;
  GrFileOutput& operator=(const GrFileOutput&) = delete;

  // Opens the output for the record's path and installs it as the record's stream. 0 or 25604.
  int open(GEstate* ge, CvtFileRec* rec);
  // Checks, closes and puts the written file in place. 0 or 25604.
  int finish(GEstate* ge, CvtFileRec* rec);

 private:
  void abandon();

  CvtFileRec* rec_ = nullptr;
  wqrt::FileReplacement replacement_;
  bool standard_ = false;
};

}  // namespace grtext

}  // namespace slideconv
