// The host's tracer and error log.
//
// Tracing is on (WQTrace non-zero) when the setting WQ_TRACE_FILE names a
// file when the host library loads; a program may also switch it itself.
// Each traced line is written as "%s: %s\n", the calling task's name (or
// "host" outside a task) and the formatted text with one trailing newline
// dropped, to that file, or to the standard error stream when no file is
// named. The error log writes the same way whether tracing is on or not.
#pragma once

#include "host/api.h"

extern "C" {

HOST_API extern int WQTrace;
HOST_API void WQTracer(const char* format, ...) __attribute__((format(printf, 1, 2)));
HOST_API void ACerrlog(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // extern "C"
