// WMF graphics objects, the device-context stack and the attribute update. See wmf_reader.h.
//
// Objects go into the first empty slot of the table; selecting one makes it the device context's
// pen, brush or font by slot. Deleting it empties the slot, and every state of the device context
// (saved ones too) that selected it selects the default object of its kind instead (the black pen,
// the white brush, the stock font: kept in slots after the file's), so that a state restored later
// never takes up whatever object was created in that slot since.
#include <memory>

#include "graphics/cvt_file_rec.h"
#include "pictures/mf_pictures.h"
#include "pictures/mf_records.h"
#include "pictures/picture_codes.h"
#include "pictures/wmf_reader.h"

namespace slideconv {

namespace {

constexpr int kMostFaceCharacters = 63;

// The face name from parameter `from` on: two characters a word, low byte first, up to the end of
// the record or the first 0 byte.
std::string faceName(const MfRecord& r, std::size_t from) {
  std::string face;
  for (std::size_t i = from; i < r.params.size(); ++i) {
    const auto word = static_cast<std::uint16_t>(r.params[i]);
    for (const int c : {word & 0xFF, word >> 8}) {
      if (c == 0 || face.size() == kMostFaceCharacters) return face;
      face.push_back(static_cast<char>(c));
    }
  }
  return face;
}

std::uint8_t lowByte(int word) { return static_cast<std::uint8_t>(word & 0xFF); }
std::uint8_t highByte(int word) { return static_cast<std::uint8_t>((word >> 8) & 0xFF); }

bool indexInTable(const MfState* s, int index) { return index >= 0 && index < s->objectCount; }

// The slot of a default object of the device context, made the first time it is needed, after the
// file's slots (which no record can select).
std::int32_t defaultSlot(MfState* s, int stockId) {
  static constexpr int kDefaults[] = {kMfStockBlackPen, kMfStockWhiteBrush, kMfStockFont};
  const std::size_t first = static_cast<std::size_t>(s->objectCount > 0 ? s->objectCount : 0) + 1;
  if (s->objects.size() < first + 3) {
    s->objects.resize(first + 3);
    for (std::size_t i = 0; i < 3; ++i) s->objects[first + i] = mfStockObject(kDefaults[i]);
  }
  for (std::size_t i = 0; i < 3; ++i)
    if (kDefaults[i] == stockId) return static_cast<std::int32_t>(first + i);
  return -1;
}

}  // namespace

GEpoint mfMapped(const MfState* s, std::int64_t x, std::int64_t y) {
  const MfDCState& dc = s->current();
  return {xgemils(s, x - dc.windowOrgX), ygemils(s, y - dc.windowOrgY)};
}

int MfGetColor(const MfState* s, std::int32_t colour) { return s->colours.indexOf(colour, 1); }

int MfCreateObject(MfState* s, GEstate* ge, CvtFileRec* rec, const MfRecord& r) {
  auto object = std::make_unique<MfObject>();
  switch (static_cast<MfFunc>(r.function)) {
    case MfFunc::CreatePenIndirect:
    case MfFunc::CreatePenIndirectOld:
      object->kind = MfObjectKind::PEN;
      object->style = r.p(0);
      object->width = r.p(1);
      object->colour = wmfColour(r, 3);
      break;
    case MfFunc::CreateBrushIndirect:
    case MfFunc::CreateBrushIndirectOld:
      object->kind = MfObjectKind::BRUSH;
      object->style = r.p(0);
      object->colour = wmfColour(r, 1);
      object->hatch = r.p(3);
      break;
    case MfFunc::CreatePatternBrush_2x:
      object->kind = MfObjectKind::BRUSH;
      object->hatch = 17;
      break;
    case MfFunc::CreateFontIndirect:
      object->kind = MfObjectKind::FONT;
      object->height = static_cast<std::int16_t>(r.p(0));
      object->fontWidth = static_cast<std::int16_t>(r.p(1));
      object->escapement = static_cast<std::int16_t>(r.p(2));
      object->orientation = static_cast<std::int16_t>(r.p(3));
      object->weight = static_cast<std::int16_t>(r.p(4));
      object->italic = lowByte(r.p(5));
      object->underline = highByte(r.p(5));
      object->strikeOut = lowByte(r.p(6));
      object->charSet = highByte(r.p(6));
      object->outPrecision = lowByte(r.p(7));
      object->clipPrecision = highByte(r.p(7));
      object->quality = lowByte(r.p(8));
      object->pitchAndFamily = highByte(r.p(8));
      object->face = faceName(r, 9);
      break;
    case MfFunc::CreatePalette:
      object->kind = MfObjectKind::PALETTE;
      break;
    case MfFunc::CreatePatternBrush_3x:
      MfDIPattern(s, ge, rec, r, object.get());
      break;
    case MfFunc::CreateRegion:
      object->kind = MfObjectKind::REGION;
      object->regionX = static_cast<std::int16_t>(r.p(3));
      object->regionY = static_cast<std::int16_t>(r.p(2));
      object->regionWidth = static_cast<std::int16_t>(r.p(1) - r.p(3));
      object->regionHeight = static_cast<std::int16_t>(r.p(0) - r.p(2));
      break;
    default:
      return 0;
  }
  for (int i = 0; i < s->objectCount; ++i) {
    if (!s->objects[static_cast<std::size_t>(i)]) {
      s->objects[static_cast<std::size_t>(i)] = std::move(object);
      return 0;
    }
  }
  return MfErrorFunc(ge, kMfBadObject);
}

int MfSelectObject(MfState* s, GEstate* ge, int index) {
  if (!indexInTable(s, index)) return MfErrorFunc(ge, kMfBadObject);
  const MfObject* object = mfObjectAt(s, index);
  if (!object) return MfErrorFunc(ge, kMfEmptySlot);
  MfDCState& dc = s->current();
  switch (object->kind) {
    case MfObjectKind::PEN:
      dc.pen = index;
      break;
    case MfObjectKind::BRUSH:
    case MfObjectKind::PATTERN_BRUSH:
      dc.brush = index;
      break;
    case MfObjectKind::FONT:
      dc.font = index;
      break;
    default:
      break;
  }
  return 0;
}

int MfDeleteObject(MfState* s, GEstate* ge, int index) {
  if (!indexInTable(s, index)) return MfErrorFunc(ge, kMfBadObject);
  if (!s->objects[static_cast<std::size_t>(index)]) return 0;
  mfForgetSelection(s, index, defaultSlot(s, kMfStockBlackPen), defaultSlot(s, kMfStockWhiteBrush),
                    defaultSlot(s, kMfStockFont));
  s->objects[static_cast<std::size_t>(index)].reset();
  return 0;
}

void MfUpdateGEState(MfState* s, GEstate*, CvtFileRec* rec) {
  GEattrs& a = rec->attrs;
  const MfDCState& dc = s->current();
  rec->cmap = 0;
  a.tagWord |= 0x80 | 0x8;
  a.fillBack = a.lineBack = MfGetColor(s, dc.bkColour);
  const MfObject* brush = mfObjectAt(s, dc.brush);
  if (brush) {
    if (brush->kind == MfObjectKind::BRUSH) {
      a.tagWord |= 0x4 | 0x1;
      a.fillFore = MfGetColor(s, brush->colour);
      mfBrushFill(&a, brush->style, brush->hatch);
    } else if (brush->kind == MfObjectKind::PATTERN_BRUSH) {
      mfPatternFill(&a, MfGetColor(s, brush->colour), MfGetColor(s, brush->background),
                    brush->hatch);
    } else {
      a.fillValue = 0;
      a.fillType = 0;
    }
  }
  if (const MfObject* pen = mfObjectAt(s, dc.pen))
    mfPenLine(&a, *pen, MfGetColor(s, pen->colour), xgemils(s, pen->width), brush);
}

}  // namespace slideconv
