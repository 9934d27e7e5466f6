// The presentation reader contract and the whole-file read. See picture_contract.h.
#include "pictures/picture_contract.h"

#include <sys/stat.h>

#include <cstdio>
#include <limits>

#include "graphics/colours/quantise.h"
#include "graphics/cvt_file_rec.h"
#include "graphics/cvt_streams.h"
#include "graphics/extents.h"
#include "graphics/filter_runtime.h"
#include "graphics/ge_state.h"
#include "graphics/model_alloc.h"
#include "graphics/shape_paths.h"
#include "pictures/picture_codes.h"

namespace slideconv {

namespace {

// The standard input is the process's: it is read, never closed.
void closeInput(std::FILE* f) {
  if (f != stdin) std::fclose(f);
}

}  // namespace

// The name is put back whether decoding succeeds or fails, so the record still owns its path
// afterwards.
int decodeWithoutFileName(GEstate* ge, CvtFileRec* rec, PictureDecoder decode,
                          const std::uint8_t* data, std::int32_t length) {
  char* const name = rec->path;
  rec->path = nullptr;
  const int result = decode(ge, rec, data, length);
  rec->path = name;
  return result;
}

int readPictureForPresentation(GEstate* ge, CvtFileRec* rec, PictureDecoder decode,
                               const std::uint8_t* data, std::int32_t length, int place) {
  // A failure is passed on unchanged and the record's current image is left alone.
  if (const int failed = decodeWithoutFileName(ge, rec, decode, data, length)) return failed;
  return finishPresentationPicture(ge, rec, place);
}

int finishPresentationPicture(GEstate* ge, CvtFileRec* rec, int place) {
  Thing* image = rec->current_thing;
  GEimage* im = imageData(image);
  // A decoder may succeed without leaving an image; that is not an error here.
  if (!im) return 0;
  if (rec->image_depth == 24) image_24_to_8(ge, rec, image, 0);
  // The frame is written into the existing outline, so there must already be room for its five
  // points.
  if (place && im->outline.points && im->outline.point_count >= 5) {
    const GEbox box{rec->placement[0] + ge->origin_x, rec->placement[1] + ge->origin_y,
                    rec->placement[2] + ge->origin_x, rec->placement[3] + ge->origin_y};
    boxFrame(box, im->outline.points);
    // The extents follow from the outline and have to be worked out again once it moves.
    calcExtents(ge, image);
  }
  return 0;
}

int readWholeFile(GEstate* ge, CvtFileRec* rec, std::uint8_t** data, std::int32_t* length) {
  *data = nullptr;
  *length = 0;
  std::FILE* f = cvtGetFP(ge, rec->path, "r");
  if (!f) return kPicCannotOpen;
  struct stat st {};
  // The size decides how much is read, so only a regular file will do: standard input works when
  // redirected from a file, not from a pipe. The upper limit keeps the length within 32 bits.
  if (::fstat(::fileno(f), &st) != 0 || !S_ISREG(st.st_mode) ||
      st.st_size > std::numeric_limits<std::int32_t>::max()) {
    closeInput(f);
    return kPicBadData;
  }
  const auto size = static_cast<std::int32_t>(st.st_size);
  // One spare byte, so that an empty file still gets a block.
  auto* buffer = model::resizeArray<std::uint8_t>(ge, nullptr, std::int64_t{size} + 1);
  if (!buffer) {
    closeInput(f);
    return kPicNoMemory;
  }
  const std::size_t got = std::fread(buffer, 1, static_cast<std::size_t>(size), f);
  closeInput(f);
  // A short read counts as damage, and the block is freed, so the caller owns a buffer only when
  // the answer is 0.
  if (got != static_cast<std::size_t>(size)) {
    gfree(ge, buffer);
    return kPicBadData;
  }
  *data = buffer;
  *length = size;
  return 0;
}

}  // namespace slideconv
