// Picture, object and media atoms: the readers of the picture store, picture, embedded object,
// link and media records. Each reads its fields in order over the record's data; a record
// shorter than its fields drops itself (reported). Records that the conversion does not use are
// accepted and left alone.
//
//   3009 ExObjRefAtom (97)   s4 object id
//   4033 MetaFile            the whole data: the metafile of the last 95 CorePict
//   4035 ExOleObjAtom        u4 draw aspect, u4 type, s4 object id, s4 sub-type, s4 persist
//                            reference, 1 byte blank flag
//   4036 PictReference       u4 picture number n: the 95 picture n - 1 (1-based)
//   4038 CorePict            95: 4 bytes, s4 bounds l t r b; 97: nothing used
//   4113 ExOleObjStg         u4 uncompressed size, a zlib stream to the end: an object storage
//   61447 DRAWBSE            type bytes (Windows, Mac), 16-byte id, s2 tag, u4 size, u4
//                            reference count, u4 delay offset, usage, name length, 2 bytes
#include <cstring>
#include <memory>

#include "convert/embedded_objects.h"
#include "convert/pictures.h"
#include "records/picture_records.h"
#include "records/ppt_atom.h"
#include "records/ppt_info.h"
#include "records/ppt_iobuf.h"
#include "records/shape_records.h"

namespace slideconv {
namespace {

constexpr int kPictureIdBytes = 16;

// The first 95 picture replaces what the Pictures stream left in the list, which a 95
// conversion never uses: the list then holds only the 95 pictures its numbers count.
void StartCorePictures(pptInfo* info) {
  if (info->corePictures) return;
  for (int i = 0; i < info->pictures.number_of_elements(); ++i)
    delete static_cast<pptAtom*>(info->pictures.element(i));
  info->pictures.clear();
  info->pictureCount = 0;
  info->corePictures = true;
}

}  // namespace

int pptAtom::processSoundDataAtom(std::uint8_t*) { return 0; }
int pptAtom::processPictEntityAtom(std::uint8_t*) { return 0; }
int pptAtom::processPictImage(std::uint8_t*) { return 0; }
int pptAtom::processSlideImageAtom(std::uint8_t*) { return 0; }

int pptAtom::processMetaFile(std::uint8_t* data) {
  if (!ppt->corePictures || ppt->pictures.number_of_elements() == 0) return 0;
  auto* pict =
      static_cast<pptCorePict*>(ppt->pictures.element(ppt->pictures.number_of_elements() - 1));
  const auto length = static_cast<std::uint32_t>(dataLength > 0 ? dataLength : 0);
  auto* copy = new std::uint8_t[length > 0 ? length : 1];
  if (length > 0) std::memcpy(copy, data, length);
  delete[] pict->metafile;
  pict->metafile = copy;
  pict->metafileLength = length;
  return 0;
}

int pptAtom::processExOleObjAtom(std::uint8_t* data) {
  ppt_iobuf r(data, static_cast<std::uint32_t>(dataLength));
  auto obj = std::make_unique<pptOleObj>();
  obj->drawAspect = r.read_uint4();
  obj->objectType = r.read_uint4();
  obj->objectId = r.read_sint4();
  obj->subType = r.read_sint4();
  obj->persistRef = r.read_sint4();
  obj->blank = static_cast<std::uint8_t>(r.read_bool());
  if (Damaged(r)) return 0;
  // Ids come in pairs, 2 and 3 for the first picture; the array only covers the Pictures stream.
  const int i = obj->objectId / 2 - 1;
  if (i >= 0 && i < ppt->pictureCount && i < ppt->pictureIdCount && ppt->pictureIds)
    ppt->pictureIds[static_cast<std::size_t>(i)] = obj->persistRef;
  ppt->oleObjects.add(obj.release());
  ++ppt->oleObjectCount;
  return 0;
}

int pptAtom::processPictReferenceAtom(std::uint8_t* data) {
  ppt_iobuf r(data, static_cast<std::uint32_t>(dataLength));
  const std::uint32_t n = r.read_uint4();
  if (Damaged(r) || !ppt->corePictures || n < 2) return 0;
  auto* pict = static_cast<pptCorePict*>(ppt->pictures.element(static_cast<int>(n - 2)));
  if (pict == nullptr) return 0;
  return doPictReferenceAtom(ppt->ge, ppt->doc, pict);
}

int pptAtom::processCorePictAtom(std::uint8_t* data) {
  ppt_iobuf r(data, static_cast<std::uint32_t>(dataLength));
  if (ppt->version != kVersion95) return 0;  // a 97 record of this type carries nothing used
  std::uint8_t skipped[4];
  r.read_ubytes(4, skipped);
  PSR_GRectAtom bounds{};
  readRectAtom(ppt->ge, ppt->doc, &r, &bounds);
  if (Damaged(r)) return 0;
  StartCorePictures(ppt);
  auto pict = std::make_unique<pptCorePict>();
  pict->left = bounds.left;
  pict->top = bounds.top;
  pict->right = bounds.right;
  pict->bottom = bounds.bottom;
  ppt->pictures.add(pict.release());
  ++ppt->pictureCount;
  return 0;
}

int pptAtom::processExPlainAtom(std::uint8_t*) { return 0; }
int pptAtom::processExEmbedAtom(std::uint8_t*) { return 0; }
int pptAtom::processBookmarkEntityAtom(std::uint8_t*) { return 0; }
int pptAtom::processExLinkAtom(std::uint8_t*) { return 0; }
int pptAtom::processExHyperlinkAtom(std::uint8_t*) { return 0; }
int pptAtom::processRecolorEntryAtom(std::uint8_t*) { return 0; }
int pptAtom::processEmFormatAtom(std::uint8_t*) { return 0; }
int pptAtom::processRecolorInfoAtom(std::uint8_t*) { return 0; }
int pptAtom::processExSubscriptionSelection(std::uint8_t*) { return 0; }
int pptAtom::processExControlAtom(std::uint8_t*) { return 0; }
int pptAtom::processExMediaAtom(std::uint8_t*) { return 0; }

int pptAtom::processExOleObjStg(std::uint8_t* data) {
  ppt_iobuf r(data, static_cast<std::uint32_t>(dataLength));
  const std::uint32_t size = r.read_uint4();
  if (Damaged(r)) return 0;
  return pptReadObjectStorage(ppt->ge, ppt->doc, data + 4, dataLength - 4, size);
}

int pptAtom::processDRAWBSE(std::uint8_t* data) {
  ppt_iobuf r(data, static_cast<std::uint32_t>(dataLength));
  PSR_DRAWBSE b{};
  b.winType = static_cast<std::uint8_t>(r.read_ubyte());
  b.macType = static_cast<std::uint8_t>(r.read_ubyte());
  r.read_ubytes(kPictureIdBytes, b.id);
  b.tag = r.read_sint2();
  b.size = r.read_uint4();
  b.refCount = r.read_uint4();
  b.delayOffset = r.read_uint4();
  b.usage = static_cast<std::uint8_t>(r.read_ubyte());
  b.nameLength = static_cast<std::uint8_t>(r.read_ubyte());
  b.unused1 = static_cast<std::uint8_t>(r.read_ubyte());
  b.unused2 = static_cast<std::uint8_t>(r.read_ubyte());
  if (Damaged(r)) return 0;
  doDRAWBSE(ppt->ge, ppt->doc, &b);
  return 0;
}

int pptAtom::processDRAWBlip(std::uint8_t*) { return 0; }

int pptAtom::processExObjRefAtom(std::uint8_t* data) {
  ppt_iobuf r(data, static_cast<std::uint32_t>(dataLength));
  const std::int32_t id = r.read_sint4();
  if (Damaged(r)) return 0;
  doExObjRefAtom(ppt->ge, ppt->doc, id);
  return 0;
}

}  // namespace slideconv
