// The Java thin client's follow-ups that the dispatcher runs after some
// commands, and its notices. Least bodies until the Java bridge lands: the
// two reloads act only when the current window serves a Java
// client, which no window does yet; a notice goes to the current window's
// client, and a served window wants selection notices.
#pragma once

#include <cstdint>

#include "host/macro_values.h"

namespace gridwork {

struct SSContext;
struct SSObject;

void SSJVSmallHammer(SSContext* ctx);
void SSJVBigHammer(SSContext* ctx, int full, const char* text);
void SSJVReportObjects(SSContext* ctx);
void SSJVSetCurview(SSContext* ctx);
// Sends a notice to the Java client of the document's windows (the client
// takes the value over), and whether the current window's client wants
// selection notices.
void SSJVNotifier(SSContext* ctx, int32_t code, MoxData data);
int SSJVSelectionNotifyOn(SSContext* ctx);
// The client starts its rubber band for a new object of the type.
void SSJavaNotifyStrokeSelectMode(SSContext* ctx, int32_t type);
// Tells the Java client that the object's information changed (changed 1)
// or, when oldName is not the object's name, that it was renamed.
void SSJavaUpdateObjectInfo(SSContext* ctx, const char* oldName, SSObject* object, int changed);

}  // namespace gridwork
