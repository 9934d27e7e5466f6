// The Java notice log of the host: every record the host sends to a Java
// client (notices, load records, menus, status lines, pointers), kept for
// the test API, most recent 256. A client link that serves the record's
// window is handed the record too.
#pragma once

#include <string>

#include "host/macro_values.h"
#include "host/testing/notices_testing.h"

namespace host::java {

struct Log;
Log& JavaLog();
// Logs the record (its value described, not taken over).
void Record(const char* kind, int16_t window, int32_t code, MoxData value);

}  // namespace host::java
