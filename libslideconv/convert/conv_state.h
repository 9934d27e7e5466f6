// The per-conversion state of the presentation import, hung from the building conversion record
// (CvtFileRec::ppt_shape): the current shape's type and id, the open shape groups, the decoded
// drawing properties of the current shape, the 95 single-object attributes, the per-slide list of
// built objects and the state flags. It is made zeroed with the template and lives until the
// import ends; it owns every block it points to (all from gloc, freed with gfree), and
// pptAngleToPath reads and clears the pending rotation of its properties.
#pragma once

#include <cstdint>

#include "graphics/cvt_file_rec.h"
#include "graphics/thing.h"

namespace slideconv {

struct GEstate;
struct PSR_OESingleAtom;
struct pptAnimInfo;
struct pptPictureEntry;
struct pptPictureIndex;

// Present flags of the property groups.
enum ShapePropBits : std::uint32_t {
  // transform
  kPropRotation = 1u << 0,
  // text
  kPropTextAnchor = 1u << 0,
  kPropTextWrap = 1u << 1,
  kPropTextFlow = 1u << 2,
  // WordArt
  kPropGtextSize = 1u << 0,
  kPropGtextAlign = 1u << 1,
  kPropGtextFont = 1u << 2,
  // fill
  kPropFillPicture = 1u << 0,
  kPropFillType = 1u << 1,
  kPropFillColor = 1u << 2,
  kPropFillOpacity = 1u << 3,
  kPropFillBackColor = 1u << 4,
  kPropFillAngle = 1u << 5,
  kPropFillFocus = 1u << 6,
  kPropFillToLeft = 1u << 7,
  kPropFillToTop = 1u << 8,
  kPropFillToRight = 1u << 9,
  kPropFillToBottom = 1u << 10,
  kPropShadeColors = 1u << 11,
  kPropShadeType = 1u << 12,
  kPropFillRecolor = 1u << 13,
  kPropFillUseAnchor = 1u << 14,
  kPropFilled = 1u << 15,
  kPropFillHitTest = 1u << 16,
  kPropNoFill = 1u << 17,
  // line
  kPropLinePicture = 1u << 0,
  kPropLineColor = 1u << 1,
  kPropLineBackColor = 1u << 2,
  kPropLineType = 1u << 3,
  kPropLineWidth = 1u << 4,
  kPropLineDashing = 1u << 5,
  kPropStartArrow = 1u << 6,
  kPropEndArrow = 1u << 7,
  kPropNoLine = 1u << 8,
  // shadow
  kPropShadowColor = 1u << 0,
  kPropShadowHighlight = 1u << 1,
  kPropShadowX = 1u << 2,
  kPropShadowY = 1u << 3,
  kPropShadowX2 = 1u << 4,
  kPropShadowY2 = 1u << 5,
  // geometry
  kPropGeoLeft = 1u << 0,
  kPropGeoRight = 1u << 1,
  kPropGeoTop = 1u << 2,
  kPropGeoBottom = 1u << 3,
};

inline constexpr int kAdjustValues = 10;

// The decoded drawing properties of one shape; a group's present flags say which of its values
// the shape gave (a value not given stays 0).
struct pptShapeProps {
  // transform
  std::uint32_t xform_present;
  std::int32_t rotation;  // whole degrees, 0 to 359 within one turn
  // text
  std::uint32_t text_present;
  std::int32_t text_anchor, wrap_mode, text_flow;
  // WordArt
  std::uint32_t gtext_present;
  std::int32_t gtext_size, gtext_align, gtext_font;
  // fill
  std::uint32_t fill_present;
  std::int32_t fill_picture, fill_type, fill_color, fill_opacity, fill_back_color;
  std::int32_t fill_angle, fill_focus;
  std::int32_t fill_to_left, fill_to_top, fill_to_right, fill_to_bottom;  // 16.16 fractions
  std::int32_t shade_colors, shade_type;
  std::uint32_t fill_bits;  // the boolean fill values, by their present bits
  // line
  std::uint32_t line_present;
  std::int32_t line_picture, line_color, line_back_color, line_type, line_width, line_dashing;
  std::int32_t start_arrow, end_arrow;
  std::uint32_t line_bits;  // kPropNoLine
  // shadow
  std::uint32_t shadow_present;
  std::int32_t shadow_color, shadow_highlight, shadow_x, shadow_y, shadow_x2, shadow_y2;
  // geometry
  std::uint32_t geo_present;
  std::int32_t geo_left, geo_right, geo_top, geo_bottom;
  std::int32_t adjust[kAdjustValues];
  std::int32_t geo_rotation;
  std::int32_t adjust_present[kAdjustValues];
  std::int32_t geo_rotation_present;
};

// One open shape group.
struct pptGroupEntry {
  Thing* saved_group;  // the current group when this group started
  GEbox anchor;        // the group shape's own anchor
  GEbox coords;        // the group coordinate rectangle (DRAWSpgr)
  std::int32_t child_count;
  std::int32_t has_anchor;  // the group shape has an anchor of its own
  Thing* group;             // this group's own object
};

// One built object of the current slide.
struct pptPaintEntry {
  std::uint32_t shape_id;
  Thing* object;
};

// State flag bits.
inline constexpr std::uint32_t kConvObjectPending = 0x1;      // an embedded object is pending
inline constexpr std::uint32_t kConvBackgroundPending = 0x2;  // a page background colour
inline constexpr std::uint32_t kConvUnicodePending = 0x4;     // 16-bit characters are stored
inline constexpr std::uint32_t kConvPageCountUnknown = 0x8;

struct pptConvState {
  std::int32_t shape_type;  // DRAWSp instance, or the 95 shape atom's type
  std::uint32_t shape_id;
  std::int32_t string_count;  // strings collected by the text Parts
  char** strings;
  std::int32_t group_depth;
  pptGroupEntry* groups;
  pptShapeProps* props;        // of the current shape, or null
  PSR_OESingleAtom* single95;  // of the current 95 shape, or null
  std::int32_t build_counter;  // animation records met on the current slide
  pptAnimInfo* animation;      // pending, or null
  std::int32_t picture_count;
  pptPictureEntry** pictures;
  pptPictureIndex* picture_index;  // made on the first picture lookup, owned (new)
  std::int32_t paint_count;        // the current slide's built objects
  pptPaintEntry* paints;
  std::int32_t slide_counter;
  std::int32_t object_ref;  // object id of the pending embedded object, -1 once used
  std::uint32_t flags;
  std::int32_t font_count;   // the document's font collection met so far
  std::int32_t* font_faces;  // face index of each collection font (0 for a declined one)
};

// The conversion state of a building record (made with the template).
inline pptConvState* convState(CvtFileRec* rec) { return rec->ppt_shape; }

// A zeroed property record for the current shape, made when there is none.
pptShapeProps* ensureShapeProps(GEstate* ge, pptConvState* cs);
void freeShapeProps(GEstate* ge, pptConvState* cs);
// Frees the per-slide list of built objects.
void freePaintList(GEstate* ge, pptConvState* cs);
// Frees the conversion state and the presentation fields of the building record.
void pptFreeConvState(GEstate* ge, CvtFileRec* rec);
// Rotates the path by the pending rotation of the record's presentation shape, once
// (shape_rotation.cpp).
void pptAngleToPath(GEstate* ge, CvtFileRec* rec, GEpath* path);

}  // namespace slideconv
