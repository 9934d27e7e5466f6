// The selection service: a window offers the X PRIMARY selection or the
// CLIPBOARD to other clients with a list of typed-data ids; when another
// client takes it, the offering task gets a transfer message of sub-kind
// WQ_TRANSFER_LOST. Requests for the data are refused until the
// conversions of the typed data are built.
#pragma once

#include <stdint.h>

#include "host/api.h"

// Selections.
#define WqXA_PRIMARY 0
#define WqXA_CLIPBOARD 1

// Typed-data ids of an offer (a list ends with 0).
#define WqXA_STRING 31  // plain text
#define WqXA_SS_FILE 40
#define WqXA_WP_FILE 41
#define WqXA_MOX_DATA 42
#define WqXA_INSET 46
#define WqXA_LENGTH 50

// The transfer message: a body of WQ_TRANSFER_BODY bytes whose first 32-bit
// word is the sub-kind.
#define WQ_MSG_TRANSFER 184
#define WQ_TRANSFER_BODY 1048
#define WQ_TRANSFER_LOST 3

extern "C" {

// Offers the selection (WqXA_PRIMARY or WqXA_CLIPBOARD) from the host
// window with the 0-ended list of typed-data ids (copied); the window's
// task owns it from then on. Without a display the offer is only kept.
// Returns 0, -1 for an unknown selection or window.
HOST_API int WqRegisterSelectionAndConverters(int32_t selection, int16_t window,
                                              const int32_t* types);
// 1 when the host window holds the offer of the selection, else 0.
HOST_API int WqIAmSelectionOwner(int32_t selection, int16_t window);

}  // extern "C"
