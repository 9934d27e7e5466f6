// The Java thin client's follow-ups that the dispatcher runs after some
// commands, and its notices (built in commands/java/): the two reloads act
// only when the current window serves a Java client; a notice goes to every
// window's client, and a served window may want selection notices.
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
// Sends a notice to the Java client of every window of the document (the
// notice takes the value over), and whether the current window's client
// wants selection notices.
void SSJVNotifier(SSContext* ctx, int32_t code, MoxData data);
int SSJVSelectionNotifyOn(SSContext* ctx);
// The client starts its rubber band for a new object of the type.
void SSJavaNotifyStrokeSelectMode(SSContext* ctx, int32_t type);
// Tells the Java client that the object's information changed (changed 1)
// or, when oldName is not the object's name, that it was renamed.
void SSJavaUpdateObjectInfo(SSContext* ctx, const char* oldName, SSObject* object, int changed);
// The client starts its rubber band for a new object of the type (command
// 1081).
void SSJavaNotifyStrokeSelectMode(SSContext* ctx, int32_t type);
// The image of the named chart for the client: [name, bitmap], none when
// there is no such chart on the current view's sheet.
MoxData ssJavaGetChart(SSContext* ctx, const char* name);

}  // namespace gridwork
