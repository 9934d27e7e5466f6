// Apple file headers (AppleSingle, AppleDouble) in front of a compound file.
#pragma once

namespace compdoc::driver {

// Copies the data fork of `path` into `tempPath` and returns 1 when the file
// has an Apple header; 0 otherwise (the file is then used as it is).
int strip_mac_header(const char* path, const char* tempPath, long size);

}  // namespace compdoc::driver
