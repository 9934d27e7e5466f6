// The routines that end a filter run: placeholders of graphics-engine
// operations the filter does not provide, the abort, the assertion and the
// handlers of fatal signals. Each reports its text on the error output and
// in the driver's log and ends the conversion in progress with an error
// (FilterAbort, which the filter entry catches); none ends the process that
// runs the filter. See filter_runtime.h.
#include <cstdio>
#include <string>

#include "graphics/cvt_file_rec.h"
#include "graphics/cvt_streams.h"
#include "graphics/filter_runtime.h"
#include "graphics/ole_exports.h"

namespace slideconv {

namespace {

void Report(const std::string& line) {
  std::fprintf(stderr, "%s\n", line.c_str());
  std::fflush(stderr);
  if (OFEXPORT_OleLogString != nullptr) OFEXPORT_OleLogString(line.c_str());
}

}  // namespace

FilterAbort::FilterAbort(int code, const std::string& what)
    : std::runtime_error(what), code_(code != 0 ? code : kFilterAborted) {}

extern "C" {

void filtabort(const char* name) {
  const std::string line = std::string(name != nullptr ? name : "(null)") + " called";
  Report(line);
  throw FilterAbort(kFilterAborted, line);
}

void badAssert() { filtabort("badAssert"); }
void getFlags() { filtabort("getFlags"); }
void mlInMatrix() { filtabort("mlInMatrix"); }
void mlOutMatrix() { filtabort("mlOutMatrix"); }

void GECVT_assert(int condition, CvtFileRec* rec) {
  if (condition != 0) return;
  if (rec != nullptr && rec->stream != nullptr) cvtCloseFile(nullptr, rec);
  const std::string line = "GECVT_assert failed";
  if (OFEXPORT_OleLogString != nullptr) OFEXPORT_OleLogString(line.c_str());
  throw FilterAbort(kFilterAborted, line);
}

void taskAbort(const char* message) {
  const std::string line = message != nullptr ? message : "";
  Report(line);
  throw FilterAbort(kFilterAborted, line);
}

void HardErrhandler(int status, const char* message) {
  const std::string line = message != nullptr ? message : "";
  Report(line);
  throw FilterAbort(status, line);
}

void Segvhandler() { HardErrhandler(11, "Segmentation Violation"); }
void Bushandler() { HardErrhandler(10, "Bus Error"); }
void Traphandler() { HardErrhandler(5, "Trace/BPT trap"); }

}  // extern "C"

}  // namespace slideconv
