// The records of one metafile read: the records read whole before anything is drawn, the emulated
// device context with its stack of 20 saved states, the graphics objects, the colour table, and the
// mapping of logical units to mils. One state lives for one read; it owns its records, objects and
// table. The EMF reader shares the device context and object records with the WMF reader.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "pictures/mf_colours.h"
#include "runtime/ge_records.h"

namespace slideconv {

// The device-context stack: the bottom state and up to 20 saved ones.
inline constexpr int kMfStackSize = 21;

// Where the presentation conversion wants the picture, in mils before the origin offset.
struct MfPlacementRect {
  std::int32_t x, y, width, height;
};

// The emulated device context.
struct MfDCState {
  std::int32_t x, y;  // current position, mils relative to the window origin
  std::int32_t viewportOrgX, viewportOrgY, viewportExtX, viewportExtY;
  std::int32_t windowOrgX, windowOrgY, windowExtX, windowExtY;
  std::int32_t clipX, clipY, clipWidth, clipHeight;  // logical units
  std::int32_t bkColour, textColour;
  std::int32_t bkMode, stretchMode, mapMode, polyFillMode, rop, textAlign, textJustification,
      charExtra;
  std::int32_t font, pen, brush;  // object slots, -1 for none
  std::int32_t flags;
};

// Flag bits of MfDCState.
inline constexpr std::int32_t kDcClip = 0x1;
inline constexpr std::int32_t kDcPathOpen = 0x2;
inline constexpr std::int32_t kDcPathFill = 0x4;
inline constexpr std::int32_t kDcPathStroke = 0x8;

// The initial device context.
MfDCState MfInitialDC();

enum class MfObjectKind : std::int32_t {
  PEN = 1,
  BRUSH = 2,
  FONT = 3,
  PALETTE = 4,
  PATTERN_BRUSH = 5,
  REGION = 6,
};

struct MfObject {
  MfObjectKind kind;
  std::int32_t style = 0;
  std::int32_t width = 0;       // pen width, logical units
  std::int32_t colour = 0;      // pen and brush colour; a pattern brush's foreground
  std::int32_t hatch = 0;       // brush hatch; a pattern brush's named-fill index
  std::int32_t background = 0;  // a pattern brush's background colour
  // Font.
  std::int16_t height = 0, fontWidth = 0, escapement = 0, orientation = 0, weight = 0;
  std::uint8_t italic = 0, underline = 0, strikeOut = 0, charSet = 0, outPrecision = 0,
               clipPrecision = 0, quality = 0, pitchAndFamily = 0;
  std::string face;
  // Region.
  std::int16_t regionX = 0, regionY = 0, regionWidth = 0, regionHeight = 0;
};

using MfObjectTable = std::vector<std::unique_ptr<MfObject>>;

// One WMF record: its size in 16-bit words (the 6-byte head included), function and parameters.
struct MfRecord {
  std::int32_t size = 0;
  std::int16_t function = 0;
  std::vector<std::int16_t> params;

  // Parameter i, 0 beyond the record.
  int p(std::int64_t i) const {
    return i >= 0 && i < static_cast<std::int64_t>(params.size()) ? params[i] : 0;
  }
};

// One EMF record: type, size in bytes (the 8-byte head included), 32-bit parameters.
struct EMfRecord {
  std::int32_t type = 0;
  std::int32_t size = 0;
  std::vector<std::int32_t> params;

  std::int32_t p(std::int64_t i) const {
    return i >= 0 && i < static_cast<std::int64_t>(params.size()) ? params[i] : 0;
  }
};

// The device-context stack and the mapping both readers share.
struct MfContext {
  int depth = 0;
  std::array<MfDCState, kMfStackSize> dc{};
  MfDCState& current() { return dc[depth]; }
  const MfDCState& current() const { return dc[depth]; }

  float scale = 1.0f;  // mils per logical unit
  float xfactor = 1.0f, yfactor = 1.0f;
  const MfPlacementRect* place = nullptr;

  MfObjectTable objects;
  MfColorTable colours;
};

struct MfState : MfContext {
  std::uint32_t key = 0;  // 0x9AC6CDD7 with a placeable header, else 0xFFFFFFFF
  std::uint16_t handle = 0;
  std::int16_t left = 0, top = 0, right = 0, bottom = 0;
  std::int16_t unitsPerInch = 0;
  std::uint32_t reserved = 0;
  std::uint16_t checksum = 0;
  std::uint16_t type = 0, headerSize = 0, version = 0;
  std::uint32_t fileSize = 0;  // words
  std::int16_t objectCount = 0;
  std::uint32_t maxRecord = 0;
  std::uint16_t paramCount = 0;
  std::vector<MfRecord> records;
};

struct EMfState : MfContext {
  std::uint32_t recordType = 0, headerSize = 0;
  std::int32_t bounds[4] = {}, frame[4] = {};
  std::uint32_t signature = 0, version = 0, fileSize = 0, recordCount = 0;
  std::uint16_t handleCount = 0, reserved = 0;
  std::uint32_t descriptionLength = 0, descriptionOffset = 0, paletteCount = 0;
  std::int32_t device[2] = {}, deviceMm[2] = {};
  std::vector<EMfRecord> records;
  std::vector<EMfRecord> savedPath;
  bool replaying = false;  // the saved path is being drawn
  // The figure of the path being drawn: its points from the current position on and, once a
  // curve joined it, two control points a segment (mils without the drawing origin).
  std::vector<GEpoint> figurePoints, figureCtrls;
  bool figureCurved = false;
  // Mils of a pixel of the reference device, and whether the frame spans the placement.
  double pixelMilsX = 10.0, pixelMilsY = 10.0;
  bool framePlaced = false;
};

}  // namespace slideconv
