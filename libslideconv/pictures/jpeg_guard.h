// libjpeg calls under recovery points, and the error manager of the JPEG reader and writer.
// libjpeg's messages go to the standard error stream through its own output routine; an error
// does not end the process but jumps back to the recovery point of the call in progress. Each
// function here sets its own and makes one libjpeg call, so a jump passes over libjpeg's C frames
// alone, and the error comes back as false.
#pragma once

#include <cstddef>
#include <cstdio>
// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>

#include <csetjmp>

namespace slideconv::jpeg {

struct ErrorManager {
  jpeg_error_mgr pub;  // first, so that libjpeg's pointer to it is a pointer to the whole
  std::jmp_buf jump;
};

// Installs the error manager on an object that is yet to be created.
void useErrors(j_common_ptr object, ErrorManager* errors);

bool createDecompress(j_decompress_ptr d);
bool memorySource(j_decompress_ptr d, const unsigned char* data, unsigned long length);
bool readHeader(j_decompress_ptr d);
bool calcOutputDimensions(j_decompress_ptr d);
bool startDecompress(j_decompress_ptr d);
bool readScanline(j_decompress_ptr d, JSAMPROW row);
bool finishDecompress(j_decompress_ptr d);

bool createCompress(j_compress_ptr c);
bool setDefaults(j_compress_ptr c, int quality);
bool stdioDestination(j_compress_ptr c, std::FILE* file);
bool startCompress(j_compress_ptr c);
bool writeScanline(j_compress_ptr c, JSAMPROW row);
bool finishCompress(j_compress_ptr c);

}  // namespace slideconv::jpeg
