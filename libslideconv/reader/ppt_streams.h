// The presentation streams and the current stream: opening a stream by its
// number, the next record's kind, and moving, reading and measuring the
// current stream (the import state's `stream`).
//
//   1 "PowerPoint Document"  the document's records, read last
//   2 "Pictures"             one picture record after another
//   3 "Current User"         where the newest edit starts (97 documents)
//   4 "Header"               never read; its presence marks a 95 document
#pragma once

#include <cstdint>

#include "compdoc/storage.h"

namespace slideconv {

inline constexpr int kDocumentStream = 1;
inline constexpr int kPicturesStream = 2;
inline constexpr int kCurrentUserStream = 3;
inline constexpr int kHeaderStream = 4;
inline constexpr int kEndOfStream = -2;

// The stream, opened read-only and share-exclusive, its size in streamSize;
// null for a stream that is not there (no message).
compdoc::IStream* WqOpenPptOleStream(compdoc::IStorage* storage, int number);
// The version nibble of the next record's header, passing the header; -2 at
// the end of the stream (also for a header cut off there, which is reported).
int GetRecordType();
// 16 in 95 documents, else 8.
int getRecHdrLen();

std::uint64_t ppt_stream_tell();
void ppt_stream_seek(std::uint64_t position);
// Moves back over the header GetRecordType passed.
void ppt_stream_back_over_header();
// Moves `count` bytes on from the position.
void ppt_stream_skip(std::uint64_t count);
// Reads up to `count` bytes; the bytes not read are zeros. The count read.
std::uint32_t ppt_stream_read(void* buffer, std::uint32_t count);
// The bytes from the position to the end of the current stream.
std::uint64_t ppt_stream_left();

}  // namespace slideconv
