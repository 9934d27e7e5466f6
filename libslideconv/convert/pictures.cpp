// Pictures of shapes: a store entry's picture record is found by its id, handed to the reader of
// its kind and kept as a deep copy, so that later uses copy the first object instead of reading
// the picture again; a fill picture becomes a named fill once. 95 files draw their metafile
// pictures where a picture reference stands.
//
// Pictures stream record data (the kinds by record type):
//   0xF01A EMF, 0xF01B WMF   16-byte id, 34-byte metafile header, the metafile
//   0xF01C PICT              not converted
//   0xF01D JPEG, 0xF01E PNG  16-byte id, 1-byte tag, the file
//   0xF01F DIB               16-byte id, 1-byte tag, the bitmap without its file header
// Metafile header: u4 uncompressed size, 4 x s4 bounds, 2 x s4 size, u4 saved size, compression
// byte (0 zlib, 0xFE stored), filter byte.
// A record whose instance is odd (0x217 WMF, 0x3D5 EMF, 0x46B JPEG, 0x6E1 PNG, 0x7A9 DIB) carries
// a second 16-byte id after the first, and its header or tag follows that one.
#include "convert/pictures.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "convert/context_marks.h"
#include "convert/conv_state.h"
#include "convert/conversion_setup.h"
#include "convert/object_fitting.h"
#include "convert/object_slots.h"
#include "convert/picture_index.h"
#include "graphics/cvt_file_rec.h"
#include "graphics/cvt_paint.h"
#include "graphics/deep_copy.h"
#include "graphics/disposal.h"
#include "graphics/extents.h"
#include "graphics/ge_state.h"
#include "graphics/model_alloc.h"
#include "graphics/shape_paths.h"
#include "pictures/bmp_io.h"
#include "pictures/jpeg_io.h"
#include "pictures/metafile_io.h"
#include "pictures/png_io.h"
#include "records/ppt_atom.h"
#include "records/progress.h"

namespace slideconv {
namespace {

enum PictureRecord : int {
  kEmf = 0xF01A,
  kWmf = 0xF01B,
  kJpeg = 0xF01D,
  kPng = 0xF01E,
  kDib = 0xF01F,
};

constexpr int kMetafileHeader = 34;
constexpr int kTagged = kPictureIdLength + 1;  // bitmap kinds: id and tag byte
constexpr std::uint8_t kJpegStart[] = {0xFF, 0xD8, 0xFF};
constexpr std::uint8_t kPngStart[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

constexpr const char* kInvalidReference = "Detected invalid picture reference on page: ";
constexpr const char* kPictureProblem = "Problem reading picture on page: ";
constexpr const char* kFillProblem = "Problem reading fill pattern on page: ";
constexpr const char* kUnknownCompression = "Unknown Compression Scheme Found.";

pptPictureEntry* Entry(CvtFileRec* rec, int number) {
  pptConvState* cs = convState(rec);
  if (cs == nullptr || number < 1 || number > cs->picture_count) return nullptr;
  return cs->pictures[number - 1];
}

void reportOnPage(GEstate* ge, const char* text) {
  ppt_report_on_page(text, get_current_page_index(ge));
}

// A picture being read is progress, not an error: it goes to the log.
void logOnPage(GEstate* ge, const char* text) { ppt_log_on_page(text, get_current_page_index(ge)); }

std::uint32_t u32At(const std::uint8_t* p) {
  return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// The readers place into the record's placement rectangle: the current shape's anchor.
void placeAtAnchor(CvtFileRec* rec) {
  const GEbox& a = rec->shape_anchor;
  rec->placement[0] = a.x1;
  rec->placement[1] = a.y1;
  rec->placement[2] = a.x2;
  rec->placement[3] = a.y2;
}

// The anchor with the drawing origin offset.
GEbox anchorOnPage(const GEstate* ge, const CvtFileRec* rec) {
  const GEbox& a = rec->shape_anchor;
  return {a.x1 + ge->origin_x, a.y1 + ge->origin_y, a.x2 + ge->origin_x, a.y2 + ge->origin_y};
}

// The first start of a signature at or after `from`; the record's length when there is none.
int findSignature(const std::uint8_t* data, int length, int from, const std::uint8_t* sig,
                  int sigLength) {
  if (from >= length) return length;
  const std::uint8_t* end = data + length;
  return static_cast<int>(std::search(data + from, end, sig, sig + sigLength) - data);
}

// The bytes the record's ids take at the head of its data.
int idBytes(const pptAtom* atom) {
  return (atom->instance() >> 4) & 1 ? 2 * kPictureIdLength : kPictureIdLength;
}

// A metafile record: the header after the id at p (and after the record's ids), the metafile
// after the header.
int readMetafile(GEstate* ge, CvtFileRec* rec, const pptAtom* atom, int p, int place) {
  const int at = std::max(p + kPictureIdLength, idBytes(atom));
  const int body = at + kMetafileHeader;
  if (atom->dataLength < body) return 1;
  const std::uint8_t* header = atom->data.get() + at;
  const auto size = static_cast<std::int32_t>(u32At(header));
  const std::uint8_t* bytes = atom->data.get() + body;
  const int length = atom->dataLength - body;
  if (atom->type() == kEmf) {
    logOnPage(ge, "Reading EMF picture information on page: ");
    return emfReadFromBufferForPPT(ge, rec, bytes, length, size, place);
  }
  const std::uint8_t compression = header[32];
  if (compression != 0 && compression != 0xFE) {
    ppt_report_error(kUnknownCompression);
    return 1;
  }
  logOnPage(ge, "Reading WMF picture information on page: ");
  rec->target_placeholder = rec->slot ? rec->slot->placeholder : nullptr;
  const int result =
      wmfReadFromBufferForPPT(ge, rec, bytes, length, compression == 0 ? 1 : 0, size, place);
  rec->target_placeholder = nullptr;
  return result;
}

// Takes the object a reader made off the paint list (it was the last member) and disposes it.
void dropMadeObject(GEstate* ge, CvtFileRec* rec) {
  Thing* made = std::exchange(rec->current_thing, nullptr);
  const GEgroup* g = groupData(ge->paint_group);
  for (int i = g ? g->count - 1 : -1; made && i >= 0; --i)
    if (g->members[i] == made) {
      removeFromGroup(ge, ge->paint_group, i);
      return;
    }
}

// The copy's image outline becomes the closed outline of r.
void outlineTo(Thing* copy, const GEbox& r) {
  GEimage* im = imageData(copy);
  if (im && im->outline.points && im->outline.point_count >= 5) boxFrame(r, im->outline.points);
}

}  // namespace

int ppt_convert_blip(GEstate* ge, CvtFileRec* rec, int number, int* type, int place) {
  const pptPictureEntry* e = Entry(rec, number);
  if (e == nullptr) return 1;
  int p = 0;
  const pptAtom* atom = ppt_find_picture(convState(rec), e->bse.id, &p);
  if (atom == nullptr) return 1;
  placeAtAnchor(rec);
  rec->current_thing = nullptr;
  const std::uint8_t* data = atom->data.get();
  const int length = atom->dataLength;
  int result = 1;
  switch (atom->type()) {
    case kEmf:
    case kWmf:
      result = readMetafile(ge, rec, atom, p, place);
      break;
    case kJpeg: {
      // A JPEG starts with its start-of-image marker; a JFIF segment is optional.
      const int at = findSignature(data, length, kPictureIdLength, kJpegStart, sizeof kJpegStart);
      if (at >= length) break;
      logOnPage(ge, "Reading JPEG picture information on page: ");
      result = jpegReadFromBufferForPPT(ge, rec, data + at, length - at, place);
      break;
    }
    case kPng: {
      const int at = findSignature(data, length, kTagged, kPngStart, sizeof kPngStart);
      if (at >= length) break;
      logOnPage(ge, "Reading PNG picture information on page: ");
      result = pngReadFromBufferForPPT(ge, rec, data + at, length - at, place);
      break;
    }
    case kDib: {
      const int at = idBytes(atom) + 1;  // after the ids and the tag
      if (length <= at) break;
      logOnPage(ge, "Reading Bitmap  picture information on page: ");
      result = bmpReadFromBufferForPPT(ge, rec, data + at, length - at, place);
      break;
    }
    default:
      break;
  }
  if (result == 0) *type = atom->type();
  return result;
}

void ppt_set_convert_blip(GEstate* ge, CvtFileRec* rec, int number, int type) {
  pptPictureEntry* e = Entry(rec, number);
  if (e == nullptr || rec->current_thing == nullptr) return;
  clearMark(rec, Mark::ShapePending);
  e->converted = 1;
  if (e->copy) disposeThing(ge, e->copy, 1);
  e->copy = tCopy(ge, rec->current_thing, 1, 0, 0, 0);
  e->record_type = type;
  e->x = e->y = 0;
  e->width = rec->shape_anchor.x2 - rec->shape_anchor.x1;
  e->height = rec->shape_anchor.y2 - rec->shape_anchor.y1;
}

void ppt_duplicate_blip(GEstate* ge, CvtFileRec* rec, int number) {
  const pptPictureEntry* e = Entry(rec, number);
  if (e == nullptr || !e->converted || e->copy == nullptr) return;
  const GEbox r = anchorOnPage(ge, rec);
  Thing* copy = tCopy(ge, e->copy, 1, 0, 0, 0);
  if (copy == nullptr) return;
  rec->current_thing = copy;
  cvtAddToPaintList(ge, copy, -1);
  clearMark(rec, Mark::ShapePending);
  if (e->record_type == kEmf || e->record_type == kWmf) {
    calcExtents(ge, copy);
    shiftThing(ge, copy, r.x1 - copy->bounds.x1, r.y1 - copy->bounds.y1);
    oleScaleObject(ge, rec, copy, r);
    return;
  }
  if (copy->kind != ThingKind::IMAGE) return;
  outlineTo(copy, r);
  calcExtents(ge, copy);
  shiftThing(ge, copy, r.x1 - copy->bounds.x1, r.y1 - copy->bounds.y1);
}

int pptConvertThingToFill(GEstate* ge, CvtFileRec* rec, int number) {
  pptPictureEntry* e = Entry(rec, number);
  Thing* image = rec->current_thing;
  GEimage* im = imageData(image);
  if (e == nullptr || im == nullptr) return -1;
  GEfill* fills = model::resizeArray(ge, ge->fills, std::int64_t{ge->fill_count} + 1);
  if (fills == nullptr) return -1;
  ge->fills = fills;
  const int index = ge->fill_count++;
  GEfill& f = fills[index];
  f = GEfill{};
  f.rows = im->rows;
  f.width = im->width;
  f.cmap = im->depth == 1 ? 0 : im->cmap;
  f.pixels = im->pixels;
  im->pixels = nullptr;
  setMark(rec, Mark::FillNamePending);
  dropMadeObject(ge, rec);
  e->converted = 1;
  e->fill_index = index;
  return index;
}

int pptReadBlip(GEstate* ge, CvtFileRec* rec, int number) {
  if (!blip_is_valid(ge, rec, number)) {
    reportOnPage(ge, kInvalidReference);
    return 0;
  }
  if (blip_converted(ge, rec, number)) {
    ppt_duplicate_blip(ge, rec, number);
    return 0;
  }
  int type = 0;
  if (ppt_convert_blip(ge, rec, number, &type, 1) == 0)
    ppt_set_convert_blip(ge, rec, number, type);
  else
    reportOnPage(ge, kPictureProblem);
  return 0;
}

int pptReadFillBlip(GEstate* ge, CvtFileRec* rec, int number) {
  if (!blip_is_valid(ge, rec, number)) {
    reportOnPage(ge, kInvalidReference);
    return -1;
  }
  if (blip_converted(ge, rec, number)) return ppt_set_blip_attr(ge, rec, number);
  int type = 0;
  if (ppt_convert_blip(ge, rec, number, &type, 0) == 0) {
    const int fill = pptConvertThingToFill(ge, rec, number);
    if (fill >= 0) return fill;
    // What is not an image makes no fill, and a fill picture is never drawn as an object.
    dropMadeObject(ge, rec);
  }
  reportOnPage(ge, kFillProblem);
  return -1;
}

int doPictReferenceAtom(GEstate* ge, CvtFileRec* rec, pptCorePict* pict) {
  if (rec->slot && rec->slot->placeholder_id == kChartPlaceholder95) return 0;
  if (pict->metafile == nullptr) return 0;
  rec->shape_anchor = {pict->left, pict->top, pict->right, pict->bottom};
  placeAtAnchor(rec);
  const auto length = static_cast<std::int32_t>(pict->metafileLength);
  rec->target_placeholder = rec->slot ? rec->slot->placeholder : nullptr;
  const int result = wmfReadFromBufferForPPT(ge, rec, pict->metafile, length, 0, length, 1);
  rec->target_placeholder = nullptr;
  return result;
}

}  // namespace slideconv
