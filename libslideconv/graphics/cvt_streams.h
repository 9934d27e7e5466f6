// Opening and closing the stream of a conversion pass: "stdin" and "stdout" name the standard
// streams; a file read is a regular file only, opened without blocking; output may instead go
// to the file record's growable memory buffer. The record owns the
// stream it opened and the memory buffer.
#pragma once

#include <cstdio>

namespace slideconv {

struct GEstate;
struct CvtFileRec;

std::FILE* cvtGetFP(GEstate* ge, const char* path, const char* mode);
int cvtCloseFile(GEstate* ge, CvtFileRec* rec);
int cvtInitOutputStream(GEstate* ge, CvtFileRec* rec, int toMemory);

}  // namespace slideconv
