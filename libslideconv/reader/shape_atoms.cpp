// Shape and drawing atoms: the readers of the object-editor, geometry, drawing and animation
// records. Each reads its record's fields in order with a buffer reader over the record's data
// and hands the parsed record to its handler; a record shorter than its fields drops itself
// (reported). Coordinates of the drawing records are master units, converted here; 95 bounds are
// shifted into the page as well. Records that change nothing are accepted and left alone.
//
//   3005 OESingleAtom (95)    44 bytes of line and fill attributes (see PSR_OESingleAtom)
//   3009 OEShapeAtom (95)     s4 type, s4, 4 bytes, s4 bounds l t r b (95 coordinates), s4, s4,
//                             4 bytes
//   3017 OEPolyAtom (95)      s4 bounds l t r b, then 24 bytes not used
//   3035 GPointArray (95)     s2 count, count pairs of u4 x, y (master units)
//   3036 SSOEInfoAtom (95)    u4 flags, s4 build type, 4 colour bytes, s4 effect, direction,
//                             after effect, sub-effect (low bytes), s4 order id, u4 sound id
//   4081 AnimationInfoAtom    4 colour bytes, u4 flags, u4 sound id, u4 delay (low 16 bits),
//                             u2 order id, u2 slide count, 6 bytes
//   61449 DRAWSpgr            s4 l t r b          61455 DRAWChildAnchor   s4 l t r b
//   61450 DRAWSp              u4 shape id, u4 flags; the type is the instance >> 4
//   61451 DRAWOPT             the whole data: the pending property buffer
//   61456 DRAWClientAnchor    s2 top, left, right, bottom
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "convert/animation.h"
#include "convert/conversion_setup.h"
#include "convert/shape_containers.h"
#include "convert/shape_handlers.h"
#include "records/ppt_atom.h"
#include "records/ppt_info.h"
#include "records/ppt_iobuf.h"
#include "records/shape_records.h"

namespace slideconv {
namespace {

constexpr int kPointBytes = 8;

// Four signed values in master units, converted to thousandths of an inch.
PSR_GRectAtom ConvertedRect(ppt_iobuf& r, bool shorts) {
  std::int32_t v[4];
  for (std::int32_t& x : v) x = shorts ? r.read_sint2() : r.read_sint4();
  for (std::int32_t& x : v) x = ppt_convert_coord(ppt->ge, ppt->doc, x);
  return {v[0], v[1], v[2], v[3]};
}

}  // namespace

int readColorAtom(ppt_iobuf* reader, PSR_GrColorAtom* color) {
  color->red = static_cast<std::uint8_t>(reader->read_ubyte());
  color->green = static_cast<std::uint8_t>(reader->read_ubyte());
  color->blue = static_cast<std::uint8_t>(reader->read_ubyte());
  color->index = static_cast<std::uint8_t>(reader->read_ubyte());
  return 0;
}

int readRectAtom(GEstate* ge, CvtFileRec* rec, ppt_iobuf* reader, PSR_GRectAtom* rect) {
  rect->left = reader->read_sint4();
  rect->top = reader->read_sint4();
  rect->right = reader->read_sint4();
  rect->bottom = reader->read_sint4();
  if (ppt->version == kVersion95) {
    rect->left = ppt_convert_xcoord95(ge, rec, rect->left);
    rect->right = ppt_convert_xcoord95(ge, rec, rect->right);
    rect->top = ppt_convert_ycoord95(ge, rec, rect->top);
    rect->bottom = ppt_convert_ycoord95(ge, rec, rect->bottom);
  }
  return 0;
}

int pptAtom::processOEGroupAtom(std::uint8_t*) { return 0; }

int pptAtom::processOESingleAtom(std::uint8_t* data) {
  ppt_iobuf r(data, static_cast<std::uint32_t>(dataLength));
  PSR_OESingleAtom a{};
  std::int32_t* w = a.w;
  w[0] = r.read_bool();
  w[1] = r.read_ubyte();
  w[2] = r.read_ubyte();
  w[3] = r.read_ubyte();
  w[4] = static_cast<std::int32_t>(r.read_uint4());
  w[5] = static_cast<std::int32_t>(r.read_uint4());
  w[6] = r.read_bool();
  w[7] = r.read_ubyte();
  r.read_uint2();
  w[8] = r.read_sint4();
  w[10] = static_cast<std::int32_t>(r.read_uint4());
  w[11] = static_cast<std::int32_t>(r.read_uint4());
  w[12] = r.read_bool();
  w[13] = r.read_ubyte();
  w[14] = static_cast<std::int32_t>(r.read_uint4());
  r.read_uint2();
  w[15] = r.read_sint4();
  w[16] = r.read_sint4();
  if (Damaged(r)) return 0;
  return doOESingleAtom(ppt->ge, ppt->doc, &a);
}

int pptAtom::processOELineBaseAtom(std::uint8_t*) { return 0; }
int pptAtom::processOEDefaultAtom(std::uint8_t*) { return 0; }
int pptAtom::processOELineAtom(std::uint8_t*) { return 0; }

int pptAtom::processOEPolyAtom(std::uint8_t* data) {
  ppt_iobuf r(data, static_cast<std::uint32_t>(dataLength));
  std::int32_t b[4];
  for (std::int32_t& v : b) v = r.read_sint4();
  if (Damaged(r)) return 0;
  return doOEPolyAtom(ppt->ge, ppt->doc, b[0], b[1], b[2], b[3], parentType);
}

int pptAtom::processOEArcAtom(std::uint8_t*) { return 0; }
int pptAtom::processPPShapeAtom(std::uint8_t*) { return 0; }
int pptAtom::processGRectAtom(std::uint8_t*) { return 0; }
int pptAtom::processGWedgeAtom(std::uint8_t*) { return 0; }
int pptAtom::processGRatioAtom(std::uint8_t*) { return 0; }
int pptAtom::processGPointAtom(std::uint8_t*) { return 0; }

int pptAtom::processSSOEInfoAtom(std::uint8_t* data) {
  ppt_iobuf r(data, static_cast<std::uint32_t>(dataLength));
  PSR_AnimationInfoAtom a{};
  a.flags = r.read_uint4();
  a.buildType = static_cast<std::uint8_t>(r.read_sint4());
  readColorAtom(&r, &a.dimColor);
  a.effect = static_cast<std::uint8_t>(r.read_sint4());
  a.direction = static_cast<std::uint8_t>(r.read_sint4());
  a.afterEffect = static_cast<std::uint8_t>(r.read_sint4());
  a.subEffect = static_cast<std::uint8_t>(r.read_sint4());
  a.orderId = static_cast<std::uint16_t>(r.read_sint4());
  a.soundId = r.read_uint4();
  if (Damaged(r)) return 0;
  return doAnimationInfoAtom(ppt->ge, ppt->doc, &a);
}

int pptAtom::processTextureAtom(std::uint8_t*) { return 0; }
int pptAtom::processLogbrushAtom(std::uint8_t*) { return 0; }
int pptAtom::processFrombrushAtom(std::uint8_t*) { return 0; }
int pptAtom::processBrushAtom(std::uint8_t*) { return 0; }

int pptAtom::processAnimationInfoAtom(std::uint8_t* data) {
  ppt_iobuf r(data, static_cast<std::uint32_t>(dataLength));
  PSR_AnimationInfoAtom a{};
  readColorAtom(&r, &a.dimColor);
  a.flags = r.read_uint4();
  a.soundId = r.read_uint4();
  a.delay = static_cast<std::uint16_t>(r.read_uint4());
  a.orderId = r.read_uint2();
  a.slideCount = r.read_uint2();
  a.buildType = static_cast<std::uint8_t>(r.read_ubyte());
  a.effect = static_cast<std::uint8_t>(r.read_ubyte());
  a.direction = static_cast<std::uint8_t>(r.read_ubyte());
  a.afterEffect = static_cast<std::uint8_t>(r.read_ubyte());
  a.subEffect = static_cast<std::uint8_t>(r.read_ubyte());
  a.oleVerb = static_cast<std::uint8_t>(r.read_ubyte());
  if (Damaged(r)) return 0;
  return doAnimationInfoAtom(ppt->ge, ppt->doc, &a);
}

int pptAtom::processInteractiveInfoAtom(std::uint8_t*) { return 0; }
int pptAtom::processGScalingAtom(std::uint8_t*) { return 0; }
int pptAtom::processGrColorAtom(std::uint8_t*) { return 0; }
int pptAtom::processGLPointAtom(std::uint8_t*) { return 0; }
int pptAtom::processGLineAtom(std::uint8_t*) { return 0; }
int pptAtom::processDRAWDgg(std::uint8_t*) { return 0; }
int pptAtom::processDRAWDg(std::uint8_t*) { return 0; }

int pptAtom::processDRAWSpgr(std::uint8_t* data) {
  ppt_iobuf r(data, static_cast<std::uint32_t>(dataLength));
  const PSR_GRectAtom b = ConvertedRect(r, false);
  if (Damaged(r)) return 0;
  return doDRAWSpgr(ppt->ge, ppt->doc, parentType, b.left, b.top, b.right, b.bottom);
}

int pptAtom::processDRAWSp(std::uint8_t* data) {
  ppt_iobuf r(data, static_cast<std::uint32_t>(dataLength));
  PSR_DRAWSp sp{};
  sp.shapeId = r.read_uint4();
  sp.flags = r.read_uint4();
  if (Damaged(r)) return 0;
  return doDRAWSp(ppt->ge, ppt->doc, instance() >> 4, &sp, parentType);
}

int pptAtom::processDRAWOPT(std::uint8_t* data) {
  // A new buffer replaces one still pending.
  std::free(ppt->optBuffer);
  ppt->optBuffer = nullptr;
  ppt->optLength = 0;
  if (dataLength <= 0) return 0;
  void* copy = std::malloc(static_cast<std::size_t>(dataLength));
  if (copy == nullptr) throw std::bad_alloc();
  std::memcpy(copy, data, static_cast<std::size_t>(dataLength));
  ppt->optBuffer = copy;
  ppt->optLength = dataLength;
  return 0;
}

int pptAtom::processDRAWTextbox(std::uint8_t*) { return 0; }
int pptAtom::processDRAWAnchor(std::uint8_t*) { return 0; }

int pptAtom::processDRAWChildAnchor(std::uint8_t* data) {
  ppt_iobuf r(data, static_cast<std::uint32_t>(dataLength));
  const PSR_GRectAtom b = ConvertedRect(r, false);
  if (Damaged(r)) return 0;
  return doDRAWChildAnchor(ppt->ge, ppt->doc, parentType, b.left, b.top, b.right, b.bottom);
}

int pptAtom::processDRAWClientAnchor(std::uint8_t* data) {
  ppt_iobuf r(data, static_cast<std::uint32_t>(dataLength));
  const PSR_GRectAtom b = ConvertedRect(r, true);  // top, left, right, bottom
  if (Damaged(r)) return 0;
  return doDRAWClientAnchor(ppt->ge, ppt->doc, parentType, b.top, b.left, b.right, b.bottom);
}

int pptAtom::processDRAWConnectorRule(std::uint8_t*) { return 0; }
int pptAtom::processDRAWAlignRule(std::uint8_t*) { return 0; }
int pptAtom::processDRAWArcRule(std::uint8_t*) { return 0; }
int pptAtom::processDRAWClientRule(std::uint8_t*) { return 0; }
int pptAtom::processDRAWCLSID(std::uint8_t*) { return 0; }
int pptAtom::processDRAWCalloutRule(std::uint8_t*) { return 0; }
int pptAtom::processDRAWRegroupItems(std::uint8_t*) { return 0; }
int pptAtom::processDRAWSelection(std::uint8_t*) { return 0; }
int pptAtom::processDRAWColorMRU(std::uint8_t*) { return 0; }
int pptAtom::processDRAWDeletedPspl(std::uint8_t*) { return 0; }
int pptAtom::processDRAWSplitMenuColors(std::uint8_t*) { return 0; }
int pptAtom::processDRAWOleObject(std::uint8_t*) { return 0; }
int pptAtom::processDRAWColorScheme(std::uint8_t*) { return 0; }

int pptAtom::processOEShapeAtom(std::uint8_t* data) {
  if (ppt->version != kVersion95) return 0;  // a 97 record of this type carries nothing used
  ppt_iobuf r(data, static_cast<std::uint32_t>(dataLength));
  PSR_OEShapeAtom a{};
  a.shapeType = r.read_sint4();
  a.word2 = r.read_sint4();
  r.read_ubytes(4, a.bytes1);
  readRectAtom(ppt->ge, ppt->doc, &r, &a.bounds);
  a.word3 = r.read_sint4();
  a.word4 = r.read_sint4();
  r.read_ubytes(4, a.bytes2);
  if (Damaged(r)) return 0;
  return doOEShapeAtom(ppt->ge, ppt->doc, parentType, &a);
}

int pptAtom::processGPointArray(std::uint8_t* data) {
  ppt_iobuf r(data, static_cast<std::uint32_t>(dataLength));
  const int count = r.read_sint2();
  if (Damaged(r)) return 0;
  // The points the record holds, however many its count promises.
  const int room = (dataLength - 2) / kPointBytes;
  const int n = count < 0 ? 0 : std::min(count, room);
  std::vector<GEpoint> points(static_cast<std::size_t>(n));
  for (GEpoint& p : points) {
    p.x = ppt_convert_coord(ppt->ge, ppt->doc, static_cast<std::int32_t>(r.read_uint4()));
    p.y = ppt_convert_coord(ppt->ge, ppt->doc, static_cast<std::int32_t>(r.read_uint4()));
  }
  return doGPointArray(ppt->ge, ppt->doc, points.data(), n, parentType);
}

}  // namespace slideconv
