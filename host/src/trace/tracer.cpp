// The tracer and the error log (see host/trace.h). Lines are appended to the
// file under a lock, one write per line, so that lines of different threads
// never mix.
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <string>

#include "../tasks/scheduler.h"
#include "host/testing/trace_testing.h"
#include "host/trace.h"

namespace {

constexpr size_t kKeptLines = 1024;

const char* TraceFile() {
  const char* path = std::getenv("WQ_TRACE_FILE");
  return path != nullptr && *path != '\0' ? path : nullptr;
}

struct Trace {
  std::mutex mu;
  std::deque<std::string> lines;
};

Trace& T() {
  static auto* trace = new Trace();  // never destroyed: threads may trace at exit
  return *trace;
}

void Write(const char* format, va_list ap) {
  va_list copy;
  va_copy(copy, ap);
  const int n = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::string text(n > 0 ? static_cast<size_t>(n) : 0, '\0');
  if (n > 0) std::vsnprintf(text.data(), text.size() + 1, format, ap);
  if (!text.empty() && text.back() == '\n') text.pop_back();
  const host::tasks::Task* self = host::tasks::Self();
  const std::string line = (self != nullptr && !self->name.empty() ? self->name : "host") + ": " + text;
  Trace& t = T();
  std::lock_guard<std::mutex> guard(t.mu);
  if (t.lines.size() == kKeptLines) t.lines.pop_front();
  t.lines.push_back(line);
  const char* path = TraceFile();
  FILE* out = path != nullptr ? std::fopen(path, "a") : stderr;
  if (out == nullptr) return;
  std::fprintf(out, "%s\n", line.c_str());
  if (out != stderr) std::fclose(out);
}

}  // namespace

extern "C" {

HOST_API int WQTrace = TraceFile() != nullptr ? 1 : 0;

HOST_API void WQTracer(const char* format, ...) {
  va_list ap;
  va_start(ap, format);
  Write(format, ap);
  va_end(ap);
}

HOST_API void ACerrlog(const char* format, ...) {
  va_list ap;
  va_start(ap, format);
  Write(format, ap);
  va_end(ap);
}

}  // extern "C"

namespace hosttest {

std::vector<std::string> TracedLines() {
  Trace& t = T();
  std::lock_guard<std::mutex> guard(t.mu);
  return {t.lines.begin(), t.lines.end()};
}

void ClearTracedLines() {
  Trace& t = T();
  std::lock_guard<std::mutex> guard(t.mu);
  t.lines.clear();
}

}  // namespace hosttest
