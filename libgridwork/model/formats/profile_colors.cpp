// Profile colours and pixels: RGB profile values, the two default colours
// and the CMYK-to-pixel lookup with the host's standard black. The pixels
// and the user's colours are the host's (its X layer).
#include "model/formats/profile_colors.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string>

#include "host/prefs.h"
#include "host/texts.h"
#include "host/x11.h"
#include "model/formats/colour_table.h"

namespace gridwork {

SSColorEntry defaultFgColor = {0, 0, 0, 0, 0, 255, const_cast<char*>("Default Foreground")};
SSColorEntry defaultBgColor = {0, 0, 0, 0, 0, 0, const_cast<char*>("Default Background")};

namespace {

// The names the default entries point at; replaced by each reload.
std::string gFgName, gBgName;

// The host's pixel of pure black, kept from the first lookup (-1: not yet).
std::atomic<int64_t> gBlackPixel{-1};

void Fill(SSContext* ctx, SSColorEntry& e, std::string& name, const char* label, const int rgb[3]) {
  int c, m, y, k;
  RGBtoCMYK(ctx, rgb[0], rgb[1], rgb[2], &c, &m, &y, &k);
  name = XLT(label);
  e.name = name.data();
  e.c = static_cast<uint8_t>(c);
  e.m = static_cast<uint8_t>(m);
  e.y = static_cast<uint8_t>(y);
  e.k = static_cast<uint8_t>(k);
}

int Clamped(const char* token) {
  const long v = std::strtol(token, nullptr, 10);
  return v < 0 ? 0 : v > 255 ? 255 : static_cast<int>(v);
}

}  // namespace

void ssReloadDefaultColors(SSContext* ctx) {
  int fg[3], bg[3];
  getFGandBGfromProfile(fg, bg);
  Fill(ctx, defaultFgColor, gFgName, "Default Foreground", fg);
  Fill(ctx, defaultBgColor, gBgName, "Default Background", bg);
}

int SSGetCMYKFromRGBProfile(SSContext*, const char* profileName, int32_t profileCode, int* c,
                            int* m, int* y, int* k) {
  const char* value = (profileName != nullptr && profileName[0] != '\0')
                          ? GetProfileByStr(profileName)
                          : GetProfileByCode(profileCode);
  if (value == nullptr || value[0] == '\0') return 0;
  std::string copy = value;
  int rgb[3];
  int found = 0;
  char* rest = nullptr;
  for (char* token = strtok_r(copy.data(), ",", &rest); token != nullptr && found < 3;
       token = strtok_r(nullptr, ",", &rest)) {
    rgb[found++] = Clamped(token);
  }
  if (found < 3) return 0;
  *c = 255 - rgb[0];
  *m = 255 - rgb[1];
  *y = 255 - rgb[2];
  *k = 0;
  return 1;
}

int SSGetPixelFromRGBProfile(SSContext* ctx, int32_t code, int32_t* pixel) {
  int c, m, y, k;
  if (SSGetCMYKFromRGBProfile(ctx, nullptr, code, &c, &m, &y, &k) == 0) return 0;
  *pixel = SSPixelFromCMYK(ctx, c, m, y, k);
  return 1;
}

int32_t SSPixelFromCMYK(SSContext*, int c, int m, int y, int k) {
  int64_t black = gBlackPixel.load();
  if (black == -1) {
    black = static_cast<int64_t>(WqPixelFromCMYK(0, 0, 0, 255, 255));
    gBlackPixel.store(black);
  }
  const auto pixel = static_cast<int64_t>(WqPixelFromCMYK(c, m, y, k, 255));
  return static_cast<int32_t>(pixel == black ? static_cast<int64_t>(TeskPixels[1]) : pixel);
}

}  // namespace gridwork
