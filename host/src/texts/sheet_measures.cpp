// The host builtins of the sheet's dialogs for lengths, papers and colours,
// and the facts of this build the dialogs ask about:
//   METRIC@()                    1 when the user measures in centimetres (the
//                                named preference "wqUnits" is "cm"), else 0
//   NUMBERSTYLESTR@(N, STYLE, P) the number as text: style 1 an integer,
//                                2 fixed with P places, 3 scientific with P
//                                places, any other the shortest exact form
//   NUMBERSTYLEVAL@(TEXT)        the number a text spells, null for none
//   ROUND_2CM$(INCHES)           the length in centimetres, to 2 places
//   WQ_PAGE_PAPER_NAME$([TYPE])  the paper's name ("Custom" for 0 or an
//                                unknown type); without a type, all names
//                                in type order
//   WQ_PAGE_PAPER_SIZE$(TYPE)    [width, height] in inches, null for Custom
//   CMYK_TO_RGB@(C, M, Y, K)     [R, G, B], each 255 - min(ink + K, 255);
//                                the inks may come as one array, or as an
//                                SS_COLOR@ record [NAME, C, M, Y, K];
//                                WP_CMYK_TO_RGB@ is the same builtin
//   TASK_IS_JAVA_BASED$(TASK), IS_JAPANESE_BUILD@(), SUPPORTS_AUDIO@()  0
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "../internal/builtin_args.h"
#include "../internal/host_builtins.h"
#include "host/prefs.h"
#include "runtime/colour_bits.h"

namespace host::texts {
namespace {

using host::interp::Arg;
using host::interp::IntArg;
using host::interp::NumberArg;
using host::interp::Text;
using host::interp::TextArg;

// The papers by the page setup's paper type (its number is the index).
struct Paper {
  const char* name;
  double width, height;  // inches
};
constexpr Paper kPapers[] = {{"Custom", 0, 0},
                             {"Letter", 8.5, 11},
                             {"Legal", 8.5, 14},
                             {"Executive", 7.25, 10.5},
                             {"Tabloid", 11, 17},
                             {"Ledger", 17, 11},
                             {"Statement", 5.5, 8.5},
                             {"Folio", 8.5, 13},
                             {"Quarto", 8.47, 10.83},
                             {"A3", 11.69, 16.54},
                             {"A5", 5.83, 8.27},
                             {"A4", 8.27, 11.69},
                             {"B4", 9.84, 13.9},
                             {"B5", 6.93, 9.84},
                             {"Envelope #10", 4.125, 9.5},
                             {"Envelope DL", 4.33, 8.66},
                             {"Envelope C5", 6.38, 9.02}};
constexpr int32_t kPaperCount = static_cast<int32_t>(sizeof kPapers / sizeof kPapers[0]);

MoxData Metric(int32_t, const MoxData*) {
  return WqMakeIntData(std::strcmp(GetProfileByStr("wqUnits"), "cm") == 0 ? 1 : 0);
}

MoxData NumberStyleStr(int32_t n, const MoxData* a) {
  const double v = NumberArg(n, a, 0);
  const int32_t style = IntArg(n, a, 1);
  int32_t places = IntArg(n, a, 2);
  if (places < 0) places = 0;
  if (places > 15) places = 15;
  char text[400];
  switch (style) {
    case 1:
      std::snprintf(text, sizeof text, "%.0f", v);
      break;
    case 2:
      std::snprintf(text, sizeof text, "%.*f", places, v);
      break;
    case 3:
      std::snprintf(text, sizeof text, "%.*e", places, v);
      break;
    default:
      std::snprintf(text, sizeof text, "%.15g", v);
  }
  return Text(text);
}

MoxData NumberStyleVal(int32_t n, const MoxData* a) {
  const MoxData v = Arg(n, a, 0);
  if (WqIsNumber(v)) return WqMakeFloatData(WqFloatFromDataPtr(v));
  const std::string text = TextArg(n, a, 0);
  const char* p = text.c_str();
  while (*p == ' ' || *p == '\t') ++p;
  if (*p == '\0') return 0;
  char* end = nullptr;
  const double d = std::strtod(p, &end);
  while (end && (*end == ' ' || *end == '\t')) ++end;
  if (end == p || (end && *end) || !std::isfinite(d)) return 0;
  if (d == std::floor(d) && std::fabs(d) < 2147483647.0)
    return WqMakeIntData(static_cast<int32_t>(d));
  return WqMakeFloatData(d);
}

MoxData Round2Cm(int32_t n, const MoxData* a) {
  return WqMakeFloatData(std::round(NumberArg(n, a, 0) * 254.0) / 100.0);
}

MoxData PaperName(int32_t n, const MoxData* a) {
  if (Arg(n, a, 0) == 0) {
    MoxData list = WqMakeArray(kPaperCount);
    for (int32_t i = 0; i < kPaperCount; ++i) list = WqAddStrToArray(list, i, kPapers[i].name);
    return list;
  }
  const int32_t type = IntArg(n, a, 0);
  return Text(type > 0 && type < kPaperCount ? kPapers[type].name : kPapers[0].name);
}

MoxData PaperSize(int32_t n, const MoxData* a) {
  const int32_t type = IntArg(n, a, 0);
  if (type <= 0 || type >= kPaperCount) return 0;
  MoxData size = WqAddFloatToArray(WqMakeArray(2), 0, kPapers[type].width);
  return WqAddFloatToArray(size, 1, kPapers[type].height);
}

MoxData CmykToRgb(int32_t n, const MoxData* a) {
  int32_t ink[4] = {0, 0, 0, 0};
  const MoxData first = Arg(n, a, 0);
  if (WqIsArray(first)) {
    // An SS_COLOR@ record carries its name first.
    const int32_t from = WqArraySize(first) >= 5 ? 1 : 0;
    for (int32_t k = 0; k < 4; ++k) ink[k] = WqIntFromArray(first, from + k);
  } else {
    for (int32_t k = 0; k < 4; ++k) ink[k] = IntArg(n, a, k);
  }
  for (int32_t& i : ink) i = i < 0 ? 0 : i > 255 ? 255 : i;
  unsigned char r = 0, g = 0, b = 0;
  cmyk2rgb(ink[0], ink[1], ink[2], ink[3], &r, &g, &b);
  MoxData rgb = WqAddIntToArray(WqMakeArray(3), 0, r);
  rgb = WqAddIntToArray(rgb, 1, g);
  return WqAddIntToArray(rgb, 2, b);
}

MoxData Zero(int32_t, const MoxData*) { return WqMakeIntData(0); }

constexpr host::interp::HostBuiltin kBuiltins[] = {
    {"METRIC@", &Metric},
    {"NUMBERSTYLESTR@", &NumberStyleStr, host::interp::kOnValues},
    {"NUMBERSTYLEVAL@", &NumberStyleVal, host::interp::kOnValues},
    {"ROUND_2CM$", &Round2Cm, host::interp::kOnValues},
    {"WQ_PAGE_PAPER_NAME$", &PaperName},
    {"WQ_PAGE_PAPER_SIZE$", &PaperSize},
    {"CMYK_TO_RGB@", &CmykToRgb, host::interp::kOnValues},
    {"WP_CMYK_TO_RGB@", &CmykToRgb, host::interp::kOnValues},
    {"TASK_IS_JAVA_BASED$", &Zero},
    {"IS_JAPANESE_BUILD@", &Zero},
    {"SUPPORTS_AUDIO@", &Zero},
};

}  // namespace

std::span<const host::interp::HostBuiltin> MeasureBuiltins() { return kBuiltins; }

}  // namespace host::texts
