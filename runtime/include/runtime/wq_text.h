// The rich-text field object WqText: 16-bit characters with attribute runs (TxAttr), one layout
// record per character (PerChar), a default attribute set, a position, a zoom, a field geometry and
// the state that drives measuring, display and incremental redisplay.
//
// The caller owns the WqText record itself (stack, graphics object or block of its own); it starts
// zeroed and is usable at once. Everything the record points at is owned by it and released by
// dwqtext. Run lengths always add up to the character count; an empty text with defaults applied
// has one run of length 0. Setters answer 1 or 0; a failing allocation answers 0 and leaves the
// text as it was.
#pragma once

#include <cstdint>

#include "runtime/api.h"
#include "runtime/ge_records.h"

struct FontRecord;
struct FontMetrics;

// The fill record of a run and of a drop shadow: a path attribute record that owns copies of its
// five colour names and its two patterns' pixels (the pattern names are never copied).
using TxFill = GEpathattr;

// Transform values: identity flag word (bit 0), angle in ten-thousandths of a degree, horizontal
// and vertical scale and shear in ten-thousandths (10000 = 1.0).
struct TxXformVals {
  std::uint32_t identity;
  std::int32_t angle;
  std::int32_t x_scale;
  std::int32_t y_scale;
  std::int32_t shear;
};

inline constexpr std::uint32_t kXformComputed = 0x1;
inline constexpr std::uint32_t kXformIdentity = 0x2;
inline constexpr std::uint32_t kXformRotated = 0x4;

// Matrix record: x' = a x + c y + tx, y' = b x + d y + ty, and the reverse matrix after it.
struct TxXform {
  std::uint32_t flags;
  float a, b, c, d;
  std::int32_t tx, ty;
  float ra, rb, rc, rd;
  std::int32_t rtx, rty;
};

// Field bounder: closed polygons (no control points) inside which lines are fitted.
inline constexpr std::uint32_t kBounderRect = 0x1;  // the rectangle made from the fixed field width
struct TxBounder {
  std::uint32_t flags;
  std::int32_t count;
  GEpath* polys;
};

struct TxIndent;

// Fills the bullet's four size values (words 3 to 6; 5 and 6 are width and height).
using TxBulletSizeFunc = void (*)(TxIndent* indent, std::int32_t* v3, std::int32_t* v4,
                                  std::int32_t* width, std::int32_t* height);
// Draws a bullet: indent, text fill, its rectangle (mils), pass, foreground override given.
using TxBulletDrawFunc = void (*)(TxIndent* indent, TxFill* fill, std::int32_t* rect, int pass,
                                  int override_given);

inline constexpr std::uint32_t kBulletChanged = 0x1;
struct TxBullet {
  std::uint32_t flags;
  std::int32_t x_off, y_off;  // words 1 and 2: place of the bullet box
  std::int32_t size[4];       // words 3 to 6, filled by the size function: .., .., width, height
  std::int32_t shown;         // word 7
  std::int32_t values[4];
  std::int32_t word;
  void* owner;           // the graphics state that sizes and draws the bullet, or null
  std::uint32_t* attrs;  // owned copy of a graphics attribute block (kGEattrsWords words), or null
  void* raster_ctx;      // stored by display before drawing
  TxBulletSizeFunc size_func;
  TxBulletDrawFunc draw;
};

// Indent values: 0 first-line left, 1 left, 2 right, 3 first-line spacing, 4 line spacing,
// 5 spacing after the paragraph (compared), 6 not compared; then the owned bullet.
struct TxIndent {
  std::int32_t values[6];
  std::int32_t extra;
  TxBullet* bullet;
};

struct TxShadow {
  std::int32_t x, y;
  TxFill* fill;  // owned, or null
};

// Run flag bits.
inline constexpr std::uint32_t kRunXFont = 0x1;
inline constexpr std::uint32_t kRunOverride = 0x2;
inline constexpr std::uint32_t kRunStruck = 0x8;

struct TxAttr {
  std::uint32_t flags;
  std::int32_t disp_x, disp_y;
  std::int32_t spacing_x, spacing_y;
  std::int32_t underline;
  FontRecord* font;             // not owned
  FontMetrics* screen_metrics;  // not owned
  FontMetrics* target_metrics;  // not owned
  char* family;                 // owned
  char* font_name;              // owned; null until measured
  std::int32_t weight;
  std::int32_t slant;
  float points;
  std::int32_t size;  // ten-thousandths of a point
  std::int32_t ul_position, ul_thickness;
  std::int32_t max_box[4];
  std::int32_t words[2];
  std::uint32_t line_fg, line_bg;
  TxFill* second_fill;  // owned
  TxFill* text_fill;    // owned
  char* screen_font;    // owned; null until made displayable
  std::uint32_t fg, bg;
  std::uint32_t override_pixel;
  std::uint16_t codes[2];
  TxXformVals xform;
  TxXform target;
  TxXform unit;
  std::int32_t length;
  TxIndent* indent;  // owned
  TxShadow* shadow;  // owned
};

// PerChar flag bits.
inline constexpr std::uint32_t kCharLetterform = 0x1;
inline constexpr std::uint32_t kCharScreenDone = 0x2;
inline constexpr std::uint32_t kCharTargetDone = 0x4;
inline constexpr std::uint32_t kCharAttrChanged = 0x8;
inline constexpr std::uint32_t kCharDeleted = 0x10;
inline constexpr std::uint32_t kCharRedisplay = 0x20;
inline constexpr std::uint32_t kCharInserted = 0x40;
inline constexpr std::uint32_t kCharMoved = 0x80;
inline constexpr std::uint32_t kCharHidden = 0x100;
inline constexpr std::uint32_t kCharDeleting = 0x200;
inline constexpr std::uint32_t kCharLineStart = 0x1000;  // first character of a fitted line
inline constexpr std::uint32_t kCharCollapsed = 0x2000;  // edge space collapsed by alignment
inline constexpr std::uint32_t kCharEditMarks =
    kCharAttrChanged | kCharDeleted | kCharRedisplay | kCharInserted | kCharMoved;

struct PerChar {
  std::uint16_t code;
  std::int32_t box_w, box_h, box_x, box_y;  // ink box
  std::int32_t off_x, off_y;                // laid-out offset; off_y != 0 starts a line
  std::int32_t tspace_x, tspace_y;          // spacing through the target transform
  std::int32_t uspace_x, uspace_y;          // through the unit transform
  std::int32_t tdisp_x, tdisp_y;            // displacement through the target transform
  std::int32_t glyph[4];                    // screen glyph box, pixels
  std::int32_t corners[8];
  std::int32_t advance;
  std::int32_t screen_advance;
  std::int32_t tadv_x, tadv_y;
  std::int32_t uadv_x, uadv_y;
  TxXform* xform;  // owned, or null
  char* string;    // owned, or null
  std::uint32_t flags;
};

struct WqText;
struct TxSpan {
  std::int32_t x0, y0, x1, y1;
};
struct TxIntercepts {
  std::int32_t count;
  TxSpan* spans;
};
using TxInterceptsFunc = int (*)(WqText* text, int y, TxIntercepts* list, TxBounder* bounder);
using TxLineFormatter = int (*)(WqText* text, int start, TxSpan* span, GEpoint* line_pos,
                                GEpoint* prev_pen, int* count, int hide, TxXform* xform,
                                int* greatest_bottom);

// Cursor flag bits.
inline constexpr std::uint32_t kCursorShown = 0x1;
inline constexpr std::uint32_t kCursorActive = 0x2;
inline constexpr std::uint32_t kCursorActiveGC = 0x4;
inline constexpr std::uint32_t kCursorEditMode = 0x8;
inline constexpr std::uint32_t kCursorExtendNothing = 0x10;

// Layout flag bits.
inline constexpr std::uint32_t kLayoutOverlap = 0x1;
inline constexpr std::uint32_t kLayoutRotated = 0x2;

struct TxEditState {
  std::int32_t lift;
  std::int32_t first_editable;
  unsigned long pixmap;  // X Pixmap
  std::uint32_t lift_pixel;
  std::uint32_t lift_color;  // 0xFFRRGGBB, or 0xFFFFFFFF for none
  std::int32_t edit_rect[4];
  std::int32_t cursor;
  std::int32_t cursor_started;
  std::int16_t cursor_points[8];
  std::int32_t cursor_point_count;
  std::int32_t cursor_clip[4];
  std::int32_t saved_bounder[4];  // pixels; width 0 = none saved
  std::uint32_t layout_flags;
  std::uint32_t cursor_flags;
};

// Text flag bits and state bits.
inline constexpr std::uint32_t kTextFixedWidth = 0x1;
inline constexpr std::uint32_t kStateDefaults = 0x1;
inline constexpr std::uint32_t kStateMeasured = 0x2;
inline constexpr std::uint32_t kStateDisplayable = 0x4;
inline constexpr std::uint32_t kStateShadowPass = 0x8;
inline constexpr std::uint32_t kStateEmbossPass = 0x10;
inline constexpr std::uint32_t kStateNoMainPass = 0x20;

struct WqText {
  std::uint32_t handle;
  void* owner;
  TXStr* chars;
  std::uint32_t flags;
  std::int32_t count;
  std::int32_t widest;
  GEpoint anchor;
  GEpoint origin;
  std::int32_t words4[4];
  TxBounder bounder;
  std::int32_t field_width;
  std::int32_t bounder_top, bounder_bottom;
  std::int32_t line_height;
  std::int32_t margin_left, margin_right, margin_top, margin_bottom;
  std::int32_t alignment;
  std::int32_t word1;
  std::int32_t zoom_x, zoom_y;
  TxXformVals field_xform;
  TxInterceptsFunc intercepts;
  TxLineFormatter formatter;
  void* raster_ctx;
  TxAttr* runs;
  PerChar* perchars;
  TxAttr* defaults;
  std::uint32_t default_mask;
  std::int32_t char_cap;
  std::int32_t run_cap;
  std::int32_t perchar_cap;
  std::uint32_t state;
  TxEditState edit;
  std::int32_t clip[4];
  WqText* snapshot;
};

// WqTextAttr flag bits.
inline constexpr std::uint32_t kAttrOverrideGiven = 0x2;
inline constexpr std::uint32_t kAttrStruck = 0x4;

struct WqTextAttr {
  std::uint32_t flags;
  std::int32_t length;
  char* family;
  std::int32_t weight;
  std::int32_t slant;
  std::int32_t size;  // ten-thousandths of a point
  std::int32_t underline;
  std::int32_t disp_x, disp_y;
  std::int32_t spacing_x, spacing_y;
  std::uint16_t codes[2];
  std::int32_t angle;
  std::int32_t x_scale;
  std::int32_t y_scale;
  std::int32_t shear;
  std::uint32_t fg, bg;
  std::uint32_t line_fg, line_bg;
  std::uint32_t override_pixel;
  TxFill* text_fill;
  TxFill* second_fill;
  TxIndent* indent;
  TxBullet* bullet;
  TxShadow* shadow;
};

// Mask bits of WqTextAttr.
inline constexpr std::uint32_t kMaskFamily = 0x2;
inline constexpr std::uint32_t kMaskWeight = 0x4;
inline constexpr std::uint32_t kMaskSlant = 0x8;
inline constexpr std::uint32_t kMaskSize = 0x10;
inline constexpr std::uint32_t kMaskUnderline = 0x20;
inline constexpr std::uint32_t kMaskCodes = 0x80;
inline constexpr std::uint32_t kMaskAngle = 0x100;
inline constexpr std::uint32_t kMaskXScale = 0x200;
inline constexpr std::uint32_t kMaskShear = 0x400;
inline constexpr std::uint32_t kMaskFg = 0x800;
inline constexpr std::uint32_t kMaskBg = 0x1000;
inline constexpr std::uint32_t kMaskLineFg = 0x2000;
inline constexpr std::uint32_t kMaskLineBg = 0x4000;
inline constexpr std::uint32_t kMaskTextFill = 0x8000;
inline constexpr std::uint32_t kMaskSecondFill = 0x10000;
inline constexpr std::uint32_t kMaskYScale = 0x40000;
inline constexpr std::uint32_t kMaskDispX = 0x80000;
inline constexpr std::uint32_t kMaskDispY = 0x100000;
inline constexpr std::uint32_t kMaskSpacingX = 0x200000;
inline constexpr std::uint32_t kMaskSpacingY = 0x400000;
inline constexpr std::uint32_t kMaskOverride = 0x800000;
inline constexpr std::uint32_t kMaskShadow = 0x1000000;
inline constexpr std::uint32_t kMaskBullet = 0x2000000;
inline constexpr std::uint32_t kMaskIndent = 0x4000000;
inline constexpr std::uint32_t kMaskStruck = 0x8000000;
inline constexpr std::uint32_t kMaskFull = 0xffffffe;
inline constexpr std::uint32_t kMaskLetterforms = 0x105871e;
inline constexpr std::uint32_t kMaskFontName = 0x1e;
inline constexpr std::uint32_t kMaskBuiltIn = 0x2 | 0x10 | 0x80 | 0x800 | 0x1000 | 0x2000 | 0x4000;

extern "C" {

// The default serif family of new runs ("Times" when null).
RT_API extern char* wqDefaultSerifFont;

// Lifecycle.
RT_API void dwqtext(WqText* text);
RT_API void wqtDefaultText(WqText* text);
RT_API void fieldDefaults(WqText* text);
RT_API WqText* wqtCopy(WqText* text);
RT_API WqText** copyWqtext(WqText** destination, WqText* source);
RT_API int getDefaultLineHeight(WqText* text);

// Position.
RT_API int setPos(WqText* text, const GEpoint* point);
RT_API void wqtGetPos(WqText* text, GEpoint* point);
RT_API void wqtGetFixedPos(WqText* text, GEpoint* point);
RT_API void wqtSetFixedPos(WqText* text, const GEpoint* point);

// Edit mode. `colour` is two words: a negative first word means none; the second holds cyan,
// magenta, yellow and black in its bytes from the lowest up.
RT_API void wqtStartEdit(WqText* text, unsigned long pixmap, const std::int32_t* rect,
                         const std::int32_t* colour);
RT_API void wqtTextEditCleared(WqText* text);
RT_API void wqtClearOldText(WqText* text);
RT_API void wqtMoveItems(WqText* text);
RT_API void resetPerChars(WqText* text);

// One-shot drawing of `count` characters at (x, y) mils with the given defaults.
RT_API void wqDrawText(unsigned long drawable, const TXStr* chars, int count, int x, int y,
                       WqTextAttr* attrs, std::uint32_t mask);

// Attribute runs and defaults.
RT_API int setTextAttrs(WqText* text, WqTextAttr* attrs, std::uint32_t mask, int start, int count);
RT_API int setDefaultTextAttrs(WqText* text, WqTextAttr* attrs, std::uint32_t mask);
RT_API int getTextAttrs(WqText* text, int start, int count, WqTextAttr** array, int* n);
RT_API int getDefaultTextAttr(WqText* text, WqTextAttr* attrs);
RT_API int wqtGetDefTextAttr(WqText* text, WqTextAttr** attrs);
RT_API int getHardcodedDefaults(WqTextAttr* attrs, std::uint32_t handle);
RT_API int wqtAttAtPos(WqText* text, WqTextAttr* attrs, int index);
RT_API TxAttr* wqtAttrAtPos(WqText* text, int index);
RT_API int segCount(WqText* text, int n, TxAttr** run);
RT_API void freeTextAttrs(WqTextAttr* array, int n);
RT_API int wqtToggleForegroundColor(WqText* text, std::uint32_t pixel);

// Owned records.
RT_API TxFill* wqtNewFillPattern(std::uint32_t handle);
RT_API int wqtCopyFillPattern(const TxFill* from, TxFill** to, std::uint32_t handle);
RT_API int wqtDuplicateFillPattern(const TxFill* from, TxFill** to, std::uint32_t handle);
RT_API void wqtFreeFillPattern(TxFill* fill);
RT_API int wqtCopyColor(const GEcolor* from, GEcolor* to, std::uint32_t handle);
RT_API TxIndent* wqtNewDefaultIndent(std::uint32_t handle);
RT_API int wqtCopyIndent(const TxIndent* from, TxIndent* to, std::uint32_t handle);
RT_API void wqtFreeIndent(TxIndent* indent);
RT_API TxBullet* wqtNewDefaultBullet(std::uint32_t handle);
RT_API int wqtCopyBullet(const TxBullet* from, TxBullet* to, std::uint32_t handle);
RT_API void wqtFreeBullet(TxBullet* bullet);
RT_API int wqtCopyDropShadow(const TxShadow* from, TxShadow* to, std::uint32_t handle);
RT_API void wqtFreeDropShadow(TxShadow* shadow);

// Characters.
RT_API int insChars(WqText* text, const TXStr* chars, int start, int count);
RT_API int delChars(WqText* text, int start, int count);
RT_API int getText(WqText* text, TXStr** chars, int* count);
RT_API int getTextFromIndex(WqText* text, TXStr** chars, int index, int count);
RT_API void freeTxString(TXStr* chars);
RT_API void wqtGetSize(WqText* text, int* width, int* height);
RT_API void getRelativeOffset(WqText* text, int from, int to, GEpoint* point);
RT_API int wqtGetSimpleOffset(WqText* text, int from, int to, int base);
RT_API int wqtSnapshotText(WqText* text, int index);

}  // extern "C"
