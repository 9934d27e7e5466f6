// What the print service's parts share inside the host.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "host/testing/print_testing.h"

namespace host::print {

// The spool read back through the service's reader (the test API's form).
hosttest::PrintedSpool ReadBack(const uint8_t* data, size_t size);
// Counts a print finish; while recording is on, keeps the spool file's
// pages (read now, before the finish deletes it) and the destination.
void NoteFinish(const std::string& spoolPath, const std::string& destination);

}  // namespace host::print
