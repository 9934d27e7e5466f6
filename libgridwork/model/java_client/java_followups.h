// The Java thin client's follow-ups that the floors below the bridge ask for
// (the bodies are the bridge's, commands/java/, installed through
// java_hooks.h): the small reload acts only when the current window serves a
// Java client; a notice goes to every window's client, and a served window
// may want selection notices.
#pragma once

#include <cstdint>

#include "host/macro_values.h"

namespace gridwork {

struct SSContext;
struct SSObject;

void SSJVSmallHammer(SSContext* ctx);
void SSJVSetCurview(SSContext* ctx);
// Sends a notice to the Java client of every window of the document (the
// notice takes the value over), and whether the current window's client
// wants selection notices.
void SSJVNotifier(SSContext* ctx, int32_t code, MoxData data);
int SSJVSelectionNotifyOn(SSContext* ctx);
// Tells the Java client that the object's information changed (changed 1)
// or, when oldName is not the object's name, that it was renamed.
void SSJavaUpdateObjectInfo(SSContext* ctx, const char* oldName, SSObject* object, int changed);

}  // namespace gridwork
