// The host's tracer and error log. Lines go, as they are written, to the
// file the setting WQ_TRACE_FILE names (appended) or else to standard error;
// the latest ones are kept for the tests, which may keep them quiet.
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

#include "host/testing/texts_testing.h"
#include "host/texts.h"

extern "C" {
HOST_API int32_t WQTrace = 0;
}

namespace {

constexpr size_t kKeptLines = 1024;

// The mutex guards both the kept lines and the quiet flag.
struct Traced {
  std::mutex mu;
  std::vector<std::string> lines;
  bool quiet = false;
};

// Allocated once and never deleted, so it can still be used while other static objects are being
// destroyed.
Traced& TheTraced() {
  static Traced* traced = new Traced();
  return *traced;
}

void Write(std::string line) {
  Traced& traced = TheTraced();
  // Held over both the output and the keeping, so the two have the same order of lines.
  std::lock_guard<std::mutex> guard(traced.mu);
  if (!traced.quiet) {
    const char* path = std::getenv("WQ_TRACE_FILE");
    // The setting is read anew for each line; a file that cannot be opened falls back to standard
    // error.
    FILE* file = path != nullptr && *path != '\0' ? std::fopen(path, "a") : nullptr;
    std::fputs(line.c_str(), file != nullptr ? file : stderr);
    if (file != nullptr) std::fclose(file);
  }
  // At 1024 kept lines the oldest makes room for the new one.
  if (traced.lines.size() >= kKeptLines) traced.lines.erase(traced.lines.begin());
  traced.lines.push_back(std::move(line));
}

// Measures first, then prints into a string of that size. The first pass uses a copy of the
// argument list, because vsnprintf leaves a list it has read unusable for a second pass. A format
// error yields an empty line.
std::string Format(const char* format, va_list ap) {
  va_list copy;
  va_copy(copy, ap);
  const int n = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::string line(n > 0 ? static_cast<size_t>(n) : 0, '\0');
  if (n > 0) std::vsnprintf(line.data(), line.size() + 1, format, ap);
  return line;
}

}  // namespace

extern "C" HOST_API void WQTracer(const char* format, ...) {
  if (format == nullptr) return;
  va_list ap;
  va_start(ap, format);
  std::string line = Format(format, ap);
  va_end(ap);
  Write(std::move(line));
}

extern "C" HOST_API void ACerrlog(const char* format, ...) {
  if (format == nullptr) return;
  va_list ap;
  va_start(ap, format);
  std::string line = Format(format, ap);
  va_end(ap);
  // WQTracer writes its text as given; here a missing line end is added.
  if (line.empty() || line.back() != '\n') line += '\n';
  Write(std::move(line));
}

namespace hosttest {

std::vector<std::string> TracedLines() {
  Traced& traced = TheTraced();
  std::lock_guard<std::mutex> guard(traced.mu);
  return traced.lines;
}

void ClearTracedLines() {
  Traced& traced = TheTraced();
  std::lock_guard<std::mutex> guard(traced.mu);
  traced.lines.clear();
}

// Quiet stops the output only; lines are still kept for TracedLines.
void QuietTracer(bool quiet) {
  Traced& traced = TheTraced();
  std::lock_guard<std::mutex> guard(traced.mu);
  traced.quiet = quiet;
}

}  // namespace hosttest
