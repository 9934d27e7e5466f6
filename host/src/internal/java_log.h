// The Java notice log of the host: every record the host sends to a Java
// client (notices, load records, menus, status lines, pointers), kept for
// the test API, most recent 256. A client link that serves the record's
// window is handed the record too.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

#include "host/macro_values.h"
#include "host/testing/notices_testing.h"

namespace host::java {

struct Log;
Log& JavaLog();
// Logs the record (its value described, not taken over) and sends it to the
// client of the calling sheet task, when a link serves one: a notice with
// its client id (0: the window's), the host's own records under their codes
// (docs/formats/thin-client-wire.md).
void Record(const char* kind, int16_t window, int32_t code, MoxData value, int32_t clientId = 0);
// The frame {client id, code, data} to the client of the calling sheet task
// (java_link.cpp); nothing without a link.
void SendRecord(int16_t window, int32_t code, MoxData data, bool notice, int32_t clientId);

// Codes of the host's own records on the wire.
inline constexpr int32_t kDisplayInfoRecord = 9001;
inline constexpr int32_t kMenuBarRecord = 9002;
inline constexpr int32_t kMenuItemRecord = 9003;
inline constexpr int32_t kInfoLineRecord = 9004;
inline constexpr int32_t kPointerRecord = 9005;

}  // namespace host::java
