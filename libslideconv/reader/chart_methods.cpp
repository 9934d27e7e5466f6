// The chart record methods that read fields: each reads its record's body through a byte reader
// (a field past the body's end reads as 0, a text or list is cut to what the body holds) and calls
// its handler with the import's graphics state, building record and current chart.
//
//   0x0809 BOF          u2 version, u2 substream kind (0x0020 or 0x8000: a chart)
//   0x000A EOF          -
//   0x003D Window1      u2 left, top, width, height
//   0x0031 Font         from 16: 2-byte characters (low byte kept)
//   0x0092 Palette      u2 n, n x u4 colour
//   0x0004 Label        u2 row, u2 column, 3 bytes, u2 n at 7, n bytes of text at 9
//   0x0003 Number       u2 row, u2 column, 3 bytes, double at 7
//   0x1053 ExcludeRows  u2 at the body's end - 2
//   0x1054 ExcludeCols  u2 at 2
//   0x1055 Orient       u2 orientation
//   0x1002 Chart        u2 width in points at 10, u2 height in points at 14
//   0x1006 DataFormat   u2 point index, u2 series index
//   0x1007 LineFmt      u4 colour, u2 pattern, u2 weight
//   0x1009 MarkerFmt    u4 foreground, u4 background, u2 marker type
//   0x100A AreaFmt      u4 foreground, u4 background
//   0x1017 Bar          u2 flags at 4, bit 0 horizontal
//   0x101D Axis         u2 axis type
//   0x101E Tick         u1 major, u1 minor, 2 bytes, u4 label colour
//   0x101F ValueRng     double minimum, double maximum, u2 flags at 40
//   0x1020 CatsErrange  u2 interval at 4, u2 flags at 6
//   0x103A 3D           u2 rotation, u2 elevation, u2 depth at 8
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "charts/chart_handlers.h"
#include "charts/chart_state.h"
#include "reader/ch_record.h"
#include "records/ppt_info.h"
#include "records/ppt_iobuf.h"

namespace slideconv {
namespace {

constexpr std::uint16_t kChartSubstream = 0x0020, kMacroChartSubstream = 0x8000;
constexpr double kWindowUnits = 0.792;
constexpr int kFaceRoom = 32;

// The reader at an offset of the body (its end when the body is shorter).
void at(ppt_iobuf& r, std::uint32_t offset) {
  r.init_reader(r.mode(), std::min(offset, r.length()));
}

// A double truncated toward zero into 32 bits; values out of range take the nearest bound, and
// a value that is not a number gives 0.
std::int32_t truncated(double v) {
  if (std::isnan(v)) return 0;
  constexpr double lo = std::numeric_limits<std::int32_t>::min();
  constexpr double hi = std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(std::clamp(std::trunc(v), lo, hi));
}

}  // namespace

int pptChRecord::processChartBOF(std::uint8_t* body) {
  ppt_iobuf r(body, length);
  r.read_uint2();
  const std::uint16_t kind = r.read_uint2();
  if (kind == kChartSubstream || kind == kMacroChartSubstream) pptStartChart(info);
  return 0;
}

int pptChRecord::processChartEOF(std::uint8_t*) {
  if (info->chartOpen) pptEndChart(info);
  return 0;
}

int pptChRecord::processChartWindow1(std::uint8_t* body) {
  ppt_iobuf r(body, length);
  auto w = std::make_unique<pptChartWindow>();
  w->left = r.read_uint2();
  w->top = r.read_uint2();
  w->width = static_cast<std::int32_t>(r.read_uint2() / kWindowUnits);
  w->height = static_cast<std::int32_t>(r.read_uint2() / kWindowUnits);
  delete info->chartWindow;
  info->chartWindow = w.release();
  return 0;
}

int pptChRecord::processChartFont(std::uint8_t* body) {
  char face[kFaceRoom] = {};
  ppt_iobuf r(body, length);
  at(r, 16);
  const std::uint32_t count = length > 16 ? (length - 16) / 2 : 0;
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::uint16_t unit = r.read_uint2();
    if (i < kFaceRoom - 1) face[i] = static_cast<char>(unit & 0xFF);
  }
  return doChartFont(info->ge, info->doc, info->curChart, face);
}

int pptChRecord::processChartPalette(std::uint8_t* body) {
  ppt_iobuf r(body, length);
  const std::uint32_t n = r.read_uint2();
  std::vector<std::uint32_t> colours(std::min(n, length >= 2 ? (length - 2) / 4 : 0));
  for (std::uint32_t& c : colours) c = r.read_uint4();
  return doChartPalette(info->ge, info->doc, info->curChart, colours.data(),
                        static_cast<int>(colours.size()));
}

int pptChRecord::processChartLabel(std::uint8_t* body) {
  ppt_iobuf r(body, length);
  const int row = r.read_uint2();
  const int column = r.read_uint2();
  at(r, 7);
  const std::uint32_t n = r.read_uint2();
  const std::uint32_t held = length > 9 ? std::min(n, length - 9) : 0;
  const std::string text(held > 0 ? reinterpret_cast<const char*>(body) + 9 : "", held);
  return doChartLabel(info->ge, info->doc, info->curChart, info->chartFormat, row, column,
                      text.c_str());
}

int pptChRecord::processChartNumber(std::uint8_t* body) {
  ppt_iobuf r(body, length);
  const int row = r.read_uint2();
  const int column = r.read_uint2();
  at(r, 7);
  const double value = r.read_double();
  return doChartNumber(info->ge, info->doc, info->curChart, info->chartFormat, row, column, value);
}

int pptChRecord::processChartExcludeRows(std::uint8_t* body) {
  ppt_iobuf r(body, length);
  at(r, length >= 2 ? length - 2 : length);
  return doChartExcludeRows(info->ge, info->doc, info->curChart, info->chartFormat, r.read_uint2());
}

int pptChRecord::processChartExcludeCols(std::uint8_t* body) {
  ppt_iobuf r(body, length);
  at(r, 2);
  return doChartExcludeCols(info->ge, info->doc, info->curChart, info->chartFormat, r.read_uint2());
}

int pptChRecord::processChartOrient(std::uint8_t* body) {
  ppt_iobuf r(body, length);
  pptChartFormat* f = pptChartFormatBlock(info);
  f->orientation = r.read_uint2();
  return doChartOrient(info->ge, info->doc, info->curChart, f);
}

int pptChRecord::processChartChart(std::uint8_t* body) {
  ppt_iobuf r(body, length);
  at(r, 10);
  const int width = r.read_uint2();
  at(r, 14);
  const int height = r.read_uint2();
  return doChartChart(info->ge, info->doc, info->curChart, width * 1000 / 72, height * 1000 / 72);
}

int pptChRecord::processChartSeries(std::uint8_t*) {
  return doChartSeries(info->ge, info->doc, info->curChart);
}

int pptChRecord::processChartDataFormat(std::uint8_t* body) {
  ppt_iobuf r(body, length);
  const int point = r.read_uint2();
  const int series = r.read_uint2();
  return doChartDataFormat(info->ge, info->doc, info->curChart, point, series);
}

int pptChRecord::processChartLineFmt(std::uint8_t* body) {
  ppt_iobuf r(body, length);
  const std::uint32_t colour = r.read_uint4();
  const int pattern = r.read_uint2();
  const int weight = r.read_uint2();
  pptChartFormatBlock(info)->line = weight > 0 ? 1 : 0;
  return doChartLineFmt(info->ge, info->doc, info->curChart, colour, pattern, weight);
}

int pptChRecord::processChartMarkerFmt(std::uint8_t* body) {
  ppt_iobuf r(body, length);
  const std::uint32_t foreground = r.read_uint4();
  const std::uint32_t background = r.read_uint4();
  const int type = r.read_uint2();
  pptChartFormat* f = pptChartFormatBlock(info);
  if (type <= 0) return 0;
  f->marker = 1;
  return doChartMarkerFmt(info->ge, info->doc, info->curChart, foreground, background, type);
}

int pptChRecord::processChartAreaFmt(std::uint8_t* body) {
  ppt_iobuf r(body, length);
  const std::uint32_t foreground = r.read_uint4();
  const std::uint32_t background = r.read_uint4();
  return doChartAreaFmt(info->ge, info->doc, info->curChart, foreground, background);
}

int pptChRecord::processChartBar(std::uint8_t* body) {
  ppt_iobuf r(body, length);
  at(r, 4);
  const std::uint16_t flags = r.read_uint2();
  pptChartFormat* f = pptChartFormatBlock(info);
  if (flags & 1)
    f->horizontal_bar = 1;
  else
    f->column = 1;
  return doChartBar(info->ge, info->doc, info->curChart);
}

int pptChRecord::processChartLine(std::uint8_t*) {
  pptChartFormatBlock(info)->line = 1;
  return doChartLine(info->ge, info->doc, info->curChart);
}

int pptChRecord::processChartPie(std::uint8_t*) {
  pptChartFormatBlock(info)->pie = 1;
  return doChartPie(info->ge, info->doc, info->curChart);
}

int pptChRecord::processChartArea(std::uint8_t*) {
  pptChartFormatBlock(info);
  return doChartArea(info->ge, info->doc, info->curChart);
}

int pptChRecord::processChartScatter(std::uint8_t*) {
  return doChartScatter(info->ge, info->doc, info->curChart);
}

int pptChRecord::processChartAxis(std::uint8_t* body) {
  ppt_iobuf r(body, length);
  return doChartAxis(info->ge, info->doc, info->curChart, r.read_uint2());
}

int pptChRecord::processChartTick(std::uint8_t* body) {
  ppt_iobuf r(body, length);
  pptChartTick tick{};
  tick.major = r.read_ubyte();
  tick.minor = r.read_ubyte();
  at(r, 4);
  tick.colour = r.read_uint4();
  return doChartTick(info->ge, info->doc, info->curChart, &tick);
}

int pptChRecord::processChartValueRng(std::uint8_t* body) {
  ppt_iobuf r(body, length);
  pptChartRange range{};
  range.minimum = truncated(r.read_double());
  range.maximum = truncated(r.read_double());
  at(r, 40);
  range.flags = r.read_uint2();
  return doChartValueRng(info->ge, info->doc, info->curChart, &range);
}

int pptChRecord::processChartCatsErrange(std::uint8_t* body) {
  ppt_iobuf r(body, length);
  at(r, 4);
  const int interval = r.read_uint2();
  const int flags = r.read_uint2();
  return doChartCatsErrange(info->ge, info->doc, info->curChart, interval, flags);
}

int pptChRecord::processChartBegin(std::uint8_t*) {
  return doChartBegin(info->ge, info->doc, info->curChart, info->chartLastType);
}

int pptChRecord::processChartEnd(std::uint8_t*) {
  return doChartEnd(info->ge, info->doc, info->curChart, info->chartFormat);
}

int pptChRecord::processChart3D(std::uint8_t* body) {
  ppt_iobuf r(body, length);
  const int rotation = r.read_uint2();
  const int elevation = r.read_uint2();
  at(r, 8);
  const int depth = r.read_uint2();
  return doChart3D(info->ge, info->doc, info->curChart, -rotation, -elevation, depth);
}

}  // namespace slideconv
