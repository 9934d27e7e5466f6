// The hook, callback, find-and-replace and live-feed commands of the macro
// layer.
#pragma once

#include "host/macro_values.h"

namespace gridwork {

struct SSContext;

MoxData SSMoxGetHook(SSContext* ctx, MoxData a);
void SSMoxSetHook(SSContext* ctx, MoxData a);
MoxData SSMoxSetCallbackState(SSContext* ctx, MoxData a);
void SSMoxFindReplace(SSContext* ctx, MoxData a);
void ssResetRtLink(SSContext* ctx, MoxData text, MoxData later);
void ssVfyLiveFeedEnable(SSContext* ctx);
MoxData SSMoxUpdtRTICells(SSContext* ctx);

}  // namespace gridwork
