// Reading a WMF into its record list, and the state of one read. See wmf_reader.h.
#include "pictures/wmf_reader.h"

#include <cstdio>
#include <memory>
#include <new>

#include "graphics/cvt_file_rec.h"
#include "graphics/cvt_streams.h"
#include "pictures/metafile_io.h"
#include "pictures/mf_records.h"
#include "pictures/picture_codes.h"

namespace slideconv {

namespace {

// The first dword of the input is compared with this value in wmfRead. The key kept in the state
// then tells MfReadHeader whether the type and header size are still to be read or have already
// been read.
constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr float kDefaultScale = 1.7638f;  // mils per logical unit without a placeable header

}  // namespace

// Font, pen and brush start at -1, which lies outside the object table, as its slots count from 0.
MfDCState MfInitialDC() {
  MfDCState dc{};
  dc.bkColour = 0xFFFFFF;
  dc.stretchMode = 1;
  dc.polyFillMode = 1;
  dc.font = dc.pen = dc.brush = -1;
  return dc;
}

// Without a placeable header the first dword already holds the type and the header size, so they
// are split out of it: 0x00090001 gives type 1 and a header of 9 words. With one, both still wait
// in the input. Running out of input is not tested here; MfReadWmfFile does that before it uses
// the fields.
void MfReadHeader(MfState* s, GEstate*, CvtFileRec*, std::int32_t firstDword, MfReader& in) {
  if (s->key == kPlaceableKey) {
    s->type = static_cast<std::uint16_t>(MfReadUWord(in));
    s->headerSize = static_cast<std::uint16_t>(MfReadUWord(in));
  } else {
    s->type = static_cast<std::uint16_t>(firstDword & 0xFFFF);
    s->headerSize = static_cast<std::uint16_t>((static_cast<std::uint32_t>(firstDword) >> 16));
  }
  s->version = static_cast<std::uint16_t>(MfReadUWord(in));
  s->fileSize = static_cast<std::uint32_t>(MfReadDWord(in));
  s->objectCount = static_cast<std::int16_t>(MfReadWord(in));
  s->maxRecord = static_cast<std::uint32_t>(MfReadDWord(in));
  s->paramCount = static_cast<std::uint16_t>(MfReadUWord(in));
}

int MfReadRecord(GEstate*, CvtFileRec*, MfReader& in, std::int64_t wordsLeft, MfRecord* out) {
  const std::int32_t size = MfReadDWord(in);
  // Tested before the size, so that input cut short answers kMfFailed and not kMfBadRecordSize.
  if (in.ended()) return kMfFailed;
  // The size counts the 3 words of the head, so a record of size 3 has no parameters and the
  // subtraction below cannot go negative. The upper bound holds the read to what the header
  // promised.
  if (size < 3 || size > wordsLeft) return kMfBadRecordSize;
  out->size = size;
  out->function = static_cast<std::int16_t>(MfReadWord(in));
  out->params.clear();
  if (!in.readWords16(out->params, static_cast<std::uint64_t>(size) - 3) || in.ended())
    return kMfFailed;
  return 0;
}

int MfReadRecordList(MfState* s, GEstate* ge, CvtFileRec* rec, MfReader& in) {
  // Both numbers are in words: a file size of 100 with a header of 9 leaves 91. In 64 bits a
  // header size above the file size turns negative and gives an empty list instead of wrapping to
  // a huge count. As each accepted record takes at least 3 words, the loop ends.
  std::int64_t wordsLeft = std::int64_t{s->fileSize} - s->headerSize;
  while (wordsLeft > 0) {
    MfRecord r;
    if (const int failed = MfReadRecord(ge, rec, in, wordsLeft, &r)) return failed;
    wordsLeft -= r.size;
    s->records.push_back(std::move(r));
  }
  return 0;
}

int MfReadWmfFile(MfState* s, GEstate* ge, CvtFileRec* rec, std::int32_t firstDword, MfReader& in) {
  MfReadHeader(s, ge, rec, firstDword, in);
  if (in.ended()) return kMfFailed;
  if (rec->trace) MfTraceHeader(s);
  return MfReadRecordList(s, ge, rec, in);
}

// Needs the header and the records already read: the object table is sized from the header's
// count, and the colour map is built from the whole record list before the first record is played.
void MfInit(MfState* s, GEstate* ge, CvtFileRec* rec) {
  s->depth = 0;
  s->current() = MfInitialDC();
  s->objects.clear();
  // One slot more than the header's count, and a negative count is taken as 0, so the table has at
  // least one slot.
  s->objects.resize(static_cast<std::size_t>(s->objectCount > 0 ? s->objectCount : 0) + 1);
  MfInitColorMap(&s->colours, ge, rec, s->records);
}

void MfTerminate(MfState* s, GEstate*) {
  s->records.clear();
  s->objects.clear();
  s->colours.clear();
}

int MfProcessRecordList(MfState* s, GEstate* ge, CvtFileRec* rec) {
  for (const MfRecord& r : s->records) {
    // Runs before each record, so that a record finds the attributes left by those before it
    // already applied. The trace line also comes before playing, so a record that fails still
    // shows in the trace.
    MfUpdateGEState(s, ge, rec);
    if (rec->trace) MfTraceRecord(r);
    if (const int failed = MfProcessRecord(s, ge, rec, r)) {
      std::fprintf(stderr, "wmf: the %s record ends the picture (%d)\n", MfGetFunc(r.function).name,
                   failed);
      return failed;
    }
  }
  return 0;
}

int wmfRead(GEstate* ge, CvtFileRec* rec, MfByteSource source, const MfPlacementRect* place) {
  MfErrorFunc = MfError;
  rec->stream = rec->path && *rec->path ? cvtGetFP(ge, rec->path, "r") : nullptr;
  if (!source && !rec->stream) return kPicCannotOpen;
  // A byte source given by the caller wins over the opened file. The hook is set on each read, so
  // a source from an earlier call does not stay in force.
  MfGetByte = source ? source : MfReadByte;
  int result = 0;
  try {
    auto s = std::make_unique<MfState>();
    s->scale = kDefaultScale;
    MfReader in(ge, rec, rec->stream);
    const std::int32_t first = MfReadDWord(in);
    if (static_cast<std::uint32_t>(first) == kPlaceableKey) {
      s->key = kPlaceableKey;
      s->handle = static_cast<std::uint16_t>(MfReadUWord(in));
      s->left = static_cast<std::int16_t>(MfReadWord(in));
      s->top = static_cast<std::int16_t>(MfReadWord(in));
      s->right = static_cast<std::int16_t>(MfReadWord(in));
      s->bottom = static_cast<std::int16_t>(MfReadWord(in));
      s->unitsPerInch = static_cast<std::int16_t>(MfReadWord(in));
      s->reserved = static_cast<std::uint32_t>(MfReadDWord(in));
      s->checksum = static_cast<std::uint16_t>(MfReadUWord(in));
      // No units at all would make every coordinate infinite: the scale stays the default.
      if (s->unitsPerInch > 0) s->scale = 1000.0f / s->unitsPerInch;
      if (rec->trace && !in.ended()) MfTracePlaceable(s.get());
    } else {
      s->key = 0xFFFFFFFF;
    }
    rec->attrs.shadowColor = 1;
    rec->attrs.tagWord |= 0x8000;
    s->place = place;
    result = in.ended() ? kMfFailed : MfReadWmfFile(s.get(), ge, rec, first, in);
    if (!result) {
      MfInit(s.get(), ge, rec);
      result = MfProcessRecordList(s.get(), ge, rec);
      // Also runs when playback failed, since MfInit has run by then. If reading failed, MfInit is
      // skipped and the unique_ptr alone frees the state.
      MfTerminate(s.get(), ge);
    }
  } catch (const std::bad_alloc&) {
    result = kPicNoMemory;
  }
  // Reached after success, after a failed read or playback, and after running out of memory, so
  // the stream is closed in one place.
  cvtCloseFile(ge, rec);
  return result;
}

}  // namespace slideconv
