// One simple property of a shape's property buffer into the shape's pptShapeProps (the ids are
// those of the published Office drawing property set). Complex properties are decoded from
// their data afterwards (shape_properties.cpp); ids this table does not name are accepted and
// have no effect.
#include "convert/context_marks.h"
#include "convert/conv_state.h"
#include "convert/pictures.h"
#include "convert/shape_handlers.h"

namespace slideconv {
namespace {

// Files one decoded property entry into the shape's pptShapeProps. processOPTBuf calls doDRAWOPT
// for each accepted entry, and the switch sends the value to its field, mostly through store,
// which also sets a bit in the presence word of that property group. Readers can thus tell a value
// given by the file from a field that was never set. Rotation also depends on the flip marks that
// doDRAWSp left in the record, and picture properties go through the blip readers first.
constexpr int kTurn = 360;

// Inputs within one turn give 0 to 359 degrees. Without a flip, 30 stays 30 and -30 becomes 330;
// with either flip the direction is reversed, so 30 becomes 330 and -30 becomes 30.
void setRotation(CvtFileRec* rec, pptShapeProps* p, std::int32_t value) {
  int degrees = value >> 16;  // 16.16 fixed point, sign kept
  if (hasMark(rec, Mark::FlipHorizontal) || hasMark(rec, Mark::FlipVertical)) {
    // Zero takes the second branch and stays 0, where the first would make it 360.
    degrees = degrees > 0 ? kTurn - degrees : -degrees;
    // The flips are now part of the angle, so both marks are dropped. A shape without a rotation
    // entry keeps them.
    clearMark(rec, Mark::FlipHorizontal);
    clearMark(rec, Mark::FlipVertical);
  } else if (degrees < 0) {
    degrees += kTurn;
  }
  // Two copies are needed because pptAngleToPath zeroes rotation and its presence bit once the
  // path is turned, while geo_rotation keeps the angle.
  p->rotation = p->geo_rotation = degrees;
  p->xform_present |= kPropRotation;
  p->geo_rotation_present = 1;
}

// Field and bit are set together, so a stored 0 still counts as given.
void store(std::int32_t& field, std::uint32_t& present, std::uint32_t bit, std::int32_t value) {
  field = value;
  present |= bit;
}

// For on/off properties fill_present says that the file gave the property and fill_bits says which
// way. An explicit "off" therefore differs from an absent property, and the bit must not be shared
// with a value kept through store in the same presence word.
void storeBit(pptShapeProps* p, std::uint32_t bit, bool on) {
  p->fill_present |= bit;
  if (on)
    p->fill_bits |= bit;
  else
    p->fill_bits &= ~bit;
}

}  // namespace

// Returns 0 in every case, even when there is no conversion state or the properties cannot be
// allocated and the value is dropped.
int doDRAWOPT(GEstate* ge, CvtFileRec* rec, int id, std::int32_t value, int picture, int complex) {
  pptConvState* cs = convState(rec);
  pptShapeProps* p = cs ? ensureShapeProps(ge, cs) : nullptr;
  if (!p) return 0;
  // For a picture entry the value refers to a blip. An entry also marked complex is not read as
  // such a reference.
  const bool blip = picture && !complex;
  switch (id) {
    case 4:
      setRotation(rec, p, value);
      break;
    case 133:
      store(p->wrap_mode, p->text_present, kPropTextWrap, value);
      break;
    case 135:
      store(p->text_anchor, p->text_present, kPropTextAnchor, value);
      break;
    case 136:
      store(p->text_flow, p->text_present, kPropTextFlow, value);
      break;
    case 194:
      store(p->gtext_align, p->gtext_present, kPropGtextAlign, value);
      break;
    // 16.16 points; kept as whole points, which the WordArt text takes as its size
    case 195:
      // 36 points arrive as 2359296 (36 * 65536) and are stored as 36; a fraction is dropped.
      store(p->gtext_size, p->gtext_present, kPropGtextSize, value >> 16);
      break;
    case 260:
      if (blip) pptReadBlip(ge, rec, value);
      break;
    case 320:
      // The four geometry bounds are stored as read. processOPTBuf decodes the vertices after all
      // simple entries, so these are in place by then.
      store(p->geo_left, p->geo_present, kPropGeoLeft, value);
      break;
    case 321:
      store(p->geo_top, p->geo_present, kPropGeoTop, value);
      break;
    case 322:
      store(p->geo_right, p->geo_present, kPropGeoRight, value);
      break;
    case 323:
      store(p->geo_bottom, p->geo_present, kPropGeoBottom, value);
      break;
    case 384:
      store(p->fill_type, p->fill_present, kPropFillType, value);
      break;
    case 385:
      store(p->fill_color, p->fill_present, kPropFillColor, value);
      break;
    case 386:
      store(p->fill_opacity, p->fill_present, kPropFillOpacity, value);
      break;
    case 387:
      store(p->fill_back_color, p->fill_present, kPropFillBackColor, value);
      break;
    case 390:
      if (blip) {
        const int fill = pptReadFillBlip(ge, rec, value);
        // A negative result means no usable picture fill, and the property then stays unmarked
        // instead of pointing at nothing.
        if (fill >= 0) store(p->fill_picture, p->fill_present, kPropFillPicture, fill);
      }
      break;
    case 395:
      store(p->fill_angle, p->fill_present, kPropFillAngle, value);
      break;
    case 396:
      store(p->fill_focus, p->fill_present, kPropFillFocus, value);
      break;
    case 397:
      store(p->fill_to_left, p->fill_present, kPropFillToLeft, value);
      break;
    case 398:
      store(p->fill_to_top, p->fill_present, kPropFillToTop, value);
      break;
    case 399:
      store(p->fill_to_right, p->fill_present, kPropFillToRight, value);
      break;
    case 400:
      store(p->fill_to_bottom, p->fill_present, kPropFillToBottom, value);
      break;
    case 407:
      store(p->shade_colors, p->fill_present, kPropShadeColors, value);
      break;
    case 412:
      // Only the low byte is kept: 0x103 is stored as 3.
      store(p->shade_type, p->fill_present, kPropShadeType, value & 0xFF);
      break;
    case 443:
      // From here to 447 the value is a set of flags, and each id tests a single bit of it.
      storeBit(p, kPropFillRecolor, value & 0x10);
      break;
    case 444:
      storeBit(p, kPropFillUseAnchor, value & 0x8);
      break;
    case 445:
      storeBit(p, kPropFilled, value & 0x4);
      break;
    case 446:
      storeBit(p, kPropFillHitTest, value & 0x2);
      break;
    case 447:
      // Inverted, since the file's bit says that there is a fill: a value with 0x10 set stores
      // kPropNoFill as off, one without it as on.
      storeBit(p, kPropNoFill, !(value & 0x10));
      break;
    case 448:
      store(p->line_color, p->line_present, kPropLineColor, value);
      break;
    case 450:
      store(p->line_back_color, p->line_present, kPropLineBackColor, value);
      break;
    case 452:
      store(p->line_type, p->line_present, kPropLineType, value);
      break;
    case 453:
      if (blip) {
        // Line pictures use the same reader as fill pictures, so the stored number is of the same
        // kind as fill_picture.
        const int fill = pptReadFillBlip(ge, rec, value);
        if (fill >= 0) store(p->line_picture, p->line_present, kPropLinePicture, fill);
      }
      break;
    case 459:
      // Kept in the file's own unit; no conversion happens here.
      store(p->line_width, p->line_present, kPropLineWidth, value);
      break;
    case 462:
      store(p->line_dashing, p->line_present, kPropLineDashing, value);
      break;
    case 464:
      store(p->start_arrow, p->line_present, kPropStartArrow, value);
      break;
    case 465:
      store(p->end_arrow, p->line_present, kPropEndArrow, value);
      break;
    case 511:
      // Same inversion as for 447, with 0x8 meaning that the line is there. It is written out
      // because storeBit works on the fill words only.
      p->line_present |= kPropNoLine;
      if (value & 0x8)
        p->line_bits &= ~kPropNoLine;
      else
        p->line_bits |= kPropNoLine;
      break;
    case 513:
      store(p->shadow_color, p->shadow_present, kPropShadowColor, value);
      break;
    case 514:
      store(p->shadow_highlight, p->shadow_present, kPropShadowHighlight, value);
      break;
    case 517:
      store(p->shadow_x, p->shadow_present, kPropShadowX, value);
      break;
    case 518:
      store(p->shadow_y, p->shadow_present, kPropShadowY, value);
      break;
    case 519:
      store(p->shadow_x2, p->shadow_present, kPropShadowX2, value);
      break;
    case 520:
      store(p->shadow_y2, p->shadow_present, kPropShadowY2, value);
      break;
    default:
      // Ten adjust values, each with its own presence flag: id 327 goes to index 0, 330 to 3 and
      // 336 to 9. An id of 337 passes ppt_validate_opt_pid but has no effect here.
      if (id >= 327 && id <= 336) {
        p->adjust[id - 327] = value;
        p->adjust_present[id - 327] = 1;
      }
      break;
  }
  return 0;
}

}  // namespace slideconv
