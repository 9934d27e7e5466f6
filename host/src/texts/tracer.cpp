// The host's tracer. Lines go to standard error as they are written; the
// latest ones are kept for the tests, which may keep them quiet.
#include <cstdarg>
#include <cstdio>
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

struct Traced {
  std::mutex mu;
  std::vector<std::string> lines;
  bool quiet = false;
};

Traced& TheTraced() {
  static Traced* traced = new Traced();
  return *traced;
}

}  // namespace

extern "C" HOST_API void WQTracer(const char* format, ...) {
  if (format == nullptr) return;
  va_list ap;
  va_start(ap, format);
  va_list copy;
  va_copy(copy, ap);
  const int n = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::string line(n > 0 ? static_cast<size_t>(n) : 0, '\0');
  if (n > 0) std::vsnprintf(line.data(), line.size() + 1, format, ap);
  va_end(ap);
  Traced& traced = TheTraced();
  std::lock_guard<std::mutex> guard(traced.mu);
  if (!traced.quiet) std::fputs(line.c_str(), stderr);
  if (traced.lines.size() >= kKeptLines) traced.lines.erase(traced.lines.begin());
  traced.lines.push_back(std::move(line));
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

void QuietTracer(bool quiet) {
  Traced& traced = TheTraced();
  std::lock_guard<std::mutex> guard(traced.mu);
  traced.quiet = quiet;
}

}  // namespace hosttest
