// Print units: the conversions between device units and mils of printed
// pages (identities, since the print device is addressed in mils), points
// to mils, device pixels of the display or print device, and the query of
// the two devices' characteristics from the host (TmDchar's 36-byte records:
// R at byte 12 and P at byte 14 give 1000 x P / R pixels an inch, bit 1 of
// the word at byte 32 a one-colour device).
#pragma once

#include <cstdint>

#include "host/window_desc.h"

namespace gridwork {

struct SSContext;

// The two device records, filled by every query; 0 before the first.
extern TmDcharRec PrintFeatures;
extern TmDcharRec DisplayFeatures;
// 2 after a query that found a one-colour print device, else 0.
extern int32_t Zis_mono_setup;

// Device units and mils of printed pages: identities.
int32_t SS_xpixtomil(SSContext* ctx, int32_t v, int flag);
int32_t SS_ypixtomil(SSContext* ctx, int32_t v, int flag);
int32_t SS_xmiltopix(SSContext* ctx, int32_t v, int flag);
int32_t SS_ymiltopix(SSContext* ctx, int32_t v, int flag);
// ceil(points x 1000 / 72) and its inverse truncated.
int32_t SSIypointtomil(SSContext* ctx, int32_t points, int flag);
int32_t SSIymiltopoints(SSContext* ctx, int32_t mils);
// Points to device pixels of the display (display non-zero) or the print
// device, rounded up (plus 3 for device kinds other than 3), and back.
int32_t SSIypointtopix(SSContext* ctx, int32_t points, int display);
int32_t SSIypixtopoints(SSContext* ctx, int32_t pixels, int display);

// Queries the display (which 1) or the print device (any other) into its
// record; *out 1 when the record's first word is 1. A failing query is
// logged and leaves the record's default values (the printer: 300 pixels an
// inch, colour); the task goes on.
void get_mil_pix_info(int device, int which, int* out);
// Queries the display, then the print device (-1 with useDefault, else the
// device), then sets Zis_mono_setup; its address.
int32_t* SSgetMilPixInfo(SSContext* ctx, int device, int useDefault);
// deviceKind from the host's print device, then the query. Called when a
// document's context is set up.
void SSSetupPrintInfo(SSContext* ctx);
void SS_Fault();
void SetWindowForFont();

}  // namespace gridwork
