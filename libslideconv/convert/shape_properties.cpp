// The property buffer of a 97 drawing shape (the data of its DRAWOPT record), decoded into the
// shape's pptShapeProps:
//
//   entry      u2 id word (low 14 bits the property id, bit 14 picture, bit 15 complex),
//              s4 value; ids ascend (equal ids pass), and an entry out of order or of an id
//              outside the accepted ranges ends the entries
//   complex    the data of entries 192, 197, 261, 325, 326 and 391 follow the entries in their
//              order, each as long as its value
//
// A complex entry longer than what is left of the buffer ends the entries there, and every read
// of complex data stays inside that entry's data, but for the vertices: some writers give their
// length without the array's 6-byte header, so their points are read as far as the buffer holds.
#include <cstdlib>
#include <string>
#include <vector>

#include "convert/context_marks.h"
#include "convert/conv_state.h"
#include "convert/conversion_setup.h"
#include "convert/fill_attrs.h"
#include "convert/pictures.h"
#include "convert/shape_handlers.h"
#include "convert/text_conversion.h"
#include "records/ppt_info.h"
#include "records/ppt_iobuf.h"

namespace slideconv {
namespace {

constexpr int kEntryBytes = 6;
constexpr int kArcShape = 19;

// The accepted property ids, declared once.
struct IdRange {
  int first, last;
};
constexpr IdRange kValidIds[] = {
    {4, 4},     {119, 139}, {187, 197}, {240, 273}, {316, 337}, {378, 412},
    {443, 471}, {507, 529}, {574, 587}, {639, 648}, {700, 730}, {763, 767},
    {769, 769}, {771, 774}, {826, 828}, {830, 837}, {889, 904}, {953, 959},
};

enum Complex : int {
  kGtextText = 192,
  kGtextFont = 197,
  kPictureName = 261,
  kVertices = 325,
  kSegments = 326,
  kFillPictureName = 391,
};

bool isComplex(int id) {
  return id == kGtextText || id == kGtextFont || id == kPictureName || id == kVertices ||
         id == kSegments || id == kFillPictureName;
}

struct ComplexEntry {
  int id;
  std::uint32_t length;
};

// A text of 16-bit units, each giving its low byte, up to a zero unit.
std::string unitText(ppt_iobuf& r) {
  std::string s;
  for (std::uint32_t i = 0; i + 2 <= r.length(); i += 2) {
    const std::uint16_t u = r.read_uint2();
    if (u == 0) break;
    s.push_back(static_cast<char>(u & 0xFF));
  }
  return s;
}

// The array's count of (x, y) pairs of 16-bit values, as many as the reader holds.
void decodeVertices(GEstate* ge, CvtFileRec* rec, ppt_iobuf& r) {
  const int count = r.read_uint2();
  const int allocated = r.read_uint2();
  r.read_uint2();  // element size, not used
  int type = 0;
  get_current_shape(ge, rec, &type);
  if (count != allocated || type == kArcShape) return;
  const int room = static_cast<int>((r.length() - r.index()) / 4);
  std::vector<GEpoint> points(static_cast<std::size_t>(count < room ? count : room));
  for (GEpoint& p : points) {
    p.x = ppt_convert_coord(ge, rec, r.read_uint2());
    p.y = ppt_convert_coord(ge, rec, r.read_uint2());
  }
  doConvertShape(ge, rec, points.data(), static_cast<int>(points.size()));
}

// The entry's data at `data`, `left` bytes from there to the end of the buffer.
void decodeComplex(GEstate* ge, CvtFileRec* rec, const ComplexEntry& e, std::uint8_t* data,
                   std::uint32_t left) {
  ppt_iobuf r(data, e.id == kVertices ? left : e.length);
  switch (e.id) {
    case kGtextText:
      doGtextBytes(ge, rec, unitText(r).c_str());
      break;
    case kGtextFont:
      doGtextFont(ge, rec, unitText(r).c_str());
      break;
    case kPictureName:
    case kFillPictureName:
      doConvertBlipName(ge, rec, unitText(r).c_str());
      break;
    case kVertices:
      decodeVertices(ge, rec, r);
      break;
    default:  // segment information: nothing of it is used
      break;
  }
}

}  // namespace

int ppt_validate_opt_pid(int id) {
  for (const IdRange& r : kValidIds)
    if (id >= r.first && id <= r.last) return 1;
  return 0;
}

int ppt_has_opt_buf() { return ppt != nullptr && ppt->optBuffer != nullptr ? 1 : 0; }

int ppt_process_opt_buf(GEstate* ge, CvtFileRec* rec) {
  if (!ppt_has_opt_buf()) return 1;
  processOPTBuf(ge, rec);
  return 0;
}

int doStartDRAWOPT(GEstate*, CvtFileRec* rec) {
  rec->attrs.fillValue = 1000;
  rec->attrs.fillType = 5;
  return 0;
}

int processOPTBuf(GEstate* ge, CvtFileRec* rec) {
  auto* buffer = static_cast<std::uint8_t*>(ppt->optBuffer);
  const auto length = static_cast<std::uint32_t>(ppt->optLength);
  ppt_iobuf r(buffer, length);
  std::uint32_t limit = length;
  int last = 0;
  std::vector<ComplexEntry> complex;
  doStartDRAWOPT(ge, rec);
  while (r.index() + kEntryBytes <= limit) {
    const std::uint16_t word = r.read_uint2();
    const std::int32_t value = r.read_sint4();
    const int id = word & 0x3FFF;
    const bool longComplex = isComplex(id) && static_cast<std::uint32_t>(value) > limit - r.index();
    if (id < last || !ppt_validate_opt_pid(id) || longComplex) {
      r.init_reader(r.mode(), r.index() - kEntryBytes);
      break;
    }
    last = id;
    doDRAWOPT(ge, rec, id, value, (word >> 14) & 1, (word >> 15) & 1);
    if (isComplex(id)) {
      complex.push_back({id, static_cast<std::uint32_t>(value)});
      limit -= static_cast<std::uint32_t>(value);
    }
  }
  std::uint32_t at = r.index();
  for (const ComplexEntry& e : complex) {
    decodeComplex(ge, rec, e, buffer + at, length - at);
    at += e.length;
  }
  std::free(ppt->optBuffer);
  ppt->optBuffer = nullptr;
  ppt->optLength = 0;
  return 0;
}

}  // namespace slideconv
