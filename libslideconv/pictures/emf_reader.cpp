// Reading an EMF into its record list, and the state of one read. See emf_reader.h.
#include "pictures/emf_reader.h"

#include <algorithm>
#include <memory>
#include <new>

#include "graphics/cvt_file_rec.h"
#include "graphics/cvt_streams.h"
#include "pictures/metafile_io.h"
#include "pictures/picture_codes.h"

namespace slideconv {

// The whole file is read into s->records before anything is played, because EMfInit sizes the
// object table and builds the colour map from the complete list. emfRead runs the stages in order:
// header, records, set-up, playback, clean-up. Each reading or playing step answers 0 or a failure
// code, and the first failure skips the stages after it.
int EMfReadHeader(EMfState* s, GEstate*, CvtFileRec*, MfReader& in) {
  const auto u32 = [&] { return static_cast<std::uint32_t>(MfReadDWord(in)); };
  s->recordType = u32();
  s->headerSize = u32();
  for (std::int32_t& v : s->bounds) v = MfReadDWord(in);
  for (std::int32_t& v : s->frame) v = MfReadDWord(in);
  s->signature = u32();
  s->version = u32();
  s->fileSize = u32();
  s->recordCount = u32();
  s->handleCount = static_cast<std::uint16_t>(MfReadUWord(in));
  s->reserved = static_cast<std::uint16_t>(MfReadUWord(in));
  s->descriptionLength = u32();
  s->descriptionOffset = u32();
  s->paletteCount = u32();
  for (std::int32_t& v : s->device) v = MfReadDWord(in);
  for (std::int32_t& v : s->deviceMm) v = MfReadDWord(in);
  if (in.ended()) return kMfFailed;
  if (s->signature != kEmfSignature) return kMfFailed;
  // The length counts 16-bit characters, so a description of 20 skips 40 bytes.
  if (s->descriptionLength && s->descriptionOffset)
    in.skip(std::uint64_t{s->descriptionLength} * 2);
  // The test keeps the unsigned difference from wrapping when the header claims less than was
  // already read. A size of 108 with 88 bytes consumed skips 20.
  if (s->headerSize > in.consumed()) in.skip(s->headerSize - in.consumed());
  return in.ended() ? kMfFailed : 0;
}

int EMfReadRecord(GEstate*, CvtFileRec*, MfReader& in, std::int64_t bytesLeft, EMfRecord* out) {
  out->type = MfReadDWord(in);
  const std::int32_t size = MfReadDWord(in);
  if (in.ended()) return kMfFailed;
  // The size includes the 8 bytes of type and size just read; a smaller one would make size - 8
  // negative, and huge once cast to unsigned.
  if (size < 8 || size > bytesLeft) return kMfBadRecordSize;
  out->size = size;
  // A size of 22 leaves 14 bytes: three words are kept and 2 bytes skipped.
  out->params.clear();
  // A size that is not a multiple of 4 still ends the record there.
  if (!in.readWords32(out->params, static_cast<std::uint64_t>(size - 8) / 4) ||
      !in.skip(static_cast<std::uint64_t>(size - 8) % 4))
    return kMfFailed;
  return 0;
}

int EMfReadRecordList(EMfState* s, GEstate* ge, CvtFileRec* rec, MfReader& in) {
  // Widening to 64 bits makes a header larger than the file give a negative count, which reads no
  // records and still answers 0.
  std::int64_t bytesLeft = std::int64_t{s->fileSize} - s->headerSize;
  while (bytesLeft > 0) {
    EMfRecord r;
    if (const int failed = EMfReadRecord(ge, rec, in, bytesLeft, &r)) return failed;
    // Every accepted record takes off at least 8 bytes, so the loop ends.
    bytesLeft -= r.size;
    s->records.push_back(std::move(r));
  }
  return 0;
}

int MfReadEmfFile(EMfState* s, GEstate* ge, CvtFileRec* rec, MfReader& in) {
  if (const int failed = EMfReadHeader(s, ge, rec, in)) return failed;
  return EMfReadRecordList(s, ge, rec, in);
}

void EMfInit(EMfState* s, GEstate* ge, CvtFileRec* rec) {
  s->depth = 0;
  s->current() = MfInitialDC();
  // One slot a record (a header that claims more records than there are gets one a record
  // read), and never fewer than the stock objects and the file's handles need.
  const std::uint64_t records =
      std::min<std::uint64_t>(s->recordCount, s->records.size() + kEmfHandleSlot + 1) + 1;
  s->objects.clear();
  // With 50 records read and 1000000 claimed, records is 50 + kEmfHandleSlot + 2, so the claim
  // alone cannot inflate the table.
  s->objects.resize(
      std::max<std::uint64_t>(records, kEmfHandleSlot + std::uint64_t{s->handleCount}));
  EMfInitColorMap(&s->colours, ge, rec, s->records);
  EMfInitMapping(s);
}

void EMfTerminate(EMfState* s, GEstate*) {
  s->records.clear();
  s->savedPath.clear();
  s->objects.clear();
  s->colours.clear();
}

int emfRead(GEstate* ge, CvtFileRec* rec, MfByteSource source, const MfPlacementRect* place) {
  EMfErrorFunc = EMfError;
  rec->stream = rec->path && *rec->path ? cvtGetFP(ge, rec->path, "r") : nullptr;
  if (!source && !rec->stream) return kPicCannotOpen;
  // Set on each call, so a source from an earlier read does not linger.
  MfGetByte = source ? source : MfReadByte;
  int result = 0;
  try {
    auto s = std::make_unique<EMfState>();
    rec->attrs.shadowColor = 1;
    rec->attrs.tagWord |= 0x8000;
    s->place = place;
    MfReader in(ge, rec, rec->stream);
    result = MfReadEmfFile(s.get(), ge, rec, in);
    // Playback needs only the records in memory, so the stream is closed first. The call at the
    // end covers an exception thrown before this point.
    cvtCloseFile(ge, rec);
    if (!result) {
      EMfInit(s.get(), ge, rec);
      result = EMfProcessRecordList(s.get(), ge, rec, s->records);
      EMfTerminate(s.get(), ge);
    }
  } catch (const std::bad_alloc&) {
    result = kPicNoMemory;
  }
  cvtCloseFile(ge, rec);
  return result;
}

}  // namespace slideconv
