// The records a sheet hands to the graphics engine for one chart group, and
// the engine's chart record the sheet reads back, declared once for both
// sides. Fields stand in their historical order and widths, but every
// pointer slot is pointer-sized (the records never leave the process), so
// the offsets are those of docs/formats/chart-group-records.md, checked
// below. Every record is zero-filled before it is written; all of them
// live in the engine's heap (gloc/regloc/gfree of the graphics document).
#pragma once

#include <cstddef>
#include <cstdint>

namespace chartrec {

// The group types of the sheet's chart groups.
enum GroupType : int32_t {
  kMainTitle = 0,
  kSubTitle = 1,
  kFooter = 2,
  kLegendTitle = 3,
  kLegendLabels = 4,
  kAxisTitle = 5,
  kAxisLabels = 6,
  kDataGroup = 7,
};

// Main title, subtitle and footer: each writer sets its own bit and pointer.
struct TitleRecord {
  uint32_t flags;
  uint32_t pad0;
  char* title;
  uint8_t reserved1[16];
  char* subtitle;
  uint8_t reserved2[16];
  char* footer;
  uint8_t reserved3[16];
};
inline constexpr uint32_t kTitleGiven = 1u << 0;
inline constexpr uint32_t kSubtitleGiven = 1u << 5;
inline constexpr uint32_t kFooterGiven = 1u << 10;

struct LegendTitleRecord {
  uint32_t flags;
  uint8_t reserved[20];
  char text[1080];  // NUL-terminated, cut to fit
};
inline constexpr uint32_t kLegendTitleGiven = 1u << 6;

struct AxisTitleRecord {
  uint32_t flags;
  uint8_t reserved[1208];
  char text[1072];  // NUL-terminated, cut to fit
};
inline constexpr uint32_t kAxisTitleGiven = 1u << 25;

struct AxisLabelRecord {
  uint32_t flags;
  uint8_t reserved[3156];
  char** labels;  // count pointers, null for a label without text
  int32_t count;
  uint8_t reserved2[20];
};
inline constexpr uint32_t kAxisLabelsGiven = 1u << 9;

struct ChartPoint {
  uint32_t flags;
  uint8_t reserved1[12];
  int32_t missing;  // 4 the value is missing, 0 present
  int32_t xKind;    // 1
  int32_t yKind;    // 1 one value, 2 value and second value, 5 centre and offsets
  uint8_t reserved2[4];
  double x;
  uint8_t reserved3[32];
  double y[5];
  uint8_t reserved4[40];
};
inline constexpr uint32_t kPointMissingGiven = 1u << 3;
inline constexpr uint32_t kPointXGiven = 1u << 4;
inline constexpr uint32_t kPointYGiven = 1u << 5;
inline constexpr int32_t kMissing = 4;

// A data group (no flag) and the legend strings (bit 11, the text inline).
struct GroupRecord {
  uint32_t flags;
  uint8_t reserved[3160];
  int32_t pointCount;
  ChartPoint* points;
  char legend[2184];  // NUL-terminated, cut to fit
};
inline constexpr uint32_t kLegendLabelsGiven = 1u << 11;

// The engine's entry of one group of a chart; the stand-in engine keeps the
// group's name beside its flags.
struct EngineGroupEntry {
  uint32_t flags;  // bits 3-7: the plot type T
  char name[1028];
  uint8_t reserved[676];
};

// The engine's record of a chart (read only on the sheet side).
struct EngineChartRecord {
  uint32_t flags;  // bits 0-3: the chart kind K
  uint8_t reserved[2204];
  EngineGroupEntry* groups;
  int32_t groupCount;  // the stand-in's: entries behind groups
  uint32_t pad;
};

inline int32_t ChartKind(const EngineChartRecord& c) { return static_cast<int32_t>(c.flags & 0xF); }
inline int32_t PlotType(const EngineGroupEntry& g) {
  return static_cast<int32_t>((g.flags >> 3) & 0x1F);
}

// The offsets docs/formats/chart-group-records.md gives.
static_assert(offsetof(TitleRecord, title) == 8 && offsetof(TitleRecord, subtitle) == 32 &&
              offsetof(TitleRecord, footer) == 56 && sizeof(TitleRecord) == 80);
static_assert(offsetof(LegendTitleRecord, text) == 24 && sizeof(LegendTitleRecord) == 1104);
static_assert(offsetof(AxisTitleRecord, text) == 1212 && sizeof(AxisTitleRecord) == 2284);
static_assert(offsetof(AxisLabelRecord, labels) == 3160 &&
              offsetof(AxisLabelRecord, count) == 3168 && sizeof(AxisLabelRecord) == 3192);
static_assert(offsetof(ChartPoint, missing) == 16 && offsetof(ChartPoint, xKind) == 20 &&
              offsetof(ChartPoint, yKind) == 24 && offsetof(ChartPoint, x) == 32 &&
              offsetof(ChartPoint, y) == 72 && sizeof(ChartPoint) == 152);
static_assert(offsetof(GroupRecord, pointCount) == 3164 && offsetof(GroupRecord, points) == 3168 &&
              offsetof(GroupRecord, legend) == 3176 && sizeof(GroupRecord) == 5360);
static_assert(sizeof(EngineGroupEntry) == 1708);
static_assert(offsetof(EngineChartRecord, groups) == 2208 &&
              offsetof(EngineChartRecord, groupCount) == 2216 && sizeof(EngineChartRecord) == 2224);

}  // namespace chartrec
