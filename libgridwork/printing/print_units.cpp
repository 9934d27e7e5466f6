// Print units and the devices' characteristics (print_units.h).
#include "printing/print_units.h"

#include <cmath>

#include "host/texts.h"
#include "host/x11.h"
#include "model/ss_context.h"
#include "runtime/font_families.h"

namespace gridwork {

TmDcharRec PrintFeatures{};
TmDcharRec DisplayFeatures{};
int32_t Zis_mono_setup = 0;

namespace {

// The four result cells of the query, kept and not used further.
int16_t gHeightPixels, gWidthPixels, gHeightMils, gWidthMils;

// What a failed query leaves: the stand-in printer's values.
TmDcharRec DefaultRecord() {
  TmDcharRec r{};
  r.xMils = r.yMils = r.resolutionMils = 1000;
  r.xPixels = r.yPixels = r.resolutionPixels = 300;
  return r;
}

const TmDcharRec& Features(int display) { return display ? DisplayFeatures : PrintFeatures; }

int32_t R(int display) {
  const int32_t r = Features(display).resolutionMils;
  return r > 0 ? r : 1000;
}
int32_t P(int display) {
  const int32_t p = Features(display).resolutionPixels;
  return p > 0 ? p : 300;
}

}  // namespace

int32_t SS_xpixtomil(SSContext*, int32_t v, int) { return v; }
int32_t SS_ypixtomil(SSContext*, int32_t v, int) { return v; }
int32_t SS_xmiltopix(SSContext*, int32_t v, int) { return v; }
int32_t SS_ymiltopix(SSContext*, int32_t v, int) { return v; }

int32_t SSIypointtomil(SSContext*, int32_t points, int) {
  // ceil(points x 1000 / 72); in integers for the heights every page walk
  // asks for.
  if (points >= 0) return (points * 1000 + 71) / 72;
  return static_cast<int32_t>(std::ceil(static_cast<double>(points * 1000) / 72.0));
}

int32_t SSIymiltopoints(SSContext*, int32_t mils) { return mils * 72 / 1000; }

int32_t SSIypointtopix(SSContext* ctx, int32_t points, int display) {
  const int64_t n = int64_t{points} * P(display) * 1000;
  const int64_t d = int64_t{72} * R(display);
  const int64_t r = (n + d - 1) / d;
  if (ctx->print.deviceKind == 3) return static_cast<int32_t>(r);
  return static_cast<int32_t>(std::trunc((r * 3.0 + 10.0 - 1.0) / 3.0));
}

int32_t SSIypixtopoints(SSContext*, int32_t pixels, int display) {
  return static_cast<int32_t>(int64_t{pixels} * 72 * R(display) / (int64_t{1000} * P(display)));
}

void get_mil_pix_info(int device, int which, int* out) {
  TmDcharRec& rec = which == 1 ? DisplayFeatures : PrintFeatures;
  const int rc = TmDchar(&gHeightPixels, &gWidthPixels, &gHeightMils, &gWidthMils, &rec, device);
  if (rc != 0) {
    // The host cannot describe the device: the line is logged and the
    // printer's defaults serve, so the task goes on.
    ACerrlog("TmDchar for device_setup=%d returns %d", device, rc);
    if (which != 1) rec = DefaultRecord();
  }
  if (out) *out = rec.xMils == 1 ? 1 : 0;
}

int32_t* SSgetMilPixInfo(SSContext*, int device, int useDefault) {
  int out = 0;
  get_mil_pix_info(-1, 1, &out);
  get_mil_pix_info(useDefault ? -1 : device, 0, &out);
  Zis_mono_setup = PrintFeatures.features & TM_DCHAR_ONE_COLOUR;
  return &Zis_mono_setup;
}

void SSSetupPrintInfo(SSContext* ctx) {
  ctx->print.deviceKind = static_cast<int16_t>(wqPrintDevice());
  SSgetMilPixInfo(ctx, ctx->print.deviceKind, 0);
}

void SS_Fault() {}
void SetWindowForFont() {}

}  // namespace gridwork
