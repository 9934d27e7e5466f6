// The preview command (1257) and the start it shares with the dialogs.
#pragma once

#include <cstdint>

#include "host/macro_values.h"

namespace gridwork {

struct SSContext;

// A preview of a print dialog's request: 0, or a message number with the
// deferred texts (1 while one is open: "Print Preview already running").
int32_t SSStartPreview(SSContext* ctx, MoxData request);
void SSMoxDoPreviewCmd(SSContext* ctx, MoxData request);

}  // namespace gridwork
