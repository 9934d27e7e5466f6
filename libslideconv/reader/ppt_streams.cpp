// The presentation streams (see ppt_streams.h).
#include "reader/ppt_streams.h"

#include <cstring>

#include "graphics/ole_exports.h"
#include "records/ppt_info.h"
#include "records/ppt_iobuf.h"
#include "records/ppt_messages.h"

namespace slideconv {
namespace {

// Entries follow the stream numbers, so number 1 is entry 0 and a new name has to keep that order.
constexpr const char* kStreamNames[] = {"PowerPoint Document", "Pictures", "Current User",
                                        "Header"};
// Must hold the longest header getRecHdrLen can give, since GetRecordType reads into a stack
// buffer of this size.
constexpr int kLongestHeader = 16;

}  // namespace

int getRecHdrLen() { return ppt->version == kVersion95 ? 16 : 8; }

compdoc::IStream* WqOpenPptOleStream(compdoc::IStorage* storage, int number) {
  if (storage == nullptr || number < kDocumentStream || number > kHeaderStream) return nullptr;
  const char* name = kStreamNames[number - 1];
  compdoc::WCHAR16 wide[32] = {};
  // The count takes in the ending zero; the longest name needs 19 + 1 = 20 of the 32 places.
  OFEXPORT_sbstowcs(wide, name, static_cast<int>(std::strlen(name)) + 1);
  compdoc::IStream* stream = nullptr;
  if (storage->OpenStream(wide, nullptr, compdoc::STGM_SHARE_EXCLUSIVE, 0, &stream) !=
          compdoc::S_OK ||
      stream == nullptr)
    return nullptr;
  compdoc::STATSTG st{};
  const compdoc::HRESULT hr = stream->Stat(&st, compdoc::STATFLAG_DEFAULT);
  if (hr == compdoc::S_OK) {
    // Each opening overwrites streamSize, so it describes the stream opened last, not necessarily
    // the current one.
    ppt->streamSize = st.cbSize;
    // Stat with the default flag allocates the name, which the caller has to free.
    CoTaskMemFree(st.pwcsName);
  } else {
    // A failed Stat is only reported: the stream is still returned, and streamSize keeps its
    // earlier value.
    ppt->OleReportError(hr, msg::kUnableToStat);
  }
  return stream;
}

std::uint64_t ppt_stream_tell() {
  std::uint64_t pos = 0;
  if (ppt->stream != nullptr) ppt->stream->Seek(0, compdoc::STREAM_SEEK_CUR, &pos);
  return pos;
}

void ppt_stream_seek(std::uint64_t position) {
  if (ppt->stream != nullptr)
    ppt->stream->Seek(static_cast<std::int64_t>(position), compdoc::STREAM_SEEK_SET, nullptr);
}

void ppt_stream_back_over_header() {
  const std::uint64_t pos = ppt_stream_tell();
  const auto n = static_cast<std::uint64_t>(getRecHdrLen());
  // Stops at 0, since the unsigned difference would wrap: position 5 with an 8-byte header gives
  // 0.
  ppt_stream_seek(pos >= n ? pos - n : 0);
}

void ppt_stream_skip(std::uint64_t count) {
  const std::uint64_t pos = ppt_stream_tell();
  // A position far past the end reads nothing, like any other past the end.
  ppt_stream_seek(count > UINT64_MAX / 2 - pos ? UINT64_MAX / 2 : pos + count);
}

std::uint32_t ppt_stream_read(void* buffer, std::uint32_t count) {
  std::uint32_t got = 0;
  // A failed read counts as nothing read, whatever it delivered, so the whole buffer is zeroed
  // below.
  if (ppt->stream == nullptr || ppt->stream->Read(buffer, count, &got) != compdoc::S_OK) got = 0;
  if (got < count) std::memset(static_cast<std::uint8_t*>(buffer) + got, 0, count - got);
  return got;
}

std::uint64_t ppt_stream_left() {
  if (ppt->stream == nullptr) return 0;
  const std::uint64_t pos = ppt_stream_tell();
  std::uint64_t end = 0;
  if (ppt->stream->Seek(0, compdoc::STREAM_SEEK_END, &end) != compdoc::S_OK) return 0;
  // Measuring moved the stream to its end, so the position has to be put back.
  ppt_stream_seek(pos);
  return end > pos ? end - pos : 0;
}

int GetRecordType() {
  std::uint8_t bytes[kLongestHeader];
  const auto n = static_cast<std::uint32_t>(getRecHdrLen());
  const std::uint32_t got = ppt_stream_read(bytes, n);
  if (got == 0) return kEndOfStream;
  // No bytes at all is the normal end; some, but fewer than a header, is a cut-off record.
  if (got < n) {
    ppt->OleReportError(0, msg::kPartialHeader);
    return kEndOfStream;
  }
  ppt_iobuf reader(bytes, n);
  if (ppt->version == kVersion95) reader.advance_index(ppt_iobuf::PPT_INT4);
  const std::uint32_t word = ppt->version == kVersion95 ? reader.read_uint4() : reader.read_uint2();
  // Only the low four bits are the version: a word of 0x00BF gives 15.
  return static_cast<int>(word & 0xF);
}

}  // namespace slideconv
