// Apple file headers (AppleSingle, AppleDouble) in front of a compound file.
#pragma once

#include <cstdio>

namespace compdoc::driver {

// 1 with the file at the start of its data fork when it has an Apple header
// with a data fork entry; 0 with the file at its start otherwise.
int SkipMacHeader(std::FILE* file);

// Copies the data fork of `path` into `tempPath` (a file Amktemp reserved)
// and returns 1 when the file has an Apple header; 0 otherwise (the file is
// then used as it is). `size` is the file's size, which the copy does not
// need: it runs to the file's end.
int strip_mac_header(const char* path, const char* tempPath, long size);

}  // namespace compdoc::driver
