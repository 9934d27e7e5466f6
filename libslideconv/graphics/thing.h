// The Thing: the object of the graphics model. One fixed record with an attribute block, a kind,
// per-kind data, outline paths, a clip and two cached rectangles. A Thing owns its data, its paths
// and clip, and the Things inside it (group members, text-box strings, placeholder content, the
// child text box of a rectangle or ellipse); a group owns its members from the moment they are
// added. Every block comes from gloc/regloc and goes back through gfree.
#pragma once

#include <cstddef>
#include <cstdint>

#include "graphics/ge_attrs.h"
#include "runtime/ge_records.h"

namespace slideconv {

struct GEstate;
using ::GEcolormap;
using ::GEpath;
using ::GEpoint;
using ::TXStr;

enum class ThingKind : std::int32_t {
  EMPTY = 0,
  TEXTBOX = 1,
  IMAGE = 2,
  TEXT = 3,
  POLYLINE = 4,
  STROKE = 5,
  GROUP = 6,
  LINE = 7,
  RECTANGLE = 8,
  ELLIPSE = 9,
  REGULAR_POLY = 10,
  INSET = 11,
  TEMPLATE = 12,
  REGION = 13,
};
inline constexpr int kThingKinds = 14;

// Flag bits of a Thing.
inline constexpr std::uint32_t kThingFixed = 0x1;
inline constexpr std::uint32_t kThingHidden = 0x2;
inline constexpr std::uint32_t kThingLocked = 0x4;
inline constexpr std::uint32_t kThingRecolor = 0x80;
inline constexpr std::uint32_t kThingTemplated = 0x100;
inline constexpr std::uint32_t kThingTopAttr = 0x400;
inline constexpr std::uint32_t kThingTaken = 0x800;        // only while placeholders are rebuilt
inline constexpr std::uint32_t kThingChartPart = 0x20000;  // read as part of a chart picture
inline constexpr std::uint32_t kThingIsaTitle = 0x40000;
inline constexpr std::uint32_t kThingIsaSubtitle = 0x80000;
inline constexpr std::uint32_t kThingIsaBody = 0x100000;
inline constexpr std::uint32_t kThingIsaFooter = 0x200000;
inline constexpr std::uint32_t kThingIsaLegend = 0x400000;
inline constexpr std::uint32_t kThingIsaAxis = 0x800000;
inline constexpr std::uint32_t kThingIsaAxlab = 0x1000000;
inline constexpr std::uint32_t kThingIsaDatgrp = 0x2000000;
inline constexpr std::uint32_t kThingIsaDatlab = 0x4000000;
inline constexpr std::uint32_t kThingIsaGrid = 0x8000000;
inline constexpr std::uint32_t kThingMeasured = 0x10000000;  // text-box bounds from laid-out text

struct GEbox {
  std::int32_t x1, y1, x2, y2;
};

struct GEclip {
  GEpath* paths;
  std::int32_t count;
};

struct Thing {
  GEattrs attrs;
  std::uint32_t flags;
  ThingKind kind;
  std::int32_t class_id;  // written as "CLASS" when not 0
  void* data;             // per-kind record, or null
  GEpath* paths;
  std::int32_t path_count;
  std::int32_t words[2];
  GEbox bounds;
  GEbox ebounds;  // expanded bounds
  std::int32_t part_id;
  std::int32_t group_info;  // chart number (chart index + 1), 0 for none
  std::int32_t layer;
  GEclip* clip;
};

// Per-kind data records.
struct GEtextbox {
  GEpath outline;
  Thing** strings;  // TEXT Things
  std::int32_t string_count;
  std::int32_t text_off_x, text_off_y;  // TXTXYOFF
  std::int32_t h_space;                 // H_SPACE: field width
  std::int32_t words[2];
  std::int32_t v_align;  // V_ALIGN
  std::int32_t last_word;
};

struct GEimage {
  GEpath outline;
  std::int32_t rows;
  std::int32_t width;
  std::int32_t depth;  // 1, 8 or 24
  std::int32_t row_bytes;
  std::int32_t mask_row_bytes;
  std::uint8_t* pixels;
  std::uint8_t* mask;  // one bit a pixel, 1 = opaque
  void* sys_image[2];
  void* java_image[2];
  char* eps;
  std::int32_t eps_length;
  std::int32_t words[2];
  std::int32_t cmap;  // own colour map, 0 for none
  std::int32_t last_word;
};

struct GEtext {
  TXStr* chars;
  std::int32_t length;
};

struct GEgroup {
  std::int32_t count;
  std::int32_t word;
  Thing** members;  // entries may be null
};

struct GEline {
  std::int32_t words[11];
};

struct GErect {
  std::int32_t radius_x, radius_y;  // XYRAD
  std::int32_t scale_corners;
  std::int32_t pos_x, pos_y;  // POSITION
  std::int32_t sshape[13];    // shape code, adjust values 1 to 10, two words
  Thing* child;               // child text box
};

struct GEellipse {
  std::int32_t sides;                   // above 0: regular polygon
  std::int32_t start_angle, end_angle;  // tenths of a degree
  std::int32_t sshape[13];
  Thing* child;
};

inline constexpr std::uint32_t kInsetRefShift = 6;  // bits 6 to 8 of the flags
inline constexpr std::uint32_t kInsetRefMask = 0x1C0;
inline constexpr std::int32_t kRefLink = 1;
inline constexpr std::int32_t kRefEmbed = 2;

struct GEinset {
  GEbox area;  // INS_AREA
  std::int32_t words[2];
  std::uint32_t flags;
  std::int32_t index;  // into the link or embed list
};

// Build information of a placeholder (and of pages): word 8 bits 1-2 the reference kind,
// word 9 the reference number.
struct GEbuildinfo {
  std::int32_t w[11];
};

struct GEplaceholder {
  std::uint32_t flags;  // bit 0: free (removeFromGroup takes the placeholder itself)
  std::int32_t obj_type;
  std::int32_t kind;
  std::int32_t cart_index;  // when objType is 3
  GEbox rect;               // T_POS
  Thing* content;
  GEbuildinfo* build_info;
};

int buildInfoRefKind(const GEbuildinfo* b);
int insetRefKind(const GEinset* in);

// Typed access to the per-kind data (null when the kind differs or there is none).
GEtextbox* textboxData(const Thing* t);
GEimage* imageData(const Thing* t);
GEtext* textData(const Thing* t);
GEgroup* groupData(const Thing* t);
GErect* rectData(const Thing* t);
GEellipse* ellipseData(const Thing* t);
GEinset* insetData(const Thing* t);
GEplaceholder* placeholderData(const Thing* t);

// Size of the per-kind data record of a kind, 0 for kinds without one.
std::size_t thingDataSize(ThingKind kind);

Thing* makeThing(GEstate* ge, ThingKind kind, const GEattrs* attrs);
void makeData(GEstate* ge, Thing* t, ThingKind kind);
void tAddToGroup(GEstate* ge, Thing* group, Thing* member, int index);
int removeFromGroup(GEstate* ge, Thing* group, int index);
void shiftThing(GEstate* ge, Thing* t, int dx, int dy);
int hiddenPart(GEstate* ge, Thing* t);
int tHidden(GEstate* ge, Thing* t);
int packedCMYK(GEstate* ge, int colour, int map);
int isFilled(GEstate* ge, int type, int index);
void getFillData(GEstate* ge, TXStr** name, std::uint8_t** pixels, int* rows, int* width,
                 int* depth, GEcolormap** map, int type, int index);
int GetFontIndex(GEstate* ge, const char* name);
Thing* tGetTextTemplate(GEstate* ge, Thing* t);
void grSwitchPresentationMode(GEstate* ge);
void free_java_image(GEstate* ge, void* handle);
void free_sys_image(GEstate* ge, void* handle);
void postSysErr(GEstate* ge, char* message);

}  // namespace slideconv
