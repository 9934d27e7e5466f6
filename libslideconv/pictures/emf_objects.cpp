// EMF graphics objects, stock objects and the attribute update. See emf_reader.h.
//
// Stock objects (the handle's high bit set, mfStockObject) live in the slot of their number, made
// when first selected. A slot outside the table is ignored; creating, selecting and deleting never
// fail. An object deleted (or overwritten by a new one in its slot) while a state of the device
// context selects it leaves that state with the stock default of its kind, as the format defines.
#include <cstdlib>
#include <memory>

#include "graphics/cvt_file_rec.h"
#include "pictures/emf_reader.h"
#include "pictures/mf_pictures.h"
#include "pictures/mf_records.h"

namespace slideconv {

namespace {

// Creation records become MfObject entries in s->objects, and selecting one stores only its slot
// number in the current device context. EMfUpdateGEState looks those slots up again and turns the
// brush and pen into rec->attrs, which the drawing calls then use. Since a state holds bare slot
// numbers, creating over a filled slot and deleting both go through forget before the slot
// changes.
constexpr int kMostFaceCharacters = 32;

// Byte 0 is the lowest: word 0x04030201 with i = 2 gives 0x03. i must stay within 0 to 3.
std::uint8_t byteOf(std::int32_t word, int i) {
  return static_cast<std::uint8_t>((static_cast<std::uint32_t>(word) >> (8 * i)) & 0xFF);
}

// The low byte of each 16-bit character from word `from` on, up to the first 0.
std::string faceName(const EMfRecord& r, std::size_t from) {
  std::string face;
  for (std::size_t i = from; i < r.params.size(); ++i) {
    const auto word = static_cast<std::uint32_t>(r.params[i]);
    // Each word packs two characters, the low half first: 0x00720041 gives "A", then "r".
    for (const std::uint32_t c : {word & 0xFFFF, word >> 16}) {
      // The length is tested before the push, so a name without a closing 0 stops at 32 characters
      // and does not run on into the rest of the record.
      if (c == 0 || face.size() == kMostFaceCharacters) return face;
      face.push_back(static_cast<char>(c & 0xFF));
    }
  }
  return face;
}

bool inTable(const EMfState* s, std::int64_t slot) {
  return slot >= 0 && slot < static_cast<std::int64_t>(s->objects.size());
}

// The slot's object is going: the states that select it take the stock defaults.
void forget(EMfState* s, GEstate* ge, std::int64_t slot) {
  // An empty slot returns here, so EMfDeleteObject must call this before it resets the slot.
  if (!s->objects[static_cast<std::size_t>(slot)]) return;
  mfForgetSelection(s, slot, get_stock_object(s, ge, kMfStockBlackPen),
                    get_stock_object(s, ge, kMfStockWhiteBrush),
                    get_stock_object(s, ge, kMfStockFont));
}

}  // namespace

int EMfGetColor(const EMfState* s, std::int32_t colour) { return s->colours.indexOf(colour, 0); }

int EMfCreateObject(EMfState* s, GEstate* ge, CvtFileRec* rec, const EMfRecord& r, int slot) {
  // A negative slot means the handle in the record's word 0. The sum is made in 64 bits, so a huge
  // handle is turned away by inTable and cannot overflow.
  const std::int64_t at = slot < 0 ? std::int64_t{r.p(0)} + kEmfHandleSlot : slot;
  if (!inTable(s, at)) return 0;
  auto o = std::make_unique<MfObject>();
  switch (static_cast<EmrType>(r.type)) {
    case EmrType::CREATEPEN:
      o->kind = MfObjectKind::PEN;
      o->style = r.p(1);
      o->width = r.p(2);
      o->colour = r.p(4);
      break;
    case EmrType::EXTCREATEPEN:
      o->kind = MfObjectKind::PEN;
      // The pen description starts at word 5 here, after the handle and four words that locate a
      // bitmap; CREATEPEN has its style directly after the handle.
      o->style = r.p(5);
      o->width = r.p(6);
      o->colour = r.p(8);
      break;
    case EmrType::CREATEBRUSHINDIRECT:
      o->kind = MfObjectKind::BRUSH;
      o->style = r.p(1);
      o->colour = r.p(2);
      o->hatch = r.p(3);
      break;
    case EmrType::CREATEPALETTE:
      o->kind = MfObjectKind::PALETTE;
      break;
    case EmrType::EXTCREATEFONTINDIRECTW:
      o->kind = MfObjectKind::FONT;
      // The sign is dropped, so heights -12 and 12 both give 12. INT32_MIN has no positive
      // counterpart in 32 bits and becomes 0 before std::abs sees it.
      o->height = static_cast<std::int16_t>(std::abs(r.p(1) == INT32_MIN ? 0 : r.p(1)));
      o->fontWidth = static_cast<std::int16_t>(r.p(2));
      o->escapement = static_cast<std::int16_t>(r.p(3));
      o->orientation = static_cast<std::int16_t>(r.p(4));
      o->weight = static_cast<std::int16_t>(r.p(5));
      o->italic = byteOf(r.p(6), 0);
      o->underline = byteOf(r.p(6), 1);
      o->strikeOut = byteOf(r.p(6), 2);
      o->charSet = byteOf(r.p(6), 3);
      o->outPrecision = byteOf(r.p(7), 0);
      o->clipPrecision = byteOf(r.p(7), 1);
      o->quality = byteOf(r.p(7), 2);
      o->pitchAndFamily = byteOf(r.p(7), 3);
      o->face = faceName(r, 8);
      break;
    case EmrType::CREATEMONOBRUSH:
    case EmrType::CREATEDIBPATTERNBRUSHPT:
      if (!EMfDIPattern(s, ge, rec, r, o.get(),
                        r.type == static_cast<int>(EmrType::CREATEMONOBRUSH))) {
        // When EMfDIPattern answers 0 the object becomes a brush of style 1, for which
        // EMfUpdateGEState sets no fill colour.
        o->kind = MfObjectKind::BRUSH;
        o->style = 1;
      }
      break;
    default:
      return 0;
  }
  // The old object is given up only once the new one is complete, so a record type that creates
  // nothing leaves the slot as it was.
  forget(s, ge, at);
  s->objects[static_cast<std::size_t>(at)] = std::move(o);
  return 0;
}

int get_stock_object(EMfState* s, GEstate*, int stockId) {
  // Clearing the high bit gives the slot: 0x80000007 goes to slot 7.
  const int slot = stockId & 0x7FFFFFFF;
  if (inTable(s, slot) && !s->objects[static_cast<std::size_t>(slot)])
    s->objects[static_cast<std::size_t>(slot)] = mfStockObject(slot);
  return slot;
}

int select_object(EMfState* s, GEstate*, std::int64_t slot) {
  const MfObject* o = mfObjectAt(s, slot);
  if (!o) return 0;
  MfDCState& dc = s->current();
  const auto at = static_cast<std::int32_t>(slot);
  switch (o->kind) {
    case MfObjectKind::PEN:
      dc.pen = at;
      break;
    case MfObjectKind::BRUSH:
    // Plain and pattern brushes share one selection, so either kind replaces the other.
    case MfObjectKind::PATTERN_BRUSH:
      dc.brush = at;
      break;
    case MfObjectKind::FONT:
      dc.font = at;
      break;
    default:
      break;
  }
  return 0;
}

int EMfSelectObject(EMfState* s, GEstate* ge, std::int32_t handle) {
  // A set high bit makes the handle negative, which marks a stock object. File handles are shifted
  // by kEmfHandleSlot to keep them off the stock slots.
  if (handle < 0) return select_object(s, ge, get_stock_object(s, ge, handle));
  return select_object(s, ge, std::int64_t{handle} + kEmfHandleSlot);
}

int EMfDeleteObject(EMfState* s, GEstate* ge, std::int32_t handle) {
  const std::int64_t slot = std::int64_t{handle} + kEmfHandleSlot;
  if (handle < 0 || !inTable(s, slot)) return 0;
  forget(s, ge, slot);
  s->objects[static_cast<std::size_t>(slot)].reset();
  return 0;
}

void EMfUpdateGEState(EMfState* s, GEstate*, CvtFileRec* rec) {
  GEattrs& a = rec->attrs;
  const MfDCState& dc = s->current();
  const bool opaque = dc.bkMode == 2;
  rec->cmap = 0;
  const MfObject* brush = mfObjectAt(s, dc.brush);
  if (brush) {
    if (brush->kind == MfObjectKind::BRUSH) {
      if (brush->style != 1) {
        a.tagWord |= 0x4 | 0x1;
        a.fillFore = EMfGetColor(s, brush->colour);
      }
      // Only a style 2 brush in opaque mode takes the background colour as its second fill colour.
      if (brush->style == 2 && opaque) {
        a.tagWord |= 0x8;
        a.fillBack = EMfGetColor(s, dc.bkColour);
      }
      mfBrushFill(&a, brush->style, brush->hatch);
    } else if (brush->kind == MfObjectKind::PATTERN_BRUSH) {
      mfPatternFill(&a, EMfGetColor(s, brush->colour), EMfGetColor(s, brush->background),
                    brush->hatch);
    } else {
      a.fillValue = 0;
      a.fillType = 0;
    }
  }
  if (const MfObject* pen = mfObjectAt(s, dc.pen)) {
    if (opaque) {
      a.tagWord |= 0x80;
      a.lineBack = EMfGetColor(s, dc.bkColour);
    }
    // The pen width is converted from logical units on each update, so a changed mapping alters
    // the line without a new selection. brush is null here when its slot holds no object.
    mfPenLine(&a, *pen, EMfGetColor(s, pen->colour), emfgemils(s, pen->width), brush);
  }
}

}  // namespace slideconv
